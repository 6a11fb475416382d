#pragma once

#include "registry/HeldRegistry.h"

#include "com/ClassRegistry.h"

#include <memory>

namespace Nelvar {
class ISetup;
}

// A registry of its own, held in memory, that every registry object created by name works on while
// this object lives, so that the host can let a plug-in's object store itself and read exactly
// what it stored, or load itself from what the host hands it, without touching the host's
// registry or the disk.
class ScratchRegistry {
public:
    explicit ScratchRegistry(host::RegistryData start = {});
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    host::RegistryData read() const;

private:
    std::shared_ptr<const host::HeldRegistry> m_data;
    com::ClassEntry m_hostRegistry;
};

// A settings object tells what it holds only by storing itself and takes settings only by loading
// itself; these carry its settings through a scratch registry.

// `registry` as the settings object's ISetup.RegSave leaves it; raises what RegSave raises.
host::RegistryData savedBy(Nelvar::ISetup& setup, host::RegistryData registry = {});
// Has the settings object load itself from `registry` (ISetup.RegLoad); raises what RegLoad raises.
void loadFrom(Nelvar::ISetup& setup, host::RegistryData registry);
