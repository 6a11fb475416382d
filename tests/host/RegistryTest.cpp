/*
 * Tests the file-backed registry by writing values through short-lived FileRegistry objects under
 * the local-machine hive and reading them back through fresh ones, sometimes also inspecting the
 * JSON file directly. The fixture's TemporaryRegistry gives each test its own file, whose raw
 * bytes a test can read with contents() or replace with setContents(). This lets tests plant
 * corrupt contents and check that failing calls leave those bytes unchanged. Errors come back
 * through caughtError as the com::Error a call raised, and tests compare its number against the
 * host::errors registry numbers. The last test works on a RegistryKey alone, without any file.
 */
#include "CaughtError.h"
#include "TemporaryRegistry.h"

#include "HostErrors.h"
#include "registry/FileRegistry.h"

#include "Product.h"
#include "Registry.h"

#include "com/Error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <initializer_list>

namespace {

using Nelvar::kHiveLocalMachine;

class RegistryTest : public ::testing::Test {
protected:
    // Registry objects are made per use, as the system makes them.
    static host::FileRegistry openSettings(const QString& path = Zeltor::kSettingsKey)
    {
        // OpenKey on a key that is not in the file opens it empty rather than failing, so this
        // helper also works on a fresh file; the path defaults to the settings key.
        host::FileRegistry registry;
        registry.OpenKey(kHiveLocalMachine, path);
        return registry;
    }

    // Each test gets its own registry file through this member, so values written in one test
    // never reach another.
    TemporaryRegistry temporary;
};

TEST_F(RegistryTest, ValuesSurviveBetweenObjectsAndKeysCompareWithoutCase)
{
    {
        // The writer lives in its own block, so it is gone before the reader opens; the reader
        // sees only what is in the file.
        host::FileRegistry writer = openSettings();
        writer.SetValue(QStringLiteral("FlowUnit"), 100);
        writer.SetValue(QStringLiteral("DetectLevel"), int16_t(-5));
        writer.SetValue(QStringLiteral("CalculateMassFlow"), true);
        writer.SetValue(QStringLiteral("FlowThreshold"), 0.1f);
        writer.SetValue(QStringLiteral("Configuration"), QStringLiteral("/opt/zeltor/ZeltorPlugin.mpc"));
        writer.SetValue(QStringLiteral("flowunit"), 101); // the same value, rewritten
    }
    host::FileRegistry reader = openSettings(Zeltor::kSettingsKey.toUpper());
    // Five values, not six, because "flowunit" rewrote "FlowUnit"; the reader also opened the key
    // by its name in capitals.
    EXPECT_EQ(reader.ValueCount(), 5);
    // Every type reads back as text: the int 101 as "101", the int16_t -5 as "-5" and true as
    // "True".
    EXPECT_EQ(reader.GetValue(QStringLiteral("FLOWUNIT")), QStringLiteral("101"));
    EXPECT_EQ(reader.GetValue(QStringLiteral("DetectLevel")), QStringLiteral("-5"));
    EXPECT_EQ(reader.GetValue(QStringLiteral("CalculateMassFlow")), QStringLiteral("True"));
    // The float is compared after toFloat, so its text form does not have to be exactly "0.1".
    EXPECT_EQ(reader.GetValue(QStringLiteral("FlowThreshold")).toFloat(), 0.1f);
    EXPECT_EQ(reader.GetValue(QStringLiteral("Configuration")), QStringLiteral("/opt/zeltor/ZeltorPlugin.mpc"));

    // Stored under the original names, numbers as dword and everything else as text.
    const QJsonObject settings = QJsonDocument::fromJson(temporary.contents())
                                     .object()[QStringLiteral("HKEY_LOCAL_MACHINE")]
                                     .toObject()[Zeltor::kSettingsKey]
                                     .toObject();
    // The value is found in the file under "FlowUnit", its first spelling, while its data is 101
    // from the later write under the lower-case name.
    EXPECT_EQ(settings[QStringLiteral("FlowUnit")].toObject()[QStringLiteral("type")], QStringLiteral("dword"));
    EXPECT_EQ(settings[QStringLiteral("FlowUnit")].toObject()[QStringLiteral("data")], 101);
    EXPECT_EQ(settings[QStringLiteral("CalculateMassFlow")].toObject()[QStringLiteral("type")], QStringLiteral("sz"));
}

// Opening a key that is not there writes nothing: it opens empty, and the first value set in it
// creates it with its missing parents.
TEST_F(RegistryTest, OpenKeyWritesNothingAndTheFirstValueCreatesTheKeyAndItsParents)
{
    // Starting from an empty object lets the later byte comparison show that opening and the
    // failed read wrote nothing.
    temporary.setContents("{}");
    host::FileRegistry opened = openSettings();
    EXPECT_EQ(opened.ValueCount(), 0);
    // An open key that holds no values gives kRegistryValueNotFound, not kRegistryKeyNotOpen.
    EXPECT_EQ(caughtError([&] { opened.GetValue(QStringLiteral("Duration")); }).number(),
              host::errors::kRegistryValueNotFound);
    EXPECT_EQ(temporary.contents(), "{}");

    opened.SetValue(QStringLiteral("Duration"), 60);
    const QJsonObject hive =
        QJsonDocument::fromJson(temporary.contents()).object()[QStringLiteral("HKEY_LOCAL_MACHINE")].toObject();
    // Each level of the path is its own entry in the hive object, named by its full path from the
    // hive: five levels give five entries.
    EXPECT_EQ(hive.keys(), (QStringList{"Software", "Software\\Corvane", "Software\\Corvane\\Nelvar",
                                        "Software\\Corvane\\Nelvar\\Zeltor", "Software\\Corvane\\Nelvar\\Zeltor\\Settings"}));
    // Leading and trailing backslashes and a different case still name an existing parent key,
    // which holds no values of its own.
    EXPECT_EQ(openSettings(QStringLiteral("\\software\\CORVANE\\")).ValueCount(), 0);
    EXPECT_EQ(openSettings(Zeltor::kSettingsKey.toUpper()).GetValue(QStringLiteral("Duration")), QStringLiteral("60"));
}

TEST_F(RegistryTest, DeleteKeyRemovesValuesAndSubkeysAndOpenKeyThenGivesAnEmptyKey)
{
    // Three keys are set up: the settings key, a subkey below it, and a second key that must
    // survive the delete.
    openSettings().SetValue(QStringLiteral("Duration"), 60);
    openSettings(Zeltor::kSettingsKey + QStringLiteral("\\Sub")).SetValue(QStringLiteral("X"), 1);
    openSettings(Zeltor::kRegistryKey).SetValue(QStringLiteral("Configuration"), QStringLiteral("kept"));

    host::FileRegistry registry;
    // DeleteKey needs no open key, and it finds the key by its lower-case name.
    registry.DeleteKey(kHiveLocalMachine, Zeltor::kSettingsKey.toLower());
    registry.OpenKey(kHiveLocalMachine, Zeltor::kSettingsKey);
    EXPECT_EQ(registry.ValueCount(), 0);
    EXPECT_EQ(caughtError([&] { registry.GetValue(QStringLiteral("Duration")); }).number(),
              host::errors::kRegistryValueNotFound);
    // The subkey was deleted along with its parent.
    EXPECT_EQ(openSettings(Zeltor::kSettingsKey + QStringLiteral("\\Sub")).ValueCount(), 0);
    EXPECT_EQ(openSettings(Zeltor::kRegistryKey).GetValue(QStringLiteral("Configuration")), QStringLiteral("kept"));

    // Deleting a key that was never there raises nothing.
    EXPECT_NO_THROW(registry.DeleteKey(kHiveLocalMachine, QStringLiteral("Software\\Never\\There")));
}

TEST_F(RegistryTest, KeyDeletedWhileOpenIsEmptyAndCreatedAgainByAWrite)
{
    // This object keeps its open key while another object deletes it. ValueCount then reads 0
    // instead of failing, and the next SetValue creates the key again, which a fresh object then
    // finds.
    host::FileRegistry registry = openSettings();
    registry.SetValue(QStringLiteral("Duration"), 60);
    host::FileRegistry().DeleteKey(kHiveLocalMachine, Zeltor::kSettingsKey);
    EXPECT_EQ(registry.ValueCount(), 0);
    registry.SetValue(QStringLiteral("Duration"), 30);
    EXPECT_EQ(openSettings().GetValue(QStringLiteral("Duration")), QStringLiteral("30"));
}

TEST_F(RegistryTest, MissingValuesAndKeysRaiseTheRegistryNumbers)
{
    host::FileRegistry registry;
    // Before any OpenKey, every call that needs a key raises kRegistryKeyNotOpen.
    EXPECT_EQ(caughtError([&] { registry.GetValue(QStringLiteral("A")); }).number(), host::errors::kRegistryKeyNotOpen);
    EXPECT_EQ(caughtError([&] { registry.SetValue(QStringLiteral("A"), 1); }).number(), host::errors::kRegistryKeyNotOpen);
    EXPECT_EQ(caughtError([&] { registry.ValueCount(); }).number(), host::errors::kRegistryKeyNotOpen);
    // An unknown hive number, a path made only of separators and an empty path given to DeleteKey
    // all raise that same number.
    EXPECT_EQ(caughtError([&] { registry.OpenKey(0x12345678, QStringLiteral("Software")); }).number(),
              host::errors::kRegistryKeyNotOpen);
    EXPECT_EQ(caughtError([&] { registry.OpenKey(kHiveLocalMachine, QStringLiteral("\\\\")); }).number(),
              host::errors::kRegistryKeyNotOpen);
    EXPECT_EQ(caughtError([&] { registry.DeleteKey(kHiveLocalMachine, QString()); }).number(),
              host::errors::kRegistryKeyNotOpen);

    registry.OpenKey(kHiveLocalMachine, Zeltor::kSettingsKey);
    // The value-not-found error carries a registry source and names the missing value in its
    // description.
    const com::Error missing = caughtError([&] { registry.GetValue(QStringLiteral("NoiseLevel")); });
    EXPECT_EQ(missing.number(), host::errors::kRegistryValueNotFound);
    EXPECT_EQ(missing.source(), QStringLiteral("Nelvar.Registry"));
    EXPECT_TRUE(missing.description().contains(QStringLiteral("NoiseLevel")));

    // A failed OpenKey made after a successful one leaves no key open.
    EXPECT_EQ(caughtError([&] { registry.OpenKey(0x12345678, QStringLiteral("Software")); }).number(),
              host::errors::kRegistryKeyNotOpen);
    EXPECT_EQ(caughtError([&] { registry.ValueCount(); }).number(), host::errors::kRegistryKeyNotOpen)
        << "a failed OpenKey leaves no key open";
}

TEST_F(RegistryTest, ObjectsAreNoRegistryValues)
{
    host::FileRegistry registry = openSettings();
    // A value that holds an object, here another registry, is refused with errTypeMismatch, and
    // nothing is stored.
    EXPECT_EQ(caughtError([&] { registry.SetValue(QStringLiteral("A"), com::Value(std::make_shared<host::FileRegistry>())); })
                  .number(),
              com::errTypeMismatch);
    EXPECT_EQ(registry.ValueCount(), 0);
}

TEST_F(RegistryTest, CorruptFileGivesAClearErrorAndIsNotOverwritten)
{
    // The corrupt cases are: not JSON, empty, a top level that is no object, a hive or key that is
    // no object, dword data given as text, as a fraction or as 4294967296 (one past the largest
    // 32-bit unsigned value), an unknown value type, and a value that is no object.
    for (const QByteArray& corrupt : {
             QByteArray("not json at all"),
             QByteArray(""),
             QByteArray("[1, 2]"),
             QByteArray(R"({"HKEY_LOCAL_MACHINE": 5})"),
             QByteArray(R"({"HKEY_LOCAL_MACHINE": {"Software": []}})"),
             QByteArray(R"({"HKEY_LOCAL_MACHINE": {"Software": {"V": {"type": "dword", "data": "7"}}}})"),
             QByteArray(R"({"HKEY_LOCAL_MACHINE": {"Software": {"V": {"type": "dword", "data": 1.5}}}})"),
             QByteArray(R"({"HKEY_LOCAL_MACHINE": {"Software": {"V": {"type": "dword", "data": 4294967296}}}})"),
             QByteArray(R"({"HKEY_LOCAL_MACHINE": {"Software": {"V": {"type": "binary", "data": "00"}}}})"),
             QByteArray(R"({"HKEY_LOCAL_MACHINE": {"Software": {"V": "text"}}})"),
         }) {
        SCOPED_TRACE(corrupt.toStdString());
        temporary.setContents(corrupt);
        host::FileRegistry registry;
        // Both OpenKey and DeleteKey must read the whole file before they act, so each must raise
        // kRegistryFileError with a description that names the file.
        for (const auto& call : std::initializer_list<std::function<void()>>{
                 [&] { registry.OpenKey(kHiveLocalMachine, QStringLiteral("Software\\Other")); },
                 [&] { registry.DeleteKey(kHiveLocalMachine, QStringLiteral("Software")); },
             }) {
            const com::Error error = caughtError(call);
            EXPECT_EQ(error.number(), host::errors::kRegistryFileError);
            EXPECT_TRUE(error.description().contains(temporary.path())) << error.what();
        }
        // A failing read must leave the planted bytes in the file exactly as they were.
        EXPECT_EQ(temporary.contents(), corrupt);
    }
}

TEST_F(RegistryTest, FileThatTurnsCorruptUnderAnOpenKeyIsNotOverwritten)
{
    host::FileRegistry registry = openSettings();
    const QByteArray corrupt("{ truncated");
    temporary.setContents(corrupt);
    // Each call reads the file again, so corruption that happens after OpenKey surfaces on the
    // next GetValue, SetValue or ValueCount.
    EXPECT_EQ(caughtError([&] { registry.GetValue(QStringLiteral("A")); }).number(), host::errors::kRegistryFileError);
    EXPECT_EQ(caughtError([&] { registry.SetValue(QStringLiteral("A"), 1); }).number(), host::errors::kRegistryFileError);
    EXPECT_EQ(caughtError([&] { registry.ValueCount(); }).number(), host::errors::kRegistryFileError);
    EXPECT_EQ(temporary.contents(), corrupt);
}

TEST_F(RegistryTest, PathThatIsNoRegularFileOrTooLargeIsRefusedUnread)
{
    QTemporaryDir files;
    // A pipe without a writer: opening it to read would wait for ever.
    const QString pipe = files.filePath(QStringLiteral("registry.fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Beyond the largest registry file; sparse, so it takes no room.
    const QString oversize = files.filePath(QStringLiteral("oversize.json"));
    QFile oversizeFile(oversize);
    ASSERT_TRUE(oversizeFile.open(QIODevice::WriteOnly));
    // The size is 16 MiB plus one byte, just over the limit named in the expected message.
    ASSERT_TRUE(oversizeFile.resize(qint64{16} * 1024 * 1024 + 1));
    oversizeFile.close();
    const struct {
        QString path;
        QString described;
    } cases[] = {
        {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero: is not a regular file")},
        {pipe, pipe + QStringLiteral(": is not a regular file")},
        {files.path(), files.path() + QStringLiteral(": is a folder")},
        {oversize, oversize + QStringLiteral(": is larger than 16 MiB")},
    };
    for (const auto& [path, described] : cases) {
        SCOPED_TRACE(path.toStdString());
        // The registry is built on a RegistryFile for the given path instead of the fixture's
        // file.
        host::FileRegistry registry{host::RegistryFile(path)};
        const com::Error error = caughtError([&] { registry.OpenKey(kHiveLocalMachine, QStringLiteral("Software")); });
        EXPECT_EQ(error.number(), host::errors::kRegistryFileError);
        // The check uses endsWith, so the description may begin with other text such as a prefix.
        EXPECT_TRUE(error.description().endsWith(described)) << error.description().toStdString();
    }
}

TEST_F(RegistryTest, FileInAFolderThatCannotBeMadeGivesTheFileError)
{
    // setContents makes temporary.path() an existing file, so no folder can be created below it.
    // OpenKey still succeeds because opening writes nothing; the failure comes only when SetValue
    // must create the folder.
    temporary.setContents("{}");
    host::FileRegistry registry(host::RegistryFile(temporary.path() + QStringLiteral("/below/registry.json")));
    registry.OpenKey(kHiveLocalMachine, QStringLiteral("Software"));
    EXPECT_EQ(caughtError([&] { registry.SetValue(QStringLiteral("A"), 1); }).number(), host::errors::kRegistryFileError);
}

// Each of thousands of values is found by its name in any case; a name written again in another
// case is the same value, keeping the name it was first written with; the values keep the order in
// which they were first written.
TEST(RegistryKeyTest, ValuesAmongThousandsAreFoundByNameInAnyCase)
{
    constexpr int kValues = 5000;
    constexpr int kRewritten = 17;
    host::RegistryKey key(QStringLiteral("Software"));
    // Values are written from 4999 down to 0, so values() holds them in that order: index 0 is
    // "Value4999" and index 4999 is "Value0", matching kValues - 1 - number.
    for (int number = kValues - 1; number >= 0; --number)
        key.setValue(QStringLiteral("Value%1").arg(number), host::RegistryValue::dword(number));
    // The rewrite uses capitals and a new type. It must keep the name "Value17" and its position,
    // and change only the data to the text "rewritten".
    key.setValue(QStringLiteral("VALUE%1").arg(kRewritten), host::RegistryValue::sz(QStringLiteral("rewritten")));

    ASSERT_EQ(key.valueCount(), kValues);
    for (int number = 0; number < kValues; ++number) {
        SCOPED_TRACE(number);
        const host::RegistryValue* value = key.value(QStringLiteral("vALUE%1").arg(number));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->toText(), number == kRewritten ? QStringLiteral("rewritten") : QString::number(number));
        EXPECT_EQ(key.values()[static_cast<std::size_t>(kValues - 1 - number)].name,
                  QStringLiteral("Value%1").arg(number));
    }
    // "Value5000" was never written, and "Value" is only a prefix of the stored names; neither one
    // matches.
    EXPECT_EQ(key.value(QStringLiteral("Value%1").arg(kValues)), nullptr);
    EXPECT_EQ(key.value(QStringLiteral("Value")), nullptr);
}

} // namespace
