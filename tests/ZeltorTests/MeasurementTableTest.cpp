/*
 * Tests for CZeltorMeasurementTable, the store of one channel's samples behind a waveform graph.
 * Samples go into a ring that keeps the newest 3000. They come in either one at a time or as
 * packets of two raw readings, each packet with a sequence number from 0 to 9 whose gaps are
 * filled by interpolation. Hooked to a RecordingPipeline, whose calls are recorded as text, the
 * table draws, rescales and stores its view. The tests also cover cutting the ring to its X
 * window, freezing the window onto the data, and the XML record round trip with its errors.
 */
#include "WaveformFixture.h"

#include "data/CGraphSettings.h"
#include "data/CParameterDef.h"

#include "CaughtError.h"
#include "CompactXml.h"

#include <algorithm>
#include <vector>

using namespace ZeltorTests;
using ZeltorGraph::egtSnapshotGraph;
using ZeltorGraph::egtWaveformGraph;

class MeasurementTableTest : public WaveformFixture {
protected:
    // The channel tables of the fixture's waveform; each is dereferenced without a check, so the
    // fixture must always have made them.
    CZeltorMeasurementTable& flow() const { return *waveform->FlowTable(); }
    CZeltorMeasurementTable& pressure() const { return *waveform->PressureTable(); }

    // A channel table of its own, without a waveform.
    std::shared_ptr<CZeltorMeasurementTable> newTable(const QString& key) const
    {
        auto table = CZeltorMeasurementTable::create();
        // Bound to the channel definition of `key` but to no waveform, so SyncXScale has no
        // sibling tables to reach.
        table->Initialize(parameters.Item(key), {});
        return table;
    }

    // Packets 0 to `lastSequence` in order (no loss); the last one's second sample is `lastSecond`.
    static void feedUpTo(CZeltorMeasurementTable& table, int32_t lastSequence, float lastSecond)
    {
        // Raw 50 at resolution 2 is 5.0, so every sample is 5 except the final one; lastSequence
        // -1 sends nothing and leaves a fresh table, and with lastSecond 10 the final sample is
        // raw 100, which is 10.
        for (int32_t sequence = 0; sequence <= lastSequence; ++sequence)
            table.AddPacket(sequence, 50, sequence == lastSequence ? static_cast<int32_t>(lastSecond * 10) : 50, 2);
    }

    // The samples stored from position `from` on.
    static std::vector<float> samplesFrom(const CZeltorMeasurementTable& table, int32_t from)
    {
        const std::vector<float> values = table.Values(false);
        // `from` must not exceed the sample count, or the iterator passes the end of the vector.
        return {values.begin() + from, values.end()};
    }

    // Both ends are included, and with whole numbers below 2^24 the float steps stay exact, so the
    // results compare equal to stored samples.
    static std::vector<float> range(float first, float last)
    {
        std::vector<float> values;
        for (float v = first; v <= last; v += 1.0f)
            values.push_back(v);
        return values;
    }
};

// Packet k holds raw 20k and 20k+10 at tenths, so k gives samples 2k and 2k+1, and 1500 packets
// give 0 to 2999; k % 10 never skips a sequence. After sequence 9 the next packet, 0, is the one
// expected, so it adds 3000 and 3001 with no fill.
TEST_F(MeasurementTableTest, RingHoldsTheNewestSixtySeconds)
{
    // 60 seconds of packets fill the ring exactly; the next packet drops the two oldest samples.
    for (int32_t k = 0; k < 1500; ++k)
        pressure().AddPacket(k % 10, 20 * k, 20 * k + 10, 2);
    EXPECT_EQ(pressure().Count(), 3000);
    EXPECT_EQ(pressure().Values(false), range(0, 2999));
    pressure().AddPacket(0, 30000, 30010, 2);
    EXPECT_EQ(pressure().Count(), 3000);
    EXPECT_EQ(pressure().Values(false), range(2, 3001));

    const auto table = newTable(QStringLiteral("VOLU"));
    for (int32_t v = 1; v <= 3001; ++v)
        table->AddValue(static_cast<float>(v));
    EXPECT_EQ(table->Count(), 3000);
    EXPECT_EQ(table->Values(false), range(2, 3001));
    EXPECT_EQ(table->LastValue(), 3001.0f);
    EXPECT_TRUE(newTable(QStringLiteral("VOLU"))->Values(true).empty());
}

TEST_F(MeasurementTableTest, PacketsAreScaledByTheResolution)
{
    // Resolutions 2 and 0 divide by 10, 3 and 4 by 100: for example -25 at resolution 4 gives
    // -0.25.
    const struct {
        int32_t raw1, raw2;
        int16_t resolution;
        std::vector<float> stored;
    } cases[] = {
        {123, 456, 2, {12.3f, 45.6f}},  // tenths before firmware 3
        {123, 456, 0, {12.3f, 45.6f}},
        {123, 456, 3, {1.23f, 4.56f}},  // hundredths from firmware 3 on
        {-25, 7, 4, {-0.25f, 0.07f}},
        {0, 0, 3, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const auto table = newTable(QStringLiteral("PRES"));
        table->AddPacket(0, c.raw1, c.raw2, c.resolution);
        EXPECT_EQ(table->Values(false), c.stored) << c.raw1 << " " << c.resolution;
        EXPECT_EQ(table->LastValue(), c.stored.back());
        // The next packet is expected with sequence 1: it fills nothing.
        table->AddPacket(1, 10, 10, 2);
        EXPECT_EQ(table->Count(), 4);
    }
}

TEST_F(MeasurementTableTest, LostPacketsAreFilledFromThePreviousPacket)
{
    // A gap is filled linearly from the previous packet's last sample (10 here) to the new
    // packet's first sample. With three packets lost there are six samples to fill, and (16 - 10)
    // / 6 gives steps of 1, so 11 to 16. A repeated sequence counts as nine lost packets, and a
    // fresh table ramps up from 0: 0 to 8 across four samples gives 2, 4, 6, 8.
    const struct {
        const char* name;
        int32_t lastSequence; // of the packets before; -1 for a fresh table
        int32_t sequence;
        float first, second;
        std::vector<float> stored;
    } cases[] = {
        {"three packets lost", 4, 8, 16, 17, {11, 12, 13, 14, 15, 16, 16, 17}},
        {"sequence wraps after 9", 9, 0, 16, 17, {16, 17}},
        {"loss across the wrap", 8, 1, 14, 15, {11, 12, 13, 14, 14, 15}},
        {"repeated sequence: nine lost", 4, 4, 28, 29, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                        27, 28, 28, 29}},
        {"fresh table ramps up from 0", -1, 2, 8, 9, {2, 4, 6, 8, 8, 9}},
    };
    for (const auto& c : cases) {
        const auto table = newTable(QStringLiteral("PRES"));
        feedUpTo(*table, c.lastSequence, 10.0f);
        const int32_t before = table->Count();
        table->AddPacket(c.sequence, static_cast<int32_t>(c.first * 10), static_cast<int32_t>(c.second * 10), 2);
        EXPECT_EQ(samplesFrom(*table, before), c.stored) << c.name;
    }
}

TEST_F(MeasurementTableTest, CorruptSequenceNumbersInventNoSamples)
{
    // Sequences 0 to 3 leave 4 as the next expected. Numbers outside 0 to 9 are taken as the one
    // expected, so no samples are invented; 6 then matches the count, and the samples run 11 to
    // 16.
    feedUpTo(pressure(), 3, 10.0f);
    const int32_t before = pressure().Count();
    pressure().AddPacket(42, 110, 120, 2);  // expected 4: taken as if it were
    pressure().AddPacket(-3, 130, 140, 2);  // expected 5
    pressure().AddPacket(6, 150, 160, 2);   // matches
    EXPECT_EQ(samplesFrom(pressure(), before), (std::vector<float>{11, 12, 13, 14, 15, 16}));
}

TEST_F(MeasurementTableTest, DrawLatestSendsTheTwoNewestSamplesInTheDisplayUnit)
{
    // The flow samples are drawn divided by 1000: 2000 gives 2 and -500 gives -0.5. Pressure
    // samples are drawn as they are.
    const auto pipeline = hooked(flow());
    flow().AddValue(1000.0f);
    flow().DrawLatest(); // one sample: nothing to draw
    EXPECT_TRUE(pipeline->calls.isEmpty());
    flow().AddValue(2000.0f);
    flow().AddValue(-500.0f);
    flow().DrawLatest();
    EXPECT_EQ(pipeline->calls, (QStringList{"DrawValue(2, 0)", "DrawValue(-0.5, 0)"}));

    // A full ring draws the two newest across its wrap.
    const auto ringPipeline = hooked(pressure());
    // The samples count up from 1, so the wrapped ring holds 501 to 3500 and its two newest are at
    // the wrap's end.
    fill(pressure(), 3500, 1.0f);
    pressure().DrawLatest();
    EXPECT_EQ(ringPipeline->calls, (QStringList{"DrawValue(3499, 0)", "DrawValue(3500, 0)"}));

    // Once released, the table draws nothing more.
    flow().ReleasePipeline(false);
    flow().DrawLatest();
    EXPECT_EQ(pipeline->calls.size(), 2);
}

TEST_F(MeasurementTableTest, HookingALiveChannelSetsItsScaleBoundaries)
{
    // Only the flow channel shows its detect level by default, so only it is sent SetDetectLevel,
    // and that call comes before the boundaries.
    const struct {
        const char* key;
        QStringList calls;
    } cases[] = {
        {"FLOW", {"SetDetectLevel(1)", "SetScaleBoundaries(-1, 2)"}},
        {"PRES", {"SetScaleBoundaries(-1, 2)"}},
        {"VOLU", {"SetScaleBoundaries(-1, 2)"}},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const auto live = newWaveform(QStringLiteral("1S"));
        const auto table = key == QLatin1String("FLOW")   ? live->FlowTable()
                           : key == QLatin1String("PRES") ? live->PressureTable()
                                                          : live->VolumeTable();
        auto pipeline = std::make_shared<RecordingPipeline>();
        table->HookPipeline(pipeline);
        EXPECT_EQ(pipeline->calls, c.calls) << c.key;
    }
}

TEST_F(MeasurementTableTest, HookingASnapshotChannelRedrawsItWithItsScales)
{
    flow().AddValue(1000.0f);
    flow().AddValue(2000.0f);
    flow().AddValue(-500.0f);
    flow().Settings()->setXmax(2.0f);
    // Freeze sets the window start to the count minus its second argument, here 3 - 3 = 0, and
    // keeps the window width, so Xmax 2 gives the window 0 to 2 passed to SetXScale. No Y range
    // was set, so Y scales itself.
    waveform->Freeze(130, 3);
    auto pipeline = std::make_shared<RecordingPipeline>();
    flow().HookPipeline(pipeline);
    EXPECT_EQ(pipeline->calls,
              (QStringList{"SetDetectLevel(1)", "SetGraphSettings(130, 3, -1)", "Clear()", "Initialize(none, 0)",
                           "BeginUpdate()", "DrawValue(1, 0)", "DrawValue(2, 0)", "DrawValue(-0.5, 0)",
                           "SetXScale(0, 2, false)", "SetYScale(0, 0, true)", "EndUpdate()"}));
    EXPECT_EQ(pipeline->initializedWith.lock(), waveform->FlowTable());
}

TEST_F(MeasurementTableTest, ReleasingThePipelineStoresTheViewWhenAskedAndLetsItGo)
{
    // On store the pipeline's stored view is copied into the settings and AutoScaleX is turned
    // off; without store the settings keep Xmax 0 and AutoScaleX on.
    for (const bool store : {true, false}) {
        const auto table = newWaveform(QStringLiteral("1S"))->PressureTable();
        auto pipeline = hooked(*table);
        table->ReleasePipeline(store);
        EXPECT_EQ(pipeline->calls, store ? QStringList{"StoreSettings()"} : QStringList{});
        EXPECT_EQ(table->Settings()->Xmax(), store ? pipeline->storedView.xmax : 0.0f);
        EXPECT_EQ(table->Settings()->AutoScaleX(), !store);
        EXPECT_EQ(pipeline.use_count(), 1) << "the table still holds the pipeline";
    }

    // A second pipeline replaces the first.
    auto first = hooked(pressure());
    auto second = hooked(pressure());
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 2);
}

TEST_F(MeasurementTableTest, TruncateKeepsTheSamplesInsideTheWindow)
{
    // Xmin and Xmax are positions in the ring, not sample values. With 3500 stored the ring holds
    // 500 to 3499, so positions 100 to 199 hold 600 to 699. The window end is clamped to the last
    // sample, so 5000 and 2999.6 both stop at 2999. In the worked numbers 100 kept samples give
    // Xmax 98 and one gives -1. A window after the data, upside down, before the data, or over an
    // empty table cuts nothing and leaves the settings as set.
    const struct {
        const char* name;
        int32_t stored; // samples 0, 1, ... of which the ring keeps the newest 3000
        float xmin, xmax;
        bool cut;
        float firstKept, lastKept;
        float newXmax;
    } cases[] = {
        {"window inside", 3000, 100, 199, true, 100, 199, 98},
        {"window reaching beyond", 3000, 2900, 5000, true, 2900, 2999, 98},
        {"window end rounding past the data", 3000, 2900, 2999.6f, true, 2900, 2999, 98},
        {"ring wrapped", 3500, 100, 199, true, 600, 699, 98},
        {"one sample", 3000, 7, 7, true, 7, 7, -1},
        {"window after the data", 3000, 3000, 3100, false, 0, 2999, 3100},
        {"window upside down", 3000, 500, 400, false, 0, 2999, 400},
        {"window before the data", 3000, -5, 100, false, 0, 2999, 100},
        {"empty table", 0, 0, 10, false, 0, 0, 10},
    };
    for (const auto& c : cases) {
        const auto table = newTable(QStringLiteral("PRES"));
        fill(*table, c.stored);
        const float before = table->LastValue();
        table->Settings()->setXmin(c.xmin);
        table->Settings()->setXmax(c.xmax);
        EXPECT_EQ(table->Truncate(), c.cut) << c.name;
        EXPECT_EQ(table->Settings()->Xmax(), c.newXmax) << c.name;
        if (c.cut) {
            EXPECT_EQ(table->Values(false), range(c.firstKept, c.lastKept)) << c.name;
            EXPECT_EQ(table->Settings()->Xmin(), 0.0f) << c.name;
            EXPECT_EQ(table->LastValue(), c.lastKept) << c.name;
        } else {
            EXPECT_EQ(table->Count(), std::min(c.stored, 3000)) << c.name;
            EXPECT_EQ(table->Settings()->Xmin(), c.xmin) << c.name;
            EXPECT_EQ(table->LastValue(), before) << c.name;
        }
    }

    // The cut ring fills on from its new end.
    const auto table = newTable(QStringLiteral("PRES"));
    // The cut keeps positions 100 and 101, which are 600 and 601, and AddValue then appends after
    // them.
    fill(*table, 3500);
    table->Settings()->setXmin(100);
    table->Settings()->setXmax(101);
    ASSERT_TRUE(table->Truncate());
    table->AddValue(-1.0f);
    EXPECT_EQ(table->Values(false), (std::vector<float>{600, 601, -1}));
}

TEST_F(MeasurementTableTest, TruncateTellsAHookedGraphTheNewLengthAndDrawsNothing)
{
    fill(flow(), 3000);
    flow().Settings()->setXmax(500.0f);
    // Freeze(130, 1000) on 3000 samples with Xmax 500 sets the window to 2000 to 2500. After the
    // cut the graph is told only the new settings, with 100 samples, and is not redrawn.
    waveform->Freeze(130, 1000); // X window 2000 to 2500, reaching 500 samples short of the end
    const auto pipeline = hooked(flow());
    flow().Settings()->setXmin(100.0f);
    flow().Settings()->setXmax(199.0f);
    EXPECT_TRUE(flow().Truncate());
    EXPECT_EQ(pipeline->calls, (QStringList{"SetGraphSettings(128, 100, 0)"}));

    // An unhooked channel leaves its frozen reach behind with the cut data too.
    fill(pressure(), 3000);
    // Frozen on the table itself, without a pipeline; the settings reported once a pipeline is
    // hooked match the hooked case above.
    pressure().Freeze(1000);
    pressure().Settings()->setXmin(100.0f);
    pressure().Settings()->setXmax(199.0f);
    EXPECT_TRUE(pressure().Truncate());
    auto later = std::make_shared<RecordingPipeline>();
    pressure().HookPipeline(later);
    EXPECT_EQ(later->callsTo(QStringLiteral("SetGraphSettings")), (QStringList{"SetGraphSettings(128, 100, 0)"}));
}

TEST_F(MeasurementTableTest, FreezeMovesTheWindowWithTheData)
{
    fill(flow(), 3000);
    flow().Settings()->setXmax(500.0f);
    flow().Settings()->setYmax(5.0f);
    fill(pressure(), 3000);
    pressure().Settings()->setXmax(500.0f);
    pressure().Settings()->setAutoScaleY(false);
    // Both tables hold 3000 samples with width 500, so Freeze(130, 1000) sets each window to 3000
    // - 1000 = 2000 to 2500. That end falls 500 samples short of the 3000 held, which gives the
    // -500 reported below.
    waveform->Freeze(130, 1000);

    for (CZeltorMeasurementTable* table : {&flow(), &pressure()}) {
        EXPECT_EQ(table->GraphType(), egtSnapshotGraph);
        EXPECT_FALSE(table->Settings()->AutoScaleX());
        EXPECT_EQ(table->Settings()->Xmin(), 2000.0f);
        EXPECT_EQ(table->Settings()->Xmax(), 2500.0f);
        auto pipeline = std::make_shared<RecordingPipeline>();
        table->HookPipeline(pipeline);
        EXPECT_EQ(pipeline->callsTo(QStringLiteral("SetGraphSettings")), QStringList{"SetGraphSettings(70, 3000, -500)"});
    }
    // The Y axis scales itself when no fixed range was set.
    EXPECT_FALSE(flow().Settings()->AutoScaleY());
    // Pressure had AutoScaleY turned off before the freeze yet has it on after, so freezing does
    // not keep the earlier flag.
    EXPECT_TRUE(pressure().Settings()->AutoScaleY());
}

TEST_F(MeasurementTableTest, SyncXScaleSetsTheWindowOfEveryChannelOfTheWaveform)
{
    const auto pipeline = hooked(pressure());
    // Sets the window on all three channels of the waveform without drawing, so the hooked
    // pipeline records nothing.
    pressure().SyncXScale(10, 60, false);
    for (const auto& table : {waveform->FlowTable(), waveform->PressureTable(), waveform->VolumeTable()}) {
        EXPECT_FALSE(table->Settings()->AutoScaleX());
        EXPECT_EQ(table->Settings()->Xmin(), 10.0f);
        EXPECT_EQ(table->Settings()->Xmax(), 60.0f);
    }
    EXPECT_TRUE(pipeline->calls.isEmpty());

    // A table without a waveform keeps the window for itself.
    const auto alone = newTable(QStringLiteral("VOLU"));
    alone->SyncXScale(1, 2, false);
    EXPECT_EQ(alone->Settings()->Xmax(), 2.0f);
    // The lone table's window did not reach the waveform's volume table, which keeps 60 from
    // above.
    EXPECT_EQ(waveform->VolumeTable()->Settings()->Xmax(), 60.0f);
}

TEST_F(MeasurementTableTest, DescribesItsChannelToTheGraph)
{
    EXPECT_EQ(flow().Key(), QStringLiteral("FLOW"));
    EXPECT_EQ(flow().Caption(false), QStringLiteral("20616::Flow"));
    EXPECT_EQ(flow().Caption(true), QStringLiteral("Flow"));
    EXPECT_EQ(flow().Title(), QStringLiteral("Flow "));
    EXPECT_EQ(flow().Unit(), QStringLiteral("l/sec"));
    EXPECT_EQ(flow().Parent(), waveform);
    EXPECT_EQ(flow().GraphType(), egtWaveformGraph);
    EXPECT_TRUE(flow().Settings()->ShowDetectLevel());
    EXPECT_FALSE(pressure().Settings()->ShowDetectLevel());
    EXPECT_EQ(pressure().Unit(), QStringLiteral("cmH2O"));

    // A table whose channel is not bound answers with empty texts and still has settings.
    const auto unbound = CZeltorMeasurementTable::create();
    // With no channel bound, Key is empty and Title still adds its trailing space, giving " ".
    EXPECT_EQ(unbound->Key(), QString());
    EXPECT_EQ(unbound->Title(), QStringLiteral(" "));
    EXPECT_EQ(unbound->Parent(), nullptr);
    EXPECT_NE(unbound->Settings(), nullptr);
}

TEST_F(MeasurementTableTest, CopySettingsFromTakesAllTenValues)
{
    const auto source = newTable(QStringLiteral("PRES"));
    auto& s = *source->Settings();
    s.setAutoScaleX(false);
    s.setAutoScaleY(false);
    s.setShowDetectLevel(true);
    s.setShowLimits(true);
    s.setShowMax(false);
    s.setShowMin(false);
    s.setXmax(4.0f);
    s.setXmin(3.0f);
    s.setYmax(2.0f);
    s.setYmin(1.0f);
    pressure().CopySettingsFrom(source);
    // A null source is ignored: the values copied from source stay. Both settings are compared
    // through their saved XML, which covers all ten values.
    pressure().CopySettingsFrom(nullptr);
    const auto xmlOfSettings = [&](ZeltorGraph::IGraphSettings& settings) { return compactXml(savedXml(settings)); };
    EXPECT_EQ(xmlOfSettings(*pressure().Settings()), xmlOfSettings(s));
}

TEST_F(MeasurementTableTest, RecordRoundTripsToTheSameBytes)
{
    for (const float sample : {1.5f, -0.25f, 12.0f})
        flow().AddValue(sample);
    flow().setPrintOnReport(true);
    const QString saved = savedXml(flow());
    // Samples are written in hundredths, as 1.5 gives 150 and -0.25 gives -25. ShowDetectLevel is
    // written because flow turns it on and it differs from the default.
    EXPECT_EQ(compactXml(saved),
              QStringLiteral("<MeasurementTable Key=\"FLOW\"><PrintOnReport>True</PrintOnReport><GraphSettings>"
                             "<ShowDetectLevel>True</ShowDetectLevel><XMin>0</XMin><XMax>0</XMax><YMin>0</YMin>"
                             "<YMax>0</YMax></GraphSettings><Data>150;-25;1200</Data></MeasurementTable>"));

    const auto loaded = newTable(QStringLiteral("FLOW"));
    loaded->Load(parsed(saved));
    // A loaded record makes the table a snapshot graph.
    EXPECT_EQ(loaded->GraphType(), egtSnapshotGraph);
    EXPECT_TRUE(loaded->PrintOnReport());
    EXPECT_EQ(loaded->Values(false), flow().Values(false));
    EXPECT_EQ(savedXml(*loaded), saved);

    // Samples whose hundredths leave the 32-bit range are written whole; interpolated ones round.
    const auto large = newTable(QStringLiteral("PRES"));
    for (const float sample : {3.0e7f, -3.0e7f, 1.0f / 3.0f, 0.125f, 0.135f})
        large->AddValue(sample);
    const QString largeSaved = savedXml(*large);
    // 3e7 in hundredths is 3e9, past the int32 maximum of 2147483647, and is written whole as
    // shown. 1/3 gives 33, 0.125 gives 12 and 0.135 gives 14.
    EXPECT_TRUE(largeSaved.contains(QStringLiteral("<Data>3000000000;-3000000000;33;12;14</Data>"))) << largeSaved.toStdString();
    const auto largeLoaded = newTable(QStringLiteral("PRES"));
    largeLoaded->Load(parsed(largeSaved));
    EXPECT_EQ(savedXml(*largeLoaded), largeSaved);

    // An empty table writes empty data and loads no samples.
    const auto empty = newTable(QStringLiteral("VOLU"));
    const QString emptySaved = savedXml(*empty);
    EXPECT_TRUE(compactXml(emptySaved).endsWith(QStringLiteral("</GraphSettings><Data /></MeasurementTable>")))
        << emptySaved.toStdString();
    const auto emptyLoaded = newTable(QStringLiteral("VOLU"));
    emptyLoaded->Load(parsed(emptySaved));
    EXPECT_EQ(emptyLoaded->Count(), 0);
    EXPECT_EQ(savedXml(*emptyLoaded), emptySaved);

    // Without its channel a table cannot say which one it is: it writes no record.
    EXPECT_EQ(savedXml(*CZeltorMeasurementTable::create()), QString());
}

TEST_F(MeasurementTableTest, MalformedRecordsLoadWhatTheyHold)
{
    // Against the FLOW table: a lowercase name loads nothing and keeps the waveform type. A
    // trailing ';' adds no sample, and "12.5" and " -300 " read as hundredths, 0.125 and -3.
    // "true" does not set the print flag, and a Key that names another channel is not refused.
    const struct {
        const char* xml;
        std::vector<float> samples;
        bool printOnReport;
        ZeltorGraph::EZeltorGraphType type;
    } cases[] = {
        {"<measurementtable><Data>100</Data></measurementtable>", {5}, false, egtWaveformGraph},
        {"<MeasurementTable/>", {5}, false, egtSnapshotGraph},
        {"<MeasurementTable><Data>100;200;</Data></MeasurementTable>", {5, 1, 2}, false, egtSnapshotGraph},
        {"<MeasurementTable><Data>12.5; -300 </Data></MeasurementTable>", {5, 0.125f, -3}, false, egtSnapshotGraph},
        {"<MeasurementTable Key=\"PRES\"><PrintOnReport>true</PrintOnReport><Other>1</Other><Data>100</Data>"
         "</MeasurementTable>",
         {5, 1}, false, egtSnapshotGraph},
        {"<MeasurementTable><PrintOnReport>True</PrintOnReport><GraphSettings><XMax>12</XMax></GraphSettings>"
         "</MeasurementTable>",
         {5}, true, egtSnapshotGraph},
        // Children of one name are each read in turn: the last print flag holds, the data appends.
        {"<MeasurementTable><PrintOnReport>True</PrintOnReport><Data>100</Data><PrintOnReport>False</PrintOnReport>"
         "<Data>200</Data></MeasurementTable>",
         {5, 1, 2}, false, egtSnapshotGraph},
    };
    for (const auto& c : cases) {
        const auto table = newTable(QStringLiteral("FLOW"));
        table->AddValue(5.0f); // loaded samples come after those held
        table->Load(parsed(QString::fromLatin1(c.xml)));
        EXPECT_EQ(table->Values(false), c.samples) << c.xml;
        EXPECT_EQ(table->PrintOnReport(), c.printOnReport) << c.xml;
        EXPECT_EQ(table->GraphType(), c.type) << c.xml;
    }
    const auto table = newTable(QStringLiteral("FLOW"));
    // A null element loads nothing and leaves the table a waveform graph.
    table->Load(nullptr);
    EXPECT_EQ(table->GraphType(), egtWaveformGraph);
}

TEST_F(MeasurementTableTest, DataThatCannotBeReadRaisesNamingTheChannelAndKeepsTheSamplesBeforeIt)
{
    const struct {
        // Pieces are counted from 1, and every piece before the bad one is kept. An empty piece
        // between separators is refused, unlike a trailing ';'. The type is already snapshot when
        // the error is raised, so the table becomes a snapshot before its data is read.
        const char* data;
        int32_t number;
        const char* description;
        std::vector<float> samples;
    } cases[] = {
        {"100;250;x;400", com::errTypeMismatch, "channel FLOW: Data piece 3 is \"x\", not a number", {5, 1, 2.5f}},
        {"100;;300", com::errTypeMismatch, "channel FLOW: Data piece 2 is \"\", not a number", {5, 1}},
        {"NaN", com::errTypeMismatch, "channel FLOW: Data piece 1 is \"NaN\", not a number", {5}},
        {"100;1e400", com::errOverflow, "channel FLOW: Data piece 2 is \"1e400\", out of range", {5, 1}},
        {"1e41", com::errOverflow, "channel FLOW: Data piece 1 is \"1e41\", out of range", {5}},
    };
    for (const auto& c : cases) {
        const auto table = newTable(QStringLiteral("FLOW"));
        table->AddValue(5.0f);
        const com::Error error = caughtError([&] {
            table->Load(parsed(QStringLiteral("<MeasurementTable><Data>%1</Data><PrintOnReport>True</PrintOnReport>"
                                              "</MeasurementTable>")
                                   .arg(QString::fromLatin1(c.data))));
        });
        EXPECT_EQ(error.number(), c.number) << c.data;
        EXPECT_EQ(error.description(), QString::fromLatin1(c.description)) << c.data;
        EXPECT_EQ(table->Values(false), c.samples) << c.data;
        EXPECT_EQ(table->GraphType(), egtSnapshotGraph) << c.data;
    }

    // Settings that cannot be read are reported as the channel's too.
    const auto table = newTable(QStringLiteral("PRES"));
    const com::Error error = caughtError([&] {
        table->Load(parsed(QStringLiteral("<MeasurementTable><GraphSettings><YMax>1e39</YMax></GraphSettings>"
                                          "<Data>100</Data></MeasurementTable>")));
    });
    EXPECT_EQ(error.number(), com::errOverflow);
    EXPECT_TRUE(error.description().startsWith(QStringLiteral("channel PRES: "))) << error.description().toStdString();
}
