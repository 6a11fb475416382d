/*
 * Tests the test-guide controls and services the host installs: the wizard, the status strip, the
 * progress sphere, the window title and the abort confirmation. Each test runs with the host
 * installed, on a virtual event loop whose clock only advance moves. Message boxes are scripted,
 * so each box takes the answer queued before it and is recorded as shown. Labels on the status
 * strip are found by object name.
 */
#include "Host.h"
#include "RecordingParts.h"
#include "views/ProgressSphere.h"
#include "views/TestGuideStatusBar.h"
#include "views/TestGuideWizard.h"

#include "TestGuideHost.h"

#include "events/ScriptedMessageBoxes.h"
#include "events/VirtualEventLoop.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The host's test-guide controls on a virtual clock, with scripted message boxes.
class TestGuideViewsTest : public ::testing::Test {
protected:
    // The host goes in first. Then the loop and the boxes are installed, so the controls built in
    // a test use them.
    void SetUp() override
    {
        host::installHost();
        events::EventLoop::install(loop);
        events::MessageBoxes::install(boxes);
    }
    // Uninstalls the boxes and loop in reverse order, so no later test sees this fixture's
    // objects.
    void TearDown() override
    {
        events::MessageBoxes::install(nullptr);
        events::EventLoop::install(nullptr);
    }

    std::shared_ptr<events::VirtualEventLoop> loop = std::make_shared<events::VirtualEventLoop>();
    std::shared_ptr<events::ScriptedMessageBoxes> boxes = std::make_shared<events::ScriptedMessageBoxes>();
};

TEST_F(TestGuideViewsTest, TheHostInstallsItsServicesAndControls)
{
    QWidget window;
    // The factory functions return the host's concrete control types, each created for the given
    // window.
    EXPECT_NE(dynamic_cast<host::TestGuideWizard*>(Nelvar::createTestGuideWizard(&window).get()), nullptr);
    EXPECT_NE(dynamic_cast<host::TestGuideStatusBar*>(Nelvar::createTestGuideStatusBar(&window).get()), nullptr);
    EXPECT_NE(dynamic_cast<host::ProgressSphere*>(Nelvar::createProgressSphere(&window).get()), nullptr);
    EXPECT_EQ(Nelvar::testGuideServices().GetWindowTitle(nullptr), QStringLiteral("Nelvar"));
}

TEST_F(TestGuideViewsTest, AbortIsConfirmedByYesOnly)
{
    // The answers are queued ahead of the calls. No gives false and Yes gives true, and each call
    // shows one box.
    boxes->answerNext(events::mbrNo);
    EXPECT_FALSE(Nelvar::testGuideServices().ConfirmAbort());
    boxes->answerNext(events::mbrYes);
    EXPECT_TRUE(Nelvar::testGuideServices().ConfirmAbort());
    ASSERT_EQ(boxes->shown().size(), 2u);
    // The first box asks a yes/no question.
    EXPECT_EQ(boxes->shown()[0].style, events::mbYesNo | events::mbQuestion);
}

// The wizard gives the controls it hosts back on release, and copes with one its creator
// destroyed while it was hosted.
TEST_F(TestGuideViewsTest, TheWizardHandsItsControlsBack)
{
    QWidget form;
    host::TestGuideWizard wizard(&form);
    QWidget results(&form);
    auto panel = std::make_unique<QWidget>(&form);
    // Hosting the result control reparents it onto the wizard.
    wizard.setResultControl(&results);
    wizard.setPanelControl(panel.get());
    wizard.setOwner(&form);
    EXPECT_EQ(results.parentWidget(), &wizard);
    // The panel is destroyed while the wizard still hosts it. The release calls below must cope
    // with that.
    panel.reset();

    // ReleaseOwner then Release clears the owner. The result control is left with no parent.
    wizard.ReleaseOwner(&form);
    wizard.Release();
    EXPECT_EQ(wizard.Owner(), nullptr);
    EXPECT_EQ(results.parentWidget(), nullptr);
}

TEST_F(TestGuideViewsTest, StatusBarNamesStatusCommentAndStandard)
{
    host::TestGuideStatusBar bar;
    const auto text = [&](const char* name) { return bar.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    // Status 0 shows an empty label. Statuses 1 to 3 show their words.
    const std::pair<int32_t, const char*> statuses[] = {{0, ""}, {1, "Passed"}, {2, "Failed"}, {3, "Not applicable"}};
    for (const auto& [status, shown] : statuses) {
        bar.setStatus(status);
        EXPECT_EQ(bar.Status(), status);
        EXPECT_EQ(text("status"), QString::fromLatin1(shown));
    }
    bar.setCommentFlag(true);
    EXPECT_EQ(text("comment"), QStringLiteral("Commented"));
    // The long name comes first, with the short name in brackets.
    bar.SetStandard(QStringLiteral("ISO"), QStringLiteral("ISO 80601"));
    EXPECT_EQ(text("standard"), QStringLiteral("ISO 80601 (ISO)"));
}

// A result's outcome as the strip words it: a run the result says was cut off reads "Aborted",
// with the reason in its comment as the tool tip; a fail with the operator's comment stays
// "Failed".
TEST_F(TestGuideViewsTest, StatusBarShowsHowAResultsRunEnded)
{
    host::TestGuideStatusBar bar;
    const auto label = [&](const char* name) { return bar.findChild<QLabel*>(QString::fromLatin1(name)); };
    const QString reason = QStringLiteral("It appears that the Zeltor unit has stopped streaming results.");
    const struct {
        int32_t status;
        bool aborted;
        QString comment;
        const char* shown;
        QString toolTip;
        const char* commentFlag;
    } cases[] = {
        {0, false, QStringLiteral("Lung B"), "", QString(), "Commented"},
        {1, false, QString(), "Passed", QString(), ""},
        {2, false, QString(), "Failed", QString(), ""},
        {2, false, QStringLiteral("Lung B"), "Failed", QString(), "Commented"},
        {2, true, reason, "Aborted", reason, "Commented"},
        {3, false, QString(), "Not applicable", QString(), ""},
    };
    RecordingResult result(QStringLiteral("result"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        result.status = c.status;
        result.aborted = c.aborted;
        result.comment = c.comment;
        // showResult sets the numeric status as well as the labels, so Status() follows the
        // result.
        bar.showResult(result);
        EXPECT_EQ(bar.Status(), c.status);
        EXPECT_EQ(label("status")->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(label("status")->toolTip(), c.toolTip);
        EXPECT_EQ(label("comment")->text(), QString::fromLatin1(c.commentFlag));
    }
}

TEST_F(TestGuideViewsTest, TheSphereTurnsOnTheClockWhileStarted)
{
    host::ProgressSphere sphere;
    // The clock moves before Start, and the angle stays 0: the sphere turns only once started.
    loop->advance(500);
    EXPECT_EQ(sphere.Angle(), 0);
    sphere.Start();
    EXPECT_TRUE(sphere.Turning());
    // 301 ms after Start, the angle is 90.
    loop->advance(301);
    EXPECT_EQ(sphere.Angle(), 90);
    sphere.Stop();
    // After Stop, a further 1000 ms leaves the angle at 90.
    loop->advance(1000);
    EXPECT_FALSE(sphere.Turning());
    EXPECT_EQ(sphere.Angle(), 90);
}

} // namespace
