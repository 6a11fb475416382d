#pragma once

#include "RegistryData.h"

#include <functional>
#include <memory>

namespace host {

// Where registry objects find the whole registry and change it: the registry file, or a registry
// that the host holds in memory for a while (HeldRegistry).
class RegistryStorage {
public:
    // Changes the registry handed to it; false when it changed nothing.
    using Edit = std::function<bool(RegistryData& registry)>;

    virtual ~RegistryStorage() = default;

    // The whole registry.
    virtual std::shared_ptr<const RegistryData> read() const = 0;
    // Edits the registry as it is at this moment and keeps what the edit changed, whole or not at
    // all: an edit that fails, or a registry that cannot keep the change, leaves it as it was.
    // The registry as the change left it.
    virtual std::shared_ptr<const RegistryData> change(const Edit& edit) const = 0;

protected:
    RegistryStorage() = default;
    RegistryStorage(const RegistryStorage&) = default;
    RegistryStorage& operator=(const RegistryStorage&) = default;
};

} // namespace host
