// The settings window as the user meets it: Tools > Settings… of the main window, the plug-in's
// page docked in it, OK and Cancel; then what the registry holds, what `nelvar settings` shows and
// what a test added afterwards takes.

#include "FileSizeLimit.h"
#include "MainWindowOnSimulatorFixture.h"
#include "PageInput.h"
#include "SettingsCommand.h"
#include "SettingsWindow.h"

#include "registry/FileRegistry.h"
#include "registry/HostRegistry.h"

#include "Product.h"
#include "Registry.h"

#include "com/ClassRegistry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The tabs of the settings page.
constexpr int kGlobalUnitsTab = 0;
constexpr int kVentilatorSettingsTab = 1;

std::shared_ptr<Nelvar::IRegistry> settingsKey()
{
    const auto registry =
        com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
    registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
    return registry;
}

// The text of a value of the settings key; none when it holds no such value.
std::optional<QString> storedSetting(const QString& name)
{
    try {
        return settingsKey()->GetValue(name);
    } catch (const com::Error&) {
        return std::nullopt;
    }
}

QByteArray registryFile()
{
    QFile file(QString::fromLocal8Bit(qgetenv("NELVAR_REGISTRY")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What `nelvar settings` shows for a setting: the text after its name on its line.
QString shownBySettingsCommand(const QString& name)
{
    QString out;
    QTextStream stream(&out);
    EXPECT_EQ(runSettingsCommand(stream), 0) << out.toStdString();
    const QRegularExpressionMatch line
        = QRegularExpression(QStringLiteral("\\n  %1 +(\\S[^\\n]*)\\n").arg(name)).match(out);
    return line.hasMatch() ? line.captured(1) : out;
}

// The user at the settings window's controls.
QLineEdit& atmosphericPressure(SettingsWindow& settings)
{
    child<QTabBar>(settings, "tbsTabStrip").setCurrentIndex(kVentilatorSettingsTab);
    return child<QLineEdit>(settings, "txtAtmosphericPressure");
}
QLineEdit& relativeHumidity(SettingsWindow& settings)
{
    child<QTabBar>(settings, "tbsTabStrip").setCurrentIndex(kVentilatorSettingsTab);
    return child<QLineEdit>(settings, "txtRelativeHumidity");
}
QComboBox& flowUnit(SettingsWindow& settings)
{
    child<QTabBar>(settings, "tbsTabStrip").setCurrentIndex(kGlobalUnitsTab);
    return child<QComboBox>(settings, "cboFlowUnit");
}
void press(SettingsWindow& settings, QDialogButtonBox::StandardButton which)
{
    settings.buttons().button(which)->click();
}

} // namespace

class SettingsWindowTest : public MainWindowOnSimulatorFixture {
protected:
    // `nelvar settings` names the units by the unit conversion's texts.
    void SetUp() override
    {
        MainWindowOnSimulatorFixture::SetUp();
        com::ClassRegistry::instance().registerServer(QStringLiteral(ZELTOR_CONVERTER_LIBRARY));
    }

    // Tools > Settings…, where `use` does what the user does in the window and closes it.
    void useSettings(const std::function<void(SettingsWindow&)>& use)
    {
        ModalUser user({[&use](QWidget& shown) { use(dynamic_cast<SettingsWindow&>(shown)); }});
        menuCommand(*window, QStringLiteral("&Settings…")).trigger();
        EXPECT_EQ(user.answered(), 1u);
        EXPECT_EQ(user.unexpectedWindows, QStringList{});
    }

    // What the settings window shows for the atmospheric pressure and the flow unit, as it opens.
    std::pair<QString, QString> shownOnOpening()
    {
        std::pair<QString, QString> shown;
        useSettings([&shown](SettingsWindow& settings) {
            shown = {atmosphericPressure(settings).text(), flowUnit(settings).currentText()};
            press(settings, QDialogButtonBox::Cancel);
        });
        return shown;
    }

    // The unit of the flow limit of a flow test added to the sequence now.
    QString flowUnitOfANewFlowTest()
    {
        window->addTest(300);
        window->selectTest(static_cast<int>(window->sequence().size()) - 1);
        for (const QComboBox* unit : window->limitPage().findChildren<QComboBox*>(QStringLiteral("ACFL.unit")))
            if (unit->isVisibleTo(&window->limitPage()))
                return unit->currentText();
        return {};
    }
};

// With no settings stored yet (a registry made only by registering the libraries), Cancel brings
// back what the window opened with: the window opens on it again, a later OK of another change
// stores it and not the cancelled value, and `nelvar settings` and a new test agree.
TEST_F(SettingsWindowTest, CancelBringsBackWhatTheWindowOpenedWithWhileNoSettingsAreStored)
{
    ASSERT_EQ(storedSetting(QStringLiteral("AtmosphericPressure")), std::nullopt);
    const QByteArray registered = registryFile();

    useSettings([](SettingsWindow& settings) {
        EXPECT_EQ(atmosphericPressure(settings).text(), QStringLiteral("760"));
        typeInto(atmosphericPressure(settings), QStringLiteral("700"));
        chooseText(flowUnit(settings), QStringLiteral("l/min"));
        press(settings, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(registryFile(), registered);
    EXPECT_EQ(shownOnOpening(), std::pair(QStringLiteral("760"), QStringLiteral("ml/sec")));
    EXPECT_EQ(shownBySettingsCommand(QStringLiteral("AtmosphericPressure")), QStringLiteral("760"));
    EXPECT_EQ(shownBySettingsCommand(QStringLiteral("FlowUnit")), QStringLiteral("ml/sec"));
    EXPECT_EQ(flowUnitOfANewFlowTest(), QStringLiteral("ml/sec"));

    useSettings([](SettingsWindow& settings) {
        typeInto(atmosphericPressure(settings), QStringLiteral("730"));
        press(settings, QDialogButtonBox::Cancel);
    });
    useSettings([](SettingsWindow& settings) {
        EXPECT_EQ(atmosphericPressure(settings).text(), QStringLiteral("760"));
        typeInto(relativeHumidity(settings), QStringLiteral("10"));
        press(settings, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(storedSetting(QStringLiteral("AtmosphericPressure")), QStringLiteral("760"));
    EXPECT_EQ(storedSetting(QStringLiteral("RelativeHumidity")), QStringLiteral("10"));
    EXPECT_EQ(storedSetting(QStringLiteral("FlowUnit")), QStringLiteral("100"));
    EXPECT_EQ(shownBySettingsCommand(QStringLiteral("AtmosphericPressure")), QStringLiteral("760"));
    EXPECT_EQ(shownBySettingsCommand(QStringLiteral("RelativeHumidity")), QStringLiteral("10"));
    EXPECT_EQ(shownOnOpening(), std::pair(QStringLiteral("760"), QStringLiteral("ml/sec")));
    EXPECT_EQ(flowUnitOfANewFlowTest(), QStringLiteral("ml/sec"));
}

// An OK that fails on a full disk changes nothing in the registry (the values other readers own,
// such as Duration, included) and says so; the window stays, and its Cancel then brings back what
// it opened with, whether settings were stored before or not.
TEST_F(SettingsWindowTest, AnOkThatFailedChangesNothingAndCancelThenBringsBackWhatTheWindowOpenedWith)
{
    struct Stored {
        const char* name;
        std::vector<std::pair<QString, com::Value>> values;
        const char* atmosphericPressure; // as the window opens
    };
    const std::vector<Stored> cases{
        {"no settings stored", {}, "760"},
        {"settings stored", {{QStringLiteral("AtmosphericPressure"), 750}, {QStringLiteral("Duration"), 45}}, "750"},
    };
    for (const Stored& stored : cases) {
        SCOPED_TRACE(stored.name);
        // The key holds these values alone (an empty key as the plug-in's start leaves it).
        settingsKey()->DeleteKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
        settingsKey();
        for (const auto& [name, value] : stored.values)
            setSetting(name, value);
        const QByteArray before = registryFile();
        boxes->clear();

        useSettings([&](SettingsWindow& settings) {
            EXPECT_EQ(atmosphericPressure(settings).text(), QLatin1String(stored.atmosphericPressure));
            // Longer than what is stored, so that the settings need more room than the disk has.
            typeInto(atmosphericPressure(settings), QStringLiteral("7000"));
            chooseText(flowUnit(settings), QStringLiteral("l/min"));
            {
                const FileSizeLimit fullDisk(static_cast<rlim_t>(before.size()));
                ASSERT_TRUE(fullDisk.limited());
                press(settings, QDialogButtonBox::Ok);
            }
            EXPECT_TRUE(settings.isVisible());
            press(settings, QDialogButtonBox::Cancel);
        });
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_TRUE(boxes->shown().front().text.startsWith(QStringLiteral("The settings could not be saved: ")))
            << boxes->shown().front().text.toStdString();
        EXPECT_EQ(registryFile(), before);
        EXPECT_EQ(shownOnOpening(), std::pair(QString::fromLatin1(stored.atmosphericPressure), QStringLiteral("ml/sec")));
        EXPECT_EQ(shownBySettingsCommand(QStringLiteral("AtmosphericPressure")),
                  QLatin1String(stored.atmosphericPressure));
        EXPECT_EQ(flowUnitOfANewFlowTest(), QStringLiteral("ml/sec"));
    }
}

// Inside a command (`nelvar show` without a picture opens the main window), the settings that OK
// stores are what the command reads afterwards, and what another program wrote to the registry
// file while the window was open is kept.
TEST_F(SettingsWindowTest, AnOkInsideACommandReachesItsLaterReadingsAndKeepsWhatOthersWroteMeanwhile)
{
    const host::RegistrySession command;
    ASSERT_EQ(storedSetting(QStringLiteral("FlowUnit")), std::nullopt);
    const host::RegistryKeyPath othersKey{QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Software\\Others")};
    useSettings([&othersKey](SettingsWindow& settings) {
        host::RegistryFile().change([&othersKey](host::RegistryData& others) {
            others.ensureKey(othersKey).setValue(QStringLiteral("Written"),
                                                 host::RegistryValue::sz(QStringLiteral("meanwhile")));
            return true;
        });
        chooseText(flowUnit(settings), QStringLiteral("l/min"));
        press(settings, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(storedSetting(QStringLiteral("FlowUnit")), QStringLiteral("102"));
    EXPECT_EQ(shownBySettingsCommand(QStringLiteral("FlowUnit")), QStringLiteral("l/min"));
    host::FileRegistry others;
    others.OpenKey(Nelvar::kHiveLocalMachine, othersKey.path);
    EXPECT_EQ(others.GetValue(QStringLiteral("Written")), QStringLiteral("meanwhile"));
}
