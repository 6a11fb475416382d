/*
 * Tests CWaveformData and CSnapshotColl. A waveform's three channel tables (FLOW, PRES, VOLU) are
 * bound by Initialize. Freeze turns the live waveform into a snapshot titled by its time span, and
 * Truncate cuts every channel to the flow channel's x window. The XML record is saved, loaded and
 * reloaded from malformed or unreadable input. The collection keeps snapshots by key and by
 * 1-based position, loads and saves them as one record, and reports a failed save through the host
 * error service. The fixture supplies the live waveform "0S", newWaveform, fill, parameters,
 * kDetectLevel and the recording pipelines used to observe drawing.
 */
#include "WaveformFixture.h"

#include "data/CSnapshotColl.h"
#include "DocumentWithoutElements.h"

#include "CaughtError.h"
#include "CompactXml.h"

#include "services/ErrorService.h"
#include "services/LanguageService.h"
#include "services/UtilityService.h"
#include "xml/XmlService.h"

#include <limits>
#include <vector>

using namespace ZeltorTests;
using ZeltorGraph::egtSnapshotGraph;
using ZeltorGraph::egtWaveformGraph;

namespace {

// The host's error service, noting every application error raised through it.
class RecordingErrorService final : public host::ErrorService {
public:
    // Each entry is the product, the error number as text, the source and the flags, separated by
    // spaces.
    QStringList raised;
    // The error is recorded before the base call, because the base call does not return.
    [[noreturn]] void RaiseError(const QString& product, int32_t number, const QString& source, int32_t flags) override
    {
        raised << QStringLiteral("%1 %2 %3 %4").arg(product, com::errorNumberText(number), source).arg(flags);
        host::ErrorService::RaiseError(product, number, source, flags);
    }
};

} // namespace

// Adds helpers that build a fully filled frozen snapshot and read the three channels in the order
// flow, pressure, volume.
class SnapshotTest : public WaveformFixture {
protected:
    // A frozen snapshot under `key` whose channels hold 3000 samples (FLOW 0..2999, PRES from
    // 10000, VOLU from 20000) and end at second 130.
    std::shared_ptr<CWaveformData> fullSnapshot(const QString& key) const
    {
        // The distinct start values make it possible to tell which channel, and which sample, a
        // value came from. PRES sample 500, for example, is 10500.
        const auto snapshot = newWaveform(key);
        fill(*snapshot->FlowTable(), 3000);
        fill(*snapshot->PressureTable(), 3000, 10000.0f);
        fill(*snapshot->VolumeTable(), 3000, 20000.0f);
        // With 3000 samples at the 50 per second that Freeze assumes, the span is 60 s: from
        // second 70 to second 130.
        snapshot->Freeze(130, 3000);
        return snapshot;
    }

    // Returns the counts in flow, pressure, volume order. Cases compare them against a vector in
    // the same order.
    static std::vector<int32_t> counts(const CWaveformData& data)
    {
        return {data.FlowTable()->Count(), data.PressureTable()->Count(), data.VolumeTable()->Count()};
    }

    static std::vector<ZeltorGraph::EZeltorGraphType> graphTypes(const CWaveformData& data)
    {
        return {data.FlowTable()->GraphType(), data.PressureTable()->GraphType(), data.VolumeTable()->GraphType()};
    }
};

// Before Freeze, each table is keyed by its parameter, has the waveform as parent, and is drawn as
// a waveform graph.
TEST_F(SnapshotTest, InitializeBindsTheChannelsAndTakesOverTheReferenceSettings)
{
    EXPECT_EQ(waveform->Key(), QStringLiteral("0S"));
    const auto tables = {waveform->FlowTable(), waveform->PressureTable(), waveform->VolumeTable()};
    QStringList keys;
    for (const auto& table : tables) {
        keys << table->Key();
        EXPECT_EQ(table->Parent(), waveform);
        EXPECT_EQ(table->GraphType(), egtWaveformGraph);
    }
    EXPECT_EQ(keys, (QStringList{"FLOW", "PRES", "VOLU"}));

    // The next live waveform keeps the scales and show flags of the one it replaces.
    waveform->FlowTable()->Settings()->setYmax(7.0f);
    waveform->PressureTable()->Settings()->setShowLimits(true);
    waveform->VolumeTable()->Settings()->setAutoScaleY(false);
    const auto next = newWaveform(QStringLiteral("1S"), waveform);
    EXPECT_EQ(next->FlowTable()->Settings()->Ymax(), 7.0f);
    EXPECT_TRUE(next->FlowTable()->Settings()->ShowDetectLevel());
    EXPECT_TRUE(next->PressureTable()->Settings()->ShowLimits());
    EXPECT_FALSE(next->VolumeTable()->Settings()->AutoScaleY());
    EXPECT_EQ(next->FlowTable()->Parent(), next);

    // A list without a channel leaves that table unbound; the others work.
    CParameterList flowOnly;
    flowOnly.Add(QStringLiteral("FLOW"));
    const auto partial = CWaveformData::create();
    partial->Initialize(QStringLiteral("2S"), flowOnly, kDetectLevel);
    EXPECT_EQ(partial->FlowTable()->Key(), QStringLiteral("FLOW"));
    EXPECT_EQ(partial->PressureTable()->Key(), QString());
    EXPECT_EQ(partial->PressureTable()->Parent(), partial);
    const QString saved = compactXml(savedXml(*partial));
    EXPECT_EQ(saved.count(QStringLiteral("<MeasurementTable")), 1) << saved.toStdString();
}

// Before Freeze, the display title is empty and the flow title ends in a space where a snapshot
// span would go.
TEST_F(SnapshotTest, FreezeMakesASnapshotTitledWithItsTimeSpan)
{
    fill(*waveform->FlowTable(), 3000);
    EXPECT_EQ(waveform->ParentType(), egtWaveformGraph);
    EXPECT_EQ(waveform->DisplayTitle(), QString());
    EXPECT_EQ(waveform->FlowTable()->Title(), QStringLiteral("Flow "));

    // 3000 samples at 50 per second give a length of 60 s, so the start is 130 - 60 = 70. The
    // title is written as hh:mm:ss from start to creation time. Freeze also switches every channel
    // to the snapshot graph type and appends the span to each table title.
    waveform->Freeze(130, 3000);
    EXPECT_EQ(waveform->CreationTime(), 130);
    EXPECT_EQ(waveform->StartTime(), 70);
    EXPECT_EQ(waveform->Length(), 60);
    EXPECT_EQ(waveform->Title(), QStringLiteral("00:01:10 - 00:02:10"));
    EXPECT_EQ(waveform->DisplayTitle(), QStringLiteral("[Snapshot: 00:01:10 - 00:02:10]"));
    EXPECT_EQ(waveform->ParentType(), egtSnapshotGraph);
    EXPECT_EQ(graphTypes(*waveform), std::vector(3, egtSnapshotGraph));
    EXPECT_EQ(waveform->PressureTable()->Title(), QStringLiteral("Pressure [Snapshot: 00:01:10 - 00:02:10]"));

    // Title and comment are the user's to edit.
    waveform->setTitle(QStringLiteral("Leak at PEEP"));
    waveform->setComment(QStringLiteral("after the filter change"));
    EXPECT_EQ(waveform->DisplayTitle(), QStringLiteral("[Snapshot: Leak at PEEP]"));
    EXPECT_EQ(waveform->Comment(), QStringLiteral("after the filter change"));
}

// Hooking a pipeline makes calls of its own, so the list is cleared before the packets are added.
TEST_F(SnapshotTest, DrawLatestDrawsFlowPressureAndVolumeInThatOrder)
{
    const auto pipeline = std::make_shared<RecordingPipeline>();
    for (const auto& table : {waveform->FlowTable(), waveform->PressureTable(), waveform->VolumeTable()})
        table->HookPipeline(pipeline);
    pipeline->calls.clear();
    // Flow is drawn in l/sec, so 10000 and 20000 become 1 and 2. Pressure 30 and 40 are drawn as 3
    // and 4. Volume 500 and 250 ml are drawn as 0.5 and 0.25.
    waveform->FlowTable()->AddPacket(0, 10000, 20000, 2); // 1000 and 2000 ml/s
    waveform->PressureTable()->AddPacket(0, 30, 40, 2);
    waveform->VolumeTable()->AddPacket(0, 500, 250, 0); // 500 and 250 ml
    waveform->DrawLatest();
    EXPECT_EQ(pipeline->calls,
              (QStringList{"DrawValue(1, 0)", "DrawValue(2, 0)", "DrawValue(3, 0)", "DrawValue(4, 0)",
                           "DrawValue(0.5, 0)", "DrawValue(0.25, 0)"}));
}

// Only the flow channel's x window is set, to samples 500 to 1000, yet all three channels are cut.
// Both ends are kept, giving 501 samples. The start becomes 70 + 500/50 = 80 and the creation time
// 80 + 501/50 = 90, with the fraction dropped.
TEST_F(SnapshotTest, TruncateCutsEveryChannelAndRedrawsIt)
{
    const auto snapshot = fullSnapshot(QStringLiteral("A"));
    const auto pipeline = hooked(*snapshot->PressureTable());
    snapshot->FlowTable()->SyncXScale(500, 1000, false);
    snapshot->Truncate();
    EXPECT_EQ(snapshot->CreationTime(), 90);
    EXPECT_EQ(snapshot->StartTime(), 80); // the first kept sample was taken 10 s after the old start
    EXPECT_EQ(counts(*snapshot), std::vector<int32_t>(3, 501));
    EXPECT_EQ(snapshot->PressureTable()->Values(false).front(), 10500.0f);

    // The redraw announces the new start and count, clears, draws every kept value between
    // BeginUpdate and EndUpdate, and then resets the scales.
    QStringList expected{"SetGraphSettings(80, 501, 0)", "Clear()", "Initialize(none, 0)", "BeginUpdate()"};
    for (int32_t k = 0; k <= 500; ++k)
        expected << QStringLiteral("DrawValue(%1, 0)").arg(10500 + k);
    expected << "SetXScale(0, 499, false)"
             << "SetYScale(0, 0, true)"
             << "EndUpdate()";
    EXPECT_EQ(pipeline->calls, expected);
}

// Worked cases for a snapshot from second 70 to 130 with 3000 samples. A window from 0 to 1000
// keeps 1001 samples and ends at 70 + 20 = 90. A window from 100 to 5000 is cut at the last
// sample, keeps 2900 and ends at 72 + 58 = 130. A window after the data, or one whose minimum
// exceeds its maximum, cuts nothing.
TEST_F(SnapshotTest, TruncateKeepsTheTrueTimesOfTheKeptSamples)
{
    const struct {
        const char* name;
        int32_t xmin, xmax;
        int32_t creationTime, startTime, count;
    } cases[] = {
        {"window inside", 500, 1000, 90, 80, 501},
        {"window from the start", 0, 1000, 90, 70, 1001},
        {"window reaching beyond the data", 100, 5000, 130, 72, 2900},
        {"window after the data", 3100, 3200, 130, 70, 3000},
        {"window upside down", 600, 400, 130, 70, 3000},
    };
    for (const auto& c : cases) {
        const auto snapshot = fullSnapshot(QStringLiteral("A"));
        snapshot->FlowTable()->SyncXScale(c.xmin, c.xmax, false);
        snapshot->Truncate();
        EXPECT_EQ(snapshot->CreationTime(), c.creationTime) << c.name;
        EXPECT_EQ(snapshot->StartTime(), c.startTime) << c.name;
        EXPECT_EQ(counts(*snapshot), std::vector<int32_t>(3, c.count)) << c.name;
    }
}

// The record lists Title, Comment and CreationTime before the channels in FLOW, PRES, VOLU order.
// The ampersand in the comment is escaped as &amp; and loads back unescaped.
TEST_F(SnapshotTest, RecordRoundTripsToTheSameBytes)
{
    const auto snapshot = newWaveform(QStringLiteral("3S"));
    for (const auto& table : {snapshot->FlowTable(), snapshot->PressureTable(), snapshot->VolumeTable()})
        fill(*table, 4, 1.0f);
    snapshot->Freeze(130, 4);
    snapshot->setComment(QStringLiteral("Before & after"));
    snapshot->PressureTable()->setPrintOnReport(true);
    const QString saved = savedXml(*snapshot);
    const QString compact = compactXml(saved);
    EXPECT_TRUE(compact.startsWith(QStringLiteral("<Snapshot Key=\"3S\"><Title>00:02:10 - 00:02:10</Title>"
                                                  "<Comment>Before &amp; after</Comment><CreationTime>130</CreationTime>"
                                                  "<MeasurementTable Key=\"FLOW\">")))
        << compact.toStdString();
    const qsizetype flowAt = compact.indexOf(QStringLiteral("Key=\"FLOW\""));
    const qsizetype pressureAt = compact.indexOf(QStringLiteral("Key=\"PRES\""));
    EXPECT_TRUE(flowAt < pressureAt && pressureAt < compact.indexOf(QStringLiteral("Key=\"VOLU\"")));

    // The key given to Initialize is replaced by the one in the record. Loading a Snapshot record
    // also makes the object a snapshot.
    const auto loaded = CWaveformData::create();
    loaded->Initialize(QStringLiteral("ignored"), parameters, kDetectLevel);
    loaded->Load(parsed(saved));
    EXPECT_EQ(loaded->Key(), QStringLiteral("3S"));
    EXPECT_EQ(loaded->ParentType(), egtSnapshotGraph);
    EXPECT_EQ(loaded->Title(), snapshot->Title());
    EXPECT_EQ(loaded->Comment(), snapshot->Comment());
    EXPECT_EQ(loaded->CreationTime(), 130);
    EXPECT_EQ(loaded->PressureTable()->Values(false), snapshot->PressureTable()->Values(false));
    EXPECT_TRUE(loaded->PressureTable()->PrintOnReport());
    EXPECT_EQ(savedXml(*loaded), saved);

    // Empty title and comment are left out, and load back empty.
    const auto plain = newWaveform(QStringLiteral("4S"));
    const QString plainSaved = savedXml(*plain);
    EXPECT_FALSE(plainSaved.contains(QStringLiteral("<Title")));
    EXPECT_FALSE(plainSaved.contains(QStringLiteral("<Comment")));
    const auto plainLoaded = newWaveform(QStringLiteral("x"));
    plainLoaded->Load(parsed(plainSaved));
    EXPECT_EQ(plainLoaded->Title(), QString());
    EXPECT_EQ(plainLoaded->DisplayTitle(), QStringLiteral("[Snapshot: ]"));
    EXPECT_EQ(savedXml(*plainLoaded), plainSaved);
}

// Tags and channel keys are matched by exact case. A lowercase "snapshot" root is ignored
// entirely, keeping key "0S" and the waveform graph type. A "flow" table, a TEMP table, a table
// with no key and unknown children are all skipped. A record with no Key attribute leaves the key
// empty. Channel data is split on semicolons, so "100;200" gives 2 samples.
TEST_F(SnapshotTest, MalformedRecordsLoadWhatTheyHold)
{
    const struct {
        const char* name;
        const char* xml;
        QString key, title, comment;
        int32_t creationTime;
        std::vector<int32_t> counts;
        bool stored;
    } cases[] = {
        {"other tag", "<snapshot Key=\"B\"><Title>T</Title></snapshot>", "0S", "", "", 0, {0, 0, 0}, false},
        {"only a PRES channel",
         "<Snapshot Key=\"B\"><MeasurementTable Key=\"PRES\"><Data>100;200</Data></MeasurementTable></Snapshot>", "B", "",
         "", 0, {0, 2, 0}, true},
        {"channels of other keys",
         "<Snapshot Key=\"B\"><MeasurementTable Key=\"TEMP\"><Data>1</Data></MeasurementTable>"
         "<MeasurementTable Key=\"flow\"><Data>1</Data></MeasurementTable><MeasurementTable><Data>1</Data>"
         "</MeasurementTable><Unknown/></Snapshot>",
         "B", "", "", 0, {0, 0, 0}, true},
        {"no key", "<Snapshot><CreationTime>12</CreationTime></Snapshot>", "", "", "", 12, {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        const auto data = newWaveform(QStringLiteral("0S"));
        data->Load(parsed(QString::fromLatin1(c.xml)));
        EXPECT_EQ(data->Key(), c.key) << c.name;
        EXPECT_EQ(data->Title(), c.title) << c.name;
        EXPECT_EQ(data->Comment(), c.comment) << c.name;
        EXPECT_EQ(data->CreationTime(), c.creationTime) << c.name;
        EXPECT_EQ(counts(*data), c.counts) << c.name;
        EXPECT_EQ(data->ParentType(), c.stored ? egtSnapshotGraph : egtWaveformGraph) << c.name;
        // A loaded snapshot's channels are all snapshot channels, also those the record lacks.
        EXPECT_EQ(graphTypes(*data), std::vector(3, c.stored ? egtSnapshotGraph : egtWaveformGraph)) << c.name;
    }

    // A creation time at the start of the run's clock still gives a start time.
    const auto early = newWaveform(QStringLiteral("0S"));
    early->Load(parsed(QStringLiteral("<Snapshot><CreationTime>0</CreationTime><MeasurementTable Key=\"FLOW\">"
                                      "<Data>%1</Data></MeasurementTable></Snapshot>")
                           .arg(QStringList(100, QStringLiteral("1")).join(QLatin1Char(';')))));
    EXPECT_EQ(early->FlowTable()->Count(), 100);
    EXPECT_EQ(early->StartTime(), -2);
    EXPECT_EQ(early->Length(), 2);
}

// Each description begins with the snapshot's key and the element that failed. 4294967296 does not
// fit in 32 bits, which gives errOverflow. A negative creation time also gives errOverflow, with
// the reason "below 0". Data pieces are numbered from 1. The Title is read before the failing
// child, so "T" and the snapshot type are already in place when the error is raised.
TEST_F(SnapshotTest, AnUnreadableSnapshotRaisesNamingItAndKeepsWhatCameBefore)
{
    const struct {
        const char* name;
        const char* children;
        int32_t number;
        const char* description;
    } cases[] = {
        {"creation time not a number", "<CreationTime>soon</CreationTime>", com::errTypeMismatch,
         "Snapshot \"B\": CreationTime is \"soon\", not a number"},
        {"creation time empty", "<CreationTime/>", com::errTypeMismatch,
         "Snapshot \"B\": CreationTime is \"\", not a number"},
        {"creation time beyond 32 bits", "<CreationTime>4294967296</CreationTime>", com::errOverflow,
         "Snapshot \"B\": CreationTime is \"4294967296\", out of range"},
        {"creation time before the run", "<CreationTime>-1</CreationTime>", com::errOverflow,
         "Snapshot \"B\": CreationTime is \"-1\", below 0"},
        {"channel data not a number",
         "<CreationTime>130</CreationTime><MeasurementTable Key=\"PRES\"><Data>100;x</Data></MeasurementTable>",
         com::errTypeMismatch, "Snapshot \"B\": channel PRES: Data piece 2 is \"x\", not a number"},
    };
    for (const auto& c : cases) {
        const auto data = newWaveform(QStringLiteral("0S"));
        const com::Error error = caughtError([&] {
            data->Load(parsed(QStringLiteral("<Snapshot Key=\"B\"><Title>T</Title>%1<Comment>C</Comment></Snapshot>")
                                  .arg(QString::fromLatin1(c.children))));
        });
        EXPECT_EQ(error.number(), c.number) << c.name;
        EXPECT_EQ(error.description(), QString::fromLatin1(c.description)) << c.name;
        EXPECT_EQ(data->Title(), QStringLiteral("T")) << c.name;
        EXPECT_EQ(data->ParentType(), egtSnapshotGraph) << c.name;
    }

    // In a collection the snapshots before the damaged one stay; a second snapshot under a key
    // already read is damage too.
    const struct {
        const char* damaged;
        int32_t number;
        const char* description;
    } inCollection[] = {
        {"<Snapshot Key=\"B\"><CreationTime>x</CreationTime></Snapshot>", com::errTypeMismatch,
         "Snapshot \"B\": CreationTime is \"x\", not a number"},
        {"<Snapshot Key=\"A\"/>", com::errDuplicateKey, "Snapshots: two snapshots have the key \"A\""},
    };
    for (const auto& c : inCollection) {
        CSnapshotColl snapshots;
        const com::Error error = caughtError([&] {
            snapshots.Load(parsed(QStringLiteral("<Snapshots><Snapshot Key=\"A\"/>%1<Snapshot Key=\"C\"/></Snapshots>")
                                      .arg(QString::fromLatin1(c.damaged))),
                           parameters, kDetectLevel);
        });
        EXPECT_EQ(error.number(), c.number) << c.damaged;
        EXPECT_EQ(error.description(), QString::fromLatin1(c.description)) << c.damaged;
        ASSERT_EQ(snapshots.Count(), 1) << c.damaged;
        EXPECT_EQ(snapshots.Item(1)->Key(), QStringLiteral("A")) << c.damaged;
    }
}

// Item takes either a 1-based position or a key. An unknown key or a position past the end returns
// null.
TEST_F(SnapshotTest, CollectionKeepsSnapshotsByKeyInTheOrderAdded)
{
    CSnapshotColl snapshots;
    EXPECT_EQ(snapshots.LastSnapshot(), nullptr);
    const auto a = newWaveform(QStringLiteral("A"));
    const auto b = newWaveform(QStringLiteral("B"));
    snapshots.Add(a);
    snapshots.Add(b);
    EXPECT_EQ(snapshots.Count(), 2);
    EXPECT_EQ(snapshots.Item(1), a);
    EXPECT_EQ(snapshots.Item(QStringLiteral("B")), b);
    EXPECT_EQ(snapshots.Item(QStringLiteral("C")), nullptr);
    EXPECT_EQ(snapshots.Item(3), nullptr);
    EXPECT_EQ(snapshots.LastSnapshot(), b);

    // A key already held refuses the newcomer.
    snapshots.Add(newWaveform(QStringLiteral("A")));
    EXPECT_EQ(snapshots.Count(), 2);
    EXPECT_EQ(snapshots.Item(QStringLiteral("A")), a);
    EXPECT_EQ(snapshots.LastSnapshot(), b);

    std::vector<std::shared_ptr<CWaveformData>> inOrder;
    for (const auto& snapshot : snapshots)
        inOrder.push_back(snapshot);
    EXPECT_EQ(inOrder, (std::vector{a, b}));

    // Removing an unknown key or position 0 changes nothing. After "A" is removed, "B" moves up to
    // position 1.
    snapshots.Remove(QStringLiteral("C"));
    snapshots.Remove(0);
    EXPECT_EQ(snapshots.Count(), 2);
    snapshots.Remove(QStringLiteral("A"));
    EXPECT_EQ(snapshots.Item(1), b);
    snapshots.Remove(1);
    EXPECT_EQ(snapshots.Count(), 0);
    snapshots.Add(a);
    snapshots.Clear();
    EXPECT_EQ(snapshots.Count(), 0);
}

// An empty collection saves an empty string rather than an empty Snapshots element.
TEST_F(SnapshotTest, CollectionRecordRoundTripsToTheSameBytes)
{
    CSnapshotColl snapshots;
    EXPECT_EQ(savedXml(snapshots), QString());

    snapshots.Add(fullSnapshot(QStringLiteral("A")));
    snapshots.Add(fullSnapshot(QStringLiteral("B")));
    const QString saved = savedXml(snapshots);
    const QString compact = compactXml(saved);
    EXPECT_TRUE(compact.startsWith(QStringLiteral("<Snapshots><Snapshot Key=\"A\">"))) << compact.left(200).toStdString();
    EXPECT_EQ(compact.count(QStringLiteral("<Snapshot ")), 2);

    // Load replaces what the collection held, so "old" is gone. The snapshots take positions in
    // record order, and saving again gives the same bytes.
    CSnapshotColl loaded;
    loaded.Add(newWaveform(QStringLiteral("old")));
    loaded.Load(parsed(saved), parameters, kDetectLevel);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Item(QStringLiteral("B")), loaded.Item(2));
    EXPECT_EQ(loaded.LastSnapshot(), loaded.Item(2));
    EXPECT_EQ(loaded.Item(QStringLiteral("old")), nullptr);
    EXPECT_EQ(counts(*loaded.Item(1)), std::vector<int32_t>(3, 3000));
    EXPECT_EQ(savedXml(loaded), saved);

    // Loaded channels are bound to the test's definitions and detect level.
    const auto flow = loaded.Item(1)->FlowTable();
    EXPECT_EQ(flow->Unit(), QStringLiteral("l/sec"));
    auto pipeline = std::make_shared<RecordingPipeline>();
    flow->HookPipeline(pipeline);
    EXPECT_EQ(pipeline->calls.value(0), QStringLiteral("SetDetectLevel(1)"));
}

// A root of another tag, here lowercase, leaves the held snapshot in place. A matching root
// replaces it even when empty. Children other than Snapshot are skipped without error.
TEST_F(SnapshotTest, CollectionLoadReadsOnlyItsOwnRecord)
{
    const struct {
        const char* name;
        const char* xml;
        QStringList keys;
    } cases[] = {
        {"other tag keeps what is held", "<snapshots><Snapshot Key=\"A\"/></snapshots>", {"held"}},
        {"no children", "<Snapshots/>", {}},
        {"other children skipped", "<Snapshots><Trend Key=\"T\"/><Snapshot Key=\"A\"/><Other/><Snapshot Key=\"B\"/>"
                                   "</Snapshots>",
         {"A", "B"}},
    };
    for (const auto& c : cases) {
        CSnapshotColl snapshots;
        snapshots.Add(newWaveform(QStringLiteral("held")));
        snapshots.Load(parsed(QString::fromLatin1(c.xml)), parameters, kDetectLevel);
        QStringList keys;
        for (const auto& snapshot : snapshots)
            keys << snapshot->Key();
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

// Installs host services whose error service records every raise, so that a failed save can be
// observed.
TEST_F(SnapshotTest, CollectionThatCannotMakeItsRecordTellsTheHostAndReturnsNone)
{
    const auto errors = std::make_shared<RecordingErrorService>();
    Nelvar::installHostServices({errors, std::make_shared<host::LanguageService>(),
                                 std::make_shared<host::UtilityService>(), std::make_shared<host::XmlService>()});
    CSnapshotColl snapshots;
    snapshots.Add(newWaveform(QStringLiteral("A")));
    // Save into a DocumentWithoutElements raises one host error, and the error does not escape
    // Save, which returns null. A null document also yields null.
    EXPECT_EQ(snapshots.Save(std::make_shared<DocumentWithoutElements>()), nullptr);
    EXPECT_EQ(errors->raised, QStringList{"Zeltor 0x8004A400 Component.Module 4"});
    EXPECT_EQ(snapshots.Save(nullptr), nullptr);
}
