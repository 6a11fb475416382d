/*
 * Keeps one process-wide slot for the session registry. Each session swaps a HeldRegistry over the
 * file into the slot and puts the previous one back when it ends.
 */
#include "HostRegistry.h"

#include "HeldRegistry.h"
#include "RegistryFile.h"

#include <utility>

namespace host {

namespace {

// The registry of the innermost session that lives, if any.
std::shared_ptr<const RegistryStorage>& sessionRegistry()
{
    static std::shared_ptr<const RegistryStorage> held;
    return held;
}

} // namespace

std::shared_ptr<const RegistryStorage> hostRegistry()
{
    if (const auto& held = sessionRegistry())
        return held;
    // Without a session each call makes a new RegistryFile, so nothing read is kept between calls.
    return std::make_shared<const RegistryFile>();
}

RegistrySession::RegistrySession()
    : m_outer(std::exchange(sessionRegistry(),
                            std::make_shared<const HeldRegistry>(std::make_shared<const RegistryFile>())))
{
}

RegistrySession::~RegistrySession()
{
    sessionRegistry() = std::move(m_outer);
}

} // namespace host
