// The settings page over a settings object on the host's file registry, opened as the host opens
// it (ISetup.CreateDialog, docked), driven by synthesized keys and clicks, with a counting host
// callback; and the host's settings window, whose OK stores and whose Cancel drops the edits.

#include "CZeltorSetup.h"

#include "PageInput.h"
#include "HostFixture.h"
#include "SettingsWindow.h"

#include "Dialogs.h"
#include "Product.h"
#include "Registry.h"

#include "com/ClassRegistry.h"
#include "widgets/Colors.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using ZeltorPlugin::CZeltorSetup;

namespace {

using StoredValues = std::vector<std::pair<QString, com::Value>>;

// Each call makes a new registry object by class name and opens the settings key in the
// local-machine hive on it.
std::shared_ptr<Nelvar::IRegistry> settingsKey()
{
    const auto registry =
        com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
    registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
    return registry;
}

// The settings key holds these values and no others.
void storeSettings(const StoredValues& values)
{
    // Deleting the whole key drops values left by an earlier case. The key is then reopened
    // through a new object before the given values are written.
    settingsKey()->DeleteKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
    const auto registry = settingsKey();
    for (const auto& [name, value] : values)
        registry->SetValue(name, value);
}

QByteArray registryFile()
{
    // The environment variable names the registry's backing file. An unreadable file gives an
    // empty array, so snapshot comparisons still work.
    QFile file(QString::fromLocal8Bit(qgetenv("NELVAR_REGISTRY")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a control shows: a property of the named control.
struct Shown {
    // Object name of the control, the Qt property to read, and the value it must hold.
    const char* control;
    const char* property;
    QVariant value;
};

} // namespace

// Registers the plug-in library's classes and gives the host widget a fixed 640x480 size. Each
// test shares one settings object and one counting callback.
class SettingsPageTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        com::ClassRegistry::instance().registerServer(QStringLiteral(ZELTOR_PLUGIN_LIBRARY));
        host.resize(640, 480);
    }
    void TearDown() override
    {
        // The page is unloaded before the base teardown runs.
        if (dialog)
            dialog->Unload();
        dialog.reset();
        HostFixture::TearDown();
    }

    // Opens the page as the host does: made by the settings object, given a callback, docked.
    QWidget& open()
    {
        // Reopening unloads the previous page first, so only one settings page lives in the host
        // at a time.
        if (dialog)
            dialog->Unload();
        dialog = setup->CreateDialog();
        if (!dialog)
            throw std::runtime_error("no settings page");
        // The counter the tests read; loading values on open must leave it at zero.
        dialog->setCallBack(callBack);
        dialog->Dock(&host);
        // The page is placed at the origin, 600x420, inside the 640x480 host.
        dialog->Move(0, 0, 600, 420);
        dialog->Show(0);
        host.show();
        // The docked page is found by its object name among the host's children.
        return child(host, "XZeltorSettings");
    }
    void showTab(int tab) const { child<QTabBar>(host, "tbsTabStrip").setCurrentIndex(tab); }
    QLineEdit& box(const char* name) const { return child<QLineEdit>(host, name); }
    QComboBox& list(const char* name) const { return child<QComboBox>(host, name); }

    QWidget host;
    std::shared_ptr<CZeltorSetup> setup = std::make_shared<CZeltorSetup>();
    std::shared_ptr<CountingCallBack> callBack = std::make_shared<CountingCallBack>();
    std::shared_ptr<Nelvar::IDialog> dialog;
};

// Opening the page reloads the stored settings and shows them; values outside a list leave it
// without a selection; nothing is reported.
TEST_F(SettingsPageTest, LoadedValuesShowInTheControlsWithoutAChange)
{
    // Each case stores values, opens the page, checks control properties, then checks the settings
    // object. A unit outside its list leaves index -1 while the object keeps the raw value, such
    // as FlowUnit 0 or TemperatureUnit 202. A breaths-per-calculation value of 0 becomes 1 in both
    // places. The slider works in tenths: 70 gives 7, and 25 gives 2 by rounding half to even,
    // while the label keeps "25 ms". A threshold of 0.125 shows as ".125".
    const struct {
        const char* what;
        StoredValues stored;
        std::vector<Shown> shown;
        std::function<void(const CZeltorSetup&)> kept;
    } cases[] = {
        {"units in their lists",
         {{"FlowUnit", 102}, {"PressureUnit", 3}, {"HighPressureUnit", 4}, {"TemperatureUnit", 203},
          {"GasMixture", 3}, {"ReferenceUnit", 5}, {"BreathsPerCalculation", 16}},
         {{"cboFlowUnit", "currentText", "l/min"},
          {"cboPressureUnit", "currentText", "kPa"},
          {"cboHighPressureUnit", "currentText", "PSI"},
          {"cboTemperatureUnit", "currentText", "K"},
          {"cboGasMixture", "currentText", "O2/N2O"},
          {"cboReferenceUnit", "currentText", "NTPD"},
          {"cboBreathsPerCalculation", "currentText", "16"}},
         [](const CZeltorSetup& s) { EXPECT_EQ(s.BreathsPerCalculation(), 16); }},
        {"units out of their lists",
         {{"FlowUnit", 0}, {"PressureUnit", 7}, {"HighPressureUnit", -1}, {"TemperatureUnit", 202}, {"GasMixture", 4}},
         {{"cboFlowUnit", "currentIndex", -1},
          {"cboPressureUnit", "currentIndex", -1},
          {"cboHighPressureUnit", "currentIndex", -1},
          {"cboTemperatureUnit", "currentIndex", -1},
          {"cboGasMixture", "currentIndex", -1}},
         [](const CZeltorSetup& s) {
             EXPECT_EQ(s.FlowUnit(), 0);
             EXPECT_EQ(s.TemperatureUnit(), 202);
         }},
        {"breaths per calculation 0 shows and stores 1",
         {{"BreathsPerCalculation", 0}},
         {{"cboBreathsPerCalculation", "currentText", "1"}},
         [](const CZeltorSetup& s) { EXPECT_EQ(s.BreathsPerCalculation(), 1); }},
        {"resistance attached, linear, level 200",
         {{"ExternalResistanceAttached", "True"}, {"ExternalResistanceType", 1}, {"ResistanceLevel", 200}},
         {{"chkResistanceAttached", "checked", true},
          {"cboResistanceType", "currentText", "Linear"},
          {"cboResistanceLevel", "currentText", "200"},
          {"cboResistanceLevel", "enabled", true},
          {"cboResistanceType", "enabled", true}},
         [](const CZeltorSetup& s) { EXPECT_EQ(s.ResistanceLevel(), 200); }},
        {"a resistance level outside the list",
         {{"ResistanceLevel", 100}, {"ExternalResistanceAttached", "False"}},
         {{"cboResistanceLevel", "currentIndex", -1}, {"cboResistanceLevel", "enabled", false}},
         [](const CZeltorSetup& s) { EXPECT_EQ(s.ResistanceLevel(), 100); }},
        {"suppression 70",
         {{"SuppressPressurePeakPeriod", 70}},
         {{"sldSuppressPressurePeakPeriod", "value", 7}, {"lblSuppressPressurePeakPeriodValue", "text", "70 ms"}},
         [](const CZeltorSetup& s) { EXPECT_EQ(s.SuppressPressurePeakPeriod(), 70); }},
        {"suppression 25 rounds half to even",
         {{"SuppressPressurePeakPeriod", 25}},
         {{"sldSuppressPressurePeakPeriod", "value", 2}, {"lblSuppressPressurePeakPeriodValue", "text", "25 ms"}},
         [](const CZeltorSetup& s) { EXPECT_EQ(s.SuppressPressurePeakPeriod(), 25); }},
        {"lung not attached",
         {{"ExternalLungAttached", "False"}, {"ComplianceValue", 25}, {"ComplianceUnit", 1}},
         {{"chkLungAttached", "checked", false},
          {"txtCompliancevalue", "text", "25"},
          {"txtCompliancevalue", "enabled", false},
          {"cboComplianceUnit", "currentText", "mBar/l/s"},
          {"cboComplianceUnit", "enabled", false}},
         [](const CZeltorSetup& s) { EXPECT_FALSE(s.ExternalLungAttached()); }},
        {"numbers and thresholds",
         {{"NoiseLevel", 250}, {"DetectLevel", 1500}, {"AtmosphericPressure", 742}, {"RelativeHumidity", 40},
          {"CalculateMassFlow", "False"}, {"FlowThreshold", "2.5"}, {"PressureThreshold", "0.125"}},
         {{"txtNoiseLevel", "text", "250"},
          {"txtDetectLevel", "text", "1500"},
          {"txtAtmosphericPressure", "text", "742"},
          {"txtRelativeHumidity", "text", "40"},
          {"chkMassFlowCalculation", "checked", false},
          {"txtFlowThreshold", "text", "2.5"},
          {"txtPressureThreshold", "text", ".125"}},
         [](const CZeltorSetup& s) { EXPECT_FLOAT_EQ(s.FlowThreshold(), 2.5f); }},
    };
    // The file is read before open, so the byte comparison after it proves that opening stores
    // nothing.
    for (const auto& [what, stored, shown, kept] : cases) {
        SCOPED_TRACE(what);
        storeSettings(stored);
        const QByteArray before = registryFile();
        const QWidget& page = open();
        for (const Shown& expected : shown)
            EXPECT_EQ(child(page, expected.control).property(expected.property), expected.value)
                << expected.control << "." << expected.property;
        // kept checks the settings object after the page has loaded it.
        kept(*setup);
        EXPECT_EQ(callBack->changes, 0);
        EXPECT_EQ(registryFile(), before) << "opening the page stores nothing";
    }
}

// Each list offers its entries in the order the page lists them; the units are the converter's
// texts, in the order of their identifiers.
TEST_F(SettingsPageTest, ListsOfferTheirEntriesInOrder)
{
    // The unit lists follow their identifiers' order, so FlowUnit 102 in the loading test is the
    // third flow entry, l/min, and TemperatureUnit 203 is K.
    const struct {
        const char* list;
        QStringList entries;
    } cases[] = {
        {"cboResistanceLevel", {"5", "20", "50", "200", "500"}},
        {"cboBreathsPerCalculation", {"1", "2", "4", "8", "16", "32"}},
        {"cboFlowUnit", {"ml/sec", "l/sec", "l/min"}},
        {"cboPressureUnit", {"cmH2O", "mBar", "mmHg", "kPa", "PSI"}},
        {"cboTemperatureUnit", {"C", "F", "K"}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QComboBox& shown = list(c.list);
        QStringList entries;
        for (int position = 0; position < shown.count(); ++position)
            entries << shown.itemText(position);
        EXPECT_EQ(entries, c.entries);
    }
}

// Each user edit reaches the settings object at once and is reported: one "Change" for each
// accepted key of a text box, one for each choice, tick and slider step.
TEST_F(SettingsPageTest, EditsChangeTheSettingsAndAreReportedOnceEach)
{
    // These starting values make each step visible. ResistanceLevel 5 is the first entry, so Down
    // gives 20. BreathsPerCalculation 4 lets End reach 32. A suppression period of 30 gives 40
    // after one Right step.
    storeSettings({{"NoiseLevel", 500}, {"AtmosphericPressure", 760}, {"RelativeHumidity", 40},
                   {"FlowThreshold", "1.5"}, {"PressureThreshold", "0.25"}, {"BreathsPerCalculation", 4},
                   {"SuppressPressurePeakPeriod", 30}, {"ExternalResistanceAttached", "True"}, {"ResistanceLevel", 5}});
    open();
    // Focus comes first so the key event reaches the control.
    const auto key = [](QWidget& control, Qt::Key pressed) {
        control.setFocus();
        QTest::keyClick(&control, pressed);
    };
    // The cases run in order on one page and build on each other: PageUp takes the slider from 40
    // to 60, and clearing the threshold keeps the 2.75 typed just before. changes counts one per
    // accepted key. "12x.5" gives 4 because x is refused, and the stored value is the leading
    // integer, 12. 99999999999 gives 11 changes but stores 999999999, the last prefix that fits in
    // 32 bits. The compliance case counts the tick plus three keys.
    const struct {
        const char* what;
        int tab;
        std::function<void()> edit;
        std::function<double(const CZeltorSetup&)> stored;
        double expected;
        int changes;
    } cases[] = {
        {"letters do not type into a number box", 2, [&] { typeInto(box("txtNoiseLevel"), QStringLiteral("ab")); },
         [](const CZeltorSetup& s) { return s.NoiseLevel(); }, 500, 0},
        {"12.5 stores 12, letters in between pass over", 2,
         [&] { typeInto(box("txtNoiseLevel"), QStringLiteral("12x.5")); },
         [](const CZeltorSetup& s) { return s.NoiseLevel(); }, 12, 4},
        {"12,5 stores 12", 2, [&] { typeInto(box("txtDetectLevel"), QStringLiteral("12,5")); },
         [](const CZeltorSetup& s) { return s.DetectLevel(); }, 12, 4},
        {"1.2.3 stores 1", 1, [&] { typeInto(box("txtAtmosphericPressure"), QStringLiteral("1.2.3")); },
         [](const CZeltorSetup& s) { return s.AtmosphericPressure(); }, 1, 5},
        {"a number beyond 32 bits leaves the last one that fitted", 1,
         [&] { typeInto(box("txtRelativeHumidity"), QStringLiteral("99999999999")); },
         [](const CZeltorSetup& s) { return s.RelativeHumidity(); }, 999999999, 11},
        {"the compliance box takes any key", 1, [&] {
             tick(child<QCheckBox>(host, "chkLungAttached"));
             typeInto(box("txtCompliancevalue"), QStringLiteral("2x5"));
         },
         [](const CZeltorSetup& s) { return s.ComplianceValue(); }, 2, 4},
        {"a threshold takes the text's number", 3, [&] { typeInto(box("txtFlowThreshold"), QStringLiteral("2.75")); },
         [](const CZeltorSetup& s) { return s.FlowThreshold(); }, 2.75, 4},
        {"a cleared threshold keeps its value", 3, [&] {
             box("txtFlowThreshold").selectAll();
             key(box("txtFlowThreshold"), Qt::Key_Backspace);
         },
         [](const CZeltorSetup& s) { return s.FlowThreshold(); }, 2.75, 1},
        {"breaths per calculation by their text", 2, [&] { key(list("cboBreathsPerCalculation"), Qt::Key_End); },
         [](const CZeltorSetup& s) { return s.BreathsPerCalculation(); }, 32, 1},
        {"the resistance level by its position", 1, [&] { key(list("cboResistanceLevel"), Qt::Key_Down); },
         [](const CZeltorSetup& s) { return s.ResistanceLevel(); }, 20, 1},
        {"the temperature unit by its text", 0, [&] { key(list("cboTemperatureUnit"), Qt::Key_End); },
         [](const CZeltorSetup& s) { return s.TemperatureUnit(); }, 203, 1},
        {"the flow unit by its position", 0, [&] { key(list("cboFlowUnit"), Qt::Key_End); },
         [](const CZeltorSetup& s) { return s.FlowUnit(); }, 102, 1},
        {"the reference unit by its position", 2, [&] { key(list("cboReferenceUnit"), Qt::Key_End); },
         [](const CZeltorSetup& s) { return s.ReferenceUnit(); }, 5, 1},
        {"one slider step is 10 ms", 2, [&] { key(child(host, "sldSuppressPressurePeakPeriod"), Qt::Key_Right); },
         [](const CZeltorSetup& s) { return s.SuppressPressurePeakPeriod(); }, 40, 1},
        {"a large slider step is two", 2, [&] { key(child(host, "sldSuppressPressurePeakPeriod"), Qt::Key_PageUp); },
         [](const CZeltorSetup& s) { return s.SuppressPressurePeakPeriod(); }, 60, 1},
        {"unticking the resistance", 1, [&] { tick(child<QCheckBox>(host, "chkResistanceAttached")); },
         [](const CZeltorSetup& s) { return s.ExternalResistanceAttached(); }, 0, 1},
        {"unticking the mass flow calculation", 2, [&] { tick(child<QCheckBox>(host, "chkMassFlowCalculation")); },
         [](const CZeltorSetup& s) { return s.CalculateMassFlow(); }, 0, 1},
    };
    // Each case shows its tab first so its controls can take focus and keys.
    for (const auto& [what, tab, edit, stored, expected, changes] : cases) {
        SCOPED_TRACE(what);
        showTab(tab);
        const int before = callBack->changes;
        edit();
        EXPECT_DOUBLE_EQ(stored(*setup), expected);
        EXPECT_EQ(callBack->changes - before, changes);
    }

    // The boxes keep the raw typed text, while the settings object holds the parsed numbers.
    EXPECT_EQ(box("txtNoiseLevel").text(), QStringLiteral("12.5"));
    EXPECT_EQ(box("txtRelativeHumidity").text(), QStringLiteral("99999999999"));
    EXPECT_TRUE(setup->ExternalLungAttached());
    EXPECT_TRUE(box("txtCompliancevalue").isEnabled());
    // The label and the tooltip both follow the slider's last value, 60 ms.
    EXPECT_EQ(child<QLabel>(host, "lblSuppressPressurePeakPeriodValue").text(), QStringLiteral("60 ms"));
    EXPECT_EQ(child(host, "sldSuppressPressurePeakPeriod").toolTip(), QStringLiteral("Value: 60 ms"));
    QComboBox& level = list("cboResistanceLevel");
    // Unticking the resistance disabled the level list, whose disabled base colour is the system
    // button face.
    EXPECT_FALSE(level.isEnabled());
    EXPECT_EQ(level.palette().color(QPalette::Disabled, QPalette::Base), widgets::colorOf(widgets::kSystemButtonFace));
    // The registry still holds 500, because edits change only the settings object until something
    // saves it.
    EXPECT_EQ(settingsKey()->GetValue(QStringLiteral("NoiseLevel")), QStringLiteral("500"))
        << "the page stores nothing itself";
}

// With no callback the edits still reach the settings; nothing is reported.
TEST_F(SettingsPageTest, WithoutACallBackEditsStillChangeTheSettings)
{
    open();
    // Clearing the callback after open makes later edits report nothing, while they still reach
    // the settings object.
    dialog->setCallBack(nullptr);
    showTab(2);
    typeInto(box("txtNoiseLevel"), QStringLiteral("75"));
    EXPECT_EQ(setup->NoiseLevel(), 75);
    EXPECT_EQ(callBack->changes, 0);
}

// An attachment box enables its controls on a bound page, where its tick is one edit, and on a page
// that holds no settings, where it is none.
TEST_F(SettingsPageTest, TheAttachmentBoxesMatchTheirControlsAlsoOnAnUnboundPage)
{
    // On the bound page the lung tick enables the compliance box and counts as one change. After
    // Initialize with an empty value the page holds no settings: ticks still switch the controls,
    // but they write nothing and report nothing.
    storeSettings({{"ExternalLungAttached", "False"}, {"ExternalResistanceAttached", "False"}});
    open();
    showTab(1);
    tick(child<QCheckBox>(host, "chkLungAttached"));
    EXPECT_TRUE(box("txtCompliancevalue").isEnabled());
    EXPECT_TRUE(setup->ExternalLungAttached());
    EXPECT_EQ(callBack->changes, 1);

    dialog->Initialize(com::Value());
    tick(child<QCheckBox>(host, "chkLungAttached"));
    tick(child<QCheckBox>(host, "chkResistanceAttached"));
    EXPECT_FALSE(box("txtCompliancevalue").isEnabled());
    EXPECT_TRUE(list("cboResistanceType").isEnabled());
    EXPECT_TRUE(list("cboResistanceLevel").isEnabled());
    EXPECT_TRUE(setup->ExternalLungAttached()) << "an unbound page writes nothing";
    EXPECT_FALSE(setup->ExternalResistanceAttached());
    EXPECT_EQ(callBack->changes, 1);
}

// The tabs show one page each; the pages, and the help text below them, fill the tab strip's
// client area, and none of their sizes goes below 0 when the page is made very small.
TEST_F(SettingsPageTest, TabsShowTheirPageAndThePagesFollowTheSize)
{
    QWidget& page = open();
    QWidget& units = child(page, "pboTabPage(0)");
    QWidget& advanced = child(page, "pboTabPage(3)");
    EXPECT_TRUE(units.isVisible());
    showTab(3);
    EXPECT_TRUE(advanced.isVisible());
    EXPECT_FALSE(units.isVisible());
    // Selecting the tab already shown keeps its page visible.
    showTab(3);
    EXPECT_TRUE(advanced.isVisible());

    page.resize(600, 400);
    const int tabs = child(page, "tbsTabStrip").height();
    // At 600x400 the width is 600 minus two 4-pixel margins, 592. The height is what remains after
    // the tab strip, the 65-pixel help text and the margins of 8 and 4.
    EXPECT_EQ(units.geometry(), QRect(4, tabs + 4, 592, 400 - tabs - 65 - 8 - 4));
    EXPECT_EQ(child(page, "xhtHelpText").geometry(), QRect(4, 400 - 65 - 4, 592, 65));
    EXPECT_EQ(advanced.geometry(), QRect(8, tabs + 8, 457, 201)) << "the advanced page keeps its size";

    // At 5x5 the computed sizes would be negative and are clamped to zero, while the help text
    // keeps its 65-pixel height.
    page.resize(5, 5);
    EXPECT_EQ(units.size(), QSize(0, 0));
    EXPECT_EQ(child(page, "xhtHelpText").size(), QSize(0, 65));
}

// The host's settings window: Cancel leaves the registry as it was and the settings as stored;
// OK stores the edited settings through RegSave.
TEST_F(SettingsPageTest, OkStoresTheEditsAndCancelDropsThem)
{
    // A value outside the edit is stored too, and OK must keep it.
    storeSettings({{"NoiseLevel", 500}, {"Duration", 45}});
    const QByteArray stored = registryFile();
    const auto edit = [&](SettingsWindow& window) {
        window.show();
        child<QTabBar>(window, "tbsTabStrip").setCurrentIndex(2);
        typeInto(child<QLineEdit>(window, "txtNoiseLevel"), QStringLiteral("80"));
        EXPECT_EQ(setup->NoiseLevel(), 80);
        EXPECT_TRUE(window.isWindowModified());
    };
    {
        SettingsWindow window(setup);
        edit(window);
        // Cancel must leave the registry file byte for byte as it was and restore NoiseLevel 500
        // in the settings object.
        QTest::mouseClick(window.buttons().button(QDialogButtonBox::Cancel), Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    EXPECT_EQ(registryFile(), stored);
    EXPECT_EQ(setup->NoiseLevel(), 500);
    {
        SettingsWindow window(setup);
        edit(window);
        QTest::mouseClick(window.buttons().button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    const auto key = settingsKey();
    EXPECT_EQ(key->GetValue(QStringLiteral("NoiseLevel")), QStringLiteral("80"));
    EXPECT_EQ(key->GetValue(QStringLiteral("Duration")), QStringLiteral("45"));
    // After OK the key holds 23 values, far more than the two stored at the start, so saving
    // writes the whole set of settings.
    EXPECT_EQ(key->ValueCount(), 23);
}
