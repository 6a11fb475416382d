#pragma once

#include "RegistryData.h"

#include <memory>

namespace host {

// Where registry objects find the whole registry and put it back: the registry file, or a
// registry that the host holds in memory for a while (HeldRegistry).
class RegistryStorage {
public:
    virtual ~RegistryStorage() = default;

    // The whole registry; a caller that changes it changes a copy and writes that.
    virtual std::shared_ptr<const RegistryData> read() const = 0;
    virtual void write(const RegistryData& data) const = 0;

protected:
    RegistryStorage() = default;
    RegistryStorage(const RegistryStorage&) = default;
    RegistryStorage& operator=(const RegistryStorage&) = default;
};

} // namespace host
