/*
 * Lets a registry class built on an in-memory registry stand in for the host's registry class
 * while a ScratchRegistry lives. The constructor saves the registered entry, then registers a
 * factory under the same name and class id, and the destructor registers the saved entry again.
 * savedBy and loadFrom keep a scratch alive across only one RegSave or RegLoad call.
 */
#include "ScratchRegistry.h"

#include "HostErrors.h"
#include "registry/FileRegistry.h"

#include "PlugIn.h"
#include "Product.h"
#include "Registry.h"

#include "com/Error.h"

#include <algorithm>
#include <utility>

namespace {

const QString kRegistryClass = QString::fromLatin1(Nelvar::kRegistryProgId);

com::ClassEntry registryEntry()
{
    const auto& entries = com::ClassRegistry::instance().entries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const com::ClassEntry& candidate) {
        return candidate.progId.compare(kRegistryClass, Qt::CaseInsensitive) == 0;
    });
    // With no such entry the constructor raises before registering anything, so no destructor runs
    // and the host's entry stays untouched.
    if (entry == entries.end())
        host::errors::raise(com::errCannotCreateObject, QStringLiteral("nelvar"),
                            QStringLiteral("the host has no registry class"));
    return *entry;
}

} // namespace

ScratchRegistry::ScratchRegistry(host::RegistryData start)
    : m_data(std::make_shared<const host::HeldRegistry>(std::move(start))), m_hostRegistry(registryEntry())
{
    // Each registry object made meanwhile shares the one held data through the captured pointer,
    // so what RegSave writes is what read returns afterwards.
    com::ClassRegistry::instance().add({m_hostRegistry.progId, m_hostRegistry.classId,
                                        [storage = m_data] { return std::make_shared<host::FileRegistry>(storage); }});
}

host::RegistryData ScratchRegistry::read() const
{
    return *m_data->read();
}

ScratchRegistry::~ScratchRegistry()
{
    com::ClassRegistry::instance().add(m_hostRegistry);
}

host::RegistryData savedBy(Nelvar::ISetup& setup, host::RegistryData registry)
{
    const ScratchRegistry scratch(std::move(registry));
    setup.RegSave(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
    return scratch.read();
}

void loadFrom(Nelvar::ISetup& setup, host::RegistryData registry)
{
    // The scratch starts from `registry`, so RegLoad reads only what the caller handed in.
    const ScratchRegistry scratch(std::move(registry));
    setup.RegLoad(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
}
