// The host's main window in the test's own process, with the plug-in's libraries registered, the
// simulated instrument on port "sim" and the virtual clock, so that a whole sequence runs in the
// tests' real windows at once.

#include "CaughtError.h"
#include "ControlPanelWindow.h"
#include "FullFilesystem.h"
#include "HostPlugIn.h"
#include "MainWindow.h"
#include "MainWindowCommand.h"
#include "MainWindowUser.h"
#include "PortChoice.h"
#include "PortStatus.h"
#include "ReportCommand.h"
#include "PageInput.h"
#include "PdfPages.h"
#include "FakeTestElements.h"
#include "MainWindowOnSimulatorFixture.h"
#include "SimulatorPort.h"
#include "TestRuns.h"
#include "testmodel/ResultStatus.h"
#include "testmodel/ServiceRecord.h"
#include "standards/Limit.h"
#include "views/DialogDock.h"

#include "Measurement.h"
#include "PlugIn.h"
#include "Product.h"
#include "Registry.h"
#include "TestElement.h"
#include "HostServices.h"
#include "Xml.h"

#include "serial/PortFinder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMenuBar>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

namespace {

QStringList texts(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

// When the run of a listed result handed it over, as its service record keeps it (to the second).
QDateTime runEnded(const MainWindow::RunResult& listed)
{
    const auto* record = dynamic_cast<const host::ServiceRecord*>(
        listed.result.element->Result()->ServiceRecord().get());
    return record ? record->RunDate() : QDateTime();
}

// The line of a run's result in the result list: the test, the time its run ended, and the rest.
QString runLine(const QString& test, const MainWindow::RunResult& listed, const QString& rest)
{
    return QStringLiteral("%1 (%2): %3").arg(test, runEnded(listed).toString(QStringLiteral("hh:mm:ss")), rest);
}

// The catalogue's name of the ventilator test (100) or the leakage test (200), as the lists show it.
QString catalogueName(int32_t testID)
{
    return testID == 100 ? QStringLiteral("100 Ventilator test") : QStringLiteral("200 Leakage test");
}

// The texts of the main window's menu of that title, in menu order.
QStringList menuTexts(const MainWindow& window, const QString& title)
{
    for (const QAction* menu : window.menuBar()->actions())
        if (menu->text() == title && menu->menu()) {
            QStringList texts;
            for (const QAction* action : menu->menu()->actions())
                texts << action->text();
            return texts;
        }
    return {};
}

// Waits until the wall clock, which a record's time follows to the second and which the virtual
// clock does not move, has begun its next second: what is dated from then on is dated later than
// anything before.
void waitForTheWallClocksNextSecond()
{
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == second)
        QTest::qSleep(static_cast<int>(1000 - QDateTime::currentMSecsSinceEpoch() % 1000));
}

// A configuration whose page cannot be made for want of memory.
class PageOutOfMemoryConfiguration final : public Nelvar::IConfigData {
public:
    bool HasDialog() const override { throw std::bad_alloc(); }
    std::shared_ptr<Nelvar::IDialog> CreateDialog() override { throw std::bad_alloc(); }
    std::shared_ptr<Nelvar::IConfigData> Clone() const override { throw std::bad_alloc(); }
    void Load(const std::shared_ptr<Nelvar::IXmlElement>&, const std::shared_ptr<com::Object>&) override {}
    std::shared_ptr<Nelvar::IXmlElement> Save(const std::shared_ptr<Nelvar::IXmlDocument>&) override { return nullptr; }
    void PrintReport(const std::shared_ptr<Nelvar::IReport>&) override {}
};

// The plug-in as the window meets it, but its settings object cannot be had and the pages of the
// tests it makes cannot be made.
class FailingPlugIn final : public Nelvar::IPlugIn {
public:
    explicit FailingPlugIn(std::shared_ptr<Nelvar::IPlugIn> plugIn) : m_plugIn(std::move(plugIn)) {}

    std::shared_ptr<Nelvar::ISetup> Setup() const override
    {
        throw com::Error(com::errObjectNotSet, QStringLiteral("FailingPlugIn"), QStringLiteral("No settings today"));
    }
    std::shared_ptr<Nelvar::ITestElement> CreateTest(int32_t lTestID) override
    {
        auto element = std::make_shared<FakeTestElement>(
            FakeBehaviour{0, false, std::make_shared<PageOutOfMemoryConfiguration>()});
        element->Initialize(m_plugIn->ID(), lTestID, lTestID);
        return element;
    }

    QString ID() const override { return m_plugIn->ID(); }
    QImage Icon(int32_t lTestID, int32_t eisSize, int32_t eicColors) const override
    {
        return m_plugIn->Icon(lTestID, eisSize, eicColors);
    }
    QString Name() const override { return m_plugIn->Name(); }
    int32_t Flags() const override { return m_plugIn->Flags(); }
    std::shared_ptr<Nelvar::ISetup> ControlPanel() const override { return m_plugIn->ControlPanel(); }
    std::shared_ptr<Nelvar::ITests> Tests() const override { return m_plugIn->Tests(); }
    QString Version() const override { return m_plugIn->Version(); }
    std::shared_ptr<com::Object> PlugInMenu() const override { return m_plugIn->PlugInMenu(); }
    void Initialize(const std::shared_ptr<com::Object>& iprLog) override { m_plugIn->Initialize(iprLog); }
    std::shared_ptr<com::Object> CreateDUTData() override { return m_plugIn->CreateDUTData(); }

private:
    std::shared_ptr<Nelvar::IPlugIn> m_plugIn;
};

} // namespace

class MainWindowTest : public MainWindowOnSimulatorFixture {
protected:
    // The technician at the tests' windows, every half second of the virtual clock from now on
    // for `seconds`: F9 whenever a window's run is not going, which starts a run on a fresh
    // result and goes on to the next test once a run has ended. `firstSight` sees each window as
    // it first comes up and answers whether it gave the window a command of its own instead of
    // F9; `beforeNext` sees it as it is left after a run. The technician of an earlier call leaves.
    struct Technician {
        std::function<bool(QWidget&)> firstSight = [](QWidget&) { return false; };
        std::function<void(QWidget&)> beforeNext = [](QWidget&) {};
    };
    void pressF9InTestWindowsFor(int64_t seconds, const Technician& technician)
    {
        m_technician = std::make_shared<Technician>(technician);
        const int64_t start = loop->now();
        for (int64_t time = start + 500; time <= start + seconds * 1000; time += 500)
            loop->at(time, [present = std::weak_ptr<Technician>(m_technician)] {
                const auto current = present.lock();
                if (!current)
                    return;
                for (QWidget* widget : shownTestGuideWindows()) {
                    if (enabledCommand(*widget, "stop"))
                        continue;
                    if (!widget->property("seen").toBool()) {
                        widget->setProperty("seen", true);
                        if (current->firstSight(*widget))
                            continue;
                    } else if (enabledCommand(*widget, "next")) {
                        current->beforeNext(*widget);
                    }
                    QTest::keyClick(widget, Qt::Key_F9);
                }
            });
    }
    // The status strip of a test's window.
    static QString shownStatus(const QWidget& testWindow)
    {
        return testWindow.findChild<QLabel*>(QStringLiteral("status"))->text();
    }
    // A fresh instrument on the port, breathing at `rateBpm` and falling silent `silentAfterMs`
    // after the start of a test (0: never).
    static void switchOnInstrument(double rateBpm, int32_t silentAfterMs)
    {
        simulator::SimulatorSettings settings;
        settings.lung.rateBpm = rateBpm;
        settings.faults.silentAfterMs = silentAfterMs;
        simulator::registerSimulatorPort(settings);
    }
    // The text of the report of the result at that position, saved into `folder` first.
    QString savedReportText(int position, const QTemporaryDir& folder)
    {
        return pdfText(saveAndPrintResult(position, folder).report, 0, PdfTextOrder::Reading).simplified();
    }

    // How the operator takes a test through its window: "stop" `stopAfterMs` after "play" (0: the
    // run ends by itself); once the run has ended, `comment` typed into the window, which is then
    // left open, when `leftOpenIntoTheNextSecond`, until the wall clock (which a record's time
    // follows) has begun its next second, before "next".
    struct Operation {
        int64_t stopAfterMs = 0;
        QString comment;
        bool leftOpenIntoTheNextSecond = false;
    };
    // The window as the operator left it: its status strip, and when they came to leave it.
    struct LeftWindow {
        QString status;
        QDateTime leftOpenFrom;
    };
    // A fresh main window runs the catalogue's test alone for a minute, `configure`d first, on the
    // instrument as it was last switched on, operated so.
    LeftWindow runAlone(int32_t testID, const Operation& operation,
                        const std::function<void(Nelvar::ITestElement& test)>& configure = {})
    {
        window = std::make_unique<MainWindow>(startPlugIn());
        addOneMinuteTest(testID);
        if (configure)
            configure(*window->sequence()[0]);
        LeftWindow left;
        Technician technician;
        technician.beforeNext = [&left, &operation](QWidget& testWindow) {
            if (!operation.comment.isEmpty())
                QTest::keyClicks(testWindow.findChild<QLineEdit*>(QStringLiteral("comment")), operation.comment);
            left.status = shownStatus(testWindow);
            left.leftOpenFrom = QDateTime::currentDateTime();
            if (operation.leftOpenIntoTheNextSecond)
                waitForTheWallClocksNextSecond();
        };
        if (operation.stopAfterMs > 0)
            loop->at(loop->now() + 500 + operation.stopAfterMs, [] {
                for (QWidget* testWindow : shownTestGuideWindows())
                    if (QAction* stop = enabledCommand(*testWindow, "stop"))
                        stop->trigger();
            });
        pressF9InTestWindowsFor(120, technician);
        button(*window, "Run").click();
        // The technician's later rounds find it gone.
        m_technician.reset();
        return left;
    }
    // The configured test's upper limit of the actual pressure set to 49 cmH2O: the leakage test's
    // start pressure of 50 fails it until the pressure has fallen below it, seconds into the run.
    static void failAtFirst(Nelvar::ITestElement& test)
    {
        const auto standard = test.Limits()->Standards()->Item(0, QStringLiteral("Default"),
                                                               QStringLiteral("Zeltor default expected results"));
        for (const auto& limit : *standard->Limits())
            if (limit->Name() == QLatin1String("ACPR")) {
                const auto pressure = std::dynamic_pointer_cast<host::Limit>(limit);
                pressure->setValue(0, 49.0f);
                pressure->setEnabled(0, true);
            }
    }

private:
    std::shared_ptr<Technician> m_technician;
};

const QString kSilenceNote = QStringLiteral("It appears that the Zeltor unit has stopped streaming results. Test "
                                            "aborted. Time Elapsed: 00:00:20");

TEST_F(MainWindowTest, TheSequenceIsBuiltFromTheCatalogue)
{
    EXPECT_EQ(texts(window->catalogueList()),
              (QStringList{"100 Ventilator test", "200 Leakage test", "300 Flow test", "400 Pressure test",
                           "500 High-pressure test"}));
    EXPECT_FALSE(window->catalogueList().item(0)->icon().isNull());
    EXPECT_FALSE(button(*window, "Run").isEnabled());

    for (const int row : {0, 1, 3}) {
        window->catalogueList().setCurrentRow(row);
        button(*window, "Add").click();
    }
    EXPECT_EQ(texts(window->sequenceList()),
              (QStringList{"100 Ventilator test", "200 Leakage test", "400 Pressure test"}));
    EXPECT_EQ(window->sequenceList().currentRow(), 2);
    EXPECT_FALSE(button(*window, "Down").isEnabled());

    button(*window, "Up").click();
    EXPECT_EQ(texts(window->sequenceList()),
              (QStringList{"100 Ventilator test", "400 Pressure test", "200 Leakage test"}));
    EXPECT_EQ(window->sequenceList().currentRow(), 1);
    window->selectTest(0);
    EXPECT_FALSE(button(*window, "Up").isEnabled());
    button(*window, "Down").click();
    button(*window, "Remove").click();
    EXPECT_EQ(texts(window->sequenceList()), (QStringList{"400 Pressure test", "200 Leakage test"}));
    ASSERT_EQ(window->sequence().size(), 2u);
    EXPECT_EQ(window->sequence()[0]->TestID(), 400);
    EXPECT_TRUE(button(*window, "Run").isEnabled());
}

TEST_F(MainWindowTest, RunPerformsTheSequenceAndListsItsResultsToSave)
{
    window->addTest(100);
    window->addTest(200);
    // One minute for each test, typed on its docked configuration page.
    for (const int position : {0, 1}) {
        window->selectTest(position);
        QWidget& page = window->configurationPage();
        typeInto(*page.findChild<QLineEdit*>(QStringLiteral("txtTestDuration(1)")), QStringLiteral("1"));
        typeInto(*page.findChild<QLineEdit*>(QStringLiteral("txtTestDuration(0)")), QStringLiteral("0"));
        EXPECT_TRUE(window->isWindowModified());
    }
    for (const auto& element : window->sequence()) {
        const auto record = element->Configuration()->Save(Nelvar::xmlService().CreateDocument());
        EXPECT_EQ(record->FindChildElement(QStringLiteral("Duration"))->Text(), QStringLiteral("1"));
    }
    operateTestWindowsUntil(300'000);
    button(*window, "Run").click();

    ASSERT_EQ(window->results().size(), 2u);
    EXPECT_EQ(window->results()[0].testID(), 100);
    EXPECT_EQ(window->results()[1].testID(), 200);
    for (const auto& result : window->results())
        EXPECT_EQ(result.status(), host::rstPassed) << result.testID();
    EXPECT_EQ(texts(window->resultList()),
              (QStringList{runLine("100 Ventilator test", window->results()[0], "passed, not saved"),
                           runLine("200 Leakage test", window->results()[1], "passed, not saved")}));
    EXPECT_TRUE(window->isWindowModified());

    const QTemporaryDir folder;
    for (int position = 0; position < 2; ++position)
        window->saveResult(position, folder.filePath(QStringLiteral("result%1.xml").arg(position)));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->resultList().item(1)->text(), runLine("200 Leakage test", window->results()[1], "passed"));
    // The saved file is the test element with its result, as `nelvar run` writes it.
    const auto saved = Nelvar::xmlService().CreateDocument();
    std::dynamic_pointer_cast<Nelvar::IXmlFile>(saved)->Load(folder.filePath(QStringLiteral("result0.xml")));
    const auto record = saved->DocumentElement();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->TagName(), QStringLiteral("TestElement"));
    EXPECT_NE(record->FindChildElement(QStringLiteral("ResultItem")), nullptr);
}

// "Go to previous test" (Ctrl+B) in the second test's window goes back to the first test, whose
// window shows the result its run left and offers "next". Left with "next", the first test keeps
// its result, the run goes on to the second test again and ends after it, and each result is
// listed once; aborted, the first test drops its result and the run ends.
TEST_F(MainWindowTest, CtrlBGoesBackToThePreviousTestWhoseWindowShowsItsResult)
{
    const struct {
        const char* leavingTheFirstAgain; // the command
        size_t sights;
        QStringList listed;
    } cases[] = {
        {"next", 4, {QStringLiteral("200 Leakage test"), QStringLiteral("300 Flow test")}},
        {"abort", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leavingTheFirstAgain);
        window = std::make_unique<MainWindow>(startPlugIn());
        addOneMinuteTest(200);
        addOneMinuteTest(300);
        struct Sight {
            QString title;
            QString status;
            bool nextOffered;
        };
        std::vector<Sight> sights;
        Technician technician;
        technician.firstSight = [this, &sights, &c](QWidget& testWindow) {
            sights.push_back({testWindow.windowTitle(), shownStatus(testWindow),
                              enabledCommand(testWindow, "next") != nullptr});
            if (sights.size() == 2) {
                QTest::keyClick(&testWindow, Qt::Key_B, Qt::ControlModifier);
                return true;
            }
            if (sights.size() == 3) {
                boxes->answerNext(events::mbrYes); // an abort confirmed
                com::required(enabledCommand(testWindow, c.leavingTheFirstAgain)).trigger();
                return true;
            }
            return false;
        };
        pressF9InTestWindowsFor(400, technician);
        button(*window, "Run").click();

        ASSERT_EQ(sights.size(), c.sights);
        const char* const tests[] = {"Leakage test", "Flow test", "Leakage test", "Flow test"};
        for (size_t sight = 0; sight < sights.size(); ++sight) {
            SCOPED_TRACE(sight);
            EXPECT_TRUE(sights[sight].title.contains(QLatin1String(tests[sight]))) << sights[sight].title.toStdString();
            EXPECT_EQ(sights[sight].nextOffered, sight == 2);
            EXPECT_EQ(sights[sight].status, sight == 2 ? QStringLiteral("Passed") : QString());
        }
        ASSERT_EQ(window->results().size(), static_cast<size_t>(c.listed.size()));
        QStringList expected;
        for (size_t position = 0; position < window->results().size(); ++position)
            expected << runLine(c.listed[static_cast<qsizetype>(position)], window->results()[position], "passed, not saved");
        EXPECT_EQ(texts(window->resultList()), expected);
    }
}

// Three runs of one test, each ending a second or more after the one before: each line of the
// result list says when its run ended, which is the time its record keeps, and a result opened
// from a file is listed by the file's name.
TEST_F(MainWindowTest, EachResultIsListedWithTheTimeItsRunEnded)
{
    for (int run = 0; run < 3; ++run)
        addOneMinuteTest();
    Technician technician;
    // The record's time is the wall clock's, which the virtual clock does not move.
    technician.beforeNext = [](QWidget&) { waitForTheWallClocksNextSecond(); };
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    pressF9InTestWindowsFor(300, technician);
    button(*window, "Run").click();
    const QDateTime after = QDateTime::currentDateTime();

    ASSERT_EQ(window->results().size(), 3u);
    QStringList expected;
    for (const auto& listed : window->results()) {
        EXPECT_GE(runEnded(listed), before);
        EXPECT_LE(runEnded(listed), after);
        expected << runLine("100 Ventilator test", listed, "passed, not saved");
    }
    const QStringList lines = texts(window->resultList());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 3);

    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lung-b.xml"));
    window->saveResult(1, file);
    window->openResult(file);
    EXPECT_EQ(window->resultList().item(3)->text(), QStringLiteral("100 Ventilator test (lung-b.xml): passed"));
}

// The main window opens inside the screen's available area, and the windows it leads to come up
// over it, inside that area too: the test's window that Run opens, and the detail window of a
// trend parameter double-clicked on the result's page.
TEST_F(MainWindowTest, TheMainWindowAndTheWindowsItOpensComeUpInsideTheScreen)
{
    addOneMinuteTest();
    window->configurationPage().findChild<QCheckBox*>(QStringLiteral("chkTrendingActive"))->click();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QRect available = window->screen()->availableGeometry();
    // The test's screen may be narrower than the window can be: its left edge is then in view.
    const QRect mainFrame = window->frameGeometry();
    EXPECT_TRUE(available.contains(mainFrame.topLeft()));
    EXPECT_LE(mainFrame.bottom(), available.bottom());
    if (window->minimumSizeHint().width() < available.width()) {
        EXPECT_LE(mainFrame.right(), available.right());
    }

    QList<QRect> testWindows;
    Technician technician;
    technician.firstSight = [&](QWidget& testWindow) {
        testWindows << testWindow.frameGeometry();
        return false;
    };
    pressF9InTestWindowsFor(300, technician);
    button(*window, "Run").click();

    ASSERT_EQ(testWindows.size(), 1);
    EXPECT_TRUE(available.contains(testWindows[0]));
    EXPECT_TRUE(testWindows[0].contains(mainFrame.center()));

    window->pages().setCurrentIndex(MainWindow::kResultTab);
    auto* tree = window->resultPage().findChild<QTreeWidget*>(QStringLiteral("tvwTrends"));
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    const QTreeWidgetItem* parameter = tree->topLevelItem(0)->child(0)->child(0);
    QRect detailWindow;
    loop->at(loop->now() + 500, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("FDetailedResultView") && widget->isVisible()) {
                detailWindow = widget->frameGeometry();
                widget->close();
            }
    });
    // A click, then the second press that makes it double.
    const QPoint text = tree->visualItemRect(parameter).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, text);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, text);
    ASSERT_TRUE(detailWindow.isValid());
    EXPECT_TRUE(available.contains(detailWindow));
    EXPECT_TRUE(detailWindow.contains(mainFrame.center()));

    QRect fileDialog;
    ModalUser user({answerTo<QFileDialog>([&](QFileDialog& dialog) {
        fileDialog = dialog.frameGeometry();
        dialog.reject();
    })});
    menuCommand(*window, QStringLiteral("&Open result…")).trigger();
    ASSERT_EQ(user.answered(), 1u);
    EXPECT_TRUE(available.contains(fileDialog));
    EXPECT_TRUE(fileDialog.contains(mainFrame.center()));
}

// File > Save result over an earlier, larger result on a full disk, or on one with room for only
// part of the result: the earlier file stays whole, the user is told which file and why, and the
// result is still listed as not saved.
TEST_F(MainWindowTest, SavingAResultOntoAFullDiskKeepsTheEarlierFileAndTheResultUnsaved)
{
    addOneMinuteTest();
    operateTestWindowsUntil(300'000);
    button(*window, "Run").click();
    ASSERT_EQ(window->results().size(), 1u);
    window->show();
    constexpr qint64 kRoom = 4096; // a page of the disk, less than the result
    const QByteArray earlier = "<TestElement TestID=\"100\">" + QByteArray(4 * kRoom, ' ') + "</TestElement>";

    for (const qint64 room : {qint64{0}, kRoom}) {
        SCOPED_TRACE(room == 0 ? "full disk" : "room for part of the result");
        const FullFilesystem disk;
        SKIP_UNLESS_MOUNTED(disk);
        ASSERT_TRUE(disk.writeFile(QStringLiteral("result.xml"), earlier));
        ASSERT_TRUE(disk.fill(room));
        boxes->clear();

        const QString path = disk.filePath(QStringLiteral("result.xml"));
        const ModalUser user({fileGiven(path), answerTo<QMessageBox>([](QMessageBox& replace) {
                                  replace.button(QMessageBox::Yes)->click();
                              })});
        menuCommand(*window, QStringLiteral("&Save result…")).trigger();

        ASSERT_EQ(user.answered(), 2u);
        EXPECT_TRUE(user.unexpectedWindows.empty());
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown().front().text,
                  QStringLiteral("The result could not be saved: Path/File access error: %1: No space left on device")
                      .arg(path));
        EXPECT_EQ(disk.contents(QStringLiteral("result.xml")), earlier);
        EXPECT_EQ(QDir(disk.filePath({})).entryList(QDir::Files), QStringList{QStringLiteral("result.xml")});
        EXPECT_EQ(texts(window->resultList()),
                  QStringList{runLine("100 Ventilator test", window->results()[0], "passed, not saved")});
        EXPECT_TRUE(window->isWindowModified());
    }
}

TEST_F(MainWindowTest, AResultsPageSetsThePrintFlagsThatItsSavedReportHonours)
{
    addOneMinuteTest();
    window->configurationPage().findChild<QCheckBox*>(QStringLiteral("chkTrendingActive"))->click();
    operateTestWindowsUntil(300'000);
    button(*window, "Run").click();
    ASSERT_EQ(window->results().size(), 1u);

    // The run's result is selected and its page docked: the predefined trend (key "") with one
    // leaf per breath parameter, none printed yet.
    auto* tree = window->resultPage().findChild<QTreeWidget*>(QStringLiteral("tvwTrends"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem& trends = *tree->topLevelItem(0);
    ASSERT_EQ(trends.childCount(), 1);
    QTreeWidgetItem& trend = *trends.child(0);
    EXPECT_EQ(trend.data(0, Qt::UserRole).toString(), QString());
    ASSERT_GE(trend.childCount(), 2);
    EXPECT_EQ(trend.checkState(0), Qt::Unchecked);

    const QTemporaryDir folder;
    const auto savedReport = [&](const QString& name) {
        const QString resultPath = folder.filePath(name + QStringLiteral(".xml"));
        window->saveResult(0, resultPath);
        EXPECT_FALSE(window->isWindowModified());
        QString out;
        QTextStream stream(&out);
        EXPECT_EQ(runReportCommand(resultPath, folder.filePath(name + QStringLiteral(".pdf")), stream), 0) << out.toStdString();
        return pdfText(folder.filePath(name + QStringLiteral(".pdf")), 0, PdfTextOrder::Reading);
    };
    // Each printed trend parameter is a graph titled with the trend's display title.
    const QString trendTitle = QStringLiteral("[Trend: ") + trend.text(0) + QStringLiteral("]");
    EXPECT_EQ(savedReport(QStringLiteral("none")).count(trendTitle), 0);

    // The whole trend ticked on the page: the result is changed until it is saved again.
    trend.setCheckState(0, Qt::Checked);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->resultList().item(0)->text().endsWith(QStringLiteral(", not saved")));
    const qsizetype all = savedReport(QStringLiteral("all")).count(trendTitle);
    EXPECT_EQ(all, trend.childCount());

    // One parameter unticked: its graph is gone from the report of the saved file.
    trend.child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(savedReport(QStringLiteral("fewer")).count(trendTitle), all - 1);

    // The saved file opened again shows the flags as they were saved.
    window->openResult(folder.filePath(QStringLiteral("fewer.xml")));
    ASSERT_EQ(window->resultList().count(), 2);
    auto* reopened = window->resultPage().findChild<QTreeWidget*>(QStringLiteral("tvwTrends"));
    ASSERT_NE(reopened, nullptr);
    QTreeWidgetItem& again = *reopened->topLevelItem(0)->child(0);
    EXPECT_EQ(again.child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(again.child(1)->checkState(0), Qt::Checked);
    EXPECT_FALSE(window->isWindowModified());
}

// Tools > Instrument control panel… asks for the port, the configured one chosen, and opens the
// panel on the port the user chose; Cancel opens nothing and keeps the configured port.
TEST_F(MainWindowTest, TheInstrumentControlPanelOpensOnThePortTheUserChooses)
{
    EXPECT_EQ(menuTexts(*window, QStringLiteral("&Tools")),
              (QStringList{QStringLiteral("&Settings…"), QStringLiteral("&Instrument control panel…")}));
    QAction& command = menuCommand(*window, QStringLiteral("&Instrument control panel…"));
    const QString unplugged = QStringLiteral("/nonexistent/ttyZ");

    // The user sees the configured port chosen and "sim" offered.
    const auto configuredPortChosen = [&](PortChoice& choice) {
        EXPECT_EQ(choice.port(), unplugged);
        EXPECT_GE(choice.portBox().findText(QStringLiteral("sim")), 0);
    };
    {
        serial::setConfiguredPort(unplugged);
        ModalUser user({answerTo<PortChoice>([&](PortChoice& choice) {
            configuredPortChosen(choice);
            QTest::mouseClick(choice.buttons().button(QDialogButtonBox::Cancel), Qt::LeftButton);
        })});
        command.trigger();
        EXPECT_EQ(user.answered(), 1u);
        EXPECT_TRUE(user.unexpectedWindows.isEmpty()) << user.unexpectedWindows.join(u',').toStdString();
        EXPECT_EQ(serial::configuredPort(), unplugged);
    }
    {
        QStringList listedSlots;
        ModalUser user({answerTo<PortChoice>([&](PortChoice& choice) {
                            configuredPortChosen(choice);
                            choice.portBox().setCurrentIndex(choice.portBox().findText(QStringLiteral("sim")));
                            QTest::mouseClick(choice.buttons().button(QDialogButtonBox::Ok), Qt::LeftButton);
                        }),
                        answerTo<ControlPanelWindow>([&](ControlPanelWindow& panel) {
                            EXPECT_TRUE(panel.selectTab(1));
                            loop->advance(1); // the page lists the slots once the tab switch is handled
                            const auto* slotList = panel.findChild<QTreeWidget*>(QStringLiteral("lvwSlotInfo"));
                            for (int row = 0; slotList && row < slotList->topLevelItemCount(); ++row)
                                listedSlots << slotList->topLevelItem(row)->text(1);
                            QTest::mouseClick(panel.buttons().button(QDialogButtonBox::Close), Qt::LeftButton);
                        })});
        command.trigger();
        EXPECT_EQ(user.answered(), 2u);
        EXPECT_TRUE(user.unexpectedWindows.isEmpty()) << user.unexpectedWindows.join(u',').toStdString();
        EXPECT_EQ(serial::configuredPort(), QStringLiteral("sim"));
        // The panel talked to the simulated instrument: its nine slots, all empty.
        EXPECT_EQ(listedSlots, QStringList(9, QStringLiteral("[Empty]")));
    }
    EXPECT_TRUE(boxes->shown().empty()) << boxes->shown().front().text.toStdString();
}

// The status bar shows the port a run will use, and "Choose…" asks for another with the port
// choice. Without a port a run asks for one first: Cancel runs nothing, a chosen port runs the
// sequence on it. A run on a port without an instrument names that port in its message.
TEST_F(MainWindowTest, TheStatusBarShowsThePortARunUsesAndLetsTheUserChooseIt)
{
    const QByteArray environmentPort = qgetenv("ZELTOR_PORT");
    qunsetenv("ZELTOR_PORT");
    const auto restorePort = qScopeGuard([&] {
        if (!environmentPort.isNull())
            qputenv("ZELTOR_PORT", environmentPort);
    });
    const QLabel& shownPort = window->portStatus().portLabel();
    EXPECT_TRUE(shownPort.isVisibleTo(window.get()));
    EXPECT_EQ(shownPort.text(), QStringLiteral("Instrument port: sim"));
    addOneMinuteTest();
    operateTestWindowsUntil(400'000);

    serial::setConfiguredPort(QString());
    {
        ModalUser user({answerTo<PortChoice>([&](PortChoice& choice) {
            QTest::mouseClick(choice.buttons().button(QDialogButtonBox::Cancel), Qt::LeftButton);
        })});
        button(*window, "Run").click();
        EXPECT_EQ(user.answered(), 1u);
    }
    EXPECT_TRUE(window->results().empty());
    EXPECT_EQ(shownPort.text(), QStringLiteral("Instrument port: none chosen"));
    {
        ModalUser user({answerTo<PortChoice>([&](PortChoice& choice) {
            choice.portBox().setCurrentIndex(choice.portBox().findText(QStringLiteral("sim")));
            QTest::mouseClick(choice.buttons().button(QDialogButtonBox::Ok), Qt::LeftButton);
        })});
        button(*window, "Run").click();
        EXPECT_EQ(user.answered(), 1u);
    }
    EXPECT_EQ(shownPort.text(), QStringLiteral("Instrument port: sim"));
    EXPECT_EQ(texts(window->resultList()), QStringList{runLine("100 Ventilator test", window->results()[0], "passed, not saved")});

    const QString unplugged = QStringLiteral("/nonexistent/ttyQ");
    {
        ModalUser user({answerTo<PortChoice>([&](PortChoice& choice) {
            EXPECT_EQ(choice.port(), QStringLiteral("sim"));
            choice.portBox().setEditText(unplugged);
            QTest::mouseClick(choice.buttons().button(QDialogButtonBox::Ok), Qt::LeftButton);
        })});
        QTest::mouseClick(&window->portStatus().chooseButton(), Qt::LeftButton);
        EXPECT_EQ(user.answered(), 1u);
    }
    EXPECT_EQ(serial::configuredPort(), unplugged);
    EXPECT_EQ(shownPort.text(), QStringLiteral("Instrument port: ") + unplugged);
    {
        ModalUser user({});
        button(*window, "Run").click();
        EXPECT_TRUE(user.unexpectedWindows.isEmpty()) << user.unexpectedWindows.join(u',').toStdString();
    }
    const auto& shown = boxes->shown();
    const auto linkBox = std::find_if(shown.begin(), shown.end(), [](const auto& box) {
        return box.title == QLatin1String("Communication error");
    });
    ASSERT_NE(linkBox, shown.end());
    EXPECT_EQ(linkBox->text, QStringLiteral("No Zeltor connected. Please check all cables and verify that the Zeltor "
                                            "is turned on.\r\nPort: ")
                                 + unplugged);
}

// A failure in a handler of the window reaches the user, never Qt's event loop: a test whose
// pages cannot be made is selected with its tabs empty, and Settings… that cannot be opened says so.
TEST_F(MainWindowTest, FailuresInTheWindowsHandlersStayOutOfTheEventLoop)
{
    MainWindow failing(std::make_shared<FailingPlugIn>(startPlugIn()));
    EXPECT_NO_THROW(failing.addTest(100));
    EXPECT_EQ(failing.sequenceList().currentRow(), 0);
    EXPECT_EQ(failing.configurationPage().dialog(), nullptr);
    EXPECT_TRUE(boxes->shown().empty());

    EXPECT_NO_THROW(menuCommand(failing, QStringLiteral("&Settings…")).trigger());
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown().front().text, QStringLiteral("The settings could not be opened: No settings today"));
}

// `nelvar` without a command, whose plug-in cannot be started (its template is not there or not
// valid), tells why in a message box as well as on the error stream, for whoever started it from
// the desktop, and ends with 1.
TEST_F(MainWindowTest, AStartThatFailsBeforeTheMainWindowComesUpIsShownInAMessageBox)
{
    const QTemporaryDir work;
    const QString absent = work.filePath(QStringLiteral("absent.mpc"));
    const QString invalid = work.filePath(QStringLiteral("invalid.mpc"));
    QFile invalidFile(invalid);
    ASSERT_TRUE(invalidFile.open(QIODevice::WriteOnly));
    invalidFile.write("<ZeltorPlugin/>");
    invalidFile.close();
    const struct {
        QString templateFile;
        QString reason;
        const char* error;
    } cases[] = {
        {absent,
         QStringLiteral(R"(The test template file was not found: there is no file "%1", which the registry value )"
                        R"("Configuration" of HKEY_LOCAL_MACHINE\Software\Corvane\Nelvar\Zeltor names)")
             .arg(absent),
         "0x8004A22A"},
        {invalid, QStringLiteral(R"(The test template "%1" is invalid: it has no "TemplateData")").arg(invalid),
         "0x8004A22C"},
    };
    window.reset();
    const auto installation =
        com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
    installation->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
    for (const auto& [templateFile, reason, error] : cases) {
        SCOPED_TRACE(templateFile.toStdString());
        installation->SetValue(QStringLiteral("Configuration"), com::Value(templateFile));
        boxes->clear();

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runMainWindow(), 1);
        const QString told = QString::fromStdString(::testing::internal::GetCapturedStderr());

        EXPECT_EQ(told, QStringLiteral("nelvar: the plug-in could not be started: %1 (error %2 in DravikZeltor.CZeltorPlugIn)\n")
                            .arg(reason, QString::fromLatin1(error)));
        ASSERT_EQ(boxes->shown().size(), 1u);
        const events::ScriptedMessageBoxes::Shown& box = boxes->shown().front();
        EXPECT_EQ(box.text, QStringLiteral("The plug-in could not be started: ") + reason);
        EXPECT_EQ(box.style, events::mbOKOnly | events::mbCritical);
        EXPECT_EQ(box.title, QString());
    }
}

// Run a second time, the sequence performs a fresh copy of the configured test: its window opens
// on no result, so F9 starts the instrument, and the new result has its own values and no note of
// the first run's abort. The configured test holds no result of either run.
TEST_F(MainWindowTest, EachRunPerformsAFreshCopyOfTheConfiguredTest)
{
    addOneMinuteTest();
    const auto configured = window->sequence()[0];
    switchOnInstrument(15.0, 20'000);
    pressF9InTestWindowsFor(300, {});
    button(*window, "Run").click();
    ASSERT_EQ(window->results().size(), 1u);
    const auto first = window->results()[0].result.element->Result();
    EXPECT_EQ(first->Comment(), kSilenceNote);

    switchOnInstrument(20.0, 0);
    QStringList statusesAtStart;
    Technician technician;
    technician.firstSight = [&](QWidget& testWindow) {
        statusesAtStart << shownStatus(testWindow);
        EXPECT_TRUE(enabledCommand(testWindow, "play"));
        EXPECT_FALSE(enabledCommand(testWindow, "next"));
        return false;
    };
    const QDateTime secondRun = QDateTime::currentDateTime().addSecs(-1);
    pressF9InTestWindowsFor(300, technician);
    button(*window, "Run").click();

    EXPECT_EQ(statusesAtStart, QStringList{QString()});
    ASSERT_EQ(window->results().size(), 2u);
    const auto second = window->results()[1].result.element->Result();
    EXPECT_EQ(second->Status(), host::rstPassed);
    EXPECT_EQ(second->Comment(), QString());
    EXPECT_NEAR(second->Measurement(QStringLiteral("BRRA"))->Value().toDouble(), 20.0, 0.5);
    EXPECT_EQ(texts(window->resultList()),
              (QStringList{runLine("100 Ventilator test", window->results()[0], "aborted, not saved"),
                           runLine("100 Ventilator test", window->results()[1], "passed, not saved")}));
    const auto* record = dynamic_cast<const host::ServiceRecord*>(second->ServiceRecord().get());
    ASSERT_NE(record, nullptr);
    EXPECT_GE(record->RunDate(), secondRun);
    // The first result is as its run left it, and the configured test as the user set it.
    EXPECT_EQ(first->Comment(), kSilenceNote);
    EXPECT_EQ(window->sequence()[0], configured);
    EXPECT_EQ(configured->Result(), nullptr);
}

// A run cut off by the instrument's silence, every value within its limits, reads "Aborted" in its
// window's status strip (the reason in its tool tip), in the result list and in the report, which
// gives the reason after it; a run that ends by its duration reads "Passed" everywhere. The
// window's comment box shows the reason, and what the operator types goes on after it.
TEST_F(MainWindowTest, ARunCutOffByTheInstrumentsSilenceReadsAbortedEverywhere)
{
    addOneMinuteTest();
    addOneMinuteTest();
    switchOnInstrument(15.0, 20'000);
    QStringList statusesAtEnd;
    QStringList reasons;
    QStringList commentBoxes;
    Technician technician;
    technician.beforeNext = [&](QWidget& testWindow) {
        statusesAtEnd << shownStatus(testWindow);
        reasons << testWindow.findChild<QLabel*>(QStringLiteral("status"))->toolTip();
        auto& commentBox = *testWindow.findChild<QLineEdit*>(QStringLiteral("comment"));
        commentBoxes << commentBox.text();
        if (commentBoxes.size() == 1)
            QTest::keyClicks(&commentBox, QStringLiteral("; lung B"));
        // The second test's instrument keeps streaming.
        switchOnInstrument(15.0, 0);
    };
    pressF9InTestWindowsFor(300, technician);
    button(*window, "Run").click();

    EXPECT_EQ(statusesAtEnd, (QStringList{"Aborted", "Passed"}));
    EXPECT_EQ(reasons, (QStringList{kSilenceNote, QString()}));
    EXPECT_EQ(commentBoxes, (QStringList{kSilenceNote, QString()}));
    ASSERT_EQ(window->results().size(), 2u);
    EXPECT_EQ(window->results()[0].result.element->Result()->Comment(), kSilenceNote + QStringLiteral("; lung B"));
    for (const auto& result : window->results())
        for (int32_t index = 1; index <= result.result.element->Result()->MeasurementCount(); ++index)
            EXPECT_NE(result.result.element->Result()->Measurement(index)->Status(), host::rstFailed);
    EXPECT_EQ(texts(window->resultList()),
              (QStringList{runLine("100 Ventilator test", window->results()[0], "aborted, not saved"),
                           runLine("100 Ventilator test", window->results()[1], "passed, not saved")}));
    const QTemporaryDir folder;
    const QString aborted = savedReportText(0, folder);
    EXPECT_TRUE(aborted.contains(QStringLiteral("Aborted: ") + kSilenceNote + QStringLiteral("; lung B")))
        << aborted.toStdString();
    EXPECT_FALSE(aborted.contains(QStringLiteral("Failed")));
    EXPECT_FALSE(aborted.contains(QStringLiteral("Not passed")));
    const QString passed = savedReportText(1, folder);
    EXPECT_TRUE(passed.contains(QStringLiteral("Passed Date and time: "))) << passed.toStdString();
}

// A run that the instrument's silence cuts off before its first breath was measured goes on as
// one cut off later: its stopped window offers "next", and its result is listed as aborted.
TEST_F(MainWindowTest, ARunCutOffBeforeItsFirstBreathGoesOnWithItsResult)
{
    addOneMinuteTest();
    switchOnInstrument(15.0, 300);
    bool nextOffered = false;
    const auto pressInTestWindow = [](const char* key) {
        for (QWidget* widget : shownTestGuideWindows())
            if (QAction* command = enabledCommand(*widget, key)) {
                command->trigger();
                return true;
            }
        return false;
    };
    loop->at(500, [&] { pressInTestWindow("play"); });
    // Well after the silence has cut the run off: "next" when offered, else the only way out.
    loop->at(20'000, [&] {
        nextOffered = pressInTestWindow("next");
        if (!nextOffered)
            pressInTestWindow("abort");
    });
    button(*window, "Run").click();

    EXPECT_TRUE(nextOffered);
    EXPECT_EQ(texts(window->resultList()), QStringList{runLine("100 Ventilator test", window->results()[0], "aborted, not saved")});
    ASSERT_FALSE(boxes->shown().empty());
    EXPECT_TRUE(boxes->shown().front().text.startsWith(
        QStringLiteral("It appears that the Zeltor unit has stopped streaming results. Test aborted.")))
        << boxes->shown().front().text.toStdString();
}

// How a run ended is what its result says, whatever its limits and comment: a run cut off by the
// instrument's silence reads aborted, with the reason, in its window's status strip, the result
// list and the report; a run that ran to its end or that the operator stopped reads as its limits
// judged it, the operator's comment beside it. The saved file keeps it: opened again, or printed,
// a cut-off run reads aborted, and a file written before the result kept it (a failed result with
// the reason in its comment) reads failed.
TEST_F(MainWindowTest, HowARunEndedReadsAlikeEverywhereAndInItsFile)
{
    const QString cutOff = QStringLiteral("It appears that the Zeltor unit has stopped streaming results. Test "
                                          "aborted. Time Elapsed: ");
    const struct {
        const char* name;
        int32_t testID;
        double rateBpm;
        int32_t silentAfterMs;
        void (*configure)(Nelvar::ITestElement&);
        Operation operation;
        const char* outcome;
    } cases[] = {
        {"cut off, its limits passed", 100, 15.0, 20'000, nullptr, {}, "aborted"},
        {"cut off, a limit failed", 100, 70.0, 20'000, nullptr, {}, "aborted"},
        {"single reading cut off, a limit failed", 200, 15.0, 20'000, &failAtFirst, {}, "aborted"},
        {"ran to its end, failed once, commented", 200, 15.0, 0, &failAtFirst, {0, QStringLiteral("Lung B")}, "failed"},
        {"stopped by the operator, failed once, commented",
         200,
         15.0,
         0,
         &failAtFirst,
         {30'000, QStringLiteral("Lung B")},
         "failed"},
        {"stopped by the operator, a limit failed, commented",
         100,
         70.0,
         0,
         nullptr,
         {10'000, QStringLiteral("Lung B")},
         "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switchOnInstrument(c.rateBpm, c.silentAfterMs);
        const LeftWindow left = runAlone(c.testID, c.operation, c.configure);
        const bool aborted = QLatin1String(c.outcome) == QLatin1String("aborted");
        const QString test = catalogueName(c.testID);
        const QString outcome = QString::fromLatin1(c.outcome);

        EXPECT_EQ(left.status, host::capitalised(outcome));
        ASSERT_EQ(window->results().size(), 1u);
        EXPECT_EQ(texts(window->resultList()),
                  QStringList{runLine(test, window->results()[0], outcome + QStringLiteral(", not saved"))});
        const QTemporaryDir folder;
        const SavedResult saved = saveAndPrintResult(0, folder);
        const QString report = pdfText(saved.report, 0, PdfTextOrder::Reading).simplified();
        if (aborted) {
            EXPECT_TRUE(report.contains(QStringLiteral("Aborted: ") + cutOff)) << report.toStdString();
            EXPECT_FALSE(report.contains(QStringLiteral("Comment:"))) << report.toStdString();
        } else {
            EXPECT_TRUE(report.contains(QStringLiteral("Failed Comment: Lung B Date and time: ")))
                << report.toStdString();
            EXPECT_FALSE(report.contains(QStringLiteral("Aborted"))) << report.toStdString();
        }
        window->openResult(saved.record);
        EXPECT_EQ(window->resultList().item(1)->text(), QStringLiteral("%1 (result0.xml): %2").arg(test, outcome));

        // The file as it was written before the result kept how its run ended.
        QFile file(saved.record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString record = QString::fromUtf8(file.readAll());
        const QString flag = QStringLiteral("<Aborted>True</Aborted>");
        EXPECT_EQ(record.contains(flag), aborted);
        if (!aborted)
            continue;
        record.remove(flag);
        const QString earlier = folder.filePath(QStringLiteral("earlier.xml"));
        QFile earlierFile(earlier);
        ASSERT_TRUE(earlierFile.open(QIODevice::WriteOnly));
        earlierFile.write(record.toUtf8());
        earlierFile.close();
        window->openResult(earlier);
        EXPECT_EQ(window->resultList().item(2)->text(), test + QStringLiteral(" (earlier.xml): failed"));
        QString out;
        QTextStream stream(&out);
        const QString earlierReport = folder.filePath(QStringLiteral("earlier.pdf"));
        ASSERT_EQ(runReportCommand(earlier, earlierReport, stream), 0) << out.toStdString();
        const QString printed = pdfText(earlierReport, 0, PdfTextOrder::Reading).simplified();
        EXPECT_TRUE(printed.contains(QStringLiteral("Failed Comment: ") + cutOff)) << printed.toStdString();
    }
}

// A result is dated when its measurement ended, by its duration, by the operator or by a cut-off,
// not when its window was left: in the result list, in its saved record and in its report.
TEST_F(MainWindowTest, AResultIsDatedWhenItsMeasurementEndedNotWhenItsWindowWasLeft)
{
    const struct {
        const char* name;
        int32_t testID;
        int32_t silentAfterMs;
        int64_t stopAfterMs;
    } cases[] = {
        {"ventilator test, by its duration", 100, 0, 0},
        {"ventilator test, cut off", 100, 20'000, 0},
        {"ventilator test, by the operator", 100, 0, 10'000},
        {"leakage test, by the operator", 200, 0, 30'000},
        {"leakage test, cut off", 200, 20'000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switchOnInstrument(15.0, c.silentAfterMs);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const LeftWindow left = runAlone(c.testID, {c.stopAfterMs, QString(), true});

        ASSERT_EQ(window->results().size(), 1u);
        const QDateTime ended = runEnded(window->results()[0]);
        EXPECT_TRUE(ended >= before && ended <= left.leftOpenFrom)
            << "dated " << ended.toString(Qt::ISODateWithMs).toStdString() << ", the window left open from "
            << left.leftOpenFrom.toString(Qt::ISODateWithMs).toStdString();
        const QString test = catalogueName(c.testID);
        EXPECT_TRUE(window->resultList().item(0)->text().startsWith(
            QStringLiteral("%1 (%2): ").arg(test, ended.toString(QStringLiteral("hh:mm:ss")))))
            << window->resultList().item(0)->text().toStdString();
        const QTemporaryDir folder;
        const SavedResult saved = saveAndPrintResult(0, folder);
        QFile file(saved.record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString record = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(record.contains(QStringLiteral("Date=\"%1\"").arg(ended.toString(Qt::ISODate))))
            << record.toStdString();
        const QString report = pdfText(saved.report, 0, PdfTextOrder::Reading).simplified();
        EXPECT_TRUE(
            report.contains(QStringLiteral("Date and time: ") + ended.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))))
            << report.toStdString();
    }
}

// Every edit of the sequence marks the title, adding and removing a test as much as an edit of a
// test's page; a run takes the mark over into its results not saved.
TEST_F(MainWindowTest, AddingOrRemovingATestMarksTheTitle)
{
    EXPECT_FALSE(window->isWindowModified());
    window->addTest(100);
    EXPECT_TRUE(window->isWindowModified());

    addOneMinuteTest();
    operateTestWindowsUntil(300'000);
    button(*window, "Run").click();
    ASSERT_EQ(window->results().size(), 1u);
    const QTemporaryDir folder;
    window->saveResult(0, folder.filePath(QStringLiteral("result.xml")));
    ASSERT_FALSE(window->isWindowModified());
    window->selectTest(0);
    window->removeSelectedTest();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->sequence().size(), 1u);
}

// File > Quit with a result not saved asks first: Cancel, or Save with its file not given, keeps
// the window; Discard closes it; Save asks for the file as "Save result…" does, saves the result
// and closes. With everything saved the window closes without a question.
TEST_F(MainWindowTest, QuittingWithResultsNotSavedAsksToSaveDiscardOrCancel)
{
    addOneMinuteTest();
    operateTestWindowsUntil(300'000);
    button(*window, "Run").click();
    ASSERT_EQ(texts(window->resultList()), QStringList{runLine("100 Ventilator test", window->results()[0], "passed, not saved")});
    window->show();
    QAction& quit = menuCommand(*window, QStringLiteral("&Quit"));
    const QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("kept.xml"));
    QStringList questions;
    const auto answer = [&questions](QMessageBox::StandardButton choice) {
        return answerTo<QMessageBox>([&questions, choice](QMessageBox& box) {
            questions << box.text();
            box.button(choice)->click();
        });
    };
    const auto noFileGiven = answerTo<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    struct Attempt {
        const char* name;
        std::vector<ModalUser::Answer> answers;
        bool closes;
    };
    const std::vector<Attempt> attempts = {
        {"cancel", {answer(QMessageBox::Cancel)}, false},
        {"save, no file", {answer(QMessageBox::Save), noFileGiven}, false},
        {"discard", {answer(QMessageBox::Discard)}, true},
        {"save", {answer(QMessageBox::Save), fileGiven(saved)}, true},
        {"all saved", {}, true},
    };
    for (const Attempt& attempt : attempts) {
        questions.clear();
        window->show();
        const ModalUser user(attempt.answers);
        quit.trigger();
        EXPECT_EQ(user.answered(), attempt.answers.size()) << attempt.name;
        EXPECT_TRUE(user.unexpectedWindows.empty()) << attempt.name;
        EXPECT_EQ(window->isVisible(), !attempt.closes) << attempt.name;
        if (!attempt.answers.empty()) {
            EXPECT_EQ(questions, QStringList{"1 result is not saved."}) << attempt.name;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(texts(window->resultList()), QStringList{runLine("100 Ventilator test", window->results()[0], "passed")});
}

// A results-timer interval that no run can use is not used: the run reads the instrument every
// 5 ms, the default, after saying which setting and value it could not use, and hands its result.
TEST_F(MainWindowTest, AResultsTimerIntervalOutOfBoundsRunsAtTheDefaultAndSaysSo)
{
    addOneMinuteTest();
    for (const int32_t interval : {0, -5, 21, 100, 60'000}) {
        SCOPED_TRACE(interval);
        setSetting(QStringLiteral("TimerInterval"), interval);
        boxes->clear();
        const size_t before = window->results().size();
        pressF9InTestWindowsFor(300, {});
        button(*window, "Run").click();
        ASSERT_EQ(window->results().size(), before + 1);
        EXPECT_EQ(window->results().back().status(), host::rstPassed);
        ASSERT_FALSE(boxes->shown().empty());
        EXPECT_EQ(boxes->shown().front().text,
                  QStringLiteral("The results-timer interval in the settings (\"TimerInterval\" = %1 ms) cannot be "
                                 "used: it must be 1 to 20 ms. This run reads the instrument's results every 5 ms, "
                                 "the default.")
                      .arg(interval));
        EXPECT_EQ(boxes->shown().front().style, events::mbExclamation);
    }
    // A usable interval is used without a word.
    setSetting(QStringLiteral("TimerInterval"), 20);
    boxes->clear();
    pressF9InTestWindowsFor(300, {});
    button(*window, "Run").click();
    EXPECT_EQ(window->results().back().status(), host::rstPassed);
    for (const auto& shown : boxes->shown())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("TimerInterval"))) << shown.text.toStdString();
}
