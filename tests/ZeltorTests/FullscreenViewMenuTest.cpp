/*
 * Exercises the fullscreen view menu and its model against a ventilator result. The fixture builds
 * a configuration with breath rate and tidal volume selected, initialises the result from it and
 * the limits, hosts the menu widget and records each ItemSelected emission as a Selection. Records
 * reach the model either by being in the result when Initialize runs or, afterwards, through
 * AddTrend and AddSnapshot; the trend and snapshot helpers only put them into the result. Tests
 * then read the tree lines, entry data and bookmarks, the enabled buttons and the info panel. A
 * derived fixture logs the click signals replayed on a trend's first sample, and a last test reads
 * the model's state through its signals alone.
 */
#include "elements/CConfigVentilator.h"
#include "data/CMeasurement.h"
#include "elements/CResultVentilator.h"
#include "data/CSnapshotColl.h"
#include "data/CTrendParameter.h"
#include "elements/CZeltorLimitData.h"
#include "ui/XFullscreenViewMenu.h"

#include "FullscreenMenuState.h"
#include "FullscreenRecords.h"
#include "HostFixture.h"

#include <QTest>

#include <array>
#include <utility>
#include <vector>

using namespace ZeltorTests;
using namespace FullscreenRecords;

namespace {

// One emission of ItemSelected: the data item and the bookmark passed with it; the defaulted
// equality lets whole vectors of selections be compared in EXPECT_EQ, with the item pointers
// compared by identity.
struct Selection {
    std::shared_ptr<ZeltorGraph::IGraphData> item;
    int32_t bookmark = 0;
    bool operator==(const Selection&) const = default;
};

} // namespace

// The menu on its own, listing a ventilator result of breath rate and tidal volume, with every
// selection it raises recorded.
class FullscreenViewMenuTest : public HostFixture {
protected:
    // Defaults are loaded before the key selection, and the result is initialised from the
    // finished configuration and limits before the menu is made, so every test starts from an
    // initialised result and a fresh menu.
    void SetUp() override
    {
        HostFixture::SetUp();
        configuration->LoadDefaultSettings();
        // The two keys selected here become rows 1 and 2 of every trend table, in this order, and
        // are the parameters the tests sample.
        configuration->Parameters()->SelectKeys({QStringLiteral("BRRA"), QStringLiteral("TIVO")});
        result->InitializeResult(configuration, limits);
        menu = std::make_unique<XFullscreenViewMenu>();
        menu->resize(300, 900);
        // With the info box allowed, a click on a record fills the panel; tests that turn it off
        // check that the panel is then left empty.
        model().setAllowInfoBox(true);
        // The lambda captures this and appends to selections, so the connection must not outlive
        // the fixture; TearDown drops the menu, and the model with it, first.
        QObject::connect(&model(), &FullscreenMenuModel::ItemSelected,
                         [this](const std::shared_ptr<ZeltorGraph::IGraphData>& item, int32_t bookmark) {
                             selections.push_back({item, bookmark});
                         });
    }
    void TearDown() override
    {
        // Resetting the menu before the host teardown ends the model and this fixture's connection
        // while the fixture is still whole; left to member order, selections, declared after menu,
        // would be destroyed before it.
        menu.reset();
        HostFixture::TearDown();
    }

    // Both accessors reach through the menu, so they are usable only between SetUp and TearDown,
    // while menu is set.
    FullscreenMenuModel& model() const { return menu->model(); }
    widgets::TreeListModel& list() const { return model().list(); }
    // Puts a trend with the given key and title into the result's trends, built against the
    // configuration's parameters; the model lists it only if Initialize runs later or AddTrend is
    // called with it.
    std::shared_ptr<CTrend> trend(const QString& key, const QString& title) const
    {
        return addTrend(*result->Trends(), key, title, *configuration->Parameters());
    }
    // Same for a snapshot made by frozenSnapshot with endTime, 60 unless given; AddSnapshot must
    // still be called for it to appear in the list.
    std::shared_ptr<CWaveformData> snapshot(const QString& key, int32_t endTime = 60) const
    {
        auto taken = frozenSnapshot(key, *configuration->Parameters(), endTime);
        result->Snapshots()->Add(taken);
        return taken;
    }
    // Row of the record in the list, -1 when it is not listed, as
    // RemovingTrendsSnapshotsAndHeadings checks; bookmarkOf and tableOf pass that row on, so they
    // need a listed record.
    int indexOf(const std::shared_ptr<com::Object>& record) const { return indexOfRecord(list(), record.get()); }
    int32_t bookmarkOf(const std::shared_ptr<com::Object>& record) const { return list().bookmark(indexOf(record)); }
    widgets::TreeListTable& tableOf(const std::shared_ptr<CTrend>& shown) const { return list().table(indexOf(shown)); }
    // Starts the run with a pane callback that ignores the pane, for tests that only need the
    // running state.
    void startTest() const
    {
        model().StartTest([](int32_t) {});
    }

    // Both read the menu widget through FullscreenMenuState: the text in the info panel, and the
    // enabled buttons as row letter plus index, such as "T0 S0", empty when none.
    QString infoShown() const { return FullscreenMenuState::infoShown(*menu); }
    QString enabledButtons() const { return FullscreenMenuState::enabledButtons(*menu); }
    // Switches on all three buttons of both rows, so a later click shows in enabledButtons which
    // of them the model turned off again.
    void enableAllButtons() const
    {
        for (const auto row : {FullscreenMenuModel::EButtonRow::Trend, FullscreenMenuModel::EButtonRow::Snapshot})
            for (int32_t index = 0; index < 3; ++index)
                model().setButtonEnabled(row, index, true);
    }
    // Channel 0 is flow, 1 pressure and 2 volume, the order in which the live entries are listed;
    // the index goes straight into the array, so it must be 0, 1 or 2.
    QString liveCaption(int channel) const
    {
        const CWaveformData& live = *result->WaveformData();
        const std::array tables{live.FlowTable(), live.PressureTable(), live.VolumeTable()};
        return tables[static_cast<size_t>(channel)]->Caption(true);
    }

    // gtest builds a new fixture for each test, so every test gets its own configuration, limits
    // and result; the pointers are const, the objects they share with the model are not.
    const std::shared_ptr<CConfigVentilator> configuration = std::make_shared<CConfigVentilator>();
    const std::shared_ptr<CZeltorLimitData> limits = std::make_shared<CZeltorLimitData>();
    const std::shared_ptr<CResultVentilator> result = std::make_shared<CResultVentilator>();
    std::unique_ptr<XFullscreenViewMenu> menu;
    std::vector<Selection> selections;
};

TEST_F(FullscreenViewMenuTest, AResultWithoutTrendsListsItsLiveWaveformsAndStartTestFillsBothPanes)
{
    EXPECT_EQ(enabledButtons(), QString()) << "nothing to do before a run";
    model().Initialize(*result);
    // Each tree line is depth then text: the Waveforms heading at depth 0 with the result's three
    // live channels under it, as the result holds no trends or snapshots.
    EXPECT_EQ(treeLines(list()), (QStringList{"0 Waveforms", "1 Flow", "1 Pressure", "1 Volume"}));
    // The heading carries no data item and a larger font, 12 against the channels' 10.
    EXPECT_EQ(list().data(0), nullptr);
    EXPECT_EQ(list().fontSize(0), 12.0);
    const CWaveformData& live = *result->WaveformData();
    EXPECT_EQ(list().data(1), live.FlowTable());
    EXPECT_EQ(list().data(2), live.PressureTable());
    EXPECT_EQ(list().data(3), live.VolumeTable());
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(list().fontSize(index), 10.0);
        EXPECT_EQ(list().textColor(index), 0xFFFFFFu);
    }

    // The pressure goes to the lower pane first, then the flow to the upper one.
    std::vector<std::pair<int32_t, int>> panesAndSelections;
    // The callback records the pane and how many selections were already raised at that moment:
    // {1, 0} shows the lower pane's callback comes before the pressure selection, {0, 1} that the
    // upper pane's comes after it and before the flow selection.
    model().StartTest(
        [&](int32_t pane) { panesAndSelections.emplace_back(pane, static_cast<int>(selections.size())); });
    EXPECT_EQ(panesAndSelections, (std::vector<std::pair<int32_t, int>>{{1, 0}, {0, 1}}));
    // Each selection carries the bookmark of its own list row: pressure on row 2, flow on row 1.
    EXPECT_EQ(selections, (std::vector<Selection>{{live.PressureTable(), list().bookmark(2)},
                                                  {live.FlowTable(), list().bookmark(1)}}));
    EXPECT_EQ(enabledButtons(), QStringLiteral("T0 S0")) << "trends were not loaded: a trend can be started";
}

TEST_F(FullscreenViewMenuTest, AResultWithTrendsListsEachWithItsParameterTable)
{
    // Both trends are in the result before Initialize, so Initialize lists them under a Trends
    // heading after the waveforms, in the order added.
    const auto day = trend(QStringLiteral("T1"), QStringLiteral("Day"));
    const auto night = trend(QStringLiteral("T2"), QStringLiteral("Night"));
    // Only breath rate gets a sample; tidal volume has none, which its row shows as zeros.
    day->Parameter(QStringLiteral("BRRA"))->AddSample(12.5f, 16.25f);
    model().Initialize(*result);
    EXPECT_EQ(treeLines(list()), (QStringList{"0 Waveforms", "1 Flow", "1 Pressure", "1 Volume", "0 Trends", "1 Day",
                                              "1 Night"}));
    EXPECT_EQ(list().data(5), day);
    EXPECT_EQ(list().data(6), night);
    EXPECT_TRUE(list().expanded(0));
    EXPECT_TRUE(list().expanded(4));

    const widgets::TreeListTable& table = tableOf(day);
    // Four columns and three rows: the header row plus one row per selected parameter, BRRA then
    // TIVO.
    ASSERT_EQ(table.columnCount(), 4);
    ASSERT_EQ(table.rowCount(), 3);
    QStringList header;
    // Columns 1 to 3 are checked as header text, width and alignment; column 0 holds the key in
    // the data rows and its header is not checked.
    for (int column = 1; column <= 3; ++column)
        header << QStringLiteral("%1/%2/%3")
                      .arg(table.cell(0, column).text)
                      .arg(table.column(column).width)
                      .arg(table.cell(0, column).alignment);
    EXPECT_EQ(header, (QStringList{"Parameter/1900/2", "Min/700/8", "Max/700/8"}));
    // Reads one data row as key, title, minimum and maximum; breath rate is written with two
    // decimals and tidal volume with three.
    const auto row = [&](int index) {
        return QStringList{table.cell(index, 0).text, table.cell(index, 1).text, table.cell(index, 2).text,
                           table.cell(index, 3).text};
    };
    EXPECT_EQ(row(1), (QStringList{"BRRA", "Breath rate", "12.50", "16.25"}));
    EXPECT_EQ(row(2), (QStringList{"TIVO", "Tidal volume", "0.000", "0.000"}));
    // The key cell carries the parameter object and the title cell the bookmark of the trend's own
    // row, so a row click can name its trend; the night check shows each table points at its own
    // trend.
    EXPECT_EQ(table.cell(1, 0).data.toObject(), day->Parameter(QStringLiteral("BRRA")));
    EXPECT_EQ(table.cell(2, 1).data.toInt32(), bookmarkOf(day));
    EXPECT_EQ(tableOf(night).cell(1, 1).data.toInt32(), bookmarkOf(night));

    // Compare the first test, where StartTest with no trends in the result left T0 on.
    startTest();
    EXPECT_FALSE(menu->TrendButton(0).isEnabled()) << "loaded trends: the start button stays as it was";
}

TEST_F(FullscreenViewMenuTest, SnapshotsAndTrendsGoUnderHeadingsMadeWhenFirstNeeded)
{
    // The result has no records here, so the list starts with the waveforms only and each heading
    // appears when AddSnapshot or AddTrend first needs it.
    model().Initialize(*result);
    startTest();
    const auto first = snapshot(QStringLiteral("0S"));
    // After the first snapshot is added, S0 is found disabled.
    model().AddSnapshot(first);
    EXPECT_FALSE(menu->SnapshotButton(0).isEnabled());
    const auto added = trend(QStringLiteral("Trend1"), QStringLiteral("00:01:15"));
    model().AddTrend(added);
    const auto second = snapshot(QStringLiteral("1S"), 90);
    model().AddSnapshot(second);

    // Headings are appended when first needed, so Snapshots, made first, comes before Trends, and
    // the second snapshot still goes under its heading ahead of Trends; each snapshot row carries
    // its three channels one level deeper.
    EXPECT_EQ(treeLines(list()),
              (QStringList{"0 Waveforms", "1 Flow", "1 Pressure", "1 Volume", "0 Snapshots", "1 " + first->Title(),
                           "2 Flow", "2 Pressure", "2 Volume", "1 " + second->Title(), "2 Flow", "2 Pressure",
                           "2 Volume", "0 Trends", "1 00:01:15"}));
    // Row count: 4 is the Snapshots heading, 5 the first snapshot, 6 to 8 its channels, 9 the
    // second snapshot, 10 and 11 its flow and pressure, 13 the Trends heading and 14 the trend.
    EXPECT_EQ(list().data(5), first);
    EXPECT_EQ(list().data(6), first->FlowTable());
    EXPECT_EQ(list().data(11), second->PressureTable());
    EXPECT_EQ(list().data(14), added);
    for (const int heading : {0, 4, 13})
        EXPECT_TRUE(list().expanded(heading)) << heading;
    EXPECT_EQ(tableOf(added).rowCount(), 3);
}

TEST_F(FullscreenViewMenuTest, ClicksRaiseTheSelectionAndShowTheRecordInThePanel)
{
    // The trend is in the result at Initialize; the snapshot is added to the model after.
    const auto night = trend(QStringLiteral("T1"), QStringLiteral("Night"));
    model().Initialize(*result);
    const auto taken = snapshot(QStringLiteral("0S"));
    model().AddSnapshot(taken);

    // Row 2 is the live pressure channel: the click raises its table with that row's bookmark but
    // fills no panel.
    list().clickEntry(2);
    EXPECT_EQ(selections, (std::vector<Selection>{{result->WaveformData()->PressureTable(), list().bookmark(2)}}));
    EXPECT_EQ(infoShown(), QString()) << "a live waveform has no details";

    const int pressure = indexOf(taken->PressureTable());
    // A snapshot channel raises its own table and puts its snapshot's title in the panel.
    list().clickEntry(pressure);
    EXPECT_EQ(selections.back(), (Selection{taken->PressureTable(), list().bookmark(pressure)}));
    EXPECT_EQ(infoShown(), taken->Title());

    // A trend table row raises that row's parameter, here row 2, tidal volume, with the bookmark
    // of the trend's entry rather than any row of its own.
    list().clickTableRow(indexOf(night), 2);
    EXPECT_EQ(selections.back(), (Selection{night->Parameter(QStringLiteral("TIVO")), bookmarkOf(night)}));
    EXPECT_EQ(infoShown(), QStringLiteral("Night"));

    selections.clear();
    // Row 0 of a trend table is its header; the snapshot click keeps the panel on the snapshot
    // although nothing is raised.
    list().clickTableRow(indexOf(night), 0);
    list().clickEntry(indexOf(taken));
    EXPECT_TRUE(selections.empty()) << "the header row and a record's own entry select no data item";
    EXPECT_EQ(infoShown(), taken->Title());
    // Row 0 is the Waveforms heading.
    list().clickEntry(0);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(infoShown(), QString()) << "a heading has no details";

    // While the view refuses a selection, the panel is not filled.
    model().setAllowInfoBox(false);
    // The panel was already empty before this click, so the check shows it is not filled, not that
    // it was cleared.
    list().clickEntry(indexOf(night));
    EXPECT_EQ(infoShown(), QString());
}

TEST_F(FullscreenViewMenuTest, ButtonStatesFollowTheRecordPicked)
{
    struct Case {
        const char* name;
        bool loaded;  // the trend was in the result when the menu was initialised
        bool running; // StartTest came
        bool stopped; // the trend no longer records
        const char* pick;
        const char* expected; // after every button was enabled
    };
    // For example, in "trend stopped" the trend is added after StartTest, started and then
    // stopped; of the six buttons switched on, only T0, T2 and S0 stay on after the click.
    const std::vector<Case> cases{
        {"live waveform", false, true, false, "live", "T0 S0"},
        {"trend recording", false, true, false, "trend", "T1 S0"},
        {"trend stopped", false, true, true, "trend", "T0 T2 S0"},
        {"trend loaded", true, true, false, "trend", "S0"},
        {"trend before the run", false, false, false, "trend", "S0"},
        {"snapshot", false, true, false, "snapshot", "T0 S0 S1 S2"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE puts the case name on any failure inside this iteration.
        SCOPED_TRACE(c.name);
        // Each case rebuilds from scratch: run stopped, both collections emptied and the list
        // rebuilt by Initialize, so no record or button state carries over from the case before.
        model().StopTest();
        result->Trends()->Clear();
        result->Snapshots()->Clear();
        std::shared_ptr<CTrend> recording;
        // A loaded trend is in the result before Initialize; otherwise it reaches the model
        // through AddTrend after the optional StartTest.
        if (c.loaded)
            recording = trend(QStringLiteral("T1"), QStringLiteral("Loaded"));
        model().Initialize(*result);
        if (c.running)
            startTest();
        if (!c.loaded) {
            recording = trend(QStringLiteral("T1"), QStringLiteral("Started"));
            model().AddTrend(recording);
        }
        // Every case starts the trend, so "loaded" and "before the run" differ from "recording"
        // only in how the trend reached the model and whether StartTest came.
        recording->Start();
        if (c.stopped)
            recording->Stop();
        // A snapshot is added in every case, so the snapshot pick always has an entry.
        const auto taken = snapshot(QStringLiteral("0S"));
        model().AddSnapshot(taken);

        enableAllButtons();
        const QString pick = QString::fromLatin1(c.pick);
        // Row 1 is the live flow channel.
        if (pick == QLatin1String("live"))
            list().clickEntry(1);
        else if (pick == QLatin1String("trend"))
            list().clickEntry(indexOf(recording));
        else
            list().clickEntry(indexOf(taken));
        EXPECT_EQ(enabledButtons(), QString::fromLatin1(c.expected));
    }
}

TEST_F(FullscreenViewMenuTest, ButtonsRaiseTheirCommandsForTheRecordPicked)
{
    // The run is started, so the start-trend and create-snapshot buttons are on.
    model().Initialize(*result);
    startTest();
    // The snapshot is put into the result now but given to the model only after the first two
    // clicks.
    const auto taken = snapshot(QStringLiteral("0S"));
    QStringList raised;
    QObject::connect(&model(), &FullscreenMenuModel::StartTrend, [&] { raised << QStringLiteral("StartTrend"); });
    QObject::connect(&model(), &FullscreenMenuModel::CreateSnapshot,
                     [&] { raised << QStringLiteral("CreateSnapshot"); });
    QObject::connect(&model(), &FullscreenMenuModel::Truncate,
                     [&](const auto& item) { raised << "Truncate " + item->Key(); });
    QObject::connect(&model(), &FullscreenMenuModel::DeleteGraphDataParent,
                     [&](const auto& item) { raised << "Delete " + item->Key(); });
    QObject::connect(menu.get(), &XFullscreenViewMenu::ExitFullScreen, [&] { raised << QStringLiteral("Exit"); });

    menu->TrendButton(0).click();
    menu->SnapshotButton(0).click();
    // S2 is on after create-snapshot even before the new snapshot reaches the model.
    EXPECT_TRUE(menu->SnapshotButton(2).isEnabled()) << "the new snapshot can be deleted";
    model().AddSnapshot(taken);
    // Clicking the snapshot makes it the record that S1 and S2 act on.
    list().clickEntry(indexOf(taken));
    menu->SnapshotButton(1).click();
    menu->SnapshotButton(2).click();
    // The exit button, found by its object name, and the Escape key each raise ExitFullScreen
    // once.
    menu->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    QTest::keyClick(menu.get(), Qt::Key_Escape);
    EXPECT_EQ(raised, (QStringList{"StartTrend", "CreateSnapshot", "Truncate 0S", "Delete 0S", "Exit", "Exit"}));
}

TEST_F(FullscreenViewMenuTest, SnapshotBookmarksAreFoundUnderTheirSnapshot)
{
    model().Initialize(*result);
    // Arguments are the channel title and the snapshot key; with no Snapshots heading the lookup
    // gives 0.
    EXPECT_EQ(model().GetSnapshotBookmark(QStringLiteral("Pressure"), QStringLiteral("0S")), 0)
        << "no snapshots heading";
    const auto first = snapshot(QStringLiteral("0S"));
    const auto second = snapshot(QStringLiteral("1S"), 90);
    model().AddSnapshot(first);
    model().AddSnapshot(second);

    EXPECT_EQ(model().GetSnapshotBookmark(QStringLiteral("Pressure"), QStringLiteral("1S")),
              bookmarkOf(second->PressureTable()));
    EXPECT_EQ(model().GetSnapshotBookmark(QStringLiteral("Flow"), QStringLiteral("0S")),
              bookmarkOf(first->FlowTable()));
    // An unknown snapshot key falls back to the bookmark of row 0, the Waveforms heading.
    EXPECT_EQ(model().GetSnapshotBookmark(QStringLiteral("Flow"), QStringLiteral("9S")), list().bookmark(0))
        << "an unknown snapshot gives the first entry";
    // GetItemText maps a bookmark back to its entry's text; an unknown bookmark such as -5 gives
    // an empty string.
    EXPECT_EQ(model().GetItemText(bookmarkOf(second)), second->Title());
    EXPECT_EQ(model().GetItemText(-5), QString());
}

TEST_F(FullscreenViewMenuTest, NewLiveTablesTakeThePlaceOfTheOldOnesOnly)
{
    model().Initialize(*result);
    const auto taken = snapshot(QStringLiteral("0S"));
    model().AddSnapshot(taken);
    // A second waveform set built against the same parameters as the result's own.
    const auto fresh = CWaveformData::create();
    fresh->Initialize(QStringLiteral("1S"), *configuration->Parameters(), 9000);

    // A null reference leaves the live rows on the result's tables.
    model().UpdateWaveformReferences(nullptr);
    EXPECT_EQ(list().data(1), result->WaveformData()->FlowTable());
    // Only rows 1 to 3, the live channels, take the new tables.
    model().UpdateWaveformReferences(fresh);
    EXPECT_EQ(list().data(1), fresh->FlowTable());
    EXPECT_EQ(list().data(2), fresh->PressureTable());
    EXPECT_EQ(list().data(3), fresh->VolumeTable());
    // indexOf(taken) + 1 is the snapshot's flow row.
    EXPECT_EQ(list().data(indexOf(taken) + 1), taken->FlowTable()) << "the snapshot keeps its own tables";
}

TEST_F(FullscreenViewMenuTest, RemovingTrendsSnapshotsAndHeadings)
{
    const auto day = trend(QStringLiteral("T1"), QStringLiteral("Day"));
    const auto night = trend(QStringLiteral("T2"), QStringLiteral("Night"));
    model().Initialize(*result);
    const auto taken = snapshot(QStringLiteral("0S"));
    model().AddSnapshot(taken);

    // Unknown keys first: the list keeps all 12 rows, 4 for the waveforms, 3 for the Trends
    // heading and its two trends, and 5 for the Snapshots heading, the snapshot and its three
    // channels.
    model().RemoveTrend(QStringLiteral("T9"));
    model().RemoveSnapshot(QStringLiteral("9S"));
    EXPECT_EQ(list().count(), 12) << "unknown keys change nothing";
    model().RemoveTrend(QStringLiteral("T1"));
    EXPECT_EQ(indexOf(day), -1);
    EXPECT_NE(indexOf(night), -1);
    // Removing the last snapshot leaves its heading in place, empty; headings go only through
    // RemoveHeader.
    model().RemoveSnapshot(QStringLiteral("0S"));
    EXPECT_EQ(treeLines(list()),
              (QStringList{"0 Waveforms", "1 Flow", "1 Pressure", "1 Volume", "0 Trends", "1 Night", "0 Snapshots"}));

    // RemoveHeader takes the heading with everything still under it, so Night goes with Trends.
    model().RemoveHeader(FullscreenMenuModel::ehSnapshots);
    model().RemoveHeader(FullscreenMenuModel::ehTrends);
    EXPECT_EQ(treeLines(list()), (QStringList{"0 Waveforms", "1 Flow", "1 Pressure", "1 Volume"}));
    // With the heading gone, the lookup again gives 0.
    EXPECT_EQ(model().GetSnapshotBookmark(QStringLiteral("Flow"), QStringLiteral("0S")), 0);
    // Adding the snapshot again makes a new Snapshots heading at row 4, straight after the
    // waveforms.
    model().AddSnapshot(taken);
    EXPECT_EQ(list().text(4), QStringLiteral("Snapshots")) << "a new heading";
}

TEST_F(FullscreenViewMenuTest, TheHighlightedEntryOrItsFirstChildIsPicked)
{
    model().Initialize(*result);
    const auto taken = snapshot(QStringLiteral("0S"));
    model().AddSnapshot(taken);

    // With every heading collapsed and nothing highlighted, picking raises nothing.
    list().setAllExpanded(false);
    model().SelectHighLightedItem();
    EXPECT_TRUE(selections.empty()) << "nothing highlighted";

    // indexOf(taken) - 1 is the Snapshots heading, the row right before the snapshot; collapsed
    // rows keep their indices.
    list().select(indexOf(taken) - 1);
    // Picking a heading expands it and highlights its first child; the snapshot row raises no
    // selection but fills the panel.
    model().SelectHighLightedItem();
    EXPECT_TRUE(list().expanded(indexOf(taken) - 1));
    EXPECT_TRUE(list().highlighted(indexOf(taken)));
    EXPECT_EQ(infoShown(), taken->Title()) << "the heading's first entry, the snapshot";

    // Picking a channel row raises it, the only selection of this test.
    list().select(2);
    model().SelectHighLightedItem();
    EXPECT_EQ(selections, (std::vector<Selection>{{result->WaveformData()->PressureTable(), list().bookmark(2)}}));
}

TEST_F(FullscreenViewMenuTest, TheActiveItemIsHighlightedWithItsRecordsDetails)
{
    // The trend is in the result at Initialize, so it is loaded, not recording.
    const auto night = trend(QStringLiteral("T1"), QStringLiteral("Night"));
    model().Initialize(*result);
    startTest();
    const auto taken = snapshot(QStringLiteral("0S"));
    model().AddSnapshot(taken);

    // SetActiveItem goes by bookmark, not row: it highlights the matching entry and fills the
    // panel from its record.
    model().SetActiveItem(bookmarkOf(night));
    EXPECT_TRUE(list().highlighted(indexOf(night)));
    EXPECT_EQ(infoShown(), QStringLiteral("Night"));

    // Only one entry stays highlighted: the snapshot channel takes the highlight from the trend.
    model().SetActiveItem(bookmarkOf(taken->VolumeTable()));
    EXPECT_TRUE(list().highlighted(indexOf(taken->VolumeTable())));
    EXPECT_FALSE(list().highlighted(indexOf(night)));
    EXPECT_EQ(infoShown(), taken->Title()) << "a snapshot channel shows its snapshot";
    // T0 stays on from StartTest, and S1 and S2 act on the snapshot that owns the channel.
    EXPECT_EQ(enabledButtons(), QStringLiteral("T0 S1 S2")) << "the loaded trend is not recording";

    model().SetActiveItem(list().bookmark(1));
    EXPECT_EQ(infoShown(), QString()) << "a live waveform shows no details";
    EXPECT_EQ(enabledButtons(), QStringLiteral("T0")) << "nor can the snapshot be truncated or deleted from it";

    model().SetActiveItem(0);
    EXPECT_TRUE(list().highlighted(1)) << "no entry has bookmark 0: nothing changes";
    // The heading's bookmark does match, and a heading empties the panel.
    model().SetActiveItem(list().bookmark(0));
    EXPECT_EQ(infoShown(), QString());
}

TEST_F(FullscreenViewMenuTest, ASampleRefreshesTheActiveTrendsOwnTableEvenWhenAnotherHasItsTitle)
{
    // Both trends share the title Night; earlier is in the result at Initialize with its own
    // figures, running is added afterwards.
    const auto earlier = trend(QStringLiteral("T1"), QStringLiteral("Night"));
    earlier->Parameter(QStringLiteral("BRRA"))->AddSample(10.0f, 11.0f);
    model().Initialize(*result);
    const auto running = trend(QStringLiteral("Trend1"), QStringLiteral("Night"));
    model().AddTrend(running);
    running->Start();

    // Parameter samples change the parameters; after the trend's own AddSample, with no
    // measurements, the table is found updated.
    running->Parameter(QStringLiteral("BRRA"))->AddSample(14.0f, 18.5f);
    running->Parameter(QStringLiteral("TIVO"))->AddSample(0.5f, 0.75f);
    running->AddSample(std::vector<std::shared_ptr<CMeasurement>>{});
    // Reads columns 2 and 3 of a table row as "min/max".
    const auto minMax = [&](const std::shared_ptr<CTrend>& shown, int row) {
        const widgets::TreeListTable& table = tableOf(shown);
        return table.cell(row, 2).text + QLatin1Char('/') + table.cell(row, 3).text;
    };
    EXPECT_EQ(minMax(running, 1), QStringLiteral("14.00/18.50"));
    EXPECT_EQ(minMax(running, 2), QStringLiteral("0.500/0.750"));
    EXPECT_EQ(minMax(earlier, 1), QStringLiteral("10.00/11.00")) << "the earlier trend keeps its own figures";

    // Only a parameter whose minimum or maximum moved is written again.
    tableOf(running).cell(1, 2).text = QStringLiteral("kept");
    tableOf(running).cell(2, 2).text = QStringLiteral("rewritten");
    // Breath rate gets 15 and 16, inside 14 to 18.5, so neither figure moves and "kept" survives;
    // tidal volume gets 0.25, below its minimum 0.5, so its row is written again as 0.250 with the
    // maximum staying 0.750.
    running->Parameter(QStringLiteral("BRRA"))->AddSample(15.0f, 16.0f);
    running->Parameter(QStringLiteral("TIVO"))->AddSample(0.25f, 0.5f);
    running->AddSample(std::vector<std::shared_ptr<CMeasurement>>{});
    EXPECT_EQ(minMax(running, 1), QStringLiteral("kept/18.50"));
    EXPECT_EQ(minMax(running, 2), QStringLiteral("0.250/0.750"));
}

TEST_F(FullscreenViewMenuTest, AfterTheRunADeletedRecordTakesItsEmptiedHeadingWithIt)
{
    model().Initialize(*result);
    startTest();
    const auto added = trend(QStringLiteral("Trend1"), QStringLiteral("Night"));
    model().AddTrend(added);
    const auto taken = snapshot(QStringLiteral("0S"));
    model().AddSnapshot(taken);
    // After StopTest every button is off, yet the lookup and removals below still work on the
    // list.
    model().StopTest();
    EXPECT_EQ(enabledButtons(), QString());

    EXPECT_EQ(model().GetSnapshotBookmark(QStringLiteral("Flow"), QStringLiteral("0S")),
              bookmarkOf(taken->FlowTable()));
    // Each record is removed before its heading, leaving the list as Initialize made it with no
    // records.
    model().RemoveTrend(QStringLiteral("Trend1"));
    model().RemoveHeader(FullscreenMenuModel::ehTrends);
    model().RemoveSnapshot(QStringLiteral("0S"));
    model().RemoveHeader(FullscreenMenuModel::ehSnapshots);
    EXPECT_EQ(treeLines(list()), (QStringList{"0 Waveforms", "1 Flow", "1 Pressure", "1 Volume"}));

    // Initialize forgets the headings of the list it replaces.
    model().AddSnapshot(taken);
    // The snapshot is still in the result's collection, yet the lookup afterwards gives 0, the
    // answer for a missing Snapshots heading.
    model().Initialize(*result);
    EXPECT_EQ(model().GetSnapshotBookmark(QStringLiteral("Flow"), QStringLiteral("0S")), 0);
}

// The first sample of the active trend shows the trend row clicked last once more, drawn again
// by the view (BeforeItemClick(true) ... AfterItemClick), once in the menu's life.
class FirstSampleReplayTest : public FullscreenViewMenuTest {
protected:
    // Logs the replay signals beside the base fixture's selection log; the selected line uses the
    // item's title, so events holds one ordered sequence across all three signals.
    void SetUp() override
    {
        FullscreenViewMenuTest::SetUp();
        QObject::connect(&model(), &FullscreenMenuModel::BeforeItemClick,
                         [this](bool fOverride) { events << (fOverride ? "Before(true)" : "Before(false)"); });
        QObject::connect(&model(), &FullscreenMenuModel::AfterItemClick, [this] { events << "After"; });
        QObject::connect(&model(), &FullscreenMenuModel::ItemSelected,
                         [this](const auto& item, int32_t) { events << "Selected " + item->Title(); });
    }
    // A trend added to the model after Initialize and started, with its key as its title.
    std::shared_ptr<CTrend> started(const QString& key)
    {
        auto added = trend(key, key);
        model().AddTrend(added);
        added->Start();
        return added;
    }
    // One trend-level sample with no measurements, the call the replay follows.
    static void sample(CTrend& trend) { trend.AddSample(std::vector<std::shared_ptr<CMeasurement>>{}); }

    QStringList events;
};

TEST_F(FirstSampleReplayTest, TheRowClickedLastIsShownAgainOnTheFirstSampleOnly)
{
    model().Initialize(*result);
    const auto first = started(QStringLiteral("Trend1"));
    // Clicking row 1 of the trend table raises breath rate once, a plain click with no Before or
    // After.
    list().clickTableRow(indexOf(first), 1);
    const QString selected = "Selected " + first->Parameter(QStringLiteral("BRRA"))->Title();
    EXPECT_EQ(events, QStringList{selected});

    events.clear();
    // The first sample replays that click between Before(true) and After.
    sample(*first);
    EXPECT_EQ(events, (QStringList{"Before(true)", selected, "After"}));
    events.clear();
    // A second sample, another click, another sample and a sample on a second started trend
    // follow; the clear after the click keeps its own selection out, so an empty log means none of
    // these replayed.
    sample(*first);
    list().clickTableRow(indexOf(first), 2);
    events.clear();
    sample(*first);
    const auto second = started(QStringLiteral("Trend2"));
    sample(*second);
    EXPECT_TRUE(events.isEmpty()) << "once per menu";
}

TEST_F(FirstSampleReplayTest, AClickIsForgottenByInitializeAndWithItsTrend)
{
    model().Initialize(*result);
    const auto gone = started(QStringLiteral("Trend1"));
    list().clickTableRow(indexOf(gone), 1);
    // The trend leaves both the list and the result before the next trend starts.
    model().RemoveTrend(QStringLiteral("Trend1"));
    result->Trends()->Remove(QStringLiteral("Trend1"));
    const auto second = started(QStringLiteral("Trend2"));
    events.clear();
    sample(*second);
    EXPECT_TRUE(events.isEmpty()) << "the click on a deleted trend is not replayed";

    list().clickTableRow(indexOf(second), 2);
    // A click followed by Initialize is forgotten as well.
    model().Initialize(*result);
    const auto third = started(QStringLiteral("Trend3"));
    events.clear();
    sample(*third);
    EXPECT_TRUE(events.isEmpty()) << "nor a click before Initialize";

    // Neither used up the one replay.
    list().clickTableRow(indexOf(third), 1);
    events.clear();
    sample(*third);
    // The replay still comes for a click made after both, so neither forgotten click used it.
    EXPECT_EQ(events.first(), QStringLiteral("Before(true)"));
}

namespace {

// Records each signal of the model as one line.
void recordSignals(FullscreenMenuModel& model, QStringList& calls)
{
    using ParentPointer = std::shared_ptr<ZeltorGraph::IGraphDataParent>;
    // Button changes are written as row letter, index and on or off, such as "T2=off"; every
    // lambda holds calls by reference, so calls must outlive the connections.
    QObject::connect(&model, &FullscreenMenuModel::buttonEnabledChanged,
                     [&](FullscreenMenuModel::EButtonRow row, int32_t index, bool enabled) {
                         calls << QStringLiteral("%1%2=%3")
                                      .arg(row == FullscreenMenuModel::EButtonRow::Trend ? 'T' : 'S')
                                      .arg(index)
                                      .arg(enabled ? "on" : "off");
                     });
    QObject::connect(&model, &FullscreenMenuModel::infoBoxEnabled,
                     [&](bool enabled) { calls << (enabled ? "panel enabled" : "panel disabled"); });
    QObject::connect(&model, &FullscreenMenuModel::infoBoxOpened,
                     [&](bool open) { calls << (open ? "panel open" : "panel closed"); });
    // A filled panel is logged with the record's title and the bookmark it was filled for.
    QObject::connect(&model, &FullscreenMenuModel::infoBoxFilled, [&](const ParentPointer& record, int32_t bookmark) {
        calls << QStringLiteral("panel shows %1 of %2").arg(record->Title()).arg(bookmark);
    });
    QObject::connect(&model, &FullscreenMenuModel::trendSampled, [&] { calls << "sampled"; });
    QObject::connect(&model, &FullscreenMenuModel::ItemSelected,
                     [&](const std::shared_ptr<ZeltorGraph::IGraphData>& item, int32_t bookmark) {
                         calls << QStringLiteral("selected %1 of %2").arg(item->Title()).arg(bookmark);
                     });
    QObject::connect(&model, &FullscreenMenuModel::StartTrend, [&] { calls << "start trend"; });
    QObject::connect(&model, &FullscreenMenuModel::StopTrend,
                     [&](const ParentPointer& record) { calls << "stop " + record->Key(); });
    QObject::connect(&model, &FullscreenMenuModel::CreateSnapshot, [&] { calls << "create snapshot"; });
    QObject::connect(&model, &FullscreenMenuModel::Truncate,
                     [&](const ParentPointer& record) { calls << "truncate " + record->Key(); });
    QObject::connect(&model, &FullscreenMenuModel::DeleteGraphDataParent,
                     [&](const ParentPointer& record) { calls << "delete " + record->Key(); });
    QObject::connect(&model, &FullscreenMenuModel::TitleChanged, [&] { calls << "title changed"; });
    QObject::connect(&model, &FullscreenMenuModel::BeforeItemClick,
                     [&](bool fOverride) { calls << (fOverride ? "before(true)" : "before(false)"); });
    QObject::connect(&model, &FullscreenMenuModel::AfterItemClick, [&] { calls << "after"; });
}

} // namespace

// Without any widget: the model's signals tell what the panel and the buttons show.
TEST_F(FullscreenViewMenuTest, TheModelAloneTellsBySignalsWhatThePanelAndTheButtonsShow)
{
    // A bare tree model with a FullscreenMenuModel on it and no menu widget; the fixture's menu
    // plays no part here.
    widgets::TreeListModel tree;
    FullscreenMenuModel alone(tree);
    QStringList calls;
    recordSignals(alone, calls);
    alone.Initialize(*result);
    alone.StartTest([](int32_t) {});
    const auto recording = trend(QStringLiteral("Trend1"), QStringLiteral("Night"));
    alone.AddTrend(recording);
    recording->Start();
    // Bookmark of the trend's row, expected in the panel line below.
    const int32_t bookmark = tree.bookmark(indexOfRecord(tree, recording.get()));

    // Clearing drops the signals raised by Initialize, StartTest and AddTrend.
    calls.clear();
    alone.setAllowInfoBox(false); // as the view answers a selection that is on show already
    // A record click logs "panel enabled" twice, opens the panel and sets five buttons, only T1 on
    // for a recording trend; S0 gets no signal.
    tree.clickEntry(indexOfRecord(tree, recording.get()));
    EXPECT_EQ(
        calls,
        (QStringList{"panel enabled", "panel enabled", "panel open", "T2=off", "T1=on", "T0=off", "S2=off", "S1=off"}))
        << "a refused selection opens the panel without filling it";

    calls.clear();
    alone.setAllowInfoBox(true);
    tree.clickEntry(indexOfRecord(tree, recording.get()));
    // T1 raises StopTrend for the recording trend, and S0 raises CreateSnapshot and then turns S2
    // on, the state buttonEnabled reports below.
    alone.buttonClicked(FullscreenMenuModel::EButtonRow::Trend, 1);
    alone.buttonClicked(FullscreenMenuModel::EButtonRow::Snapshot, 0);
    EXPECT_EQ(calls,
              (QStringList{"panel enabled", "panel enabled", "panel open",
                           QStringLiteral("panel shows Night of %1").arg(bookmark), "T2=off", "T1=on", "T0=off",
                           "S2=off", "S1=off", "stop Trend1", "create snapshot", "S2=on"}));
    EXPECT_TRUE(alone.buttonEnabled(FullscreenMenuModel::EButtonRow::Snapshot, 2));

    calls.clear();
    // Row 0 is the Waveforms heading.
    tree.clickEntry(0);
    EXPECT_EQ(calls, (QStringList{"panel enabled", "panel disabled", "panel closed"}))
        << "a heading closes the panel and leaves the buttons";
}
