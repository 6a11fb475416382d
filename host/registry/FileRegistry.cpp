/*
 * Implements the registry interface over a RegistryStorage. OpenKey only checks and records a key
 * path. Each later call either reads the storage anew or changes it through a callback that edits
 * the data as it stands then. Integer values are stored as dwords and all others as text, and
 * every error carries the source name Nelvar.Registry.
 */
#include "FileRegistry.h"

#include "HostErrors.h"
#include "HostRegistry.h"

#include "format/Format.h"

#include <utility>

namespace host {

namespace {

const QString kSource = QStringLiteral("Nelvar.Registry");

RegistryValue storedValue(const com::Value& value)
{
    switch (value.type()) {
    case com::Value::Type::Integer:
    case com::Value::Type::Long:
        return RegistryValue::dword(value.toInt32());
    default:
        return RegistryValue::sz(format::valueToText(value));
    }
}

} // namespace

FileRegistry::FileRegistry()
    : m_storage(hostRegistry())
{
}

FileRegistry::FileRegistry(RegistryFile file)
    : m_storage(std::make_shared<RegistryFile>(std::move(file)))
{
}

FileRegistry::FileRegistry(std::shared_ptr<const RegistryStorage> storage)
    : m_storage(std::move(storage))
{
}

void FileRegistry::OpenKey(int32_t hive, const QString& path)
{
    // Cleared first, so that a bad key path or an unreadable storage leaves no key open, rather
    // than the one opened before.
    m_openKey.reset();
    const RegistryKeyPath key = RegistryKeyPath::of(hive, path, kSource);
    // Read, so that a registry that cannot be read fails here; nothing is written.
    m_storage->read();
    m_openKey = key;
}

void FileRegistry::DeleteKey(int32_t hive, const QString& path)
{
    const RegistryKeyPath key = RegistryKeyPath::of(hive, path, kSource);
    // The callback's result tells the storage whether anything changed; deleting a key that is not
    // there gives false, so nothing is written.
    m_storage->change([&key](RegistryData& data) { return data.deleteKey(key); });
}

QString FileRegistry::GetValue(const QString& name) const
{
    const RegistryKeyPath& key = openKey();
    const auto data = m_storage->read();
    const RegistryKey* stored = data->findKey(key);
    // A key missing from the storage and a value missing from the key end the same way, as value
    // not found, naming hive and path.
    const RegistryValue* value = stored ? stored->value(name) : nullptr;
    if (!value)
        errors::raise(errors::kRegistryValueNotFound, kSource,
                      QStringLiteral("\"%1\" in %2\\%3").arg(name, key.hive, key.path));
    return value->toText();
}

void FileRegistry::SetValue(const QString& name, const com::Value& value)
{
    const RegistryKeyPath& key = openKey();
    const RegistryValue stored = storedValue(value);
    // ensureKey creates the key and its parents inside the same change, so the value is set over
    // the registry as it is then; returning true marks the data changed.
    m_storage->change([&](RegistryData& data) {
        data.ensureKey(key).setValue(name, stored);
        return true;
    });
}

int32_t FileRegistry::ValueCount() const
{
    const RegistryKeyPath& key = openKey();
    const auto data = m_storage->read();
    const RegistryKey* stored = data->findKey(key);
    // A key opened but never written, or deleted since, counts zero values.
    return stored ? stored->valueCount() : 0;
}

const RegistryKeyPath& FileRegistry::openKey() const
{
    if (!m_openKey)
        errors::raise(errors::kRegistryKeyNotOpen, kSource);
    return *m_openKey;
}

} // namespace host
