#include "files/FileLock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using std::chrono::seconds;

// A lock holds back every other holder, in this process too, until it is let go; one that cannot
// be taken says why and holds nothing.
TEST(FileLock, HoldsBackEveryOtherHolderUntilItIsLetGo)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("registry.json.lock"));
    std::optional<host::FileLock> first(std::in_place, path, seconds(0));
    ASSERT_EQ(first->failure(), QString());

    const host::FileLock refused(path, seconds(0));
    EXPECT_EQ(refused.failure(), QStringLiteral("another writer has held it for more than 0 s"));

    first.reset();
    const host::FileLock second(path, seconds(0));
    EXPECT_EQ(second.failure(), QString());

    const host::FileLock nowhere(folder.filePath(QStringLiteral("no folder/registry.json.lock")), seconds(0));
    EXPECT_EQ(nowhere.failure(), QStringLiteral("it cannot be opened: No such file or directory"));
}

} // namespace
