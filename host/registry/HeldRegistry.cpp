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

void HeldRegistry::write(const RegistryData& data) const
{
    if (m_backing)
        m_backing->write(data);
    m_held = std::make_shared<const RegistryData>(data);
}

} // namespace host
