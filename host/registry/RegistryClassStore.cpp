/*
 * Records, removes and looks up class registrations under the classes-root hive. Each entry's
 * ProgID key and its CLSID\<id> key hold the library path as InprocServer32, and they point at
 * each other through their CLSID and ProgID values. Names are checked by isClassName. Every edit
 * for a list of classes is one change of the host registry, and a lookup reads the registry once.
 */
#include "RegistryClassStore.h"

#include "HostRegistry.h"
#include "RegistryKeyPath.h"

#include "com/Error.h"

#include <vector>

namespace host {

namespace {

const QString kSource = QStringLiteral("Nelvar.ClassStore");
const QString kClassIdValue = QStringLiteral("CLSID");
const QString kProgIdValue = QStringLiteral("ProgID");
const QString kLibraryValue = QStringLiteral("InprocServer32");

// A ProgID or class identifier names one key; a name with a separator or without any text
// cannot be one.
bool isClassName(const QString& name)
{
    // For example, "  " and "A\B" are refused, while "Lib.Widget" is accepted.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\\'));
}

RegistryKeyPath progIdKey(const QString& progId)
{
    return RegistryKeyPath::of(kHiveClassesRoot, progId, kSource);
}

RegistryKeyPath classIdKey(const QString& classId)
{
    return RegistryKeyPath::of(kHiveClassesRoot, kClassIdValue + QLatin1Char('\\') + classId, kSource);
}

std::vector<RegistryKeyPath> keysOf(const QString& progId, const QString& classId)
{
    std::vector<RegistryKeyPath> keys;
    if (isClassName(progId))
        keys.push_back(progIdKey(progId));
    if (isClassName(classId))
        keys.push_back(classIdKey(classId));
    return keys;
}

} // namespace

void RegistryClassStore::recordClasses(const std::vector<com::ClassEntry>& classes, const QString& libraryPath)
{
    // All entries are checked before anything is written, so a single entry with neither name
    // valid raises invalid call and none of the list is recorded.
    for (const com::ClassEntry& entry : classes)
        if (!isClassName(entry.progId) && !isClassName(entry.classId))
            throw com::Error::invalidCall(kSource);
    // One change for the whole list: every key is written over the same reading of the registry,
    // and the edit always reports a change.
    hostRegistry()->change([&](RegistryData& data) {
        for (const com::ClassEntry& entry : classes) {
            if (isClassName(entry.progId)) {
                RegistryKey& key = data.ensureKey(progIdKey(entry.progId));
                // An entry with only a valid ProgID gets a key with its library but no CLSID link,
                // and an entry with only a valid CLSID is handled the same way below.
                if (isClassName(entry.classId))
                    key.setValue(kClassIdValue, RegistryValue::sz(entry.classId));
                key.setValue(kLibraryValue, RegistryValue::sz(libraryPath));
            }
            if (isClassName(entry.classId)) {
                RegistryKey& key = data.ensureKey(classIdKey(entry.classId));
                if (isClassName(entry.progId))
                    key.setValue(kProgIdValue, RegistryValue::sz(entry.progId));
                key.setValue(kLibraryValue, RegistryValue::sz(libraryPath));
            }
        }
        return true;
    });
}

void RegistryClassStore::removeClasses(const std::vector<com::ClassEntry>& classes)
{
    hostRegistry()->change([&classes](RegistryData& data) {
        bool removed = false;
        for (const com::ClassEntry& entry : classes)
            for (const RegistryKeyPath& key : keysOf(entry.progId, entry.classId))
                removed = data.deleteKey(key) || removed;
        return removed;
    });
}

std::optional<QString> RegistryClassStore::libraryOf(const QString& progIdOrClassId) const
{
    // A name that isClassName refuses can never have been recorded, so it is not looked up.
    if (!isClassName(progIdOrClassId))
        return std::nullopt;
    const auto data = hostRegistry()->read();
    // The CLSID key is tried first, so a name that is both resolves to the CLSID key's library; a
    // key without InprocServer32 falls through to the ProgID key.
    for (const RegistryKeyPath& key : {classIdKey(progIdOrClassId), progIdKey(progIdOrClassId)}) {
        if (const RegistryKey* stored = data->findKey(key))
            if (const RegistryValue* library = stored->value(kLibraryValue))
                return library->toText();
    }
    return std::nullopt;
}

} // namespace host
