/*
 * Builds the host's main window around one plug-in and keeps three lists in step with the data
 * behind them: the catalogue list filled once from the plug-in's collection, `m_sequence` shown
 * row for row in the sequence list, and `m_results` shown row for row in the result list. A change
 * of selection in either of the last two lists docks the matching pages through `dockPage`, whose
 * failures only leave a tab empty. A run copies each test when first reached, performs it with a
 * one-test context, and lets `listRunResult` add, replace or drop that test's single entry in the
 * results. The buttons and menu run their commands through `userCommand`, so a failure becomes a
 * message box. The title's modified marker is derived from `m_editedSinceRun` and the `saved` flag
 * of each result.
 */
#include "MainWindow.h"

#include "ControlPanelWindow.h"
#include "HostErrors.h"
#include "HostPlugIn.h"
#include "PortStatus.h"
#include "ResultFileChoice.h"
#include "SettingsWindow.h"
#include "TestRuns.h"
#include "testmodel/ResultStatus.h"
#include "testmodel/ServiceRecord.h"
#include "testmodel/TestCollection.h"
#include "testmodel/TestInfo.h"
#include "testmodel/TestSequence.h"
#include "views/DialogDock.h"
#include "views/HostCallBack.h"

#include "Dialogs.h"
#include "PlugIn.h"
#include "TestElement.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/Required.h"
#include "events/MessageBoxes.h"
#include "events/PlacedMessageBox.h"
#include "serial/PortFinder.h"
#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Catalogue items carry their test identifier in this role, so adding a test reads it back without
// parsing the item's text.
constexpr int kTestIDRole = Qt::UserRole;

QString testName(const Nelvar::ITestElement& element)
{
    const auto info = std::dynamic_pointer_cast<host::TestInfo>(element.Info());
    // For example identifier 200 with the info name "Leakage test" gives "200 Leakage test";
    // without a host TestInfo only the number and a trailing space remain.
    return QStringLiteral("%1 %2").arg(element.TestID()).arg(info ? info->Name() : QString());
}

// The result's line in the result list: the test, how its run ended and whether it is saved.
QString resultLine(const QString& test, const Nelvar::IResultData& result, bool saved)
{
    // For example "200 Leakage test (10:15:02): " followed by the outcome text, and ", not saved"
    // until the entry is saved.
    return QStringLiteral("%1: %2%3")
        .arg(test, host::resultOutcomeText(result), saved ? QString() : QStringLiteral(", not saved"));
}

// The name of a run's result in the result list: the test and the time its measurement ended, so
// that the runs of one test can be told apart; the test alone when the run was not recorded.
QString runResultName(const QString& test, const Nelvar::IResultData& result)
{
    // The cast yields null when the result's record is not the host's ServiceRecord; then the date
    // stays invalid and the name falls back to the test alone.
    const auto* record = dynamic_cast<const host::ServiceRecord*>(result.ServiceRecord().get());
    const QDateTime ended = record ? record->RunDate() : QDateTime();
    return ended.isValid() ? QStringLiteral("%1 (%2)").arg(test, ended.toString(QStringLiteral("hh:mm:ss"))) : test;
}

// Docks the page that `makePage` makes. A page that cannot be made or docked is not shown: the
// dock is left empty rather than holding the page of another test or result.
void dockPage(host::DialogDock& dock, const std::function<std::shared_ptr<Nelvar::IDialog>()>& makePage)
{
    std::shared_ptr<Nelvar::IDialog> dialog;
    com::ignoreFailure([&] { dialog = makePage(); });
    // When docking fails, a second attempt empties the dock so that the previous test's or
    // result's page does not stay visible; a failure of that attempt is ignored too.
    if (!com::ignoreFailure([&] { dock.setDialog(dialog); }))
        com::ignoreFailure([&] { dock.setDialog(nullptr); });
}

// What a run performs of a configured test: a fresh copy with its configuration and limits and no
// result, so that every run measures anew and the configured test stays as the user set it.
// Raises object not set (91) when the test gives no copy.
std::shared_ptr<Nelvar::ITestElement> runCopy(Nelvar::ITestElement& configured)
{
    auto copy = configured.Clone();
    if (!copy)
        host::errors::raise(com::errObjectNotSet, QStringLiteral("nelvar"),
                            QStringLiteral("test %1 gave no copy to run").arg(configured.TestID()));
    return copy;
}

// Where a run goes once the operator has left the test at `position` with these commands (the run
// context's navigations, the last one deciding): back to the previous test (the first test shows
// again), on to the next one (also for skip and for a window left without a command), or, after
// an abort, nowhere: the run ends.
std::optional<size_t> positionAfter(size_t position, const std::vector<Nelvar::ENavigation>& navigations)
{
    // An abort anywhere among the navigations wins over those after it, so {next, abort} and
    // {abort, next} both end the run.
    if (std::find(navigations.begin(), navigations.end(), Nelvar::enavAbort) != navigations.end())
        return std::nullopt;
    // Previous at the first test gives 0 again, so the first test's window shows once more.
    if (!navigations.empty() && navigations.back() == Nelvar::enavPrevious)
        return position == 0 ? 0 : position - 1;
    // This may equal the sequence's size, which ends the loop in runSequence.
    return position + 1;
}

// The label has no parent yet; the layout it is added to gives it one.
QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Only com::Error and std::exception are turned into a message box reading "what: description";
// anything else thrown still leaves this method.
template <typename Command>
void MainWindow::userCommand(const QString& what, Command&& command)
{
    try {
        command();
    } catch (const com::Error& error) {
        events::MessageBoxes::current().show(QStringLiteral("%1: %2").arg(what, error.description()),
                                             events::mbOKOnly | events::mbCritical, QString());
    } catch (const std::exception& error) {
        events::MessageBoxes::current().show(QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(error.what())),
                                             events::mbOKOnly | events::mbCritical, QString());
    }
}

MainWindow::MainWindow(std::shared_ptr<Nelvar::IPlugIn> plugIn)
    : m_plugIn(std::move(plugIn))
{
    auto* splitter = new QSplitter;
    splitter->addWidget(buildSequencePanel());
    m_pages = new QTabWidget;
    m_pages->setMinimumWidth(560);
    m_configurationPage = new host::DialogDock;
    m_pages->addTab(m_configurationPage, tr("Configuration"));
    m_limitPage = new host::DialogDock;
    m_pages->addTab(m_limitPage, tr("Limits"));
    m_resultPage = new host::DialogDock;
    m_pages->addTab(m_resultPage, tr("Result"));
    splitter->addWidget(m_pages);
    // The page tabs take the extra width when the window grows; the sequence panel keeps its size.
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    m_portStatus = new PortStatus;
    statusBar()->addWidget(m_portStatus);
    buildMenu();
    // catalogue() raises 91 when the plug-in has no catalogue, so the constructor throws then.
    buildCatalogue();
    // Reads the panel's buttons and the menu's save action, so it must come after both
    // buildSequencePanel and buildMenu.
    updateCommands();
    updateTitle();
    resize(1200, 760);
    widgets::placeWindow(*this, nullptr);
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::buildSequencePanel()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    m_catalogue = new QListWidget;
    // Matches the 32x16 icons that buildCatalogue asks the plug-in for.
    m_catalogue->setIconSize(QSize(32, 16));
    m_sequenceList = new QListWidget;
    m_resultList = new QListWidget;
    auto* add = new QPushButton(tr("Add"));
    m_remove = new QPushButton(tr("Remove"));
    m_up = new QPushButton(tr("Up"));
    m_down = new QPushButton(tr("Down"));
    m_run = new QPushButton(tr("Run"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, m_remove, m_up, m_down, m_run})
        buttons->addWidget(button);
    layout->addWidget(heading(tr("Tests")));
    // The catalogue and sequence lists share the extra height equally, each taking twice the
    // result list's share.
    layout->addWidget(m_catalogue, 2);
    layout->addLayout(buttons);
    layout->addWidget(heading(tr("Sequence")));
    layout->addWidget(m_sequenceList, 2);
    layout->addWidget(heading(tr("Results")));
    layout->addWidget(m_resultList, 1);

    // Shared by the Add button and by activating a catalogue item; without a current item neither
    // does anything.
    const auto addSelected = [this] {
        if (const QListWidgetItem* item = m_catalogue->currentItem()) {
            const int32_t testID = item->data(kTestIDRole).toInt();
            userCommand(tr("Test %1 could not be added").arg(testID), [&] { addTest(testID); });
        }
    };
    connect(add, &QPushButton::clicked, this, addSelected);
    connect(m_catalogue, &QListWidget::itemActivated, this, addSelected);
    connect(m_remove, &QPushButton::clicked, this, [this] { removeSelectedTest(); });
    connect(m_up, &QPushButton::clicked, this, [this] { moveSelectedTest(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSelectedTest(1); });
    connect(m_run, &QPushButton::clicked, this, [this] { userCommand(tr("The sequence could not be run"), [&] { runSequence(); }); });
    // Also fires from refreshSequenceList, whose clear and reselection redock the pages of
    // whichever test ends up selected.
    connect(m_sequenceList, &QListWidget::currentRowChanged, this, [this] {
        updateCommands();
        showPagesOfSelectedTest();
    });
    connect(m_resultList, &QListWidget::currentRowChanged, this, [this] {
        updateCommands();
        showResultPage();
    });
    return panel;
}

void MainWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    // Not wrapped in userCommand here because openResultFile wraps the part that can fail.
    file->addAction(tr("&Open result…"), this, [this] { openResultFile(); })->setShortcut(QKeySequence::Open);
    m_saveResult = file->addAction(tr("&Save result…"), this, [this] { saveSelectedResult(); });
    m_saveResult->setShortcut(QKeySequence::Save);
    file->addSeparator();
    // Goes through close(), so closeEvent asks about unsaved results first.
    file->addAction(tr("&Quit"), this, &QWidget::close);
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    tools->addAction(tr("&Settings…"), this,
                     [this] { userCommand(tr("The settings could not be opened"), [&] { openSettings(); }); });
    tools->addAction(tr("&Instrument control panel…"), this, [this] {
        userCommand(tr("The instrument control panel could not be opened"), [&] { openControlPanel(); });
    });
}

void MainWindow::openSettings()
{
    SettingsWindow window(m_plugIn->Setup(), this);
    window.exec();
}

void MainWindow::openControlPanel()
{
    // A cancelled port question returns false and no panel is opened.
    if (!m_portStatus->choose())
        return;
    ControlPanelWindow window(m_plugIn->ControlPanel(), this);
    window.exec();
}

void MainWindow::buildCatalogue()
{
    const host::TestCollection& tests = catalogue(*m_plugIn);
    // The collection's positions are 1-based, from 1 to Count inclusive.
    for (int32_t position = 1; position <= tests.Count(); ++position) {
        const auto test = tests.Item(position);
        auto* item = new QListWidgetItem(testName(*test), m_catalogue);
        item->setData(kTestIDRole, test->TestID());
        QImage icon;
        // A test without an icon is listed by its name alone.
        com::ignoreFailure([&] { icon = m_plugIn->Icon(test->TestID(), Nelvar::eisSize32x16, 0); });
        if (!icon.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(icon)));
    }
    // Selects the first test so that Add works without the user first clicking an item.
    if (m_catalogue->count() > 0)
        m_catalogue->setCurrentRow(0);
}

void MainWindow::addTest(int32_t testID)
{
    // When createTest raises, nothing is appended and the raise reaches the caller's userCommand.
    m_sequence.push_back(createTest(*m_plugIn, testID));
    refreshSequenceList(static_cast<int>(m_sequence.size()) - 1);
    sequenceEdited();
}

void MainWindow::removeSelectedTest()
{
    const int position = m_sequenceList->currentRow();
    if (position < 0 || position >= static_cast<int>(m_sequence.size()))
        return;
    m_sequence.erase(m_sequence.begin() + position);
    // Selects the row that took the removed one's place, or the new last row: removing row 2 of 3
    // selects row 1, and removing the only test gives -1, no selection.
    refreshSequenceList(std::min(position, static_cast<int>(m_sequence.size()) - 1));
    sequenceEdited();
}

void MainWindow::moveSelectedTest(int step)
{
    const int from = m_sequenceList->currentRow();
    const int to = from + step;
    // from < 0 covers an empty selection; moving row 0 up gives to = -1 and does nothing.
    if (from < 0 || to < 0 || to >= static_cast<int>(m_sequence.size()))
        return;
    std::swap(m_sequence[static_cast<size_t>(from)], m_sequence[static_cast<size_t>(to)]);
    refreshSequenceList(to);
    sequenceEdited();
}

void MainWindow::selectTest(int position) { m_sequenceList->setCurrentRow(position); }

void MainWindow::refreshSequenceList(int selected)
{
    m_sequenceList->clear();
    for (const auto& element : m_sequence)
        m_sequenceList->addItem(testName(*element));
    m_sequenceList->setCurrentRow(selected);
    updateCommands();
}

void MainWindow::showPagesOfSelectedTest()
{
    const int position = m_sequenceList->currentRow();
    // With no valid selection the element is null, and both lambdas below return null, which
    // empties both docks.
    const auto element = position >= 0 && position < static_cast<int>(m_sequence.size())
        ? m_sequence[static_cast<size_t>(position)]
        : nullptr;
    dockPage(*m_configurationPage, [&]() -> std::shared_ptr<Nelvar::IDialog> {
        const auto configuration = element ? element->Configuration() : nullptr;
        return withCallBack(configuration && configuration->HasDialog() ? configuration->CreateDialog() : nullptr);
    });
    dockPage(*m_limitPage, [&]() -> std::shared_ptr<Nelvar::IDialog> {
        const auto limits = element ? element->Limits() : nullptr;
        return withCallBack(limits && limits->HasDialog() ? limits->CreateDialog() : nullptr);
    });
}

// The callback captures this; only the "Change" event counts as an edit, and the event's second
// argument is ignored.
std::shared_ptr<Nelvar::IDialog> MainWindow::withCallBack(std::shared_ptr<Nelvar::IDialog> dialog)
{
    if (dialog)
        dialog->setCallBack(std::make_shared<host::HostCallBack>([this](const QString& eventName, const auto&) {
            if (eventName == QLatin1String("Change"))
                sequenceEdited();
        }));
    return dialog;
}

void MainWindow::sequenceEdited()
{
    // Cleared only when a run starts, since a run carries the edited configurations.
    m_editedSinceRun = true;
    updateTitle();
}

void MainWindow::runSequence()
{
    // A copy: the user cannot change the sequence while a test's window is shown, but the run
    // must not depend on it.
    const auto tests = m_sequence;
    // A configured port skips the question; a cancelled question returns before the edited flag is
    // cleared, so the title still shows the edits.
    if (serial::configuredPort().isEmpty() && !m_portStatus->choose())
        return;
    // Cleared before the run: its results will carry the sequence as it now stands.
    m_editedSinceRun = false;
    // A test is copied when the run first comes to it and kept for the run, so that the operator
    // who goes back to it finds its window with the result it had.
    std::vector<std::shared_ptr<Nelvar::ITestElement>> performed(tests.size());
    // The result each test handed, as the result list holds it.
    std::vector<std::shared_ptr<Nelvar::ITestElement>> listed(tests.size());
    // Ends on an abort (nullopt) or when the position passes the last test. With three tests and
    // next, previous, next, next it visits 0, 1, 0, 1, 2 and stops at 3.
    for (std::optional<size_t> position = 0; position && *position < tests.size();) {
        auto& element = performed[*position];
        // A raise from runCopy leaves runSequence midway; results listed so far stay in the list.
        if (!element)
            element = runCopy(*tests[*position]);
        const auto context = oneTestSequence(*element);
        element->Perform(context);
        // A test counts as having handed a result when its context holds at least one ready
        // element.
        listRunResult(listed[*position], *element, !context->ReadyElements().empty());
        position = positionAfter(*position, context->Navigations());
    }
    updateTitle();
}

void MainWindow::listRunResult(std::shared_ptr<Nelvar::ITestElement>& listed, Nelvar::ITestElement& test, bool handed)
{
    // `listed` is null until this test has an entry, and then nothing matches and position is -1.
    const auto earlier = std::find_if(m_results.begin(), m_results.end(),
                                      [&](const RunResult& result) { return listed && result.result.element == listed; });
    const int position = earlier == m_results.end() ? -1 : static_cast<int>(earlier - m_results.begin());
    if (!handed) {
        // Left without a result (skipped, aborted): what it handed before is dropped with it.
        if (position >= 0)
            removeResult(position);
        listed.reset();
        return;
    }
    // The entry gets a test element of its own loaded from the test's record, and starts unsaved.
    RunResult result{loadSavedResult(*m_plugIn, *testElementRecord(test)),
                     runResultName(testName(test), com::required(test.Result())), false};
    // Points at the new entry's element, so the next time this test is left the same entry is
    // found and replaced.
    listed = result.result.element;
    if (position < 0) {
        addResult(std::move(result));
        return;
    }
    m_results[static_cast<size_t>(position)] = std::move(result);
    // Replacing in place keeps the entry's row in the list.
    m_resultList->item(position)->setText(resultText(m_results[static_cast<size_t>(position)]));
    // Selecting a row that is already current emits no signal, so its page is redocked explicitly;
    // otherwise the selection change docks it.
    if (m_resultList->currentRow() == position)
        showResultPage();
    else
        m_resultList->setCurrentRow(position);
    updateTitle();
}

void MainWindow::removeResult(int position)
{
    // The results go first: taking the list's row away selects another, whose page is shown.
    m_results.erase(m_results.begin() + position);
    // takeItem only detaches the row from the list; deleting it frees the item.
    delete m_resultList->takeItem(position);
    updateTitle();
}

int32_t MainWindow::RunResult::testID() const
{
    return result.element->TestID();
}

int32_t MainWindow::RunResult::status() const
{
    return com::required(result.element->Result()).Status();
}

QString MainWindow::resultText(const RunResult& result)
{
    return resultLine(result.name, com::required(result.result.element->Result()), result.saved);
}

void MainWindow::addResult(RunResult result)
{
    m_resultList->addItem(resultText(result));
    m_results.push_back(std::move(result));
    // Selecting the new row docks its page through the currentRowChanged handler, which reads
    // m_results, so the result must already be appended.
    m_resultList->setCurrentRow(m_resultList->count() - 1);
    updateTitle();
}

void MainWindow::saveResult(int position, const QString& path)
{
    RunResult& result = m_results.at(static_cast<size_t>(position));
    // `saved` is set only when saveRecord returns, so a failed save leaves the entry unsaved,
    // which saveSelectedResult then reports.
    saveRecord(result.result.record(), path);
    result.saved = true;
    m_resultList->item(position)->setText(resultText(result));
    updateTitle();
}

void MainWindow::openResult(const QString& path)
{
    SavedResult opened = loadSavedResult(*m_plugIn, path);
    const Nelvar::ITestElement& element = *opened.element;
    // For example "200 Leakage test (run1.xml)".
    const QString name = QStringLiteral("%1 (%2)").arg(testName(element), QFileInfo(path).fileName());
    // Marked saved because the entry matches the file it came from.
    addResult({std::move(opened), name, true});
}

void MainWindow::openResultFile()
{
    const QString path = askForResultToOpen(*this);
    if (!path.isEmpty())
        userCommand(tr("The result could not be opened"), [&] { openResult(path); });
}

void MainWindow::showResultPage()
{
    const int position = m_resultList->currentRow();
    dockPage(*m_resultPage, [&]() -> std::shared_ptr<Nelvar::IDialog> {
        // An empty list or no selection gives no page, which empties the result dock.
        if (position < 0 || position >= static_cast<int>(m_results.size()))
            return nullptr;
        const auto result = m_results[static_cast<size_t>(position)].result.element->Result();
        if (!result || !result->HasDialog())
            return nullptr;
        auto dialog = result->CreateDialog();
        if (dialog)
            dialog->setCallBack(
                std::make_shared<host::HostCallBack>([this, position](const QString& eventName, const auto&) {
                    if (eventName == QLatin1String("Change"))
                        resultEdited(position);
                }));
        return dialog;
    });
}

void MainWindow::resultEdited(int position)
{
    RunResult& result = m_results.at(static_cast<size_t>(position));
    result.saved = false;
    m_resultList->item(position)->setText(resultText(result));
    updateTitle();
}

bool MainWindow::saveSelectedResult()
{
    const int position = m_resultList->currentRow();
    // No selected result means nothing to save.
    if (position < 0)
        return false;
    const QString path = askForResultToSave(*this);
    if (path.isEmpty())
        return false;
    userCommand(tr("The result could not be saved"), [&] { saveResult(position, path); });
    // True only when saveResult ran through, since it sets the flag after writing.
    return m_results.at(static_cast<size_t>(position)).saved;
}

bool MainWindow::resultsSettledBeforeClosing()
{
    // A lambda so the count can be taken again after the saving loop.
    const auto unsaved = [this] {
        return static_cast<int>(
            std::count_if(m_results.begin(), m_results.end(), [](const RunResult& result) { return !result.saved; }));
    };
    const int count = unsaved();
    if (count == 0)
        return true;
    // The "[*]" placeholder is removed so it does not appear in the question's title.
    events::PlacedMessageBox question(
        QMessageBox::Warning, windowTitle().remove(QStringLiteral("[*]")),
        count == 1 ? tr("1 result is not saved.") : tr("%1 results are not saved.").arg(count),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setInformativeText(tr("Do you want to save before quitting? Results not saved are lost."));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    // Cancel, Escape and closing the box all land in the default case and keep the window open.
    switch (question.exec()) {
    case QMessageBox::Discard: return true;
    case QMessageBox::Save: break;
    default: return false;
    }
    // Each result not saved in turn, selected in the list so that the user sees which one is asked for.
    for (int position = 0; position < static_cast<int>(m_results.size()); ++position) {
        if (m_results[static_cast<size_t>(position)].saved)
            continue;
        m_resultList->setCurrentRow(position);
        if (!saveSelectedResult())
            return false;
    }
    // Counted again rather than assumed zero after the loop.
    return unsaved() == 0;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open.
    if (resultsSettledBeforeClosing())
        event->accept();
    else
        event->ignore();
}

void MainWindow::updateCommands()
{
    const int position = m_sequenceList->currentRow();
    const int count = static_cast<int>(m_sequence.size());
    // For example with 3 tests and row 2 selected: Remove and Up are enabled, Down is not.
    m_remove->setEnabled(position >= 0);
    m_up->setEnabled(position > 0);
    m_down->setEnabled(position >= 0 && position + 1 < count);
    m_run->setEnabled(count > 0);
    m_saveResult->setEnabled(m_resultList->currentRow() >= 0);
}

void MainWindow::updateTitle()
{
    // Qt shows the "[*]" placeholder as the modified marker only while the window is marked
    // modified.
    setWindowTitle(QStringLiteral("Nelvar - %1[*]").arg(m_plugIn->Name()));
    // Modified while the sequence has edits since the last run or any result is not saved.
    setWindowModified(m_editedSinceRun
                      || std::any_of(m_results.begin(), m_results.end(), [](const RunResult& r) { return !r.saved; }));
}
