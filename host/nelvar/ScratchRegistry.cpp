#include "ScratchRegistry.h"

#include "HostErrors.h"
#include "registry/FileRegistry.h"
#include "registry/RegistryStorage.h"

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
    if (entry == entries.end())
        host::errors::raise(com::errCannotCreateObject, QStringLiteral("nelvar"),
                            QStringLiteral("the host has no registry class"));
    return *entry;
}

// The registry in memory that the scratch registry's objects share.
class MemoryStorage final : public host::RegistryStorage {
public:
    explicit MemoryStorage(std::shared_ptr<host::RegistryData> data) : m_data(std::move(data)) {}

    host::RegistryData read() const override { return *m_data; }
    void write(const host::RegistryData& data) const override { *m_data = data; }

private:
    std::shared_ptr<host::RegistryData> m_data;
};

} // namespace

ScratchRegistry::ScratchRegistry(host::RegistryData start)
    : m_data(std::make_shared<host::RegistryData>(std::move(start))), m_hostRegistry(registryEntry())
{
    com::ClassRegistry::instance().add(
        {m_hostRegistry.progId, m_hostRegistry.classId, [storage = std::make_shared<const MemoryStorage>(m_data)] {
             return std::make_shared<host::FileRegistry>(storage);
         }});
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
    const ScratchRegistry scratch(std::move(registry));
    setup.RegLoad(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
}
