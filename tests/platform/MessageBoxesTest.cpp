#include "events/QtMessageBoxes.h"
#include "events/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace events;

TEST(ScriptedMessageBoxes, RecordsAndAnswersFromTheScriptThenWithTheFirstButton)
{
    ScriptedMessageBoxes boxes;
    boxes.answerNext(mbrNo);
    boxes.answerNext(mbrCancel);
    EXPECT_EQ(boxes.show(QStringLiteral("Save?"), mbYesNo | mbQuestion, QStringLiteral("Nelvar")), mbrNo);
    EXPECT_EQ(boxes.show(QStringLiteral("Go on?"), mbOKCancel, QString()), mbrCancel);

    const struct {
        int32_t style;
        MessageAnswer first;
    } unscripted[] = {
        {mbOKOnly, mbrOK}, {mbOKCancel | mbExclamation, mbrOK}, {mbAbortRetryIgnore, mbrAbort},
        {mbYesNoCancel | mbCritical, mbrYes}, {mbYesNo, mbrYes}, {mbRetryCancel | mbInformation, mbrRetry},
    };
    for (const auto& c : unscripted)
        EXPECT_EQ(boxes.show(QStringLiteral("x"), c.style, QString()), c.first) << "style " << c.style;

    ASSERT_EQ(boxes.shown().size(), 8u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Save?"));
    EXPECT_EQ(boxes.shown()[0].style, mbYesNo | mbQuestion);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Nelvar"));
    EXPECT_EQ(boxes.shown()[1].title, QString());
    boxes.clear();
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(TerminalMessageBoxes, PrintsTheBoxAndAnswersWithItsFirstButton)
{
    TerminalMessageBoxes boxes;
    ::testing::internal::CaptureStderr();
    const MessageAnswer answer = boxes.show(QStringLiteral("Instrument not found"), mbRetryCancel, QStringLiteral("Zeltor"));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, mbrRetry);
    EXPECT_EQ(printed, "[Zeltor]\nInstrument not found\n");
}

TEST(MessageBoxes, WithoutADisplayTheTerminalAnswers)
{
    MessageBoxes::install(nullptr);
    EXPECT_NE(dynamic_cast<TerminalMessageBoxes*>(&MessageBoxes::current()), nullptr); // offscreen platform
    const auto scripted = std::make_shared<ScriptedMessageBoxes>();
    MessageBoxes::install(scripted);
    EXPECT_EQ(&MessageBoxes::current(), scripted.get());
    MessageBoxes::install(nullptr);
}

// A box with a short text and one button is still wide enough for its whole title in a window
// manager's bar: the title in bold with room for the bar's icon and buttons.
TEST(QtMessageBoxes, TheBoxIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Nelvar - Zeltor Ventilator tester");
    int shownWidth = 0;
    QTimer::singleShot(0, [&] {
        QWidget* const modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            // Whatever window is modal is closed, so that show() returns and the test fails.
            ADD_FAILURE() << "no message box is shown";
            if (modal != nullptr)
                modal->close();
            return;
        }
        EXPECT_EQ(box->windowTitle(), title);
        shownWidth = box->width();
        box->reject();
    });
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.show(QStringLiteral("Saved."), mbOKOnly, title), mbrOK);

    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // A plain window manager's bar at the default font was seen to need seven lines beside the
    // title's text for its icon, three buttons, gaps and the label's padding.
    EXPECT_GE(shownWidth, metrics.horizontalAdvance(title) + 7 * metrics.height());
}

} // namespace
