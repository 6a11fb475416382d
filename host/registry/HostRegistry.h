#pragma once

#include "RegistryStorage.h"

#include <memory>

namespace host {

// The registry that the host's registry objects (FileRegistry) and its class store work on: the
// registry file that RegistryFile::configuredPath() names at the time, read anew on every use; or,
// while a RegistrySession lives, the file as that session holds it.
std::shared_ptr<const RegistryStorage> hostRegistry();

// One command's hold on the host's registry: while it lives, the registry file it names as it
// starts is read once, at the first use, however many objects read the registry (see
// HeldRegistry). Each change is made in the file as every writer makes it (see RegistryFile: under
// the file's lock, over the file as it is then, written whole), and the session then holds the
// file as the change left it. A session opened inside another holds until it ends, and the outer
// one holds again.
class RegistrySession {
public:
    RegistrySession();
    ~RegistrySession();
    RegistrySession(const RegistrySession&) = delete;
    RegistrySession& operator=(const RegistrySession&) = delete;

private:
    std::shared_ptr<const RegistryStorage> m_outer;
};

} // namespace host
