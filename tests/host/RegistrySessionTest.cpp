#include "CaughtError.h"
#include "TemporaryRegistry.h"

#include "HostErrors.h"
#include "registry/FileRegistry.h"
#include "registry/HostRegistry.h"
#include "registry/RegistryClassStore.h"

#include "Registry.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using Nelvar::kHiveLocalMachine;

const QString kKey = QStringLiteral("Software\\Corvane");

QByteArray registryHolding(int number)
{
    return QStringLiteral(R"({"HKEY_LOCAL_MACHINE": {"Software\\Corvane": {"A": {"type": "dword", "data": %1}}}})")
        .arg(number)
        .toUtf8();
}

host::FileRegistry openKey()
{
    host::FileRegistry registry;
    registry.OpenKey(kHiveLocalMachine, kKey);
    return registry;
}

// While a session lives, every registry object and the class store work on one reading of the
// file: what another program writes to it meanwhile is not read, until they change the registry:
// a change is made over the file as it is then, which keeps what the other program wrote, and
// reaches the file and each of them. Once the session ends, the file is read anew.
TEST(RegistrySessionTest, ObjectsShareOneReadingOfTheFileAndWriteThroughIt)
{
    const TemporaryRegistry temporary;
    temporary.setContents(registryHolding(1));
    {
        const host::RegistrySession session;
        host::FileRegistry first = openKey();
        EXPECT_EQ(first.GetValue(QStringLiteral("A")), QStringLiteral("1"));

        temporary.setContents(registryHolding(2));
        host::FileRegistry second = openKey();
        EXPECT_EQ(second.GetValue(QStringLiteral("a")), QStringLiteral("1"));

        second.SetValue(QStringLiteral("B"), 3);
        host::RegistryClassStore().recordClasses({{QStringLiteral("Zeltor.Class"), QString(), {}}}, QStringLiteral("/lib/z.so"));
        EXPECT_EQ(first.GetValue(QStringLiteral("A")), QStringLiteral("2"));
        EXPECT_EQ(first.GetValue(QStringLiteral("B")), QStringLiteral("3"));
        EXPECT_EQ(host::RegistryClassStore().libraryOf(QStringLiteral("zeltor.class")), QStringLiteral("/lib/z.so"));
    }
    host::FileRegistry after = openKey();
    EXPECT_EQ(after.GetValue(QStringLiteral("A")), QStringLiteral("2"));
    EXPECT_EQ(after.GetValue(QStringLiteral("B")), QStringLiteral("3"));
    EXPECT_EQ(host::RegistryClassStore().libraryOf(QStringLiteral("Zeltor.Class")), QStringLiteral("/lib/z.so"));

    temporary.setContents(registryHolding(4));
    EXPECT_EQ(after.GetValue(QStringLiteral("A")), QStringLiteral("4"));
}

// A change the file refuses is not held either: the session goes on as the file is.
TEST(RegistrySessionTest, AChangeTheFileRefusesLeavesTheSessionAsTheFileIs)
{
    const TemporaryRegistry temporary;
    temporary.setContents(registryHolding(1));
    const host::RegistrySession session;
    host::FileRegistry registry = openKey();
    ASSERT_EQ(registry.ValueCount(), 1);
    ASSERT_TRUE(QFile::setPermissions(temporary.path(), QFile::ReadOwner));

    EXPECT_EQ(caughtError([&] { registry.SetValue(QStringLiteral("B"), 2); }).number(),
              host::errors::kRegistryFileError);
    EXPECT_EQ(caughtError([&] { host::FileRegistry().DeleteKey(kHiveLocalMachine, kKey); }).number(),
              host::errors::kRegistryFileError);
    EXPECT_EQ(registry.ValueCount(), 1);
    EXPECT_EQ(caughtError([&] { registry.GetValue(QStringLiteral("B")); }).number(),
              host::errors::kRegistryValueNotFound);
    EXPECT_EQ(temporary.contents(), registryHolding(1));
}

} // namespace
