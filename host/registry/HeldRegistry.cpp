/*
 * Caches registry data in a mutable pointer. A read fills the cache from the backing only while it
 * is empty. A change goes to the backing when there is one, and the cache then keeps the backing's
 * result.
 */
#include "HeldRegistry.h"

#include <utility>

namespace host {

HeldRegistry::HeldRegistry(RegistryData start)
    : m_held(std::make_shared<const RegistryData>(std::move(start)))
{
}

HeldRegistry::HeldRegistry(std::shared_ptr<const RegistryStorage> backing)
    : m_backing(std::move(backing))
{
}

std::shared_ptr<const RegistryData> HeldRegistry::read() const
{
    if (!m_held)
        m_held = m_backing->read();
    return m_held;
}

std::shared_ptr<const RegistryData> HeldRegistry::change(const Edit& edit) const
{
    if (m_backing)
        return m_held = m_backing->change(edit);
    // With no backing, the edit works on a copy, so an edit that reports no change leaves the held
    // data untouched.
    auto changed = std::make_shared<RegistryData>(*m_held);
    if (edit(*changed))
        m_held = std::move(changed);
    return m_held;
}

} // namespace host
