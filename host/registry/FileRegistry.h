#pragma once

#include "RegistryFile.h"
#include "RegistryKeyPath.h"

#include "Registry.h"

#include <memory>
#include <optional>

namespace host {

// One open key of the registry file (or of a registry the host holds in memory). Every call reads
// the registry anew (within a RegistrySession, objects share one reading of the file), and every
// change is made over the registry as it is at that moment (RegistryStorage::change), so several
// objects, and programs, may work on the same keys. Errors (see HostErrors.h):
// - kRegistryKeyNotOpen: GetValue, SetValue or ValueCount before a key is open (a failed
//   OpenKey leaves none open), or OpenKey/DeleteKey with an unknown hive or an empty path;
// - kRegistryFileError: the file cannot be read or written, or is not a valid registry file
//   (such a file is never written over), or its lock cannot be taken for a change;
// - kRegistryValueNotFound: GetValue of a value the open key does not hold.
// A key deleted while open is empty: it has no values, and SetValue creates it again.
class FileRegistry : public Nelvar::IRegistry {
public:
    // Works on the host's registry (hostRegistry() as the object is made).
    FileRegistry();
    explicit FileRegistry(RegistryFile file);
    // Works on the registry that `storage` holds, which raises the file's errors when it has a file.
    explicit FileRegistry(std::shared_ptr<const RegistryStorage> storage);

    // Opens the key. A key that is not there yet opens empty and is created, with its missing
    // parents, by the first value set in it: opening writes nothing, so that reading the registry
    // never changes it.
    void OpenKey(int32_t hive, const QString& path) override;
    // Removes the key with its values and subkeys; a key that does not exist is no error.
    void DeleteKey(int32_t hive, const QString& path) override;
    // The value as text: a dword in decimal, a text unchanged.
    QString GetValue(const QString& name) const override;
    // Long and Integer values are stored as dword, every other value as the text that
    // format::valueToText gives it (Booleans as "True"/"False"); objects and arrays raise 13.
    void SetValue(const QString& name, const com::Value& value) override;
    int32_t ValueCount() const override;

private:
    const RegistryKeyPath& openKey() const;

    std::shared_ptr<const RegistryStorage> m_storage;
    std::optional<RegistryKeyPath> m_openKey;
};

} // namespace host
