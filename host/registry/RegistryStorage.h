#pragma once

#include "RegistryData.h"

namespace host {

// Where registry objects find the whole registry and put it back: the registry file, or a
// registry that the host holds in memory for a while.
class RegistryStorage {
public:
    virtual ~RegistryStorage() = default;

    virtual RegistryData read() const = 0;
    virtual void write(const RegistryData& data) const = 0;

protected:
    RegistryStorage() = default;
    RegistryStorage(const RegistryStorage&) = default;
    RegistryStorage& operator=(const RegistryStorage&) = default;
};

} // namespace host
