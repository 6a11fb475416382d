/*
 * Tests the host's page controls by driving them with real keyboard input through QTest and
 * checking both the model objects they edit and the notifications they send. The limit page
 * fixture builds two standards of limits and hands them over through StandardsOnly. It captures
 * every raised event in RecordingCallBack, whose optional reaction runs inside the page's own
 * handler and can refill the page or throw. Order matters: the callback is set first, then rows
 * are added with AddRow, then Initialize hands over the data. Editors are found by object names of
 * the form "<key>.<field>" among the rows now visible. Test-guide settings tests count Change
 * signals instead.
 */
#include "Host.h"
#include "testmodel/TestGuideConfig.h"

#include "Dialogs.h"
#include "HostViews.h"
#include "RunContext.h"
#include "Standards.h"
#include "TestElement.h"

#include "com/ClassRegistry.h"
#include "com/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Looks the prog id up in the process-wide class registry and returns the created object as the
// asked interface; the prog id constants are narrow strings, hence the Latin-1 conversion.
template <typename Interface>
std::shared_ptr<Interface> create(const char* progId)
{
    return com::ClassRegistry::instance().createAs<Interface>(QString::fromLatin1(progId));
}

// Uses the Space key rather than setChecked so the change takes the same path as a user's. A
// disabled box does not receive the key, which the locked tests rely on.
void toggle(QCheckBox& box)
{
    QTest::keyClick(&box, Qt::Key_Space);
}

// Limit data as the limit page sees it: its standards, nothing else.
class StandardsOnly final : public Nelvar::ILimitData {
public:
    QString Description() const override { return {}; }
    void setDescription(const QString&) override {}
    bool HasDialog() const override { return true; }
    std::shared_ptr<Nelvar::IDialog> CreateDialog() override { return nullptr; }
    // Returns the current field rather than a copy made once, so a test that replaces or nulls
    // standards is seen by the next fill.
    std::shared_ptr<Nelvar::IStandards> Standards() const override { return standards; }
    std::shared_ptr<Nelvar::ITestElement> Owner() const override { return nullptr; }
    std::shared_ptr<Nelvar::ILimitData> Clone() const override { return nullptr; }
    std::shared_ptr<Nelvar::IStandard> CreateStandard(const QString&, const QString&) override { return nullptr; }
    void Load(const std::shared_ptr<Nelvar::IXmlElement>&, const std::shared_ptr<com::Object>&) override {}
    std::shared_ptr<Nelvar::IXmlElement> Save(const std::shared_ptr<Nelvar::IXmlDocument>&) override { return nullptr; }
    void UpdateLimits(const std::shared_ptr<com::Object>&) override {}
    std::shared_ptr<Nelvar::IStandards> FindFailedStandards(const std::shared_ptr<Nelvar::IMeasurement>&,
                                                            const std::shared_ptr<Nelvar::IStandards>&) override
    {
        return nullptr;
    }
    void PrintReport(const std::shared_ptr<Nelvar::IReport>&, const std::shared_ptr<Nelvar::ITestSequence>&) override {}

    // Each instance starts with its own empty collection made through the registry; the fixture
    // adds both standards to it.
    std::shared_ptr<Nelvar::IStandards> standards = create<Nelvar::IStandards>(Nelvar::kStandardsProgId);
};

// The host's callback as a page reaches it: records every event, and runs a reaction to it.
class RecordingCallBack final : public Nelvar::ICallBack {
public:
    // One raised event as the page sent it, kept by value so tests can inspect it after the page
    // has moved on.
    struct Event {
        QString name;
        std::vector<com::Value> args;
    };
    // Runs inside the page's handler, so a reaction here re-enters the page or throws through it.
    void RaiseEvent(const QString& eventName, const std::vector<com::Value>& args) override
    {
        // The event is stored before the reaction runs, so a reaction that refills or throws still
        // leaves its event counted.
        events.push_back({eventName, args});
        if (reaction)
            reaction();
    }
    std::vector<Event> events;
    // Empty by default; tests set it to refill the page or throw, and reset it to nullptr to stop
    // that.
    std::function<void()> reaction;
};

// Creates a limit through the registry and sets key, unit, upper and lower bound texts; the tests
// expect an empty bound text to leave that bound unchecked, as BRRA's lower bound shows.
std::shared_ptr<Nelvar::ILimit> limit(const QString& key, const QString& unit, const QString& upper,
                                      const QString& lower)
{
    auto made = create<Nelvar::ILimit>(Nelvar::kLimitProgId);
    made->Initialize(key, unit, upper, lower);
    return made;
}

// As the tests use it, index 0 is the upper bound and 1 the lower; the result starts at 0 so a
// call that writes nothing reads as 0.
float boundOf(const Nelvar::ILimit& limit, int32_t index)
{
    float value = 0.0f;
    limit.Value(index, value);
    return value;
}

bool enabledOf(const Nelvar::ILimit& limit, int32_t index)
{
    bool enabled = false;
    limit.Enabled(index, enabled);
    return enabled;
}

// The limit page as the system fills it: rows for breath rate, inspiratory peak pressure and
// peak flow, and two standards, of which only the first has a peak-flow limit.
class LimitViewTest : public ::testing::Test {
protected:
    // Installs the host once for the suite, before any object is created through the registry.
    static void SetUpTestSuite() { host::installHost(); }
    // Each test gets fresh limits and standards from the member initialisers. Adult holds BRRA 30,
    // INPP 60.5/-2 and INPF 120. Child holds only BRRA 40/20, so choosing Child leaves INPP and
    // INPF rows without a limit.
    void SetUp() override
    {
        page = create<Nelvar::XLimitView>(Nelvar::kLimitViewProgId);
        // The same object serves as the page and as the custom control, so the cast must succeed
        // before any step below.
        control = std::dynamic_pointer_cast<Nelvar::ICustomControl>(page);
        ASSERT_NE(control, nullptr);
        // The callback is set before the first fill, so the tests can check that filling raises no
        // event.
        control->setCallBack(callBack);

        adult->Initialize(QStringLiteral("Adult"), QString(), 1);
        adult->Add(breathRate);
        adult->Add(peakPressure);
        adult->Add(limit(QStringLiteral("INPF"), QStringLiteral("l/min"), QStringLiteral("120"), QString()));
        child->Initialize(QStringLiteral("Child"), QStringLiteral("Ped"), 1);
        child->Add(limit(QStringLiteral("BRRA"), QStringLiteral("bpm"), QStringLiteral("40"), QStringLiteral("20")));
        limitData->standards->Add(adult);
        limitData->standards->Add(child);
        fill();
    }

    // What the system's limit data does to fill the page: one row per parameter, then the data.
    void fill(bool withPeakFlow = true)
    {
        // The unit argument is a semicolon-separated choice list: "cmH2O;kPa;mBar" gives three
        // entries, with kPa at index 1.
        page->AddRow(QStringLiteral("BRRA"), QStringLiteral("Breath rate"), QStringLiteral("bpm"), QString());
        page->AddRow(QStringLiteral("INPP"), QStringLiteral("Peak pressure"), QStringLiteral("cmH2O;kPa;mBar"), QString());
        // A refill with withPeakFlow false drops the INPF row, which the refill test uses to see
        // that old rows are replaced.
        if (withPeakFlow)
            page->AddRow(QStringLiteral("INPF"), QStringLiteral("Peak flow"), QStringLiteral("l/min;l/sec"), QString());
        // Hands over the fake limit data wrapped in com::Value; the page reads its standards from
        // it to fill the rows added above.
        control->Initialize(com::Value(std::static_pointer_cast<Nelvar::ILimitData>(limitData)));
    }

    // The page's editor of that name in the rows it shows now.
    template <typename Widget>
    Widget* shown(const QString& name) const
    {
        // findChildren searches all descendants, and rows replaced by a refill may still exist
        // under the same names. Only an editor visible relative to the page counts, which works
        // without ever showing a top-level window.
        for (Widget* widget : control->hWnd()->findChildren<Widget*>(name)) {
            if (widget->isVisibleTo(control->hWnd()))
                return widget;
        }
        return nullptr;
    }
    template <typename Widget>
    Widget& editor(const QString& name) const
    {
        Widget* widget = shown<Widget>(name);
        // A test then fails with the missing name reported, because gtest counts an escaped
        // exception as a failure.
        if (!widget)
            throw std::runtime_error(name.toStdString() + " is not shown");
        return *widget;
    }

    // selectAll makes the typed text replace the current value rather than append to it; Return
    // then commits it as a user would.
    void type(const QString& name, const QString& text) const
    {
        QLineEdit& edit = editor<QLineEdit>(name);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    // Ticks or clears a mark with the keyboard, as the user does.
    void click(const QString& name) const { toggle(editor<QCheckBox>(name)); }
    // Picks an entry of a choice box with the keyboard, as the user does.
    void stepDown(const QString& name) const
    {
        QComboBox& box = editor<QComboBox>(name);
        // Gives the box focus as a user's selection would, then Down moves to the next entry.
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Down);
    }

    // Breath rate has an upper bound of 30 and no lower bound; peak pressure has both, so its
    // lower-bound mark starts checked.
    std::shared_ptr<Nelvar::ILimit> breathRate = limit(QStringLiteral("BRRA"), QStringLiteral("bpm"), QStringLiteral("30"), QString());
    std::shared_ptr<Nelvar::ILimit> peakPressure = limit(QStringLiteral("INPP"), QStringLiteral("cmH2O"), QStringLiteral("60.5"), QStringLiteral("-2"));
    std::shared_ptr<Nelvar::IStandard> adult = create<Nelvar::IStandard>(Nelvar::kStandardProgId);
    std::shared_ptr<Nelvar::IStandard> child = create<Nelvar::IStandard>(Nelvar::kStandardProgId);
    std::shared_ptr<StandardsOnly> limitData = std::make_shared<StandardsOnly>();
    std::shared_ptr<RecordingCallBack> callBack = std::make_shared<RecordingCallBack>();
    std::shared_ptr<Nelvar::XLimitView> page;
    std::shared_ptr<Nelvar::ICustomControl> control;
};

// Before any choice the first standard, Adult, fills the rows. Standards are listed as "Name
// (second text)", e.g. "Child (Ped)", and filling raises no event.
TEST_F(LimitViewTest, FilledPageShowsOneRowPerParameterWithTheFirstStandardsLimits)
{
    EXPECT_EQ(editor<QLabel>(QStringLiteral("BRRA.caption")).text(), QStringLiteral("Breath rate"));
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("BRRA.upper")).text(), QStringLiteral("30"));
    EXPECT_TRUE(editor<QCheckBox>(QStringLiteral("BRRA.upperEnabled")).isChecked());
    EXPECT_FALSE(editor<QCheckBox>(QStringLiteral("BRRA.lowerEnabled")).isChecked());
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("INPP.upper")).text(), QStringLiteral("60.5"));
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("INPP.lower")).text(), QStringLiteral("-2"));
    EXPECT_TRUE(editor<QCheckBox>(QStringLiteral("INPP.lowerEnabled")).isChecked());
    const QComboBox& units = editor<QComboBox>(QStringLiteral("INPP.unit"));
    ASSERT_EQ(units.count(), 3);
    EXPECT_EQ(units.itemText(1), QStringLiteral("kPa"));
    EXPECT_EQ(units.currentText(), QStringLiteral("cmH2O"));
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("INPF.upper")).text(), QStringLiteral("120"));
    const QComboBox& standards = editor<QComboBox>(QStringLiteral("standards"));
    ASSERT_EQ(standards.count(), 2);
    EXPECT_EQ(standards.itemText(1), QStringLiteral("Child (Ped)"));
    EXPECT_TRUE(callBack->events.empty());
}

TEST_F(LimitViewTest, ChoosingAStandardShowsItsLimitsAndRowsWithoutALimitTakeNoInput)
{
    // Down moves from Adult (index 0) to Child (index 1). Child's BRRA shows 40/20, while INPP has
    // no Child limit, so its editors are empty and disabled.
    stepDown(QStringLiteral("standards"));
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("BRRA.upper")).text(), QStringLiteral("40"));
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("BRRA.lower")).text(), QStringLiteral("20"));
    EXPECT_TRUE(editor<QLineEdit>(QStringLiteral("BRRA.upper")).isEnabled());
    EXPECT_TRUE(editor<QLineEdit>(QStringLiteral("INPP.upper")).text().isEmpty());
    EXPECT_FALSE(editor<QLineEdit>(QStringLiteral("INPP.upper")).isEnabled());
    EXPECT_FALSE(editor<QComboBox>(QStringLiteral("INPP.unit")).isEnabled());
    EXPECT_TRUE(callBack->events.empty());

    // A refill keeps the chosen standard.
    fill();
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("BRRA.upper")).text(), QStringLiteral("40"));
    EXPECT_TRUE(callBack->events.empty());
}

TEST_F(LimitViewTest, EachUserEditChangesTheLimitAndRaisesOneChangeWithIt)
{
    // Typing "25.5" and Return writes the bound straight into the limit object and raises a single
    // "Change" whose only argument is that limit.
    type(QStringLiteral("BRRA.upper"), QStringLiteral("25.5"));
    EXPECT_FLOAT_EQ(boundOf(*breathRate, 0), 25.5f);
    ASSERT_EQ(callBack->events.size(), 1u);
    EXPECT_EQ(callBack->events[0].name, QStringLiteral("Change"));
    ASSERT_EQ(callBack->events[0].args.size(), 1u);
    EXPECT_EQ(callBack->events[0].args[0].objectAs<Nelvar::ILimit>(), breathRate);

    click(QStringLiteral("BRRA.lowerEnabled"));
    EXPECT_TRUE(enabledOf(*breathRate, 1));
    EXPECT_EQ(callBack->events.size(), 2u);

    // Down moves the unit from cmH2O (index 0) to kPa (index 1); the limit's unit changes and the
    // third Change carries peakPressure.
    stepDown(QStringLiteral("INPP.unit"));
    EXPECT_EQ(peakPressure->Unit(), QStringLiteral("kPa"));
    ASSERT_EQ(callBack->events.size(), 3u);
    EXPECT_EQ(callBack->events[2].args[0].objectAs<Nelvar::ILimit>(), peakPressure);

    // Leaving the edited box again is no second edit.
    QLineEdit& upper = editor<QLineEdit>(QStringLiteral("BRRA.upper"));
    // Emitting editingFinished directly simulates leaving the box; because the text is unchanged,
    // no further Change is expected.
    emit upper.editingFinished();
    EXPECT_EQ(callBack->events.size(), 3u);
}

TEST_F(LimitViewTest, TextThatIsNoNumberLeavesTheLimitAndIsReplacedByItsValue)
{
    // Each text is rejected: letters, nothing at all, "1e99" (beyond float's largest value of
    // about 3.4e38) and "nan". The box shows 30 again, the bound stays 30, and no event is raised.
    for (const QString& text : {QStringLiteral("abc"), QString(), QStringLiteral("1e99"), QStringLiteral("nan")}) {
        SCOPED_TRACE(text.toStdString());
        type(QStringLiteral("BRRA.upper"), text);
        EXPECT_EQ(editor<QLineEdit>(QStringLiteral("BRRA.upper")).text(), QStringLiteral("30"));
        EXPECT_FLOAT_EQ(boundOf(*breathRate, 0), 30.0f);
    }
    EXPECT_TRUE(callBack->events.empty());
}

TEST_F(LimitViewTest, LockedPageTakesNoInput)
{
    // A locked page disables its editors, so the typed text and the click below never reach them.
    control->setLocked(true);
    EXPECT_TRUE(control->Locked());
    type(QStringLiteral("BRRA.upper"), QStringLiteral("99"));
    click(QStringLiteral("BRRA.lowerEnabled"));
    EXPECT_FLOAT_EQ(boundOf(*breathRate, 0), 30.0f);
    EXPECT_FALSE(enabledOf(*breathRate, 1));
    EXPECT_FALSE(editor<QComboBox>(QStringLiteral("INPP.unit")).isEnabled());
    // Rows of a refill come locked too.
    fill();
    EXPECT_FALSE(editor<QLineEdit>(QStringLiteral("BRRA.upper")).isEnabled());
    EXPECT_TRUE(callBack->events.empty());

    // Unlocking re-enables the rows, and one edit gives exactly one Change.
    control->setLocked(false);
    type(QStringLiteral("BRRA.upper"), QStringLiteral("99"));
    EXPECT_FLOAT_EQ(boundOf(*breathRate, 0), 99.0f);
    EXPECT_EQ(callBack->events.size(), 1u);
}

// The system answers a unit edit by filling the page anew from inside the Change, so the row
// that made the edit is replaced while its own handler runs.
TEST_F(LimitViewTest, ARefillInAnswerToAChangeReplacesTheRowsSafely)
{
    // The reaction refills without the INPF row while the unit box's own handler is still running.
    callBack->reaction = [this] { fill(false); };
    stepDown(QStringLiteral("INPP.unit"));
    EXPECT_EQ(peakPressure->Unit(), QStringLiteral("kPa"));
    EXPECT_EQ(callBack->events.size(), 1u);
    // The INPF row is gone, and the new unit box reads kPa from the already updated limit.
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("INPF.upper")), nullptr);
    EXPECT_EQ(editor<QComboBox>(QStringLiteral("INPP.unit")).currentText(), QStringLiteral("kPa"));

    // The new rows edit as before; the refill they cause lets the replaced ones go.
    type(QStringLiteral("BRRA.upper"), QStringLiteral("12"));
    EXPECT_FLOAT_EQ(boundOf(*breathRate, 0), 12.0f);
    EXPECT_EQ(callBack->events.size(), 2u);
    // Clearing the reaction lets the final fill run plainly and bring the INPF row back.
    callBack->reaction = nullptr;
    fill();
    EXPECT_NE(shown<QLineEdit>(QStringLiteral("INPF.upper")), nullptr);
}

TEST_F(LimitViewTest, AFailingCallBackLeavesTheEditMade)
{
    // The test expects the page to contain the exception: the bound is already written and the
    // event was recorded before the throw.
    callBack->reaction = [] { throw std::runtime_error("host failed"); };
    type(QStringLiteral("BRRA.upper"), QStringLiteral("31"));
    EXPECT_FLOAT_EQ(boundOf(*breathRate, 0), 31.0f);
    EXPECT_EQ(callBack->events.size(), 1u);
}

TEST_F(LimitViewTest, WithoutLimitDataOrStandardsTheRowsShowNoLimit)
{
    // An empty value gives no standards, so the standards box is empty and the rows take no input.
    control->Initialize(com::Value());
    EXPECT_EQ(editor<QComboBox>(QStringLiteral("standards")).count(), 0);
    EXPECT_FALSE(editor<QLineEdit>(QStringLiteral("BRRA.upper")).isEnabled());
    // Limit data whose standards are null gives the same result on the next fill.
    limitData->standards = nullptr;
    fill();
    EXPECT_FALSE(editor<QLineEdit>(QStringLiteral("BRRA.upper")).isEnabled());
    EXPECT_TRUE(callBack->events.empty());
}

// Test-guide settings that are not the host's own.
class ForeignTestGuideConfig final : public Nelvar::ITestGuideConfig {
public:
    std::shared_ptr<Nelvar::ITestGuideConfig> Clone() const override { return nullptr; }
    std::shared_ptr<Nelvar::IXmlElement> Save(const std::shared_ptr<Nelvar::IXmlDocument>&) override { return nullptr; }
    void Load(const std::shared_ptr<Nelvar::IXmlElement>&, const std::shared_ptr<com::Object>&) override {}
    // Fixed flags with no setter, so the settings page can show them but not change them.
    int32_t Flags() const override { return etgAllowNotApplicable; }
};

class TestGuideSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { host::installHost(); }
    void SetUp() override
    {
        settings = create<Nelvar::XTestGuideSettings>(Nelvar::kTestGuideSettingsProgId);
        // The counter is connected before the config is handed over, so the test can check that
        // the handover itself raises no Change.
        QObject::connect(settings.get(), &Nelvar::XTestGuideSettings::Change, [this] { ++changes; });
        // The config starts with only etgAllowSkip set, which the first test reads back as the
        // checked skip box.
        config->setFlags(Nelvar::ITestGuideConfig::etgAllowSkip);
        settings->SetTestGuideConfig(config);
    }
    QCheckBox& box(const char* name) const
    {
        // Finds a box by object name among the settings' children; the name must match one of
        // them.
        return *settings->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    void click(const char* name) const { toggle(box(name)); }

    std::shared_ptr<host::TestGuideConfig> config = std::make_shared<host::TestGuideConfig>();
    std::shared_ptr<Nelvar::XTestGuideSettings> settings;
    int changes = 0;
};

TEST_F(TestGuideSettingsTest, ShowsTheSettingsAndEditsThemInPlace)
{
    EXPECT_TRUE(box("allowSkip").isChecked());
    EXPECT_FALSE(box("allowNotApplicable").isChecked());
    EXPECT_EQ(changes, 0);

    click("allowNotApplicable");
    // Flags are bits: ticking adds etgAllowNotApplicable to etgAllowSkip, and clearing the skip
    // box then removes etgAllowSkip alone.
    EXPECT_EQ(config->Flags(), Nelvar::ITestGuideConfig::etgAllowSkip | Nelvar::ITestGuideConfig::etgAllowNotApplicable);
    EXPECT_EQ(changes, 1);
    click("allowSkip");
    EXPECT_EQ(config->Flags(), Nelvar::ITestGuideConfig::etgAllowNotApplicable);
    EXPECT_EQ(changes, 2);

    // Handing the settings over again is no edit.
    settings->SetTestGuideConfig(config);
    EXPECT_EQ(changes, 2);
}

TEST_F(TestGuideSettingsTest, LockedTakesNoInput)
{
    settings->setLocked(true);
    EXPECT_TRUE(settings->Locked());
    click("allowNotApplicable");
    EXPECT_EQ(config->Flags(), Nelvar::ITestGuideConfig::etgAllowSkip);
    EXPECT_EQ(changes, 0);
    settings->setLocked(false);
    click("allowNotApplicable");
    EXPECT_EQ(changes, 1);
}

TEST_F(TestGuideSettingsTest, SettingsItCannotEditAreShownWithoutInput)
{
    // A config that is not the host's own shows its flags as they are, but with the boxes
    // disabled.
    settings->SetTestGuideConfig(std::make_shared<ForeignTestGuideConfig>());
    EXPECT_FALSE(box("allowSkip").isChecked());
    EXPECT_TRUE(box("allowNotApplicable").isChecked());
    EXPECT_FALSE(box("allowNotApplicable").isEnabled());
    // With no config the boxes are cleared, and clicking one raises no Change.
    settings->SetTestGuideConfig(nullptr);
    EXPECT_FALSE(box("allowNotApplicable").isChecked());
    click("allowSkip");
    EXPECT_EQ(changes, 0);
}

TEST_F(TestGuideSettingsTest, AFailingListenerLeavesTheEditMade)
{
    // Removes every Change receiver, the counter included, so only the throwing listener below
    // remains.
    QObject::disconnect(settings.get(), &Nelvar::XTestGuideSettings::Change, nullptr, nullptr);
    QObject::connect(settings.get(), &Nelvar::XTestGuideSettings::Change,
                     [] { throw std::runtime_error("page failed"); });
    click("allowNotApplicable");
    EXPECT_EQ(config->Flags(), Nelvar::ITestGuideConfig::etgAllowSkip | Nelvar::ITestGuideConfig::etgAllowNotApplicable);
}

TEST(HelpTextTest, ShowsItsText)
{
    host::installHost();
    const auto help = create<Nelvar::XHelpText>(Nelvar::kHelpTextProgId);
    // The CR-LF pairs must survive unchanged in both Text() and the label.
    const QString text = QStringLiteral("Please select a duration for this test.\r\n\r\nThen start it.");
    help->setText(text);
    EXPECT_EQ(help->Text(), text);
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("text"))->text(), text);
}

// A page places a created control in its own window; the control goes once, whether the window
// or the last holder goes first.
TEST(PageControlsTest, APlacedControlIsDeletedOnceWhicheverGoesFirst)
{
    // Plain TESTs have no fixture, so each one installs the host itself.
    host::installHost();
    auto help = create<Nelvar::XHelpText>(Nelvar::kHelpTextProgId);
    {
        QWidget window;
        help->setParent(&window);
    }
    help.reset();

    // Second case: the pointer is released first; afterwards the window must have no child widgets
    // left.
    QWidget window;
    auto placed = create<Nelvar::XHelpText>(Nelvar::kHelpTextProgId);
    placed->setParent(&window);
    placed.reset();
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

} // namespace
