/*
 * Tests of XFullscreenView against a ventilator test element whose result is saved and loaded
 * back, and a scripted test-guide window. The view's CreateSnapshot signal is answered by freezing
 * a snapshot on the result and handing it back to the view. Each test drives the view through its
 * menu's list entries and buttons, or through its signals. It then checks which tables the two
 * panes draw, their bookmarks in the tree list, whether their time axes zoom together, and the
 * notices, questions and button states. The global GMTI state is reset around each test so no test
 * sees another's.
 */
#include "IgnoredTestGuideEvents.h"
#include "elements/CConfigVentilator.h"
#include "data/CMeasurement.h"
#include "elements/CResultVentilator.h"
#include "data/CSnapshotColl.h"
#include "elements/CTestVentilator.h"
#include "data/CTrendParameter.h"
#include "elements/CZeltorLimitData.h"
#include "GMiscConverters.h"
#include "ui/XFullscreenView.h"

#include "FullscreenMenuState.h"
#include "FullscreenRecords.h"
#include "HostFixture.h"
#include "ScriptedTestGuideWindow.h"

#include "HostServices.h"
#include "Xml.h"
#include "standards/Limit.h"
#include "standards/Standard.h"

#include "GMTI.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

using namespace ZeltorTests;
using namespace FullscreenRecords;

namespace {


// The one scale action emitted on a pane's ScaleX to probe whether a zoom spreads to the other
// pane.
enum ScaleAction : int32_t { ZoomIn = 0 };

} // namespace

// The view of a ventilator test whose result is a fresh record of breath rate and tidal volume,
// in a stand-in window whose snapshot handler does what the test guide window's does.
class FullscreenViewTest : public HostFixture {
protected:
    // The order matters: the element and its default configuration come first, with the keys
    // chosen before the result is initialized from them. The result is then saved to XML and
    // loaded into the element, and only after that is the view built.
    void SetUp() override
    {
        HostFixture::SetUp();
        ZeltorVTI::GMTI.ResetVTI();
        element = CTestVentilator::create();
        const auto configuration = std::dynamic_pointer_cast<CConfigVentilator>(element->Configuration());
        configuration->LoadDefaultSettings();
        // Only these two keys are selected, which is why a trend built from these parameters has
        // exactly the rows 1 and 2 used by showIn.
        configuration->Parameters()->SelectKeys({QStringLiteral("BRRA"), QStringLiteral("TIVO")});
        auto record = std::make_shared<CResultVentilator>();
        record->InitializeResult(configuration, std::dynamic_pointer_cast<CZeltorLimitData>(element->Limits()));
        // The result is read back from the element after Load rather than kept from record, so
        // every test works on the object the element holds.
        element->Load(record->Save(Nelvar::xmlService().CreateDocument()), nullptr);
        result = std::dynamic_pointer_cast<CResultVentilator>(element->Result());
        parameters = configuration->Parameters();

        // The window gets a callback that does nothing and the fixture's own events object, which
        // is declared before the window and so outlives it.
        window = std::make_unique<ScriptedTestGuideWindow>(std::make_shared<TestGuideWindowRecord>(), [] {});
        window->setEventHandler(&events);
        view = std::make_unique<XFullscreenView>();
        // A fixed size and a shown view give the panes real geometry, and let checks such as
        // isVisible on the dialog reflect what a user would see.
        view->resize(1400, 900);
        view->show();
        // The steps run in this order because TakeSnapshot must run first: LastSnapshot is then
        // the frozen set, and WaveformData is a new live set that the view must be pointed at. The
        // test of a taken snapshot checks exactly this.
        QObject::connect(view.get(), &XFullscreenView::CreateSnapshot, [this](int32_t currentX) {
            snapshotsAt.push_back(currentX);
            result->TakeSnapshot(currentX);
            view->AddSnapshot(result->Snapshots()->LastSnapshot());
            view->UpdateWaveformReferences(result->WaveformData());
        });
    }
    // Torn down in reverse order of creation: the view, which was given the window in Initialize,
    // goes before the window, and GMTI is reset before the host fixture ends.
    void TearDown() override
    {
        view.reset();
        window.reset();
        ZeltorVTI::GMTI.ResetVTI();
        HostFixture::TearDown();
    }

    // The run starts: the menu lists the result and fills both panes with live waveforms.
    void start()
    {
        // true marks a running test; the tests of a result run before pass false instead. The
        // window is marked running only after StartTest, and tests clear it again to act as a run
        // that has stopped.
        view->Initialize(element, *window, true);
        view->StartTest();
        window->setRunning(true);
    }

    XFullscreenViewMenu& menu() const { return view->menu(); }
    widgets::TreeListModel& list() const { return view->menu().model().list(); }
    ZeltorGraph::XGraph& pane(int32_t index) const { return view->pane(index); }
    // Tests compare the result with -1 for a record that is no longer listed.
    int indexOf(const std::shared_ptr<com::Object>& record) const { return indexOfRecord(list(), record.get()); }
    // The bookmark of the record's list entry, which is what paneBookmark reports for a pane that
    // shows it.
    int32_t bookmarkOf(const std::shared_ptr<com::Object>& record) const { return list().bookmark(indexOf(record)); }

    // The trend is put both into the result's collection and into the menu model, so that it has
    // an entry to click. The key doubles as its title.
    std::shared_ptr<CTrend> listedTrend(const QString& key)
    {
        auto added = addTrend(*result->Trends(), key, key, *parameters);
        menu().model().AddTrend(added);
        return added;
    }
    // As with trends, the snapshot goes into the result and into the menu model. endTime sets
    // where the frozen data ends.
    std::shared_ptr<CWaveformData> listedSnapshot(const QString& key, int32_t endTime)
    {
        auto taken = frozenSnapshot(key, *parameters, endTime);
        result->Snapshots()->Add(taken);
        menu().model().AddSnapshot(taken);
        return taken;
    }
    // A click on the entry of a table, drawn into that pane.
    void showIn(int32_t index, const std::shared_ptr<com::Object>& table) const
    {
        // The current pane is set first because a click draws into whichever pane is current.
        view->setCurrentPane(index);
        list().clickEntry(indexOf(table));
    }
    // A click on a trend's parameter row (1 breath rate, 2 tidal volume), drawn into that pane.
    void showIn(int32_t index, const std::shared_ptr<CTrend>& trend, int row) const
    {
        // Rows are clicked inside the trend's entry, so the same trend can show either parameter.
        view->setCurrentPane(index);
        list().clickTableRow(indexOf(trend), row);
    }

    // Whether a zoom of one pane's time axis reaches the other pane.
    bool follows(int32_t from, int32_t to) const
    {
        // The target's axis span is compared before and after a zoom-in on the source. Any change
        // means the zoom reached it.
        const double before = pane(to).PlotControl().xAxis().span();
        emit pane(from).ScaleX().ScaleAction(ZoomIn);
        return pane(to).PlotControl().xAxis().span() != before;
    }
    // follows is one-way, so coupled needs both directions. uncoupled needs neither, which means a
    // state where only one direction follows satisfies neither helper.
    bool coupled() const { return follows(0, 1) && follows(1, 0); }
    bool uncoupled() const { return !follows(0, 1) && !follows(1, 0); }

    bool noticeShown() const { return !view->notice().isHidden(); }
    // An empty string means no question is open, which tests use to check that nothing was asked
    // or that a delete button was disabled.
    QString question() const
    {
        if (view->query().isHidden())
            return {};
        return view->query().findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    }
    void answer(const char* button) const
    {
        // The button is found by object name, such as cmdYes or cmdNo, and clicked.
        view->query().findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    // A click on an entry as the tree list makes it: highlighted, then picked.
    void pick(const std::shared_ptr<com::Object>& record) const
    {
        // Selecting before clicking reproduces the order of a real click, so the highlight and the
        // pick both hold the record.
        const int index = indexOf(record);
        list().select(index);
        list().clickEntry(index);
    }
    // The texts of the highlighted entries.
    QStringList highlightedTexts() const
    {
        QStringList texts;
        for (int index = 0; index < list().count(); ++index)
            if (list().highlighted(index))
                texts << list().text(index);
        return texts;
    }

    // Declared first so that it is destroyed last among the members.
    IgnoredTestGuideEvents events;
    std::shared_ptr<CTestVentilator> element;
    std::shared_ptr<CResultVentilator> result;
    std::shared_ptr<CParameterList> parameters;
    std::unique_ptr<ScriptedTestGuideWindow> window;
    std::unique_ptr<XFullscreenView> view;
    // Each currentX passed to the snapshot handler, in the order the snapshots were asked for.
    std::vector<int32_t> snapshotsAt;
};

// The two live channels start coupled, with pane 0 current and the snapshot button enabled. After
// StopTest both bookmarks read 0.
TEST_F(FullscreenViewTest, StartTestDrawsTheLiveFlowAboveTheLivePressure)
{
    start();
    const CWaveformData& live = *result->WaveformData();
    EXPECT_EQ(pane(0).GraphData(), live.FlowTable());
    EXPECT_EQ(pane(1).GraphData(), live.PressureTable());
    EXPECT_EQ(view->paneBookmark(0), bookmarkOf(live.FlowTable()));
    EXPECT_EQ(view->paneBookmark(1), bookmarkOf(live.PressureTable()));
    EXPECT_EQ(view->currentPane(), 0);
    EXPECT_TRUE(menu().SnapshotButton(0).isEnabled());
    EXPECT_TRUE(coupled()) << "two channels of the live set";

    view->StopTest();
    EXPECT_EQ(view->paneBookmark(0), 0);
    EXPECT_EQ(view->paneBookmark(1), 0);
}

// Showing in pane 1 the row that pane 0 already draws is refused. A notice appears and both panes
// keep their tables.
TEST_F(FullscreenViewTest, ARowShownInAPaneIsRefusedWithANoticeUnlessForced)
{
    start();
    const auto volume = result->WaveformData()->VolumeTable();
    const auto flow = result->WaveformData()->FlowTable();
    showIn(1, flow);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(pane(1).GraphData(), result->WaveformData()->PressureTable()) << "the panes are untouched";
    EXPECT_EQ(view->paneBookmark(1), bookmarkOf(result->WaveformData()->PressureTable()));
    // Advancing the fixture's loop by 2501 hides the notice again.
    loop->advance(2501);
    EXPECT_FALSE(noticeShown());

    showIn(1, volume);
    EXPECT_EQ(pane(1).GraphData(), volume);
    EXPECT_FALSE(noticeShown());

    // The menu replays a click on its own with forced display: the row is drawn again.
    const auto trend = listedTrend(QStringLiteral("Trend1"));
    trend->Start();
    showIn(0, trend, 1);
    const auto breathRate = trend->Parameter(QStringLiteral("BRRA"));
    EXPECT_EQ(pane(0).GraphData(), breathRate);
    // Adding a sample, even an empty one, to a trend that is shown makes the menu replay the click
    // with forced display.
    trend->AddSample(std::vector<std::shared_ptr<CMeasurement>>{});
    EXPECT_FALSE(noticeShown()) << "drawn again, not refused";
    EXPECT_EQ(pane(0).GraphData(), breathRate);
    EXPECT_EQ(view->paneBookmark(0), bookmarkOf(trend));
    // After the replay, the same row asked for by the other pane is refused again.
    showIn(1, trend, 1);
    EXPECT_TRUE(noticeShown()) << "forced display ended with the replay";
}

// The snapshots are built before the run but listed only after start, so that the live set is
// already in the panes.
TEST_F(FullscreenViewTest, PanesOfOneWaveformSetAreCoupledOthersNot)
{
    const auto first = frozenSnapshot(QStringLiteral("0S"), *parameters, 30);
    const auto second = frozenSnapshot(QStringLiteral("1S"), *parameters, 60);
    start();
    for (const auto& taken : {first, second}) {
        result->Snapshots()->Add(taken);
        menu().model().AddSnapshot(taken);
    }
    const auto night = listedTrend(QStringLiteral("Trend1"));
    const auto day = listedTrend(QStringLiteral("Trend2"));
    // Forty samples each, so that a trend pane's time axis has room to zoom.
    for (const auto& trend : {night, day})
        for (const auto& parameter : *trend)
            for (int sample = 0; sample < 40; ++sample)
                parameter->AddSample(10.0f, 12.0f);
    ASSERT_TRUE(coupled());

    // The pairings then run in order: first snapshot against second snapshot uncouples, and one
    // snapshot in both panes couples.
    showIn(0, first->FlowTable()); // the other pane is live: left as it was
    showIn(1, second->PressureTable());
    EXPECT_TRUE(uncoupled()) << "two snapshots";
    showIn(0, second->FlowTable());
    EXPECT_TRUE(coupled()) << "one snapshot";

    // Another graph type leaves the coupling as it is, coupled or not; trend panes show it.
    showIn(1, result->WaveformData()->PressureTable());
    showIn(0, night, 1);
    showIn(1, day, 1);
    EXPECT_TRUE(coupled());
    showIn(0, first->FlowTable());
    showIn(1, second->PressureTable());
    ASSERT_TRUE(uncoupled());
    // The same move in the uncoupled state shows that trend panes also keep it uncoupled.
    showIn(1, result->WaveformData()->VolumeTable());
    showIn(0, night, 2);
    showIn(1, day, 2);
    EXPECT_TRUE(uncoupled());

    showIn(0, result->WaveformData()->FlowTable());
    showIn(1, result->WaveformData()->PressureTable());
    EXPECT_TRUE(coupled()) << "the live set";
}

// Each case sets both rates, steps once, and expects only waveform panes to move, all to the first
// waveform pane's rate plus the step. For example, "trend over waveform" skips the trend at 30 and
// takes pane 1's 20 minus 1, giving 19. "snapshot over waveform" leaves the snapshot at 5 and
// moves the live 7 to 8. At 50 a step of +1 changes nothing. At the bottom, 1 minus 1 stays 1 and
// the second pane is set to 1.
TEST_F(FullscreenViewTest, StepFrameRateMovesEveryWaveformPaneFromTheFirstOnesRate)
{
    enum Shown { Live, Trend, Snapshot };
    struct Case {
        const char* name;
        Shown upper;
        Shown lower;
        int32_t rates[2];
        int32_t step;
        int32_t expected[2];
    };
    const std::vector<Case> cases{
        {"two waveforms", Live, Live, {10, 20}, +1, {11, 11}},
        {"waveform over trend", Live, Trend, {10, 20}, +1, {11, 20}},
        {"trend over waveform", Trend, Live, {30, 20}, -1, {30, 19}},
        {"snapshot over waveform", Snapshot, Live, {5, 7}, +1, {5, 8}},
        {"at the top", Live, Trend, {50, 20}, +1, {50, 20}},
        {"at the bottom", Live, Live, {1, 9}, -1, {1, 1}},
    };
    start();
    const auto trend = listedTrend(QStringLiteral("Trend1"));
    const auto taken = listedSnapshot(QStringLiteral("0S"), 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto show = [&](int32_t index, Shown shown) {
            const CWaveformData& live = *result->WaveformData();
            switch (shown) {
            case Live:
                showIn(index, index == 0 ? live.FlowTable() : live.PressureTable());
                break;
            case Trend:
                showIn(index, trend, 1);
                break;
            case Snapshot:
                showIn(index, taken->VolumeTable());
                break;
            }
        };
        // Out of the way first, so that neither pane shows the row the other is given.
        showIn(0, result->WaveformData()->VolumeTable());
        showIn(1, taken->FlowTable());
        show(0, c.upper);
        show(1, c.lower);
        // The rates are set after the panes are filled, so that showing a row cannot reset them
        // before the step.
        pane(0).setUpdateFrameRate(c.rates[0]);
        pane(1).setUpdateFrameRate(c.rates[1]);
        view->StepFrameRate(c.step);
        EXPECT_EQ(pane(0).UpdateFrameRate(), c.expected[0]);
        EXPECT_EQ(pane(1).UpdateFrameRate(), c.expected[1]);
    }
}

// Without StartTest, pane 0 is empty. The step stops at it, so pane 1, which comes after it, keeps
// 10.
TEST_F(FullscreenViewTest, APaneWithoutAnItemEndsTheFrameRateStep)
{
    view->Initialize(element, *window, true);
    showIn(1, result->WaveformData()->FlowTable());
    pane(1).setUpdateFrameRate(10);
    view->StepFrameRate(+1);
    EXPECT_EQ(pane(1).UpdateFrameRate(), 10);
}

TEST_F(FullscreenViewTest, TrendPanesShowTheLimitsOfTheStandardChosen)
{
    const auto standard = std::make_shared<host::Standard>();
    standard->Initialize(QStringLiteral("ISO"), QStringLiteral("ISO 80601"), 1);
    const auto limit = std::make_shared<host::Limit>();
    // A single limit for the breath-rate key is enough to give the trend pane a limits legend
    // entry.
    limit->Initialize(QStringLiteral("BRRA"), QString(), QStringLiteral("20"), QStringLiteral("10"));
    standard->Add(limit);
    view->Initialize(element, *window, true);
    const auto night = listedTrend(QStringLiteral("Trend1"));
    const auto day = listedTrend(QStringLiteral("Trend2"));
    // Legend item 3 being visible to the pane is taken as the limits being drawn.
    const auto limitsShown = [&](int32_t index) { return pane(index).LegendItem(3).isVisibleTo(&pane(index)); };

    showIn(1, night, 1);
    view->SelectStandard(standard); // pane 0 has no item and is passed over
    EXPECT_TRUE(limitsShown(1));
    showIn(0, day, 1);
    EXPECT_TRUE(limitsShown(0)) << "a trend drawn later takes the standard chosen";
    // Pane 0 is given a waveform, so that clearing the standard has to get past a non-trend pane
    // to reach pane 1.
    showIn(0, result->WaveformData()->FlowTable());
    view->SelectStandard(nullptr);
    EXPECT_FALSE(limitsShown(1));
}

// Pane 1 shows a trend so that it can be checked to stay put while pane 0's live tables are
// frozen.
TEST_F(FullscreenViewTest, ASnapshotIsTakenFromTheLivePanesAndShownFrozen)
{
    start();
    const auto trend = listedTrend(QStringLiteral("Trend1"));
    const auto other = listedTrend(QStringLiteral("Trend2"));
    const auto liveFlow = result->WaveformData()->FlowTable();
    showIn(1, trend, 2);
    view->setCurrentPane(0);

    // Read before the click, because the handler is expected to receive exactly this sweep
    // position.
    const int32_t sweep = pane(0).CurrentX();
    menu().SnapshotButton(0).click();
    ASSERT_EQ(result->Snapshots()->Count(), 1);
    const auto taken = result->Snapshots()->LastSnapshot();
    EXPECT_EQ(snapshotsAt, std::vector<int32_t>{sweep});
    // The snapshot holds the very tables that were live, now drawn as a snapshot graph, while the
    // result and list entry 1 get new live tables.
    EXPECT_EQ(taken->FlowTable(), liveFlow) << "the live tables were frozen";
    EXPECT_EQ(pane(0).GraphData(), liveFlow);
    EXPECT_EQ(pane(0).GraphData()->GraphType(), ZeltorGraph::egtSnapshotGraph);
    EXPECT_EQ(view->paneBookmark(0), bookmarkOf(taken->FlowTable()));
    EXPECT_EQ(pane(1).GraphData(), trend->Parameter(QStringLiteral("TIVO"))) << "the trend pane stays";
    EXPECT_EQ(view->paneBookmark(1), bookmarkOf(trend)) << "and keeps its row";
    EXPECT_FALSE(noticeShown()) << "the frozen rows are drawn again, not refused";
    EXPECT_EQ(list().data(1), result->WaveformData()->FlowTable()) << "the menu lists the new live tables";
    EXPECT_NE(result->WaveformData()->FlowTable(), liveFlow);
    EXPECT_FALSE(menu().SnapshotButton(0).isEnabled()) << "no live pane left";

    // With only trends shown the snapshot starts at 0; after the run nothing can be taken.
    showIn(0, other, 1);
    // The button is enabled by hand, since no live pane left it disabled. This checks that a
    // snapshot taken with only trends shown starts at x 0.
    menu().model().setButtonEnabled(FullscreenMenuModel::EButtonRow::Snapshot, 0, true);
    menu().SnapshotButton(0).click();
    EXPECT_EQ(snapshotsAt.back(), 0);
    window->setRunning(false);
    showIn(0, result->WaveformData()->PressureTable());
    EXPECT_FALSE(menu().SnapshotButton(0).isEnabled());
}

TEST_F(FullscreenViewTest, AddSnapshotMovesOnlyWaveformAndSnapshotPanesThatHaveARow)
{
    start();
    // Titled like a channel, so that a row of that text is found under every snapshot.
    const auto trend = addTrend(*result->Trends(), QStringLiteral("Trend1"), QStringLiteral("Pressure"), *parameters);
    menu().model().AddTrend(trend);
    const auto earlier = listedSnapshot(QStringLiteral("0S"), 30);
    showIn(0, earlier->VolumeTable());
    showIn(1, trend, 1);
    const int32_t trendRow = view->paneBookmark(1);

    auto next = frozenSnapshot(QStringLiteral("1S"), *parameters, 60);
    result->Snapshots()->Add(next);
    // Only the view is told of the new snapshot. Pane 0 moves from the earlier snapshot's Volume
    // to the new one's.
    view->AddSnapshot(next);
    EXPECT_EQ(view->paneBookmark(0), bookmarkOf(next->VolumeTable())) << "the same channel of the new snapshot";
    EXPECT_EQ(view->paneBookmark(1), trendRow) << "a trend pane has no row there";

    // Once the row a pane shows is gone, a new snapshot has no row for it: the pane keeps its own.
    const int32_t before = view->paneBookmark(0);
    list().remove(indexOf(next));
    // This snapshot is never added to the result, only passed to the view, and it finds no row
    // matching pane 0's removed entry.
    view->AddSnapshot(frozenSnapshot(QStringLiteral("2S"), *parameters, 95));
    EXPECT_EQ(view->paneBookmark(0), before);
    EXPECT_EQ(view->paneBookmark(1), trendRow);
}

TEST_F(FullscreenViewTest, ForcedDisplayEndsWhenTheSnapshotCannotBeShown)
{
    start();
    // The window's snapshot handler loses the snapshot: the panes' tables have no set any more.
    QObject::disconnect(view.get(), &XFullscreenView::CreateSnapshot, nullptr, nullptr);
    QObject::connect(view.get(), &XFullscreenView::CreateSnapshot, [this](int32_t currentX) {
        result->TakeSnapshot(currentX);
        result->Snapshots()->Clear();
    });
    const auto oldFlow = pane(0).GraphData();
    const auto oldPressure = pane(1).GraphData();
    menu().SnapshotButton(0).click();

    view->setCurrentPane(1);
    // List entry 1 is still the old live flow, because the list was never updated. A forced
    // display would draw it again; a notice shows the force was dropped.
    list().clickEntry(1); // the row pane 0 still has
    EXPECT_TRUE(noticeShown()) << "forced display was cleared";
    EXPECT_EQ(pane(1).GraphData(), oldPressure);
    EXPECT_EQ(pane(0).GraphData(), oldFlow);
}

TEST_F(FullscreenViewTest, StartingATrendFromTheDialog)
{
    start();
    // The elapsed time becomes the dialog's default description as a time string. With the
    // description cleared, it also becomes the trend's title and start time.
    view->setElapsedTime(75);
    menu().TrendButton(0).click();
    XStartTrendDialog& dialog = view->startTrendDialog();
    ASSERT_TRUE(dialog.isVisible());
    auto* description = dialog.findChild<QLineEdit*>(QStringLiteral("txtDescription"));
    EXPECT_EQ(description->text(), ZeltorConverter::GMiscConverters::SecondsToTimeString(element->ElapsedTime()));

    description->clear();
    dialog.findChild<QLineEdit*>(QStringLiteral("txtInterval"))->setText(QStringLiteral("5"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    ASSERT_EQ(result->Trends()->Count(), 1);
    const auto trend = result->Trends()->LastTrend();
    EXPECT_EQ(trend->Key(), QStringLiteral("Trend1"));
    EXPECT_EQ(trend->Title(), ZeltorConverter::GMiscConverters::SecondsToTimeString(75));
    EXPECT_EQ(trend->Interval(), 5);
    EXPECT_EQ(trend->StartTime(), 75);
    EXPECT_TRUE(trend->Active());
    EXPECT_NE(indexOf(trend), -1);
    // With a trend active the start button is disabled, and the dialog closes.
    EXPECT_FALSE(menu().TrendButton(0).isEnabled());
    EXPECT_FALSE(dialog.isVisible());

    // An interval below one second is refused: it would stop every later tick of the run.
    dialog.show();
    // The signal is emitted directly, skipping the dialog's own input checks, to test the view's
    // refusal of a zero interval.
    emit dialog.StartNewTrend(QStringLiteral("Zero"), 0);
    EXPECT_EQ(result->Trends()->Count(), 1);
    EXPECT_TRUE(dialog.isVisible());

    // A locked collection gives no trend: the dialog stays open, the counter has moved on.
    result->Trends()->setLocked(true);
    emit dialog.StartNewTrend(QStringLiteral("Locked"), 15);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(result->Trends()->Count(), 1);
    result->Trends()->setLocked(false);
    emit dialog.StartNewTrend(QStringLiteral("Night"), 15);
    EXPECT_EQ(result->Trends()->LastTrend()->Key(), QStringLiteral("Trend3"));
    EXPECT_EQ(result->Trends()->LastTrend()->Title(), QStringLiteral("Night"));
}

TEST_F(FullscreenViewTest, QuestionsBeforeStopDeleteAndTruncate)
{
    start();
    const auto trend = listedTrend(QStringLiteral("Trend1"));
    trend->Start();
    const auto taken = listedSnapshot(QStringLiteral("0S"), 30);
    taken->setTitle(QStringLiteral("Leak"));
    const QString confirm = QStringLiteral("Please confirm");
    struct Case {
        const char* name;
        std::function<void()> ask;
        const char* expectedQuestion;
        const char* button;
        std::function<bool()> done;
    };
    // The cases run in order on the same trend and snapshot, and each check depends on the answers
    // before it. The last one expects 4 entries: the Waveforms heading with its three channels,
    // once the Trends and Snapshots headings have gone with their last entries.
    const std::vector<Case> cases{
        {"stop, No", [&] { emit menu().model().StopTrend(trend); }, "Stop current trend?", "cmdNo",
         [&] { return trend->Active(); }},
        {"stop, Yes", [&] { emit menu().model().StopTrend(trend); }, "Stop current trend?", "cmdYes",
         [&] {
             return !trend->Active() && menu().TrendButton(0).isEnabled() && menu().TrendButton(2).isEnabled()
                 && !menu().TrendButton(1).isEnabled();
         }},
        {"truncate, No", [&] { emit menu().model().Truncate(taken); },
         "Warning! Truncating a snapshot cannot be undone.\r\nProceed?", "cmdNo",
         [&] { return taken->FlowTable()->Count() == 100; }},
        {"truncate, Yes",
         [&] {
             // All three tables get an Xmax of 60 before truncating, so there is data past it to
             // cut. Only the flow and volume counts are checked afterwards.
             for (const auto& table : {taken->FlowTable(), taken->PressureTable(), taken->VolumeTable()})
                 table->Settings()->setXmax(60.0f);
             emit menu().model().Truncate(taken);
         },
         "Warning! Truncating a snapshot cannot be undone.\r\nProceed?", "cmdYes",
         [&] { return taken->FlowTable()->Count() < 100 && taken->VolumeTable()->Count() < 100; }},
        {"delete snapshot, No", [&] { emit menu().model().DeleteGraphDataParent(taken); },
         "Are you sure you wish to delete the snapshot\r\n'Leak'", "cmdNo",
         [&] { return result->Snapshots()->Count() == 1 && indexOf(taken) != -1; }},
        {"delete trend, Yes", [&] { emit menu().model().DeleteGraphDataParent(trend); },
         "Are you sure you wish to delete the trend\r\n'Trend1'", "cmdYes",
         [&] {
             // The trend heading must also go once its only trend is deleted.
             return result->Trends()->Count() == 0 && indexOf(trend) == -1
                    && list().findText(QStringLiteral("Trends"), 0, list().count()) == -1;
         }},
        {"delete snapshot, Yes", [&] { emit menu().model().DeleteGraphDataParent(taken); },
         "Are you sure you wish to delete the snapshot\r\n'Leak'", "cmdYes",
         [&] { return result->Snapshots()->Count() == 0 && list().count() == 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        EXPECT_EQ(question(), QString::fromLatin1(c.expectedQuestion));
        EXPECT_EQ(view->query().findChild<QLabel*>(QStringLiteral("lblTitleBar"))->text(), confirm);
        answer(c.button);
        EXPECT_TRUE(c.done());
    }

    // A request for an item of the wrong kind asks nothing.
    emit menu().model().StopTrend(result->WaveformData());
    emit menu().model().Truncate(result->WaveformData());
    emit menu().model().DeleteGraphDataParent(result->WaveformData());
    EXPECT_EQ(question(), QString());
}

TEST_F(FullscreenViewTest, EscLeavesTheViewExceptFromTheStartTrendDialog)
{
    start();
    int exits = 0;
    QObject::connect(view.get(), &XFullscreenView::ExitFullScreen, [&] { ++exits; });
    menu().TrendButton(0).click();
    XStartTrendDialog& dialog = view->startTrendDialog();
    // Esc inside the dialog's edit only cancels the dialog and does not leave the view.
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("txtDescription")), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible()) << "Esc cancels the dialog";
    EXPECT_EQ(exits, 0);

    // Esc on the view and on the menu each leave once, so two exits are counted.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTest::keyClick(&menu(), Qt::Key_Escape);
    EXPECT_EQ(exits, 2);
}

TEST_F(FullscreenViewTest, AResultRunBeforeListsItsTrendsAndSnapshots)
{
    const auto night = addTrend(*result->Trends(), QStringLiteral("Trend1"), QStringLiteral("Night"), *parameters);
    const auto taken = frozenSnapshot(QStringLiteral("0S"), *parameters, 30);
    result->Snapshots()->Add(taken);
    // A result run before is listed through DisplayResults. The expected list has no Waveforms
    // heading, only the stored trend titled Night and the snapshot with its three channels, and
    // entry 1 holds the trend itself.
    view->Initialize(element, *window, false);
    view->DisplayResults(*result, *window);
    EXPECT_EQ(treeLines(list()), (QStringList{"0 Trends", "1 Night", "0 Snapshots", "1 " + taken->Title(), "2 Flow",
                                              "2 Pressure", "2 Volume"}));
    EXPECT_EQ(list().data(1), night);
}

// A confirmed deletion moves the pick to the first entry left under the record's heading, or
// to nothing once the heading has gone with its last entry; the panel and the buttons follow.
TEST_F(FullscreenViewTest, ADeletionPicksTheHeadingsFirstEntryOrNothing)
{
    start();
    const auto day = listedTrend(QStringLiteral("Trend1"));
    const auto night = listedTrend(QStringLiteral("Trend2"));
    const auto leak = listedSnapshot(QStringLiteral("0S"), 30);
    const auto peak = listedSnapshot(QStringLiteral("1S"), 60);
    struct Case {
        const char* name;
        std::shared_ptr<com::Object> picked; // an entry of the record to delete
        // References to buttons owned by the menu, which lives for the whole test.
        QPushButton& deleteButton;
        QStringList highlighted;
        QString panel;
        QString buttons;
        QString nextQuestion; // what the delete button asks next; empty: it is disabled
    };
    // The cases run in order, each deleting what the previous ones left. After each deletion, the
    // delete button is clicked again and any question it asks is answered No, so nothing more is
    // removed.
    const std::vector<Case> cases{
        {"the second of two trends", night, menu().TrendButton(2), {"Trend1"}, "Trend1", "T0 T2",
         "Are you sure you wish to delete the trend\r\n'Trend1'"},
        {"the only trend", day, menu().TrendButton(2), {}, {}, "T0", {}},
        {"the first of two snapshots, by a channel", leak->PressureTable(), menu().SnapshotButton(2),
         {peak->Title()}, peak->Title(), "T0 S0 S1 S2",
         "Are you sure you wish to delete the snapshot\r\n'" + peak->Title() + "'"},
        {"the only snapshot", peak, menu().SnapshotButton(2), {}, {}, "T0 S0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pick(c.picked);
        c.deleteButton.click();
        answer("cmdYes");
        EXPECT_EQ(highlightedTexts(), c.highlighted);
        EXPECT_EQ(FullscreenMenuState::infoShown(menu()), c.panel);
        EXPECT_EQ(FullscreenMenuState::enabledButtons(menu()), c.buttons);
        c.deleteButton.click();
        EXPECT_EQ(question(), c.nextQuestion);
        if (!c.nextQuestion.isEmpty())
            answer("cmdNo");
    }
    EXPECT_EQ(result->Trends()->Count(), 0);
    EXPECT_EQ(result->Snapshots()->Count(), 0);
    // Only the live Waveforms heading and its channels remain.
    EXPECT_EQ(treeLines(list()), (QStringList{"0 Waveforms", "1 Flow", "1 Pressure", "1 Volume"}));
}

// A trend is sampled only while the test runs: the view of a test run before offers no start,
// and a run's view closes the dialog when the run stops and starts nothing after it.
TEST_F(FullscreenViewTest, NoTrendStartsOutsideARun)
{
    addTrend(*result->Trends(), QStringLiteral("Trend1"), QStringLiteral("Night"), *parameters);
    const auto day = addTrend(*result->Trends(), QStringLiteral("Trend2"), QStringLiteral("Day"), *parameters);
    view->Initialize(element, *window, false);
    view->DisplayResults(*result, *window);
    pick(day);
    // Without a run, a picked trend offers only deletion.
    EXPECT_EQ(FullscreenMenuState::enabledButtons(menu()), QStringLiteral("T2"));
    // The signal is emitted directly; outside a run it must add nothing to the two stored trends.
    emit view->startTrendDialog().StartNewTrend(QStringLiteral("Late"), 15);
    EXPECT_EQ(result->Trends()->Count(), 2);

    // The stored trends are cleared before the run, so the final count of 0 shows that no late
    // trend was added.
    result->Trends()->Clear();
    start();
    menu().TrendButton(0).click();
    ASSERT_TRUE(view->startTrendDialog().isVisible());
    window->setRunning(false);
    // Stopping the test closes the open dialog, and a start asked for afterwards adds nothing.
    view->StopTest();
    EXPECT_FALSE(view->startTrendDialog().isVisible());
    emit view->startTrendDialog().StartNewTrend(QStringLiteral("Late"), 15);
    EXPECT_EQ(result->Trends()->Count(), 0) << "the run's result has no trend";
}

// The keys of trends started from the view pass over those the result holds.
TEST_F(FullscreenViewTest, ANewTrendKeyNeverTakesAStoredOne)
{
    start();
    for (const char* stored : {"Trend1", "Trend2"})
        listedTrend(QString::fromLatin1(stored));
    menu().TrendButton(0).click();
    // The dialog's defaults are accepted as they are. With Trend1 and Trend2 stored, the new key
    // must be Trend3.
    view->startTrendDialog().findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    ASSERT_EQ(result->Trends()->Count(), 3);
    const auto started = result->Trends()->LastTrend();
    EXPECT_EQ(started->Key(), QStringLiteral("Trend3"));
    EXPECT_TRUE(started->Active());
    EXPECT_NE(indexOf(started), -1);
    EXPECT_FALSE(view->startTrendDialog().isVisible());
}
