// The ventilator test's configuration page, driven by synthesized keys and clicks on a real test
// element, with a recording host callback set before the page is filled.

#include "PageInput.h"
#include "VentilatorRunFixture.h"

#include "data/CParameterList.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CSettings.h"
#include "elements/CZeltorLimitData.h"
#include "ui/XConfigVentilatorDialog.h"
#include "ui/XParameterView.h"

#include "Dialogs.h"
#include "com/ClassRegistry.h"
#include "Standards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using ZeltorTests::XConfigVentilatorDialog;

// The fixture sets the settings, duration and trend options before it creates the page, so the
// first load shows those values. The counting callback is attached before Initialize, which lets
// the tests show that loading raises no change.
class ConfigVentilatorDialogTest : public VentilatorRunFixture {
protected:
    void SetUp() override
    {
        VentilatorRunFixture::SetUp();
        const auto settings = configuration()->Settings();
        settings->setBreathsPerCalculation(8);
        settings->setReferenceUnit(3);
        settings->setSuppressPressurePeakPeriod(35);
        settings->setDetectLevel(9000);
        // The duration is in minutes: 100 shows as 1 in the hours box and 40 in the minutes box.
        configuration()->setDuration(100);
        configuration()->TrendSettings()->setActive(true);
        configuration()->TrendSettings()->setInterval(30);
        page = std::make_unique<XConfigVentilatorDialog>();
        page->setCallBack(callBack);
        page->Initialize(com::Value(element));
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        VentilatorRunFixture::TearDown();
    }

    // Throws, carrying the widget name, when no child of that type and name exists, so a renamed
    // widget fails the test instead of dereferencing null.
    template <typename Widget>
    Widget& child(const char* name) const
    {
        auto* widget = page->findChild<Widget*>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(name);
        return *widget;
    }
    QLineEdit& box(const char* name) const { return child<QLineEdit>(name); }
    // The rows of the section list, as the tests use them: 0 shows test settings such as duration,
    // 1 the measurement settings such as detect level, 2 the parameter view, and 3 the trend
    // settings.
    void select(int frame) const { child<QListWidget>("lstSelectConfiguration").setCurrentRow(frame); }

    std::shared_ptr<CountingCallBack> callBack = std::make_shared<CountingCallBack>();
    std::unique_ptr<XConfigVentilatorDialog> page;
};

TEST_F(ConfigVentilatorDialogTest, LoadingShowsTheConfigurationAndRaisesNoChange)
{
    EXPECT_EQ(box("txtTestDuration(0)").text(), QStringLiteral("1"));
    EXPECT_EQ(box("txtTestDuration(1)").text(), QStringLiteral("40"));
    EXPECT_EQ(child<QSlider>("sldTestDuration").value(), 6);
    EXPECT_EQ(child<QComboBox>("cboBreathsPerCalculation").currentText(), QStringLiteral("8"));
    EXPECT_EQ(child<QComboBox>("cboReferenceUnit").currentText(), QStringLiteral("ATPS"));
    EXPECT_EQ(child<QSlider>("sldSuppressPressurePeakPeriod").value(), 3);
    EXPECT_EQ(child<QLabel>("lblSuppressPressurePeakPeriodValue").text(), QStringLiteral("35 ms"));
    EXPECT_EQ(box("txtDetectLevel").text(), QStringLiteral("9000"));
    EXPECT_TRUE(child<QCheckBox>("chkTrendingActive").isChecked());
    EXPECT_EQ(box("txtTrendInterval").text(), QStringLiteral("30"));
    EXPECT_TRUE(box("txtTrendInterval").isEnabled());
    EXPECT_EQ(callBack->changes, 0);
    EXPECT_EQ(configuration()->Duration(), 100);
}

// A stored value of either list shows its entry; one outside the list shows none (not the first
// entry, which the test would not send) and stays stored as it was.
TEST_F(ConfigVentilatorDialogTest, AStoredValueOutsideAListShowsNoEntry)
{
    const auto settings = configuration()->Settings();
    // An empty expected text means no entry is shown. Reference units 0, 2, 3 and 5 show BTPS,
    // STPD, ATPS and NTPD, while -1, 6 and 100 show nothing. Breath counts 1, 8, 16 and 32 show,
    // while 0, 3 and 64 do not.
    const struct {
        int32_t breaths;
        int32_t referenceUnit;
        QString breathsShown;
        QString referenceShown;
    } cases[] = {
        {1, 0, "1", "BTPS"}, {32, 5, "32", "NTPD"}, {0, -1, "", ""},
        {3, 6, "", ""},      {64, 2, "", "STPD"},   {16, 100, "16", ""},
    };
    for (const auto& [breaths, referenceUnit, breathsShown, referenceShown] : cases) {
        SCOPED_TRACE(testing::Message() << breaths << " breaths, reference unit " << referenceUnit);
        settings->setBreathsPerCalculation(breaths);
        settings->setReferenceUnit(referenceUnit);
        XConfigVentilatorDialog opened;
        opened.setCallBack(callBack);
        opened.Initialize(com::Value(element));
        const auto& breathsList = *opened.findChild<QComboBox*>(QStringLiteral("cboBreathsPerCalculation"));
        const auto& referenceList = *opened.findChild<QComboBox*>(QStringLiteral("cboReferenceUnit"));
        EXPECT_EQ(breathsList.currentText(), breathsShown);
        EXPECT_EQ(breathsList.currentIndex() < 0, breathsShown.isEmpty());
        EXPECT_EQ(referenceList.currentText(), referenceShown);
        EXPECT_EQ(referenceList.currentIndex() < 0, referenceShown.isEmpty());
        // Loading must not write the unlisted values back, so each stored value survives
        // unchanged.
        EXPECT_EQ(settings->BreathsPerCalculation(), breaths);
        EXPECT_EQ(settings->ReferenceUnit(), referenceUnit);
    }
    EXPECT_EQ(callBack->changes, 0);
}

// Each user edit reaches the configuration, with its correction, and raises exactly one "Change".
TEST_F(ConfigVentilatorDialogTest, EditsAreCorrectedAndStoredWithOneChangeEach)
{
    const auto settings = configuration()->Settings();
    const auto trend = configuration()->TrendSettings();

    select(0);
    // The minutes box becomes 4, giving 60 + 4 = 64 minutes. The next key appends 0, making 40
    // minutes and 100 in total, and each keystroke raises its own change.
    typeInto(box("txtTestDuration(1)"), QStringLiteral("4"));
    EXPECT_EQ(configuration()->Duration(), 64);
    QTest::keyClicks(&box("txtTestDuration(1)"), QStringLiteral("0"));
    EXPECT_EQ(configuration()->Duration(), 100);
    EXPECT_EQ(child<QSlider>("sldTestDuration").value(), 7) << "100 / 15 rounds to 7";
    EXPECT_EQ(callBack->changes, 2);

    select(1);
    // The five keystrokes raise five changes, from 2 to 7. The resulting 12000 is corrected to
    // 10000 and left selected.
    typeInto(box("txtDetectLevel"), QStringLiteral("12000"));
    EXPECT_EQ(box("txtDetectLevel").text(), QStringLiteral("10000"));
    EXPECT_EQ(box("txtDetectLevel").selectedText(), QStringLiteral("10000"));
    EXPECT_EQ(settings->DetectLevel(), 10000);
    EXPECT_EQ(callBack->changes, 7);

    auto& breaths = child<QComboBox>("cboBreathsPerCalculation");
    breaths.setFocus();
    // End picks the last entry of the breaths list, which is 32.
    QTest::keyClick(&breaths, Qt::Key_End);
    EXPECT_EQ(settings->BreathsPerCalculation(), 32);
    EXPECT_EQ(callBack->changes, 8);

    auto& suppression = child<QSlider>("sldSuppressPressurePeakPeriod");
    suppression.setFocus();
    // One step right stores 40 ms and updates both the label and the tooltip.
    QTest::keyClick(&suppression, Qt::Key_Right);
    EXPECT_EQ(settings->SuppressPressurePeakPeriod(), 40);
    EXPECT_EQ(child<QLabel>("lblSuppressPressurePeakPeriodValue").text(), QStringLiteral("40 ms"));
    EXPECT_EQ(suppression.toolTip(), QStringLiteral("40 ms"));
    EXPECT_EQ(callBack->changes, 9);

    select(3);
    auto& interval = box("txtTrendInterval");
    interval.setFocus();
    interval.selectAll();
    // Erasing the whole interval does not leave the box empty: it is corrected to 15 and selected,
    // with one change raised.
    QTest::keyClick(&interval, Qt::Key_Backspace);
    EXPECT_EQ(interval.text(), QStringLiteral("15"));
    EXPECT_EQ(interval.selectedText(), QStringLiteral("15"));
    EXPECT_EQ(trend->Interval(), 15);
    EXPECT_EQ(callBack->changes, 10);

    auto& trending = child<QCheckBox>("chkTrendingActive");
    // Unticking trending clears Active and disables the interval box in the same step.
    tick(trending);
    EXPECT_FALSE(trend->Active());
    EXPECT_FALSE(interval.isEnabled());
    EXPECT_EQ(callBack->changes, 11);
}

TEST_F(ConfigVentilatorDialogTest, TheDurationSliderStoresQuarterHours)
{
    select(0);
    auto& slider = child<QSlider>("sldTestDuration");
    // Slider position 9 stores 9 × 15 = 135 minutes, which shows as 2 hours and 15 minutes.
    slider.setValue(9);
    EXPECT_EQ(configuration()->Duration(), 135);
    EXPECT_EQ(box("txtTestDuration(0)").text(), QStringLiteral("2"));
    EXPECT_EQ(box("txtTestDuration(1)").text(), QStringLiteral("15"));
    EXPECT_EQ(callBack->changes, 1);
}

// A standard created on the element's limits loses one limit when the first checked parameter in
// the view is unchecked, and only one change is raised for it.
TEST_F(ConfigVentilatorDialogTest, AParameterSelectionBringsTheLimitsInLine)
{
    const auto limits = std::dynamic_pointer_cast<ZeltorTests::CZeltorLimitData>(element->Limits());
    const auto standard = limits->CreateStandard(QStringLiteral("S"), QStringLiteral("Standard"));
    const int32_t before = standard->Limits()->Count();
    select(2);
    auto& list = *child<ZeltorTests::XParameterView>("xpvParamView").findChild<QListWidget*>();
    QListWidgetItem* first = list.item(0);
    ASSERT_EQ(first->checkState(), Qt::Checked);
    first->setCheckState(Qt::Unchecked);
    EXPECT_EQ(standard->Limits()->Count(), before - 1);
    EXPECT_EQ(callBack->changes, 1);
}

// Locking disables all three frames and locks the parameter view; unlocking enables them again.
TEST_F(ConfigVentilatorDialogTest, LockingDisablesTheFramesOnce)
{
    page->setLocked(true);
    for (const char* frame : {"fraTestSettings", "fraMeasurementParams", "fraTrendSettings"})
        EXPECT_FALSE(child<QGroupBox>(frame).isEnabled()) << frame;
    EXPECT_TRUE(child<ZeltorTests::XParameterView>("xpvParamView").Locked());
    page->setLocked(false);
    EXPECT_TRUE(child<QGroupBox>("fraMeasurementParams").isEnabled());
    EXPECT_FALSE(child<ZeltorTests::XParameterView>("xpvParamView").Locked());
}

// Docked at its usual size the page shows every text whole at the default font: the list's
// entries without a scroll bar, the frames beside the list, and every line of each frame's help.
TEST_F(ConfigVentilatorDialogTest, TheSectionsAndTheHelpAreShownWhole)
{
    page->resize(750, 700);
    const auto& list = child<QListWidget>("lstSelectConfiguration");
    const QFontMetrics metrics(list.font());
    // This allows room for the style's focus frame margin plus one pixel on each side of an
    // entry's text.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    for (int row = 0; row < list.count(); ++row) {
        const QString text = list.item(row)->text();
        EXPECT_GE(list.viewport()->width(), metrics.horizontalAdvance(text) + margins) << text.toStdString();
    }
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
    const auto& help = child<QLabel>("text");
    for (int row = 0; row < list.count(); ++row) {
        select(row);
        const QString section = list.item(row)->text();
        for (const QGroupBox* frame : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
            EXPECT_GT(frame->x(), list.geometry().right()) << section.toStdString();
        // For every section, the help label must be at least as tall as its text needs at its
        // current width, so no line is cut off.
        EXPECT_GE(help.height(), help.heightForWidth(help.width())) << section.toStdString();
    }
}

TEST_F(ConfigVentilatorDialogTest, AnythingButAVentilatorTestHidesThePage)
{
    // Bound to the configuration instead of the test element, the page hides itself and raises no
    // change.
    page->Initialize(com::Value(configuration()));
    EXPECT_FALSE(page->Visible());
    EXPECT_EQ(callBack->changes, 0);
}

// The configuration hands the host a page on its owning test, in a dialog host form.
TEST_F(ConfigVentilatorDialogTest, TheConfigurationHandsItsPageOnTheTestToTheHost)
{
    // Registers this library's server with the class registry before the configuration is asked
    // for its dialog.
    com::ClassRegistry::instance().registerServer(QStringLiteral(ZELTOR_TESTS_LIBRARY));
    const auto dialog = configuration()->CreateDialog();
    ASSERT_TRUE(dialog);
    QWidget host;
    dialog->Dock(&host);
    const auto* shown = host.findChild<XConfigVentilatorDialog*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Visible()) << "bound to the test element";
    // The minutes box shows 40, from the 100 minutes set in SetUp, which ties the docked page to
    // the fixture's element.
    EXPECT_EQ(shown->findChild<QLineEdit*>(QStringLiteral("txtTestDuration(1)"))->text(), QStringLiteral("40"));
    dialog->Unload();
}
