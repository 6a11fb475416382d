/*
 * Runs the full-screen view: two stacked graph panes on a dark ground with the menu on the right.
 * The menu model's signals choose what the current pane draws, start and stop trends, take
 * snapshots and ask to truncate or delete; each question goes through the one Yes/No query, whose
 * answer applies the action ask stored. m_paneBookmarks holds the menu entry each pane shows and
 * m_currentPane the pane focus last entered. Initialize must succeed before activatePane syncs the
 * menu, and Initialize or DisplayResults must set m_window before the snapshot button or a new
 * trend is handled.
 */
#include "ui/XFullscreenView.h"

#include "elements/CResultVentilator.h"
#include "data/CSnapshotColl.h"
#include "elements/CTestVentilator.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CTrendParameter.h"
#include "data/CWaveformData.h"
#include "data/CZeltorMeasurementTable.h"
#include "GMiscConverters.h"
#include "IZeltorConfiguration.h"

#include "TestElement.h"
#include "TranslateControls.h"

#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "com/Required.h"
#include "widgets/Colors.h"
#include "widgets/Twips.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <tuple>

namespace ZeltorTests {

namespace {

// Layout distances in twips: the menu is 4400 wide with its left edge 4460 from the right, leaving
// 60 free at the right side.
constexpr int kMenuFromRight = 4460;
constexpr int kMenuWidth = 4400;
// How long the already-shown notice stays, in milliseconds.
constexpr int kNoticeMilliseconds = 2500;
// Bounds for the waveform panes' update frame rate in StepFrameRate.
constexpr int32_t kMinimumFrameRate = 1;
constexpr int32_t kMaximumFrameRate = 50;
// The view covers the whole window: a dark ground with white texts, as the graphs have.
constexpr uint32_t kViewBackColor = 0x404040;
constexpr uint32_t kViewForeColor = 0xFFFFFF;

QString text(const char* key)
{
    return Zeltor::translated(QString::fromUtf8(key));
}

// A pane without graph data fails here, which ends the enclosing untilFirstFailure.
ZeltorGraph::EZeltorGraphType graphTypeOf(const ZeltorGraph::XGraph& pane)
{
    return com::required(pane.GraphData()).GraphType();
}

} // namespace

XFullscreenView::XFullscreenView(QWidget* parent)
    : QWidget(parent)
{
    xstStartTrend.setObjectName(QStringLiteral("xstStartTrend"));
    xqryQuery.setObjectName(QStringLiteral("xqryQuery"));
    xnonMessage.setObjectName(QStringLiteral("xnonMessage"));
    xfvmMenu.setObjectName(QStringLiteral("xfvmMenu"));
    widgets::setBackColor(*this, kViewBackColor);
    widgets::setForeColor(*this, kViewForeColor);
    for (int32_t index = 0; index < kPanes; ++index) {
        auto& graph = xgsGraphs[static_cast<size_t>(index)];
        graph = new ZeltorGraph::XGraph(this);
        graph->setObjectName(QStringLiteral("xgsGraphs%1").arg(index));
        // A click anywhere on a pane gives it the focus, which makes it the current pane.
        graph->setFocusPolicy(Qt::ClickFocus);
        graph->installEventFilter(this);
    }
    // The dialogs are raised above the panes, which were created after them and would otherwise
    // cover them.
    xstStartTrend.raise();
    xqryQuery.raise();

    connect(&xfvmMenu, &XFullscreenViewMenu::ExitFullScreen, this, [this] { emit ExitFullScreen(); });
    const FullscreenMenuModel* const menu = &xfvmMenu.model();
    connect(menu, &FullscreenMenuModel::ItemSelected, this, &XFullscreenView::itemSelected);
    connect(menu, &FullscreenMenuModel::StartTrend, this, &XFullscreenView::openStartTrendDialog);
    connect(menu, &FullscreenMenuModel::StopTrend, this, &XFullscreenView::stopTrendAsked);
    connect(menu, &FullscreenMenuModel::CreateSnapshot, this, &XFullscreenView::takeSnapshot);
    connect(menu, &FullscreenMenuModel::Truncate, this, &XFullscreenView::truncateAsked);
    connect(menu, &FullscreenMenuModel::DeleteGraphDataParent, this, &XFullscreenView::deleteAsked);
    // A changed title is redrawn in every pane; a pane that fails to refresh does not stop the
    // other.
    connect(menu, &FullscreenMenuModel::TitleChanged, this, [this] {
        for (const auto& graph : xgsGraphs)
            com::ignoreFailure([&] { graph->RefreshTitle(); });
    });
    // For one menu click, the forced-display flag takes the click's override and AfterItemClick
    // restores it.
    connect(menu, &FullscreenMenuModel::BeforeItemClick, this, [this](bool fOverride) {
        m_savedForcedDisplay = m_forcedDisplay;
        m_forcedDisplay = fOverride;
    });
    connect(menu, &FullscreenMenuModel::AfterItemClick, this, [this] { m_forcedDisplay = m_savedForcedDisplay; });
    connect(&xstStartTrend, &XStartTrendDialog::StartNewTrend, this,
            [this](const QString& description, int32_t interval) { startNewTrend(description, interval); });
    connect(&xqryQuery, &XQuery::YesClicked, this, [this] { answeredYes(); });
    connect(&xqryQuery, &XQuery::NoClicked, this, [this] { clearPendingAction(); });

    Zeltor::translateControls(*this);
    // At the start the two panes follow each other's time axis; coupleTimeAxes later couples or
    // splits them.
    pane(0).SetSyncMaster(&pane(1));
    pane(1).SetSyncMaster(&pane(0));
    activatePane(0);
}

XFullscreenView::~XFullscreenView()
{
    // Runs before QWidget's destructor deletes the child panes, so each pipeline is torn down and
    // neither pane is left with the other as its sync master.
    for (const auto& graph : xgsGraphs) {
        graph->DestroyPipeline();
        graph->SetSyncMaster(nullptr);
    }
}

ZeltorGraph::XGraph& XFullscreenView::pane(int32_t index)
{
    // at() throws for an index outside the pane array.
    return *xgsGraphs.at(static_cast<size_t>(index));
}

void XFullscreenView::Initialize(const std::shared_ptr<Nelvar::ITestElement>& test, ITestGuideWindow& form,
                                 bool fInitMenu)
{
    com::untilFirstFailure([&] {
        m_testElement = test;
        // The test's result must be a CResultVentilator; otherwise the rest fails and
        // m_initialised stays false.
        const auto result = std::dynamic_pointer_cast<CResultVentilator>(com::required(test).Result());
        m_trends = com::required(result).Trends();
        m_snapshots = result->Snapshots();
        m_window = &form;
        if (fInitMenu)
            xfvmMenu.model().Initialize(*result);
        // Only from now on does activatePane move the menu's active item.
        m_initialised = true;
    });
}

void XFullscreenView::DisplayResults(const CResultVentilator& result, ITestGuideWindow& form)
{
    com::untilFirstFailure([&] {
        m_window = &form;
        // Only non-empty collections are walked; the menu receives every trend, then every
        // snapshot.
        if (const auto& trends = result.Trends(); trends && trends->Count() >= 1)
            for (const auto& trend : *trends)
                xfvmMenu.model().AddTrend(trend);
        if (const auto& snapshots = result.Snapshots(); snapshots && snapshots->Count() >= 1)
            for (const auto& snapshot : *snapshots)
                xfvmMenu.model().AddSnapshot(snapshot);
    });
}

void XFullscreenView::StartTest()
{
    // The menu is handed a way to switch the current pane by index.
    com::untilFirstFailure([&] { xfvmMenu.model().StartTest([this](int32_t index) { setCurrentPane(index); }); });
}

void XFullscreenView::StopTest()
{
    com::untilFirstFailure([&] {
        // No trend can start once the run has stopped.
        xstStartTrend.hide();
        xfvmMenu.model().StopTest();
        // Both panes' bookmarks go back to zero.
        m_paneBookmarks = {};
    });
}

void XFullscreenView::StepFrameRate(int32_t step)
{
    com::untilFirstFailure([&] {
        // The new rate is computed once, from the first waveform pane, and given to every waveform
        // pane. Example: a rate of 48 stepped by +5 clamps to 50; 1 stepped by -3 stays 1.
        std::optional<int32_t> rate;
        for (const auto& graph : xgsGraphs) {
            // A pane without an item ends the step there.
            if (graphTypeOf(*graph) != ZeltorGraph::egtWaveformGraph)
                continue;
            if (!rate)
                rate = std::clamp(graph->UpdateFrameRate() + step, kMinimumFrameRate, kMaximumFrameRate);
            graph->setUpdateFrameRate(*rate);
        }
    });
}

void XFullscreenView::UpdateWaveformReferences(const std::shared_ptr<CWaveformData>& waveform)
{
    com::untilFirstFailure([&] { xfvmMenu.model().UpdateWaveformReferences(waveform); });
}

void XFullscreenView::SelectStandard(const std::shared_ptr<Nelvar::IStandard>& standard)
{
    com::untilFirstFailure([&] {
        // Kept for items selected later; panes already on a trend parameter get the new limits
        // now.
        m_selectedStandard = standard;
        for (const auto& graph : xgsGraphs)
            if (const auto parameter = std::dynamic_pointer_cast<CTrendParameter>(graph->GraphData()))
                parameter->ApplyLimits(standard);
    });
}

void XFullscreenView::activatePane(int32_t index)
{
    com::untilFirstFailure([&] {
        // 1 - index is the other pane, so exactly one of the two is highlighted.
        pane(index).setHighLight(true);
        pane(1 - index).setHighLight(false);
        m_currentPane = index;
        // Before Initialize the bookmarks are not handed to the menu.
        if (m_initialised)
            xfvmMenu.model().SetActiveItem(m_paneBookmarks.at(static_cast<size_t>(index)));
    });
}

void XFullscreenView::itemSelected(const std::shared_ptr<ZeltorGraph::IGraphData>& item, int32_t bookmark)
{
    com::untilFirstFailure([&] {
        const auto current = static_cast<size_t>(m_currentPane);
        const size_t other = 1 - current;
        ZeltorGraph::XGraph& currentPane = pane(m_currentPane);
        ZeltorGraph::XGraph& otherPane = *xgsGraphs.at(other);
        // An item already in either pane is refused unless display is forced: a notice shows for
        // kNoticeMilliseconds and the info box is held back.
        const bool shown = bookmark == m_paneBookmarks.at(current) || bookmark == m_paneBookmarks.at(other);
        if (shown && !m_forcedDisplay) {
            xnonMessage.Show(text("20543::You are already viewing this data in a waveform."),
                             text("20000::Zeltor Ventilator Tester"), kNoticeMilliseconds, *this);
            xfvmMenu.model().setAllowInfoBox(false);
        } else {
            xfvmMenu.model().setAllowInfoBox(true);
            xnonMessage.Hide();
            const ZeltorGraph::IGraphData& selected = com::required(item);
            // A trend parameter gets the selected standard's limits; anything else may have its
            // time axis coupled with the other pane.
            if (selected.GraphType() == ZeltorGraph::egtTrendGraph)
                std::dynamic_pointer_cast<CTrendParameter>(item)->ApplyLimits(m_selectedStandard);
            else
                coupleTimeAxes(currentPane, otherPane, selected);
            // A waveform starts at the other pane's current X so both panes line up; any other
            // item starts at 0.
            const int32_t start = selected.GraphType() == ZeltorGraph::egtWaveformGraph ? otherPane.CurrentX() : 0;
            currentPane.CreatePipeLine(item, start);
            m_paneBookmarks.at(current) = bookmark;
        }
        // Runs on both paths, so the snapshot button follows what the panes now show.
        updateCreateSnapshotButton();
    });
}

// Runs select as if index were the current pane, with m_forcedDisplay under a FlagGuard for the
// call, then restores the current pane; highlights are not touched.
void XFullscreenView::selectForcedInPane(int32_t index, const std::function<void()>& select)
{
    const int32_t remembered = m_currentPane;
    {
        const com::FlagGuard forced(m_forcedDisplay);
        m_currentPane = index;
        select();
    }
    m_currentPane = remembered;
}

void XFullscreenView::coupleTimeAxes(ZeltorGraph::XGraph& current, ZeltorGraph::XGraph& other,
                                     const ZeltorGraph::IGraphData& item)
{
    // Same-type tables in both panes share a time axis only when they belong to the same parent
    // record; a type mismatch or an empty other pane leaves the coupling as it is.
    const auto shown = other.GraphData();
    if (!shown || shown->GraphType() != item.GraphType())
        return;
    // Both items must be measurement tables here; a reference dynamic_cast throws std::bad_cast
    // otherwise.
    const auto& table = dynamic_cast<const CZeltorMeasurementTable&>(item);
    const auto& otherTable = dynamic_cast<const CZeltorMeasurementTable&>(*shown);
    if (table.Parent() == otherTable.Parent()) {
        current.SetSyncMaster(&other);
        other.SetSyncMaster(&current);
    } else {
        current.SetSyncMaster(nullptr);
        other.SetSyncMaster(nullptr);
    }
}

void XFullscreenView::updateCreateSnapshotButton()
{
    const auto setCreateEnabled = [this](bool enabled) {
        xfvmMenu.model().setButtonEnabled(FullscreenMenuModel::EButtonRow::Snapshot, 0, enabled);
    };
    // Outside a run no snapshot can be taken; during one, the button is enabled only while some
    // pane shows a live waveform.
    if (!com::required(m_window).Running()) {
        setCreateEnabled(false);
        return;
    }
    bool live = false;
    for (const auto& graph : xgsGraphs) {
        const auto shown = graph->GraphData();
        live = live || (shown && shown->GraphType() == ZeltorGraph::egtWaveformGraph);
    }
    setCreateEnabled(live);
}

void XFullscreenView::takeSnapshot()
{
    com::untilFirstFailure([&] {
        // Each waveform pane's pipeline is stopped, and the X of the last such pane is the one
        // passed on.
        int32_t currentX = 0;
        for (const auto& graph : xgsGraphs) {
            const auto shown = graph->GraphData();
            if (shown && shown->GraphType() == ZeltorGraph::egtWaveformGraph) {
                currentX = graph->CurrentX();
                graph->DestroyPipeline();
            }
        }
        // The last snapshot before the signal, compared afterwards to tell whether the signal
        // added one.
        const auto lastBefore = com::required(m_snapshots).LastSnapshot();
        emit CreateSnapshot(currentX);

        // The panes that showed the live tables now show them frozen, under the new snapshot.
        const int32_t remembered = m_currentPane;
        for (int32_t index = 0; index < kPanes; ++index) {
            const auto table = std::dynamic_pointer_cast<CZeltorMeasurementTable>(pane(index).GraphData());
            if (!table)
                continue;
            // Each table pane is pointed, through selectForcedInPane, at the menu entry found by
            // the table's caption and its parent's key, so the selection lands in that pane.
            selectForcedInPane(index, [&] {
                xfvmMenu.model().SelectItemByBM(
                    xfvmMenu.model().GetSnapshotBookmark(table->Caption(true), com::required(table->Parent()).Key()));
            });
        }
        // Brings back the pane that was current before the loop, with its highlight and menu row.
        activatePane(remembered);
        // The new snapshot's title is the one to type, whatever the panes show: activating a pane
        // on a trend made the trend current again.
        if (const auto taken = m_snapshots->LastSnapshot(); taken && taken != lastBefore)
            editSnapshotTitle(*taken);
    });
}

void XFullscreenView::editSnapshotTitle(const CWaveformData& snapshot)
{
    FullscreenMenuModel& menu = xfvmMenu.model();
    // The panel and the buttons act on the current record, so the snapshot becomes it; a pane on
    // one of its channels keeps its own row highlighted.
    if (menu.CurrentParent().get() != &snapshot)
        menu.SetActiveItem(menu.GetSnapshotBookmark(snapshot.Title(), snapshot.Key()));
    xfvmMenu.BeginEdit();
}

void XFullscreenView::AddSnapshot(const std::shared_ptr<CWaveformData>& snapshot)
{
    com::untilFirstFailure([&] {
        xfvmMenu.model().AddSnapshot(snapshot);
        // The first list row's bookmark, or 0 for an empty list; a lookup that returns either
        // counts as not found.
        const int32_t firstEntry = xfvmMenu.model().list().count() > 0 ? xfvmMenu.model().list().bookmark(0) : 0;
        // The other pane first, so the current pane's SetActiveItem comes last and stays active.
        for (const int32_t index : {1 - m_currentPane, m_currentPane}) {
            // Only a pane on a waveform table has a row under the new snapshot; a pane whose row
            // is not found keeps the one it has.
            const auto shown = pane(index).GraphData();
            if (!shown || shown->GraphType() == ZeltorGraph::egtTrendGraph)
                continue;
            int32_t& bookmark = m_paneBookmarks.at(static_cast<size_t>(index));
            // Looks up the row under the new snapshot with the same text as the pane's current
            // row.
            const int32_t moved = xfvmMenu.model().GetSnapshotBookmark(xfvmMenu.model().GetItemText(bookmark),
                                                                       com::required(snapshot).Key());
            if (moved == 0 || moved == firstEntry)
                continue;
            bookmark = moved;
            xfvmMenu.model().SetActiveItem(bookmark);
        }
        editSnapshotTitle(com::required(snapshot));
    });
}

void XFullscreenView::openStartTrendDialog()
{
    com::untilFirstFailure([&] {
        const auto& test = dynamic_cast<const CTestVentilator&>(com::required(m_testElement));
        // The dialog opens with the test's elapsed time as text; a failure here still lets the
        // dialog show.
        xstStartTrend.Initialize(ZeltorConverter::GMiscConverters::SecondsToTimeString(test.ElapsedTime()));
    });
    // Show, focus and raise each stand alone, so one failing does not keep the others from
    // running.
    com::ignoreFailure([&] { xstStartTrend.show(); });
    com::ignoreFailure([&] { xstStartTrend.setFocus(); });
    com::ignoreFailure([&] { xstStartTrend.raise(); });
}

void XFullscreenView::startNewTrend(const QString& description, int32_t interval)
{
    com::untilFirstFailure([&] {
        // A trend sampled every 0 seconds or less would stop every later tick of the run's clock;
        // one started outside a run would never be sampled.
        if (interval < 1 || !com::required(m_window).Running())
            return;
        const QString title =
            description.isEmpty() ? ZeltorConverter::GMiscConverters::SecondsToTimeString(m_elapsedTime) : description;
        CTrendCollection& trends = com::required(m_trends);
        // The counter passes over the keys the result already holds.
        QString key;
        // Example: with the counter at 2 and Trend3 already in the result, the loop tries Trend3,
        // then takes Trend4.
        do
            key = QStringLiteral("Trend%1").arg(++m_trendCounter);
        while (trends.Item(key));
        const auto configuration =
            std::dynamic_pointer_cast<IZeltorConfiguration>(com::required(m_testElement).Configuration());
        const auto parameters = com::required(configuration).Parameters();
        // The new trend's parameters come from the test's configuration, which must be an
        // IZeltorConfiguration.
        const auto trend = trends.Add(key, com::required(parameters));
        com::required(trend).Initialize(title, interval, m_elapsedTime);
        trend->Start();
        xfvmMenu.model().AddTrend(trend);
        // The start button stays disabled while this trend runs; answeredYes enables it again when
        // the trend stops.
        xfvmMenu.model().setButtonEnabled(FullscreenMenuModel::EButtonRow::Trend, 0, false);
        xstStartTrend.hide();
    });
}

void XFullscreenView::ask(EPendingAction action, const ZeltorGraph::IGraphDataParent& item, const QString& message)
{
    // Only the item's type and key are kept, and the answer finds the record again by them.
    m_pendingAction = action;
    m_pendingItemType = item.ParentType();
    m_pendingItemKey = item.Key();
    xqryQuery.Show(message, XQuery::eqsYesNo, text("20526::Please confirm"));
}

void XFullscreenView::stopTrendAsked(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& item)
{
    com::ignoreFailure([&] {
        // Only a trend can be stopped; any other item is ignored.
        if (com::required(item).ParentType() == ZeltorGraph::egtTrendGraph)
            ask(epaStopTrend, *item, text("20518::Stop current trend?"));
    });
}

void XFullscreenView::deleteAsked(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& item)
{
    com::untilFirstFailure([&] {
        const auto type = com::required(item).ParentType();
        // A live waveform cannot be deleted, so no question is asked.
        if (type == ZeltorGraph::egtWaveformGraph)
            return;
        const QString question = type == ZeltorGraph::egtTrendGraph
                                     ? text("20540::Are you sure you wish to delete the trend")
                                     : text("20532::Are you sure you wish to delete the snapshot");
        // The title follows the question on its own line, in single quotes.
        ask(epaDelete, *item, question + QStringLiteral("\r\n'") + item->Title() + QLatin1Char('\''));
    });
}

void XFullscreenView::truncateAsked(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& item)
{
    com::untilFirstFailure([&] {
        // Only a snapshot can be truncated; any other item asks nothing.
        if (com::required(item).ParentType() != ZeltorGraph::egtSnapshotGraph)
            return;
        ask(epaTruncate, *item,
            text("20557::Warning! Truncating a snapshot cannot be undone.") + QStringLiteral("\r\n")
                + text("20558::Proceed?"));
    });
}

void XFullscreenView::answeredYes()
{
    com::untilFirstFailure([&] {
        switch (m_pendingAction) {
        case epaDelete: deletePendingItem(); break;
        case epaStopTrend:
            // Stopping acts on the last trend, and only while it is still active; the trend row's
            // buttons 0 and 2 are then enabled and button 1 disabled.
            if (const auto last = com::required(m_trends).LastTrend(); last && last->Active()) {
                last->Stop();
                FullscreenMenuModel& menu = xfvmMenu.model();
                menu.setButtonEnabled(FullscreenMenuModel::EButtonRow::Trend, 0, true);
                menu.setButtonEnabled(FullscreenMenuModel::EButtonRow::Trend, 2, true);
                menu.setButtonEnabled(FullscreenMenuModel::EButtonRow::Trend, 1, false);
            }
            break;
        case epaTruncate:
            // Found by the stored key; a snapshot gone meanwhile is left alone.
            if (const auto snapshot = com::required(m_snapshots).Item(m_pendingItemKey)) {
                snapshot->Truncate();
                // The cut moves the snapshot's start and end.
                xfvmMenu.MenuInfo().RefreshTimes();
            }
            break;
        case epaNone:
            break;
        }
    });
}

void XFullscreenView::deletePendingItem()
{
    // A pane that drew the deleted record would go on drawing what is no longer in the result.
    const std::vector<int32_t> orphanedPanes = panesOnPendingItem();
    // The record leaves both the collection and the menu, and the menu's heading goes with the
    // last record of its kind.
    if (m_pendingItemType == ZeltorGraph::egtTrendGraph) {
        com::required(m_trends).Remove(m_pendingItemKey);
        xfvmMenu.model().RemoveTrend(m_pendingItemKey);
        if (m_trends->Count() == 0)
            xfvmMenu.model().RemoveHeader(FullscreenMenuModel::ehTrends);
    } else if (m_pendingItemType == ZeltorGraph::egtSnapshotGraph) {
        com::required(m_snapshots).Remove(m_pendingItemKey);
        xfvmMenu.model().RemoveSnapshot(m_pendingItemKey);
        if (m_snapshots->Count() == 0)
            xfvmMenu.model().RemoveHeader(FullscreenMenuModel::ehSnapshots);
    }
    // Each affected pane falls back to a live waveform on its own; one that fails leaves the rest.
    for (const int32_t index : orphanedPanes)
        com::ignoreFailure([&] { showLiveWaveform(index); });
    clearPendingAction();
    // Runs after the pending action is cleared.
    xfvmMenu.model().SelectHighLightedItem();
}

// Lists the panes whose item belongs to the record of the stored type and key.
std::vector<int32_t> XFullscreenView::panesOnPendingItem() const
{
    std::vector<int32_t> panes;
    for (int32_t index = 0; index < kPanes; ++index) {
        const auto shown = xgsGraphs[static_cast<size_t>(index)]->GraphData();
        const auto parent = shown ? shown->Parent() : nullptr;
        if (parent && parent->ParentType() == m_pendingItemType && parent->Key() == m_pendingItemKey)
            panes.push_back(index);
    }
    return panes;
}

void XFullscreenView::showLiveWaveform(int32_t index)
{
    // The default channel is the pane's index; a pane on a table whose key matches a live waveform
    // table takes that channel instead, the last match winning.
    size_t channel = static_cast<size_t>(index);
    if (const auto table = std::dynamic_pointer_cast<CZeltorMeasurementTable>(pane(index).GraphData())) {
        const QString key = table->Key();
        // One candidate per table in CWaveformData::Tables.
        for (size_t candidate = 0; candidate < std::tuple_size_v<CWaveformData::Tables>; ++candidate) {
            const auto live = std::dynamic_pointer_cast<CZeltorMeasurementTable>(
                xfvmMenu.model().LiveWaveform(candidate).graph);
            if (live && live->Key() == key)
                channel = candidate;
        }
    }
    const auto live = xfvmMenu.model().LiveWaveform(channel);
    // Forced, so the live table is drawn even if the other pane already shows it.
    selectForcedInPane(index, [&] { itemSelected(live.graph, live.bookmark); });
}

void XFullscreenView::clearPendingAction()
{
    m_pendingAction = epaNone;
    m_pendingItemType = 0;
    m_pendingItemKey.clear();
}

void XFullscreenView::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves full screen; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        emit ExitFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool XFullscreenView::eventFilter(QObject* watched, QEvent* event)
{
    // A pane gaining focus, by a click or otherwise, becomes the current pane.
    if (event->type() == QEvent::FocusIn)
        for (int32_t index = 0; index < kPanes; ++index)
            if (watched == xgsGraphs[static_cast<size_t>(index)])
                activatePane(index);
    return QWidget::eventFilter(watched, event);
}

void XFullscreenView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every showing starts on the top pane.
    activatePane(0);
}

void XFullscreenView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void XFullscreenView::layOut()
{
    // Works in twips and converts to pixels at the end.
    const int width = widgets::pixelsToTwips(this->width());
    const int height = widgets::pixelsToTwips(this->height());
    // Centres a dialog using its pixel size.
    const auto centre = [&](QWidget& box) {
        box.move(widgets::twipsToPixels(width / 2) - box.width() / 2,
                 widgets::twipsToPixels(height / 2) - box.height() / 2);
    };
    centre(xstStartTrend);
    centre(xqryQuery);
    const int menuLeft = width - kMenuFromRight;
    xfvmMenu.setGeometry(widgets::twipsRect(menuLeft, 0, kMenuWidth, std::max(0, height - 60)));
    // Panes start 30 twips from the left and end 30 short of the menu. Example for a height of
    // 9000: the top pane spans 0 to 4470, the bottom one 4530 to 8970, and the menu is 8940 high.
    const int paneWidth = std::max(0, menuLeft - 60);
    pane(0).setGeometry(widgets::twipsRect(30, 0, paneWidth, std::max(0, height / 2 - 30)));
    pane(1).setGeometry(widgets::twipsRect(30, height / 2 + 30, paneWidth, std::max(0, height / 2 - 60)));
}

} // namespace ZeltorTests
