// A test's window in the host's main window, on the simulated instrument and the virtual clock:
// what the window shows once a run has ended is what is kept, saved and printed, and a second run
// in the same window starts afresh, whatever the first left behind.

#include "MainWindowOnSimulatorFixture.h"
#include "PdfPages.h"
#include "XmlRecords.h"

#include "SimulatorPort.h"
#include "TestElement.h"
#include "VtiTypes.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

const QString kCutOffNote = QStringLiteral("It appears that the Zeltor unit has stopped streaming results.");
const QString kLostFramesNote = QStringLiteral("Frames from the Zeltor lost to line noise: ");

// Presses the command of that key in the test window shown now, when it is offered.
void press(const char* key)
{
    for (QWidget* testWindow : shownTestGuideWindows())
        if (QAction* command = enabledCommand(*testWindow, key))
            command->trigger();
}

QWidget* shownTestWindow()
{
    const QList<QWidget*> shown = shownTestGuideWindows();
    return shown.isEmpty() ? nullptr : shown.front();
}

QString statusStrip(const QWidget& testWindow)
{
    return testWindow.findChild<QLabel*>(QStringLiteral("status"))->text();
}

QLineEdit& commentBox(const QWidget& testWindow)
{
    return *testWindow.findChild<QLineEdit*>(QStringLiteral("comment"));
}

// Each row of a test window's result list by its parameter key: the texts of its value and unit
// columns.
struct ListedValue {
    QString value;
    QString unit;
};
QMap<QString, ListedValue> listedValues(const QWidget& testWindow)
{
    QMap<QString, ListedValue> rows;
    const auto* list = testWindow.findChild<QTreeWidget*>(QStringLiteral("lvwResult"));
    if (!list)
        return rows;
    int valueColumn = -1;
    int unitColumn = -1;
    for (int column = 0; column < list->columnCount(); ++column) {
        if (list->headerItem()->text(column) == QLatin1String("Value"))
            valueColumn = column;
        else if (list->headerItem()->text(column) == QLatin1String("Unit"))
            unitColumn = column;
    }
    for (int position = 0; position < list->topLevelItemCount(); ++position) {
        const QTreeWidgetItem& row = *list->topLevelItem(position);
        rows[row.data(0, Qt::UserRole).toString()] = {row.text(valueColumn).trimmed(), row.text(unitColumn).trimmed()};
    }
    return rows;
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The current value and the unit of each measurement of a saved test's result, by key.
QMap<QString, ListedValue> savedValues(const QString& savedTest)
{
    QMap<QString, ListedValue> values;
    const auto measurements = parsed(savedTest)
                                  ->FindChildElement(QStringLiteral("ResultItem"))
                                  ->ElementsNamed(QStringLiteral("Measurement"));
    for (int32_t i = 0; i < measurements->Count(); ++i) {
        const auto measurement = measurements->Item(i);
        ListedValue saved;
        const auto children = measurement->ChildElements();
        for (int32_t j = 0; j < children->Count(); ++j) {
            const auto child = children->Item(j);
            if (child->TagName() == QLatin1String("Value")
                && child->GetAttribute(QStringLiteral("Key")) == QLatin1String("Current"))
                saved.value = child->Text();
            else if (child->TagName() == QLatin1String("Unit"))
                saved.unit = child->Text();
        }
        values[measurement->GetAttribute(QStringLiteral("Key"))] = saved;
    }
    return values;
}

// The byte of a test's stream that the line loses: one of the frame that comes about eight seconds
// in (the ventilator streams 26 frames a second, the single readings 10).
int64_t byteLostAtEightSeconds(int32_t testID)
{
    const int64_t frame = testID == 100 ? 200 : 80;
    return frame * ZeltorVTI::eds32Bit + 9;
}

} // namespace

class RunStartAndEndTest : public MainWindowOnSimulatorFixture {};

// How a first run in a window ended: cut off by the instrument's silence, stopped by the operator,
// or run to the end of its minute.
struct FirstRunEnd {
    const char* name;
    int32_t silentAfterMs;
    int64_t stopAfterMs;
};

const FirstRunEnd kFirstRunEnds[] = {
    {"CutOff", 12'000, 0},
    {"Stopped", 0, 10'000},
    {"RanToItsEnd", 0, 0},
};

class SecondRunTest : public RunStartAndEndTest,
                      public ::testing::WithParamInterface<std::tuple<int32_t, FirstRunEnd>> {};

// The first run leaves notes in the comment (the line lost a byte; a cut-off says why) and the
// operator adds a word of their own; then "play" again in the same window, a word more typed a
// second in (before the ventilator's first breath), stopped after six seconds. The second run
// reads passed in the window, the result list, the saved file and the report, with the operator's
// words as its whole comment.
TEST_P(SecondRunTest, StartsAfreshInTheSameWindow)
{
    const auto& [testID, firstEnd] = GetParam();
    simulator::SimulatorSettings instrument;
    instrument.faults.silentAfterMs = firstEnd.silentAfterMs;
    instrument.faults.loseStreamByte = byteLostAtEightSeconds(testID);
    simulator::registerSimulatorPort(instrument);
    addOneMinuteTest(testID);

    constexpr int64_t kSecondPlay = 63'000;
    QString firstComment;
    QString statusLeft;
    QString commentLeft;
    loop->at(500, [] { press("play"); });
    if (firstEnd.stopAfterMs > 0)
        loop->at(500 + firstEnd.stopAfterMs, [] { press("stop"); });
    loop->at(kSecondPlay, [&] {
        QWidget* testWindow = shownTestWindow();
        ASSERT_NE(testWindow, nullptr);
        firstComment = commentBox(*testWindow).text();
        commentBox(*testWindow).setFocus();
        QTest::keyClicks(&commentBox(*testWindow), QStringLiteral("; Lung B"));
        press("play");
    });
    loop->at(kSecondPlay + 1'000, [&] {
        QWidget* testWindow = shownTestWindow();
        ASSERT_NE(testWindow, nullptr);
        commentBox(*testWindow).setFocus();
        commentBox(*testWindow).end(false);
        QTest::keyClicks(&commentBox(*testWindow), QStringLiteral(" again"));
    });
    loop->at(kSecondPlay + 6'000, [] { press("stop"); });
    loop->at(kSecondPlay + 7'000, [&] {
        QWidget* testWindow = shownTestWindow();
        ASSERT_NE(testWindow, nullptr);
        statusLeft = statusStrip(*testWindow);
        commentLeft = commentBox(*testWindow).text();
        press("next");
    });
    button(*window, "Run").click();

    // What the first run left: its notes, the cut-off's first.
    EXPECT_TRUE(firstComment.contains(kLostFramesNote)) << firstComment.toStdString();
    EXPECT_EQ(firstComment.startsWith(kCutOffNote), firstEnd.silentAfterMs > 0) << firstComment.toStdString();
    EXPECT_EQ(statusLeft, QStringLiteral("Passed"));
    EXPECT_EQ(commentLeft, QStringLiteral("Lung B again"));
    ASSERT_EQ(window->results().size(), 1u);
    const auto result = window->results()[0].result.element->Result();
    EXPECT_EQ(result->Comment(), QStringLiteral("Lung B again"));
    EXPECT_FALSE(result->Aborted());
    EXPECT_TRUE(window->resultList().item(0)->text().endsWith(QStringLiteral(": passed, not saved")))
        << window->resultList().item(0)->text().toStdString();

    const QTemporaryDir folder;
    const SavedResult saved = saveAndPrintResult(0, folder);
    const QString record = fileText(saved.record);
    EXPECT_TRUE(record.contains(QStringLiteral("<Status Value=\"1\""))) << record.toStdString();
    EXPECT_TRUE(record.contains(QStringLiteral("<Comment>Lung B again</Comment>"))) << record.toStdString();
    EXPECT_FALSE(record.contains(QStringLiteral("<Aborted>"))) << record.toStdString();
    const QString report = pdfText(saved.report, 0, PdfTextOrder::Reading).simplified();
    EXPECT_TRUE(report.contains(QStringLiteral("Passed Comment: Lung B again Date and time: "))) << report.toStdString();
    EXPECT_FALSE(report.contains(kCutOffNote)) << report.toStdString();
    EXPECT_FALSE(report.contains(kLostFramesNote)) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Aborted"))) << report.toStdString();
}

std::string secondRunName(const ::testing::TestParamInfo<std::tuple<int32_t, FirstRunEnd>>& row)
{
    return "Test" + std::to_string(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryTestKind, SecondRunTest,
                         ::testing::Combine(::testing::Values(100, 200, 300, 400, 500),
                                            ::testing::ValuesIn(kFirstRunEnds)),
                         secondRunName);

// What a window shows once its run has ended, by its duration (looked at as the notice "Test
// completed." comes up, and as the window is left) or by the operator, is what the result keeps,
// saves and prints: the leakage test's pressure falls all the time, so a list left behind by
// even a fraction of a second shows another figure.
TEST_F(RunStartAndEndTest, TheWindowShowsTheFiguresItsRunSavesAndPrints)
{
    const struct {
        const char* name;
        int32_t testID;
        int64_t stopAfterMs; // 0: the run ends by its duration
    } cases[] = {
        {"leakage test, by its duration", 200, 0},
        {"leakage test, by the operator", 200, 10'550},
        {"ventilator test, by its duration", 100, 0},
        {"ventilator test, by the operator", 100, 10'550},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator::registerSimulatorPort();
        window = std::make_unique<MainWindow>(startPlugIn());
        addOneMinuteTest(c.testID);
        QMap<QString, ListedValue> atTheNotice;
        boxes->clear();
        boxes->onShow([&](const events::ScriptedMessageBoxes::Shown& box) {
            if (box.text == QLatin1String("Test completed."))
                if (QWidget* testWindow = shownTestWindow())
                    atTheNotice = listedValues(*testWindow);
        });
        QMap<QString, ListedValue> whenLeft;
        const int64_t start = loop->now();
        loop->at(start + 500, [] { press("play"); });
        if (c.stopAfterMs > 0)
            loop->at(start + 500 + c.stopAfterMs, [] { press("stop"); });
        loop->at(start + 63'000, [&] {
            if (QWidget* testWindow = shownTestWindow())
                whenLeft = listedValues(*testWindow);
            press("next");
        });
        button(*window, "Run").click();
        boxes->onShow({});

        ASSERT_EQ(window->results().size(), 1u);
        const QTemporaryDir folder;
        const SavedResult saved = saveAndPrintResult(0, folder);
        const QMap<QString, ListedValue> kept = savedValues(fileText(saved.record));
        const QString report = pdfText(saved.report, 0, PdfTextOrder::Reading).simplified();
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(whenLeft.keys(), kept.keys());
        if (c.stopAfterMs == 0) {
            EXPECT_EQ(atTheNotice.keys(), kept.keys()) << "the notice came up";
        }
        for (auto savedValue = kept.cbegin(); savedValue != kept.cend(); ++savedValue) {
            SCOPED_TRACE(savedValue.key().toStdString());
            const ListedValue& shown = whenLeft.value(savedValue.key());
            EXPECT_EQ(shown.unit, savedValue->unit);
            const qsizetype point = shown.value.indexOf(QLatin1Char('.'));
            const int decimals = point < 0 ? 0 : static_cast<int>(shown.value.size() - point - 1);
            EXPECT_EQ(shown.value, QString::number(savedValue->value.toDouble(), 'f', decimals))
                << "saved " << savedValue->value.toStdString();
            EXPECT_TRUE(report.contains(QLatin1Char(' ') + shown.value + QLatin1Char(' '))) << report.toStdString();
            if (c.stopAfterMs == 0) {
                EXPECT_EQ(atTheNotice.value(savedValue.key()).value, shown.value) << "as the notice came up";
            }
        }
    }
}
