// Programs that change the host's registry file at the same time: `nelvar register` in processes
// of their own, and the user's OK in the settings window of the main window in the test's own
// process. However their changes meet, round after round, the file afterwards holds every library
// each registered, the settings the window stored and what the file held before.

#include "MainWindowOnSimulatorFixture.h"
#include "PageInput.h"
#include "ProgramRun.h"
#include "SettingsWindow.h"

#include "registry/RegistryData.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryKeyPath.h"

#include "Product.h"
#include "Registry.h"

#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 50;
constexpr int kWaitMs = 60'000;

const QStringList kConverterAndVti{QStringLiteral(ZELTOR_CONVERTER_LIBRARY), QStringLiteral(ZELTOR_VTI_LIBRARY)};
const QStringList kTestsAndPlugIn{QStringLiteral(ZELTOR_TESTS_LIBRARY), QStringLiteral(ZELTOR_PLUGIN_LIBRARY)};

// A value that another program wrote before a round, which no writer of the round touches.
const host::RegistryKeyPath kOthersKey{QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Software\\Others")};
const QString kOthersValue = QStringLiteral("Written");

const host::RegistryKeyPath kSettingsKey{QStringLiteral("HKEY_LOCAL_MACHINE"), Zeltor::kSettingsKey};
const QString kAtmosphericPressure = QStringLiteral("AtmosphericPressure");

// Every value of the classes' hive as "key\value=text", sorted.
QStringList registeredClasses(const host::RegistryData& registry)
{
    QStringList classes;
    for (const host::RegistryHive& hive : registry.hives())
        if (hive.name == QLatin1String("HKEY_CLASSES_ROOT"))
            for (const host::RegistryKey& key : hive.keys)
                for (const host::NamedRegistryValue& value : key.values())
                    classes << QStringLiteral("%1\\%2=%3").arg(key.path(), value.name, value.value.toText());
    classes.sort();
    return classes;
}

// The text of a value; empty when the registry holds no such value.
QString storedText(const host::RegistryData& registry, const host::RegistryKeyPath& key, const QString& name)
{
    const host::RegistryKey* stored = registry.findKey(key);
    const host::RegistryValue* value = stored ? stored->value(name) : nullptr;
    return value ? value->toText() : QString();
}

// `nelvar register` of the libraries, in a process of its own on the registry file at `registry`.
std::unique_ptr<QProcess> startRegistering(const QStringList& libraries, const QString& registry)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NELVAR_REGISTRY"), registry);
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(NELVAR_PATH), QStringList{QStringLiteral("register")} + libraries);
    return process;
}

void expectRegistered(QProcess& registering)
{
    const ProgramRun run = finishProgram(registering, kWaitMs);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// Waits until the registering program has registered its first library in the file, or has ended.
void waitForTheFirstLibrary(QProcess& registering, const host::RegistryFile& file)
{
    const QDeadlineTimer deadline(kWaitMs);
    while (registeredClasses(*file.read()).isEmpty()) {
        ASSERT_FALSE(deadline.hasExpired()) << "no library was registered";
        if (registering.state() == QProcess::NotRunning || registering.waitForFinished(1))
            return;
    }
}

} // namespace

class RegistryWritersTest : public MainWindowOnSimulatorFixture {
protected:
    void SetUp() override
    {
        MainWindowOnSimulatorFixture::SetUp();
        ASSERT_TRUE(m_reference.isValid());
        for (const QString& library : kConverterAndVti + kTestsAndPlugIn) {
            const QString reference = m_reference.filePath(QFileInfo(library).fileName() + QStringLiteral(".json"));
            expectRegistered(*startRegistering({library}, reference));
            m_classesOf.push_back({library, registeredClasses(*host::RegistryFile(reference).read())});
            ASSERT_FALSE(m_classesOf.back().classes.isEmpty()) << library.toStdString();
        }
    }

    // The registry file the main window works on.
    static host::RegistryFile registryFile() { return host::RegistryFile(); }

    // The registry as another program left it before the round: no library registered and no
    // settings stored, a value of its own.
    static void startRound(int round)
    {
        QFile file(registryFile().path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QJsonObject value{{QStringLiteral("type"), QStringLiteral("sz")},
                                {QStringLiteral("data"), QString::number(round)}};
        const QJsonObject key{{kOthersValue, value}};
        file.write(QJsonDocument(QJsonObject{{kOthersKey.hive, QJsonObject{{kOthersKey.path, key}}}}).toJson());
    }

    // Runs the rounds, each of which changes the registry file from several programs at once and
    // says what the file lost afterwards besides what `lost` finds; the rounds that lost anything.
    QStringList roundsThatLost(const std::function<void(int round)>& changeAtOnce,
                               const std::function<QStringList(int round, const host::RegistryData&)>& lost = {})
    {
        QStringList losses;
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            startRound(round);
            changeAtOnce(round);
            const auto registry = registryFile().read();
            const QStringList registered = registeredClasses(*registry);
            QStringList lostThisRound;
            for (const auto& [library, classes] : m_classesOf)
                if (std::ranges::any_of(classes, [&](const QString& entry) { return !registered.contains(entry); }))
                    lostThisRound << QFileInfo(library).fileName();
            if (storedText(*registry, kOthersKey, kOthersValue) != QString::number(round))
                lostThisRound << kOthersValue;
            if (lost)
                lostThisRound << lost(round, *registry);
            if (!lostThisRound.isEmpty())
                losses << QStringLiteral("round %1: %2").arg(round).arg(lostThisRound.join(QStringLiteral(", ")));
        }
        return losses;
    }

private:
    struct LibraryClasses {
        QString library;
        QStringList classes; // as registeredClasses() lists them
    };

    QTemporaryDir m_reference;
    std::vector<LibraryClasses> m_classesOf; // each library's classes, registered alone
};

// Two `nelvar register` at once, of two libraries each.
TEST_F(RegistryWritersTest, TwoRegistrationsAtOnceKeepEveryLibrary)
{
    const QStringList losses = roundsThatLost([](int) {
        const auto first = startRegistering(kConverterAndVti, registryFile().path());
        const auto second = startRegistering(kTestsAndPlugIn, registryFile().path());
        expectRegistered(*first);
        expectRegistered(*second);
    });
    EXPECT_EQ(losses, QStringList{}) << losses.size() << " of " << kRounds << " rounds lost a change";
}

// `nelvar register` of the four libraries while the user presses OK in the settings window: the
// OK comes once the program has registered its first library, between its changes.
TEST_F(RegistryWritersTest, ARegistrationBesideTheSettingsWindowsOkKeepsBoth)
{
    const auto pressure = [](int round) { return QString::number(700 + round); };
    const QStringList losses = roundsThatLost(
        [&](int round) {
            ModalUser user({[&](QWidget& shown) {
                auto& settings = dynamic_cast<SettingsWindow&>(shown);
                child<QTabBar>(settings, "tbsTabStrip").setCurrentIndex(1);
                typeInto(child<QLineEdit>(settings, "txtAtmosphericPressure"), pressure(round));
                const auto registering = startRegistering(kConverterAndVti + kTestsAndPlugIn, registryFile().path());
                waitForTheFirstLibrary(*registering, registryFile());
                settings.buttons().button(QDialogButtonBox::Ok)->click();
                EXPECT_FALSE(settings.isVisible()) << "the settings were not saved";
                expectRegistered(*registering);
            }});
            menuCommand(*window, QStringLiteral("&Settings…")).trigger();
            EXPECT_EQ(user.answered(), 1u);
        },
        [&](int round, const host::RegistryData& registry) {
            return storedText(registry, kSettingsKey, kAtmosphericPressure) == pressure(round)
                ? QStringList{}
                : QStringList{kAtmosphericPressure};
        });
    EXPECT_EQ(losses, QStringList{}) << losses.size() << " of " << kRounds << " rounds lost a change";
}
