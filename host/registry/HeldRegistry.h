#pragma once

#include "RegistryStorage.h"

#include <memory>

namespace host {

// A registry held in memory: reads give what it holds, a change changes what it holds. Over a
// backing storage (the registry file) the backing is read once, at the first read (a read that
// fails holds nothing and is tried again at the next), and a change is made in the backing, over
// the backing as it is then; the registry then holds the backing as that change left it. A change
// the backing refuses leaves both as they were.
class HeldRegistry final : public RegistryStorage {
public:
    explicit HeldRegistry(RegistryData start);
    explicit HeldRegistry(std::shared_ptr<const RegistryStorage> backing);

    std::shared_ptr<const RegistryData> read() const override;
    std::shared_ptr<const RegistryData> change(const Edit& edit) const override;

private:
    std::shared_ptr<const RegistryStorage> m_backing;
    mutable std::shared_ptr<const RegistryData> m_held;
};

} // namespace host
