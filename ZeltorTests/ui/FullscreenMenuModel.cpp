/*
 * Keeps the full-screen menu's tree list in step with a ventilator test. The list holds a
 * Waveforms heading with one entry per live channel, and Trends and Snapshots headings that are
 * created when first needed; each record entry carries its object as list data. Entries are
 * tracked by bookmarks rather than indices, because removals shift indices. Clicks from the list
 * and from trend min/max tables resolve the record into m_currentParent, emit selection and
 * info-panel signals, and recompute the two three-button rows. StartTest and StopTest gate those
 * buttons by run state, and the active trend's SampleAdded signal drives refreshes of that trend's
 * own table.
 */
#include "ui/FullscreenMenuModel.h"

#include "elements/CResultVentilator.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CWaveformData.h"
#include "data/CZeltorMeasurementTable.h"
#include "ui/TrendMinMaxTable.h"

#include "TranslateControls.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/Required.h"

#include <QScopeGuard>

namespace ZeltorTests {

namespace {

// Headings are drawn larger than the entries below them, and every item gets white text.
constexpr double kHeaderFontSize = 12.0;
constexpr double kEntryFontSize = 10.0;
constexpr uint32_t kWhite = 0xFFFFFF;

// A translation key: addHeader passes it through Zeltor::translated before it is shown.
const char* const kWaveformsCaption = "20378::Waveforms";

// Drawing of the list held for the length of a scope, shown again however the scope ends.
class RedrawHeld {
public:
    explicit RedrawHeld(widgets::TreeListModel& list) : m_list(list) { m_list.setRedraw(false); }
    ~RedrawHeld() { m_list.setRedraw(true); }
    RedrawHeld(const RedrawHeld&) = delete;
    RedrawHeld& operator=(const RedrawHeld&) = delete;

private:
    widgets::TreeListModel& m_list;
};

} // namespace

// The list's column separator must match the one TrendMinMaxTable writes rows with. Both list
// callbacks are routed into this model.
FullscreenMenuModel::FullscreenMenuModel(widgets::TreeListModel& list) : m_list(list)
{
    m_list.setSeparator(TrendMinMaxTable::kColumnSeparator);
    m_list.onEntryClick = [this](int index) { itemClick(index); };
    m_list.onTableClick = [this](widgets::TreeListTable& table, int row) { tableClick(table, row); };
}

// Clearing the active trend drops the SampleAdded connection. Clearing the callbacks keeps the
// list from calling into a destroyed model.
FullscreenMenuModel::~FullscreenMenuModel()
{
    setActiveTrend(nullptr);
    m_list.onEntryClick = nullptr;
    m_list.onTableClick = nullptr;
}

// Each row holds three flags, so only indices 0 to 2 are valid; any other index throws a subscript
// error instead of reading outside the array.
bool FullscreenMenuModel::buttonEnabled(EButtonRow row, int32_t index) const
{
    if (index < 0 || index > 2)
        throw com::Error::subscript();
    const auto& buttons = row == EButtonRow::Trend ? m_trendButtons : m_snapshotButtons;
    return buttons[static_cast<size_t>(index)];
}

void FullscreenMenuModel::setButtonEnabled(EButtonRow row, int32_t index, bool enabled)
{
    if (index < 0 || index > 2)
        throw com::Error::subscript();
    auto& buttons = row == EButtonRow::Trend ? m_trendButtons : m_snapshotButtons;
    buttons[static_cast<size_t>(index)] = enabled;
    emit buttonEnabledChanged(row, index, enabled);
}

// Index 0 starts or creates, 1 stops or truncates, and 2 deletes the current parent. An
// out-of-range index does nothing here rather than throwing.
void FullscreenMenuModel::buttonClicked(EButtonRow row, int32_t index)
{
    if (row == EButtonRow::Trend) {
        switch (index) {
        case 0: emit StartTrend(); break;
        case 1: emit StopTrend(m_currentParent); break;
        case 2: emit DeleteGraphDataParent(m_currentParent); break;
        default: break;
        }
        return;
    }
    switch (index) {
    case 0:
        // Once a snapshot exists there is something to delete, so the snapshot delete button
        // becomes available straight away.
        emit CreateSnapshot();
        setButtonEnabled(EButtonRow::Snapshot, 2, true);
        break;
    case 1: emit Truncate(m_currentParent); break;
    case 2: emit DeleteGraphDataParent(m_currentParent); break;
    default: break;
    }
}

// A parentIndex of -1 adds a top-level item, as addHeader does. A null record leaves the item
// without data, which later code reads as a heading.
int FullscreenMenuModel::addListItem(int parentIndex, const QString& caption, double fontSize,
                                     std::shared_ptr<com::Object> record)
{
    m_list.add(caption, parentIndex);
    const int index = m_list.lastAdded();
    m_list.setFontSize(index, fontSize);
    m_list.setTextColor(index, kWhite);
    if (record)
        m_list.setData(index, std::move(record));
    return m_list.lastAdded();
}

// The bookmark is stored rather than the index, because removing entries shifts indices while the
// bookmark keeps finding the same heading.
int FullscreenMenuModel::addHeader(const char* caption, int32_t& bookmark, bool& present)
{
    const int index = addListItem(-1, Zeltor::translated(QString::fromUtf8(caption)), kHeaderFontSize);
    present = true;
    bookmark = m_list.bookmark(index);
    return index;
}

// Reuses an existing heading through its bookmark; otherwise it creates the heading and marks it
// present, so each heading is added once.
int FullscreenMenuModel::headerIndex(const char* caption, int32_t& bookmark, bool& present)
{
    if (present)
        return m_list.indexOfBookmark(bookmark);
    return addHeader(caption, bookmark, present);
}

// Collapses everything, then opens the Waveforms heading, the other record heading if it exists,
// and the opened one. Example: with opened equal to m_trendsHeader, the Snapshots heading is
// expanded only when m_snapshotsHeaderPresent is set. Each expansion is guarded separately, so a
// heading that cannot be found does not stop the rest.
void FullscreenMenuModel::expandHeadersFor(int32_t opened)
{
    m_list.setAllExpanded(false);
    if (m_waveformsHeader != 0)
        com::ignoreFailure([&] { m_list.setExpanded(m_list.indexOfBookmark(m_waveformsHeader), true); });
    const bool otherPresent = opened == m_trendsHeader ? m_snapshotsHeaderPresent : m_trendsHeaderPresent;
    const int32_t other = opened == m_trendsHeader ? m_snapshotsHeader : m_trendsHeader;
    if (otherPresent)
        com::ignoreFailure([&] { m_list.setExpanded(m_list.indexOfBookmark(other), true); });
    com::ignoreFailure([&] { m_list.setExpanded(m_list.indexOfBookmark(opened), true); });
}

// Each channel table becomes a child entry under parentIndex; a failure on one table skips only
// that table.
void FullscreenMenuModel::addTableEntries(int parentIndex, const CWaveformData& waveform)
{
    for (const auto& table : waveform.ChannelTables())
        com::ignoreFailure([&] { addListItem(parentIndex, table->Caption(true), kEntryFontSize, table); });
}

// Rebuilds the list from a result. Redraw is held for the whole rebuild, and all heading flags and
// the remembered table click are reset first, because their bookmarks refer to the cleared list.
void FullscreenMenuModel::Initialize(const CResultVentilator& result)
{
    const RedrawHeld held(m_list);
    com::ignoreFailure([&] { m_list.clear(); });
    m_trendsHeaderPresent = false;
    m_snapshotsHeaderPresent = false;
    m_trendsLoaded = false;
    m_rememberedTableClick.reset();
    bool waveformsPresent = false;
    int header = -1;
    com::ignoreFailure([&] { header = addHeader(kWaveformsCaption, m_waveformsHeader, waveformsPresent); });
    // The channel index doubles as the slot in m_waveformEntries, so LiveWaveform(channel) finds
    // the entry added here.
    com::untilFirstFailure([&] {
        const CWaveformData& waveform = com::required(result.WaveformData());
        const auto& tables = waveform.ChannelTables();
        for (size_t channel = 0; channel < tables.size(); ++channel)
            com::untilFirstFailure([&] {
                const int index = addListItem(header, tables[channel]->Caption(true), kEntryFontSize, tables[channel]);
                m_waveformEntries[channel] = m_list.bookmark(index);
            });
    });
    // m_trendsLoaded marks trends that came with the result rather than from a running test. It
    // later keeps the stop and start trend buttons off.
    com::untilFirstFailure([&] {
        const auto& trends = result.Trends();
        if (!trends || trends->Count() <= 0)
            return;
        m_trendsLoaded = true;
        addHeader(kTrendsCaption, m_trendsHeader, m_trendsHeaderPresent);
        for (const auto& trend : *trends)
            AddTrend(trend);
    });
}

// Returns -1 when the entry could not be added. The heading is found or created first so that the
// entry has a parent to hang under.
int FullscreenMenuModel::addRecordEntry(const char* headerCaption, int32_t& header, bool& headerPresent,
                                        const std::shared_ptr<ZeltorGraph::IGraphDataParent>& record)
{
    int parent = -1;
    com::ignoreFailure([&] { parent = headerIndex(headerCaption, header, headerPresent); });
    com::ignoreFailure([&] { expandHeadersFor(header); });
    int entry = -1;
    com::ignoreFailure([&] { entry = addListItem(parent, com::required(record).Title(), kEntryFontSize, record); });
    return entry;
}

// The new trend becomes the active one before its entry exists, so its samples are the ones that
// drive refreshActiveTrendTable.
void FullscreenMenuModel::AddTrend(const std::shared_ptr<CTrend>& trend)
{
    setActiveTrend(trend);
    const RedrawHeld held(m_list);
    const int entry = addRecordEntry(kTrendsCaption, m_trendsHeader, m_trendsHeaderPresent, trend);
    com::untilFirstFailure([&] {
        widgets::TreeListTable& table = m_list.table(entry);
        TrendMinMaxTable::setUp(table);
        // Each parameter row stores the entry's bookmark, which tableClick later reads back from
        // column 1.
        const int32_t bookmark = m_list.bookmark(entry);
        for (const auto& parameter : *trend)
            com::ignoreFailure([&] { TrendMinMaxTable::addRow(table, parameter, bookmark); });
    });
}

// The inner scope ends the redraw hold before the button change is emitted.
void FullscreenMenuModel::AddSnapshot(const std::shared_ptr<CWaveformData>& snapshot)
{
    {
        const RedrawHeld held(m_list);
        const int entry = addRecordEntry(kSnapshotsCaption, m_snapshotsHeader, m_snapshotsHeaderPresent, snapshot);
        com::ignoreFailure([&] { addTableEntries(entry, *snapshot); });
    }
    // Only one snapshot is taken per run here: creating is switched off once a snapshot is listed.
    com::ignoreFailure([&] { setButtonEnabled(EButtonRow::Snapshot, 0, false); });
}

// Scans from the heading (or from 0 when the heading is gone, since -1 is clamped) and removes
// only the first entry whose record matches.
void FullscreenMenuModel::removeRecordEntry(int32_t headerBookmark,
                                            const std::function<bool(const com::Object&)>& matches)
{
    const int header = m_list.indexOfBookmark(headerBookmark);
    for (int index = std::max(0, header); index < m_list.count(); ++index) {
        const auto record = m_list.data(index);
        if (record && matches(*record)) {
            m_list.remove(index);
            forgetRemovedTableClick();
            // The removed entry's heading takes the highlight, so that SelectHighLightedItem
            // picks the heading's first entry; when the heading goes too, nothing is left
            // highlighted.
            if (const int heading = m_list.indexOfBookmark(headerBookmark); heading != -1)
                m_list.select(heading);
            return;
        }
    }
}

// A remembered click whose owning entry has left the list is dropped, so
// replayRememberedTableClick never replays into a removed table.
void FullscreenMenuModel::forgetRemovedTableClick()
{
    if (m_rememberedTableClick && m_list.indexOfBookmark(m_rememberedTableClick->ownerBookmark) == -1)
        m_rememberedTableClick.reset();
}

void FullscreenMenuModel::RemoveTrend(const QString& key)
{
    com::untilFirstFailure([&] {
        removeRecordEntry(m_trendsHeader, [&](const com::Object& record) {
            const auto* trend = dynamic_cast<const CTrend*>(&record);
            return trend && trend->Key() == key;
        });
    });
}

// Without a Snapshots heading no snapshot entry can exist, so the scan is skipped.
void FullscreenMenuModel::RemoveSnapshot(const QString& key)
{
    if (!m_snapshotsHeaderPresent)
        return;
    com::untilFirstFailure([&] {
        removeRecordEntry(m_snapshotsHeader, [&](const com::Object& record) {
            const auto* snapshot = dynamic_cast<const CWaveformData*>(&record);
            return snapshot && snapshot->Key() == key;
        });
    });
}

// Returns 0 when there is no Snapshots heading. Otherwise it finds the snapshot's entry by key and
// searches for itemText from there to the list end; if no snapshot matches, it falls back to the
// bookmark of item 0.
int32_t FullscreenMenuModel::GetSnapshotBookmark(const QString& itemText, const QString& snapshotKey)
{
    if (!m_snapshotsHeaderPresent)
        return 0;
    int32_t bookmark = 0;
    com::untilFirstFailure([&] {
        const int header = m_list.indexOfBookmark(m_snapshotsHeader);
        for (int index = std::max(0, header); index < m_list.count(); ++index) {
            const auto* snapshot = dynamic_cast<const CWaveformData*>(m_list.data(index).get());
            if (snapshot && snapshot->Key() == snapshotKey) {
                bookmark = m_list.bookmark(m_list.findText(itemText, index, m_list.count()));
                return;
            }
        }
        bookmark = m_list.bookmark(0);
    });
    return bookmark;
}

QString FullscreenMenuModel::GetItemText(int32_t bookmark)
{
    QString text;
    com::untilFirstFailure([&] { text = m_list.text(m_list.indexOfBookmark(bookmark)); });
    return text;
}

// Returns an empty result when the channel has no slot or its entry has been removed from the
// list.
FullscreenMenuModel::ListedGraph FullscreenMenuModel::LiveWaveform(size_t channel) const
{
    if (channel >= m_waveformEntries.size())
        return {};
    const int32_t bookmark = m_waveformEntries[channel];
    const int index = m_list.indexOfBookmark(bookmark);
    if (index == -1)
        return {};
    return {std::dynamic_pointer_cast<ZeltorGraph::IGraphData>(m_list.data(index)), bookmark};
}

// Entries are matched by caption from the top of the list, and the first match is rebound to the
// new table. Index 0 is excluded, because Initialize adds the Waveforms heading there.
void FullscreenMenuModel::UpdateWaveformReferences(const std::shared_ptr<CWaveformData>& waveform)
{
    if (!waveform)
        return;
    for (const auto& table : waveform->ChannelTables())
        com::untilFirstFailure([&] {
            const int index = m_list.findText(table->Caption(true), 0, m_list.count());
            if (index > 0)
                m_list.setData(index, table);
        });
}

// The record is read from the entry's owner, so selecting a child row still yields the owning
// trend or snapshot. Without a record (a heading) the panel is hidden.
void FullscreenMenuModel::SetActiveItem(int32_t bookmark)
{
    com::untilFirstFailure([&] {
        const int index = m_list.indexOfBookmark(bookmark);
        if (index == -1)
            return;
        m_list.select(index);
        const int owner = m_list.owner(index);
        const auto record = m_list.data(owner);
        if (!record) {
            hideInfoBox();
            return;
        }
        // A live waveform's entry is its own owner: its record is the table of the live set.
        if (const auto table = std::dynamic_pointer_cast<ZeltorGraph::IGraphData>(record))
            m_currentParent = table->Parent();
        else
            m_currentParent = std::dynamic_pointer_cast<ZeltorGraph::IGraphDataParent>(record);
        updateButtons();
        const auto type = com::required(m_currentParent).ParentType();
        // Only trends and snapshots fill the info panel; waveform parents hide it.
        if (type == ZeltorGraph::egtTrendGraph || type == ZeltorGraph::egtSnapshotGraph)
            showInfoBox(owner);
        else
            hideInfoBox();
    });
}

void FullscreenMenuModel::SelectItemByBM(int32_t bookmark)
{
    com::untilFirstFailure([&] { itemClick(m_list.indexOfBookmark(bookmark)); });
}

// Enables the panel before resolving the record. A channel table makes its parent current and
// raises ItemSelected; a trend or snapshot fills the panel for its owner. Buttons are recomputed
// last, whatever branch ran.
void FullscreenMenuModel::itemClick(int index)
{
    com::ignoreFailure([&] { emit infoBoxEnabled(true); });
    com::untilFirstFailure([&] {
        const auto record = m_list.data(index);
        if (!record) {
            m_currentParent = nullptr;
            hideInfoBox();
        } else if (const auto item = std::dynamic_pointer_cast<ZeltorGraph::IGraphData>(record)) {
            m_currentParent = item->Parent();
            raiseItemSelected(item, index);
        } else if (const auto parent = std::dynamic_pointer_cast<ZeltorGraph::IGraphDataParent>(record)) {
            m_currentParent = parent;
            showInfoBox(m_list.owner(index));
        }
    });
    com::ignoreFailure([&] { updateButtons(); });
}

// The returned guard sets m_infoBoxAllowed back to true when the caller's scope ends. A false
// value set while ItemSelected is handled therefore suppresses infoBoxFilled for this selection
// only.
auto FullscreenMenuModel::refusalForThisSelectionOnly()
{
    // The view refuses a selection already on show by not allowing its panel; that answer holds
    // for the panel of this selection only, not for a record picked later.
    return qScopeGuard([this] { m_infoBoxAllowed = true; });
}

// The guard is taken before emitting, so the panel decision below still sees any refusal made
// during ItemSelected.
void FullscreenMenuModel::raiseItemSelected(const std::shared_ptr<ZeltorGraph::IGraphData>& item, int index)
{
    const int owner = m_list.owner(index);
    const auto answered = refusalForThisSelectionOnly();
    emit ItemSelected(item, m_list.bookmark(index));
    if (item->GraphType() != ZeltorGraph::egtWaveformGraph)
        showInfoBox(owner);
    else
        hideInfoBox();
}

// The click is remembered before the row is checked, so even a click on row 0 can be replayed
// later. Row 0 selects nothing.
void FullscreenMenuModel::tableClick(widgets::TreeListTable& table, int row)
{
    com::untilFirstFailure([&] {
        const int ownerIndex = table.ownerIndex();
        m_rememberedTableClick = TableClick{m_list.bookmark(ownerIndex), row};
        if (row == 0)
            return;
        // Column 0 holds the row's graph data and column 1 holds the bookmark that
        // TrendMinMaxTable::addRow received.
        const auto item = std::dynamic_pointer_cast<ZeltorGraph::IGraphData>(table.cell(row, 0).data.toObject());
        if (!item)
            return;
        const int32_t bookmark = table.cell(row, 1).data.toInt32();
        m_currentParent = item->Parent();
        const auto answered = refusalForThisSelectionOnly();
        emit ItemSelected(item, bookmark);
        // The panel and buttons change only when the owning entry still carries a record.
        if (m_list.data(ownerIndex)) {
            showInfoBox(ownerIndex);
            updateButtons();
        }
    });
}

// The panel is always enabled and opened, but its content is sent only when no refusal is in
// force.
void FullscreenMenuModel::showInfoBox(int index)
{
    emit infoBoxEnabled(true);
    emit infoBoxOpened(true);
    if (m_infoBoxAllowed)
        emit infoBoxFilled(m_currentParent, m_list.bookmark(index));
}

void FullscreenMenuModel::hideInfoBox()
{
    emit infoBoxEnabled(false);
    emit infoBoxOpened(false);
}

// With no current parent, the buttons keep their state. A parent of any type other than the three
// handled here also leaves them unchanged.
void FullscreenMenuModel::updateButtons()
{
    if (!m_currentParent)
        return;
    const auto type = m_currentParent->ParentType();
    if (type == ZeltorGraph::egtWaveformGraph) {
        disableRecordButtons();
    } else if (type == ZeltorGraph::egtTrendGraph) {
        const auto* trend = dynamic_cast<const CTrend*>(m_currentParent.get());
        const bool active = trend && trend->Active();
        // Example: during a run with trends not loaded from a result and the selected trend
        // active, delete is off and stop is on. Once the trend stops, delete turns on and stop
        // turns off.
        setButtonEnabled(EButtonRow::Trend, 2, !active);
        setButtonEnabled(EButtonRow::Trend, 1, !m_trendsLoaded && m_testRunning && active);
        // Without a trend of the run (after it) the start button stays as it is. A trend is
        // sampled only while the test runs: the last trend of a result run before is no
        // reason to start one.
        if (mctrActiveTrend)
            setButtonEnabled(EButtonRow::Trend, 0, m_testRunning && !mctrActiveTrend->Active());
        setButtonEnabled(EButtonRow::Snapshot, 2, false);
        setButtonEnabled(EButtonRow::Snapshot, 1, false);
    } else if (type == ZeltorGraph::egtSnapshotGraph) {
        setButtonEnabled(EButtonRow::Trend, 2, false);
        setButtonEnabled(EButtonRow::Trend, 1, false);
        setButtonEnabled(EButtonRow::Snapshot, 2, true);
        setButtonEnabled(EButtonRow::Snapshot, 1, true);
    }
}

// Start and create (index 0) are left as they are; only stop/truncate and delete are switched off
// in both rows.
void FullscreenMenuModel::disableRecordButtons()
{
    for (const EButtonRow row : {EButtonRow::Trend, EButtonRow::Snapshot})
        for (const int32_t index : {1, 2})
            setButtonEnabled(row, index, false);
}

// Picks the first highlighted item. A heading is expanded and replaced by its first child, so
// removeRecordEntry's highlight on the heading leads to a real entry.
void FullscreenMenuModel::SelectHighLightedItem()
{
    // What was picked before (a record just deleted) is let go first: with nothing highlighted
    // nothing stays picked, and the panel never shows a record that is gone.
    m_currentParent = nullptr;
    com::ignoreFailure([&] { hideInfoBox(); });
    disableRecordButtons();
    com::untilFirstFailure([&] {
        int chosen = -1;
        for (int index = 0; index < m_list.count() && chosen == -1; ++index)
            if (m_list.highlighted(index))
                chosen = index;
        if (chosen == -1)
            return;
        if (m_list.hasChildren(chosen)) {
            m_list.setExpanded(chosen, true);
            chosen = m_list.firstChild(chosen);
            m_list.select(chosen);
        }
        SelectItemByBM(m_list.bookmark(chosen));
    });
}

// Clicks list index 2 with pane 1 current, then index 1 with pane 0 current, in separate blocks.
// m_testRunning is set only at the end, so the updateButtons calls inside these clicks still see
// no run.
void FullscreenMenuModel::StartTest(const std::function<void(int32_t pane)>& setCurrentPane)
{
    com::untilFirstFailure([&] {
        setCurrentPane(1);
        itemClick(2);
    });
    com::untilFirstFailure([&] {
        setCurrentPane(0);
        itemClick(1);
    });
    // Trends loaded from a result cannot be started again, so start stays as it is for them.
    if (!m_trendsLoaded)
        setButtonEnabled(EButtonRow::Trend, 0, true);
    setButtonEnabled(EButtonRow::Snapshot, 0, true);
    setButtonEnabled(EButtonRow::Snapshot, 2, false);
    setButtonEnabled(EButtonRow::Trend, 2, false);
    m_testRunning = true;
}

void FullscreenMenuModel::StopTest()
{
    // The headings stay known, so a trend or snapshot deleted after the run takes its emptied
    // heading with it; Initialize starts the list anew.
    m_trendsLoaded = false;
    setActiveTrend(nullptr);
    setButtonEnabled(EButtonRow::Trend, 0, false);
    setButtonEnabled(EButtonRow::Trend, 1, false);
    setButtonEnabled(EButtonRow::Snapshot, 0, false);
    m_testRunning = false;
}

// Clearing the present flag lets headerIndex create the heading anew for the next record. An
// unknown value of which leaves the bookmark at 0.
void FullscreenMenuModel::RemoveHeader(int32_t which)
{
    com::untilFirstFailure([&] {
        int32_t bookmark = 0;
        if (which == ehTrends) {
            bookmark = m_trendsHeader;
            m_trendsHeaderPresent = false;
        } else if (which == ehSnapshots) {
            bookmark = m_snapshotsHeader;
            m_snapshotsHeaderPresent = false;
        }
        m_list.remove(m_list.indexOfBookmark(bookmark));
        forgetRemovedTableClick();
    });
}

// The old connection is cut before replacing the trend, so at most one trend's samples reach
// activeTrendSample.
void FullscreenMenuModel::setActiveTrend(const std::shared_ptr<CTrend>& trend)
{
    disconnect(m_activeTrendSamples);
    mctrActiveTrend = trend;
    if (mctrActiveTrend)
        m_activeTrendSamples
            = connect(mctrActiveTrend.get(), &CTrend::SampleAdded, this, [this] { activeTrendSample(); });
}

// Redraw is held only around the table refresh, after the signal and the replay have run.
void FullscreenMenuModel::activeTrendSample()
{
    com::ignoreFailure([&] { emit trendSampled(); });
    com::ignoreFailure([&] { replayRememberedTableClick(); });
    const RedrawHeld held(m_list);
    com::ignoreFailure([&] { refreshActiveTrendTable(); });
}

// Replays the remembered table click once, on the first sample, between BeforeItemClick and
// AfterItemClick. The flag is set first, and a click whose owning entry is gone is skipped but
// still counts as done.
void FullscreenMenuModel::replayRememberedTableClick()
{
    if (m_firstSampleReplayDone || !m_rememberedTableClick)
        return;
    m_firstSampleReplayDone = true;
    emit BeforeItemClick(true);
    const int owner = m_list.indexOfBookmark(m_rememberedTableClick->ownerBookmark);
    if (owner != -1)
        com::ignoreFailure([&] { tableClick(m_list.table(owner), m_rememberedTableClick->row); });
    emit AfterItemClick();
}

void FullscreenMenuModel::refreshActiveTrendTable()
{
    // The active trend's own entry, found by the trend itself: two trends described alike
    // each keep their own figures.
    const CTrend& trend = com::required(mctrActiveTrend);
    int entry = -1;
    for (int index = 0; index < m_list.count() && entry == -1; ++index)
        if (m_list.data(index).get() == static_cast<const com::Object*>(&trend))
            entry = index;
    if (entry == -1)
        return;
    TrendMinMaxTable::refresh(m_list.table(entry), trend);
}

// Only entries whose record is a trend or snapshot are renamed; headings and channel tables keep
// their text. TitleChanged is emitted even when the lookup fails.
void FullscreenMenuModel::infoTitleChanged(int32_t bookmark, const QString& title)
{
    com::untilFirstFailure([&] {
        const int index = m_list.indexOfBookmark(bookmark);
        if (std::dynamic_pointer_cast<ZeltorGraph::IGraphDataParent>(m_list.data(index)))
            m_list.setText(index, title);
    });
    emit TitleChanged();
}

} // namespace ZeltorTests
