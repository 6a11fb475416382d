/*
 * Checks that RegistryClassStore records which library holds a class, under both its prog id and
 * its class id, in the registry file that TemporaryRegistry sets up. It also checks that lookups
 * ignore case, that removal is per class, that a library's classes are recorded all or none, and
 * that each call uses the registry file configured at that moment.
 */
#include "RaisedNumber.h"
#include "TemporaryRegistry.h"

#include "registry/FileRegistry.h"
#include "registry/RegistryClassStore.h"
#include "registry/RegistryKeyPath.h"

#include <gtest/gtest.h>

namespace {

const QString kProgId = QStringLiteral("ZeltorPlugin.CZeltorPlugin");
const QString kClassId = QStringLiteral("{5D1E2F30-0A4B-11D6-9B30-0050DA3393D8}");
const QString kLibrary = QStringLiteral("/opt/zeltor/lib/libZeltorPlugin.so");

TEST(RegistryClassStoreTest, FindsTheLibraryByProgIdOrClassIdWithoutRegardToCase)
{
    TemporaryRegistry temporary;
    host::RegistryClassStore store;
    // A fresh temporary registry holds no class records, so any lookup yields nullopt.
    EXPECT_EQ(store.libraryOf(kProgId), std::nullopt) << "nothing is recorded in a new registry";

    // Each entry is {prog id, class id, third field}; the second library's class has no class id
    // and is found by prog id alone.
    store.recordClasses({{kProgId, kClassId, {}}}, kLibrary);
    store.recordClasses({{QStringLiteral("ZeltorTests.CTestVentilator"), {}, {}}}, QStringLiteral("/lib/tests.so"));
    EXPECT_EQ(store.libraryOf(kProgId.toUpper()), kLibrary);
    EXPECT_EQ(store.libraryOf(kClassId.toLower()), kLibrary);
    EXPECT_EQ(store.libraryOf(QStringLiteral("zeltortests.ctestventilator")), QStringLiteral("/lib/tests.so"));
    // Only whole prog ids or class ids match: a name prefix, the bare "CLSID", an empty name, and
    // a full key path all find nothing.
    for (const QString& unknown : {QStringLiteral("ZeltorPlugin"), QStringLiteral("CLSID"), QString(),
                                   QStringLiteral("CLSID\\") + kClassId})
        EXPECT_EQ(store.libraryOf(unknown), std::nullopt) << unknown.toStdString();

    // The records are ordinary keys of the class hive.
    host::FileRegistry registry;
    registry.OpenKey(host::kHiveClassesRoot, kProgId);
    EXPECT_EQ(registry.GetValue(QStringLiteral("CLSID")), kClassId);
    registry.OpenKey(host::kHiveClassesRoot, QStringLiteral("CLSID\\") + kClassId);
    EXPECT_EQ(registry.GetValue(QStringLiteral("ProgID")), kProgId);

    // Removes both records of that class only; the other library's record stays.
    store.removeClasses({{kProgId, kClassId, {}}});
    EXPECT_EQ(store.libraryOf(kProgId), std::nullopt);
    EXPECT_EQ(store.libraryOf(kClassId), std::nullopt);
    EXPECT_EQ(store.libraryOf(QStringLiteral("ZeltorTests.CTestVentilator")), QStringLiteral("/lib/tests.so"));
}

// A library's classes are recorded together: one that cannot be recorded keeps the others out.
TEST(RegistryClassStoreTest, ALibraryWithAClassOfNoNameRecordsNone)
{
    TemporaryRegistry temporary;
    host::RegistryClassStore store;
    // A name of only a space is rejected with errInvalidCall, and the valid class listed before it
    // is not recorded either.
    EXPECT_EQ(raisedNumber([&] {
                  store.recordClasses({{kProgId, kClassId, {}}, {QStringLiteral(" "), {}, {}}}, kLibrary);
              }),
              com::errInvalidCall);
    EXPECT_EQ(store.libraryOf(kProgId), std::nullopt);
    EXPECT_EQ(store.libraryOf(kClassId), std::nullopt);
}

TEST(RegistryClassStoreTest, FollowsTheConfiguredRegistryFile)
{
    // The store is created before any temporary registry exists, so it must find the file at each
    // call rather than when it is built.
    host::RegistryClassStore store;
    {
        TemporaryRegistry first;
        store.recordClasses({{kProgId, kClassId, {}}}, kLibrary);
        EXPECT_EQ(store.libraryOf(kProgId), kLibrary);
    }
    // After the first file is gone, the newly configured file holds no records, so the earlier
    // class is not found.
    TemporaryRegistry second;
    EXPECT_EQ(store.libraryOf(kProgId), std::nullopt);
}

} // namespace
