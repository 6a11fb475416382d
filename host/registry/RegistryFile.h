#pragma once

#include "RegistryStorage.h"

#include <QString>

#include <chrono>

namespace host {

// The file that holds the registry, in JSON:
//   { "HKEY_LOCAL_MACHINE": { "Software\\Corvane\\Nelvar\\Zeltor": {
//         "Configuration": { "type": "sz", "data": "/opt/zeltor/ZeltorPlugin.mpc" },
//         "TimerInterval": { "type": "dword", "data": 5 } } } }
// Hives by name, each key by its full path (parents have entries of their own), values with
// their type. A file that does not exist is an empty registry.
//
// Every writer of the file, in this program or another, changes it under one lock, that of the
// file "<path>.lock" beside it (the file itself is replaced by each write, so a lock on it would
// not hold the next writer back): it takes the lock, reads the file, makes its change, writes the
// file whole and lets the lock go. So no change is made over a reading that another writer has
// since changed, and none is lost. Readers take no lock: each write puts a whole file in place at
// once.
class RegistryFile final : public RegistryStorage {
public:
    // $NELVAR_REGISTRY, or "nelvar/registry.json" in the user's configuration folder.
    static QString configuredPath();
    // How long a writer waits for another to let the lock go before it gives up.
    static constexpr std::chrono::seconds kLockPatience{10};

    explicit RegistryFile(QString path = configuredPath());

    const QString& path() const { return m_path; }
    // The file whose lock every writer takes.
    QString lockPath() const;

    // Raises errors::kRegistryFileError, naming the file and the fault, for a file that cannot
    // be read (a folder, a device or a pipe, a file beyond 16 MiB included) or is not a valid
    // registry file.
    std::shared_ptr<const RegistryData> read() const override;
    // Under the lock, edits the file as it is then and replaces it whole (creating its folder);
    // raises errors::kRegistryFileError, changing nothing, when the file cannot be read or
    // written, or the lock cannot be taken within kLockPatience.
    std::shared_ptr<const RegistryData> change(const Edit& edit) const override;

private:
    RegistryData load() const;
    void write(const RegistryData& data) const;

    QString m_path;
};

} // namespace host
