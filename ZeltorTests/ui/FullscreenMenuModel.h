#pragma once

#include "GraphInterfaces.h"

#include "widgets/TreeListModel.h"

#include <QMetaObject>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ZeltorTests {

class CResultVentilator;
class CTrend;
class CWaveformData;

// What the full-screen view's side menu knows, without its widgets: one tree of what the view can
// draw (the live waveforms, the trends with a table of their parameters' minimum and maximum, the
// snapshots with their channels) over a tree-list model, the record picked last, the state of the
// trend and snapshot buttons, whether the information panel is open and the table click that the
// active trend's first sample shows again. It owns no data: it holds the data items and their
// records. Its signals tell the side that shows the menu what is to be shown, and the view what
// the user picked; they are raised synchronously, in the order the menu makes them.
//
// Members and handlers pass no error on: a failing statement is skipped and the next one runs.
class FullscreenMenuModel final : public QObject {
    Q_OBJECT

public:
    enum EHeader : int32_t { ehTrends = 1, ehSnapshots = 2 };
    static constexpr const char* kTrendsCaption = "20379::Trends";
    static constexpr const char* kSnapshotsCaption = "20380::Snapshots";
    // The two rows of command buttons: trends (0 start, 1 stop, 2 delete) and snapshots
    // (0 create, 1 truncate, 2 delete).
    enum class EButtonRow { Trend, Snapshot };

    // Clicks on the list's entries and table rows come to the model.
    explicit FullscreenMenuModel(widgets::TreeListModel& list);
    ~FullscreenMenuModel() override;
    FullscreenMenuModel(const FullscreenMenuModel&) = delete;
    FullscreenMenuModel& operator=(const FullscreenMenuModel&) = delete;

    widgets::TreeListModel& list() { return m_list; }

    // The trend or snapshot (or live waveform set) of the entry picked last, which the panel
    // shows and the buttons act on; none when a heading was picked.
    const std::shared_ptr<ZeltorGraph::IGraphDataParent>& CurrentParent() const { return m_currentParent; }
    // Whether the panel is filled when a record is picked.
    void setAllowInfoBox(bool allow) { m_infoBoxAllowed = allow; }
    // Index 0 to 2; another index is an error.
    bool buttonEnabled(EButtonRow row, int32_t index) const;
    void setButtonEnabled(EButtonRow row, int32_t index, bool enabled);
    // A click on a button of that row; another index does nothing.
    void buttonClicked(EButtonRow row, int32_t index);
    // The panel reported that the user gave the record of that entry a new title.
    void infoTitleChanged(int32_t bookmark, const QString& title);

    // Expands the highlighted entry and picks its first child, or picks the entry itself;
    // with no entry highlighted nothing is picked, the panel hidden.
    void SelectHighLightedItem();
    // Picks the entry with that bookmark as a click on it would.
    void SelectItemByBM(int32_t bookmark);
    void AddTrend(const std::shared_ptr<CTrend>& trend);
    void AddSnapshot(const std::shared_ptr<CWaveformData>& snapshot);
    // The bookmark of the entry with that text under the snapshot with that key: the first
    // entry's when the snapshot is not listed, 0 without a snapshots heading.
    int32_t GetSnapshotBookmark(const QString& itemText, const QString& snapshotKey);
    QString GetItemText(int32_t bookmark);
    // The live waveform listed for a channel (0 flow, 1 pressure, 2 volume) and its entry's
    // bookmark; no table when the channel is not listed.
    struct ListedGraph {
        std::shared_ptr<ZeltorGraph::IGraphData> graph;
        int32_t bookmark = 0;
    };
    ListedGraph LiveWaveform(size_t channel) const;
    // Lists the live waveforms of the result and its trends; its snapshots are added by the view.
    void Initialize(const CResultVentilator& result);
    // Remove a trend's or snapshot's entry; its heading is highlighted in its place.
    void RemoveTrend(const QString& key);
    void RemoveSnapshot(const QString& key);
    // Highlights the entry a pane shows and shows its record in the information panel.
    void SetActiveItem(int32_t bookmark);
    // Fills the view's panes with the live pressure and flow waveforms (`setCurrentPane` picks
    // the pane each is drawn into) and enables the buttons of a run.
    void StartTest(const std::function<void(int32_t pane)>& setCurrentPane);
    void StopTest();
    // The live tables of a new live waveform take the place of the old ones in their entries.
    void UpdateWaveformReferences(const std::shared_ptr<CWaveformData>& waveform);
    void RemoveHeader(int32_t which);

signals:
    // What the menu shows.
    void buttonEnabledChanged(FullscreenMenuModel::EButtonRow row, int32_t index, bool enabled);
    // The panel's frame enabled or disabled, its contents unchanged.
    void infoBoxEnabled(bool enabled);
    // The panel opened under the tree, or closed and emptied.
    void infoBoxOpened(bool open);
    // The panel shows `record` for the entry with that bookmark.
    void infoBoxFilled(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& record, int32_t bookmark);
    // The active trend took a sample: the panel refreshes its sample fields.
    void trendSampled();

    // What the user picked, for the view to act on.
    void ItemSelected(const std::shared_ptr<ZeltorGraph::IGraphData>& igdSelected, int32_t iItemBM);
    void StartTrend();
    void StopTrend(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& igdp);
    void CreateSnapshot();
    void Truncate(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& igdp);
    void TitleChanged();
    void DeleteGraphDataParent(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& igdp);
    // Around the replay of the remembered table click; `fOverride` is always true.
    void BeforeItemClick(bool fOverride);
    void AfterItemClick();

private:
    // A click in a trend's table: the trend's entry, by bookmark, and the row.
    struct TableClick {
        int32_t ownerBookmark = 0;
        int row = 0;
    };

    int addListItem(int parentIndex, const QString& caption, double fontSize,
                    std::shared_ptr<com::Object> record = nullptr);
    int addHeader(const char* caption, int32_t& bookmark, bool& present);
    // The index of a heading from its bookmark, or a new heading.
    int headerIndex(const char* caption, int32_t& bookmark, bool& present);
    void expandHeadersFor(int32_t opened);
    // A trend's or snapshot's entry under its heading (made when missing), the headings opened;
    // its index, or -1 when it could not be added.
    int addRecordEntry(const char* headerCaption, int32_t& header, bool& headerPresent,
                       const std::shared_ptr<ZeltorGraph::IGraphDataParent>& record);
    void addTableEntries(int parentIndex, const CWaveformData& waveform);
    void setActiveTrend(const std::shared_ptr<CTrend>& trend);
    void itemClick(int index);
    void tableClick(widgets::TreeListTable& table, int row);
    void raiseItemSelected(const std::shared_ptr<ZeltorGraph::IGraphData>& item, int index);
    // Lets the panel be filled again once the selection being raised has had its answer.
    auto refusalForThisSelectionOnly();
    void showInfoBox(int index);
    void hideInfoBox();
    void updateButtons();
    // The stop and delete trend, truncate and delete snapshot buttons: nothing to act on.
    void disableRecordButtons();
    void activeTrendSample();
    void replayRememberedTableClick();
    void refreshActiveTrendTable();
    // Removes the first entry from the heading on whose record `matches`.
    void removeRecordEntry(int32_t headerBookmark, const std::function<bool(const com::Object&)>& matches);
    // A remembered table click whose trend entry is gone is not replayed.
    void forgetRemovedTableClick();

    widgets::TreeListModel& m_list;

    std::array<bool, 3> m_trendButtons{};
    std::array<bool, 3> m_snapshotButtons{};
    int32_t m_trendsHeader = 0;
    int32_t m_waveformsHeader = 0;
    int32_t m_snapshotsHeader = 0;
    std::array<int32_t, 3> m_waveformEntries{};
    bool m_trendsHeaderPresent = false;
    bool m_snapshotsHeaderPresent = false;
    bool m_trendsLoaded = false;
    bool m_testRunning = false;
    bool m_infoBoxAllowed = false;
    std::shared_ptr<ZeltorGraph::IGraphDataParent> m_currentParent;
    std::optional<TableClick> m_rememberedTableClick;
    std::shared_ptr<CTrend> mctrActiveTrend;
    QMetaObject::Connection m_activeTrendSamples;
    bool m_firstSampleReplayDone = false;
};

} // namespace ZeltorTests
