#pragma once

#include "com/ClassRegistry.h"

#include <vector>

namespace host {

// Where self-registration records the libraries of classes: the "HKEY_CLASSES_ROOT" hive of the
// registry file, with a key per ProgID (values "CLSID" and "InprocServer32", the library path)
// and a key "CLSID\{class id}" per class identifier (values "ProgID" and "InprocServer32").
// Names compare without regard to case. The host's registry (hostRegistry()) is looked up anew on
// every call, so the store follows NELVAR_REGISTRY and a RegistrySession. A library's classes are
// written to the registry in one write, so that a file that cannot take them all (a full disk, a
// file-size limit) takes none.
class RegistryClassStore : public com::ClassStore {
public:
    // Raises 5, recording none, when a class has neither name.
    void recordClasses(const std::vector<com::ClassEntry>& classes, const QString& libraryPath) override;
    void removeClasses(const std::vector<com::ClassEntry>& classes) override;
    // Registry file errors are raised as FileRegistry raises them.
    std::optional<QString> libraryOf(const QString& progIdOrClassId) const override;
};

} // namespace host
