/*
 * Tests CZeltorCalculationSet, which keeps one measurement for each selected breath parameter of a
 * parameter list and fills those measurements from lettered blocks of four raw values, decoded
 * according to a firmware number passed with each block. The fixture builds a list that holds
 * flow, pressure, volume, the sixteen breath keys and ACPR, then initializes the set from that
 * list. It resets GMTI's VTI both before and after every test, so a remote connection opened by
 * connectInstrument does not carry into the next test. The tests cover lookup and order, scaling
 * for each block and firmware, per-value bounds, skipped input, selection, a first zero oxygen
 * level and resetting statistics.
 */
#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/CZeltorCalculationSet.h"

#include "HostFixture.h"
#include "ScriptedInstrument.h"

#include "CZeltorVTI.h"
#include "GMTI.h"

#include "serial/PortFinder.h"

#include <vector>

using namespace ZeltorTests;

namespace {

// Wraps a list of values in one com::Value, the single argument that ProcessBlock and
// IsPossibleBlock take as a block.
com::Value block(std::vector<com::Value> values) { return com::Value(std::move(values)); }

// Order matters here. Each group of four keys is one block, in position order: A holds BRRA..INPP,
// B holds PEPR..IERA, C holds INHO..EXPF and D holds TEMP..ATPR. The first test also expects the
// set to list its measurements in exactly this order.
const QStringList kBreathKeys{"BRRA", "TIVO", "INPF", "INPP", "PEPR", "MEIP", "MIVO", "IERA",
                              "INHO", "INPE", "EXPE", "EXPF", "TEMP", "OXLE", "MEEP", "ATPR"};

} // namespace

class CalculationSetTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ZeltorVTI::GMTI.ResetVTI();
        // FLOW, PRES, VOLU and ACPR go into the list around the breath keys, so the tests can show
        // that the set takes only breath keys from the list.
        for (const QString& key : QStringList{"FLOW", "PRES", "VOLU"} + kBreathKeys + QStringList{"ACPR"})
            parameters.Add(key);
        set.Initialize(parameters);
    }

    void TearDown() override
    {
        ZeltorVTI::GMTI.ResetVTI();
        // Clears the port that connectInstrument points at the scripted instrument, so a later
        // test starts with no configured port.
        serial::setConfiguredPort(QString());
        HostFixture::TearDown();
    }

    // GMTI's connection in remote mode with an instrument of that firmware.
    void connectInstrument(const QByteArray& firmware)
    {
        serial::setConfiguredPort(QStringLiteral("scripted"));
        // Scripts the answer to IREM with the given firmware as its last field, so StartRemote
        // sees an instrument of that firmware.
        instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1," + firmware + "\r");
        ZeltorVTI::GMTI.VTI()->StartRemote();
    }

    // Dereferences Item without a null check, so it must only be called with a key that the set
    // holds.
    float current(const char* key) const { return set.Item(QString::fromLatin1(key))->CurrentValue(); }

    ScriptedInstrument instrument;
    CParameterList parameters;
    CZeltorCalculationSet set;
};

// Item by number counts from 1: 1 is BRRA and 16 is ATPR, while 0 and 17 give null.
TEST_F(CalculationSetTest, OneMeasurementPerSelectedBreathParameterInListOrder)
{
    ASSERT_EQ(set.Count(), kBreathKeys.size());
    QStringList keys;
    for (const auto& measurement : set)
        keys << measurement->Key();
    EXPECT_EQ(keys, kBreathKeys);
    EXPECT_EQ(set.Item(1)->Key(), QStringLiteral("BRRA"));
    EXPECT_EQ(set.Item(QStringLiteral("FLOW")), nullptr);
    EXPECT_EQ(set.Item(QStringLiteral("ACPR")), nullptr);
    EXPECT_EQ(set.Item(0), nullptr);
    EXPECT_EQ(set.Item(17), nullptr);

    set.Initialize(parameters); // keys already held are skipped
    EXPECT_EQ(set.Count(), kBreathKeys.size());
    EXPECT_EQ(CZeltorCalculationSet().Count(), 0);
}

TEST_F(CalculationSetTest, BlocksDecodeWithTheFirmwaresPressureScale)
{
    // The last argument is the firmware. BRRA and INPF divide by 10 (150 gives 15), and TIVO
    // divides by 1000 (500 gives 0.5). INPP divides by 10 at firmware 2 and by 100 at firmware 3,
    // so the same raw 2000 gives 200 and then 20.
    set.ProcessBlock('A', block({150, 500, 6000, 2000}), 2);
    EXPECT_EQ(current("BRRA"), 15.0f);
    EXPECT_EQ(current("TIVO"), 0.5f);
    EXPECT_EQ(current("INPF"), 600.0f);
    EXPECT_EQ(current("INPP"), 200.0f);
    set.ProcessBlock('A', block({150, 500, 6000, 2000}), 3);
    EXPECT_EQ(current("INPP"), 20.0f);

    // At firmware 3, PEPR, MEIP and IERA divide by 100 (512 gives 5.12) and MIVO divides by 1000.
    set.ProcessBlock('B', block({512, 1234, 7250, 250}), 3);
    EXPECT_EQ(current("PEPR"), 5.12f);
    EXPECT_EQ(current("MEIP"), 12.34f);
    EXPECT_EQ(current("MIVO"), 7.250000476837158f); // the Single factor 0.001 times 7250, rounded once
    EXPECT_EQ(current("IERA"), 2.5f);
    set.ProcessBlock('C', block({30, 125, 275, -4500}), 3);
    // The expected value is 30 times the single-precision factor 0.01, rounded to float. That
    // lands one float step below the float nearest 0.3, so this exact comparison pins down the
    // arithmetic used.
    EXPECT_EQ(current("INHO"), 0.29999998211860657f);
    EXPECT_EQ(current("INPE"), 1.25f);
    EXPECT_EQ(current("EXPE"), 2.75f);
    EXPECT_EQ(current("EXPF"), -450.0f);
    // At firmware 2, MEEP divides by 10 (48 gives 4.8), while TEMP and OXLE also divide by 10.
    set.ProcessBlock('D', block({365, 210, 48, 1000}), 2);
    EXPECT_EQ(current("TEMP"), 36.5f);
    EXPECT_EQ(current("OXLE"), 21.0f);
    EXPECT_EQ(current("MEEP"), 4.8f);
}

// The block's own firmware decides, whatever connection the instrument link holds.
TEST_F(CalculationSetTest, AtmosphericPressureOnlyFromFirmwareThree)
{
    set.ProcessBlock('D', block({365, 210, 48, 1000}), 2);
    EXPECT_FALSE(set.Item(QStringLiteral("ATPR"))->HasSamples());

    set.ProcessBlock('D', block({365, 210, 48, 1000}), 3); // no connection held
    // The expected value is the product, computed in double, of 1000 and two single-precision
    // constants, rounded once to float.
    EXPECT_EQ(current("ATPR"), static_cast<float>(1000.0 * static_cast<double>(10.197162f) * static_cast<double>(0.01f)));
    EXPECT_NEAR(current("ATPR"), 101.97f, 0.01f);

    // With a firmware 3.01 instrument connected, the next firmware 2 block still decodes MEEP at
    // the firmware 2 scale, 2000 giving 200.
    connectInstrument("3.01");
    set.ProcessBlock('D', block({365, 210, 2000, 500}), 2);
    EXPECT_EQ(current("MEEP"), 200.0f);
    EXPECT_NEAR(current("ATPR"), 101.97f, 0.01f) << "untouched by a block of firmware 2";
}

// Each value of a block is judged by the bounds of its own parameter, in its base unit: just
// inside them the block is possible, just beyond them it is not (firmware 3: pressures in
// hundredths). A firmware 2 block carries no atmospheric pressure, so that value is not judged.
TEST_F(CalculationSetTest, EachValueOfABlockIsJudgedByItsOwnParametersBounds)
{
    // Each row gives a block, a position within it, a key and two raw values that bracket the
    // bound. For example, BRRA at 9990 and 10100 decodes (dividing by 10) to 999 and 1010, so its
    // bound lies between those two.
    const struct {
        char block;
        int position;
        const char* key;
        int32_t within;
        int32_t beyond;
    } values[] = {
        {'A', 0, "BRRA", 9990, 10100},   {'A', 1, "TIVO", 4990, 5100},    {'A', 2, "INPF", 199000, 201000},
        {'A', 3, "INPP", 29900, 30100},  {'B', 0, "PEPR", 29900, 30100},  {'B', 1, "MEIP", -29900, -30100},
        {'B', 2, "MIVO", 199000, 201000}, {'B', 3, "IERA", 9990, 10100},   {'C', 0, "INHO", 11990, 12100},
        {'C', 1, "INPE", 11990, 12100},  {'C', 2, "EXPE", 11990, 12100},  {'C', 3, "EXPF", -199000, -201000},
        {'D', 0, "TEMP", 990, 1010},     {'D', 1, "OXLE", 1090, 1110},    {'D', 2, "MEEP", 29900, 30100},
        {'D', 3, "ATPR", 19600, 19700},
    };
    // The other three positions are zero, and the passing cases show zero passes every bound, so
    // each verdict rests on the one value placed.
    const auto blockWith = [](int position, int32_t raw) {
        std::vector<com::Value> frame(4, com::Value(0));
        frame[static_cast<size_t>(position)] = com::Value(raw);
        return block(frame);
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.key);
        EXPECT_TRUE(CZeltorCalculationSet::IsPossibleBlock(v.block, blockWith(v.position, v.within), 3));
        EXPECT_FALSE(CZeltorCalculationSet::IsPossibleBlock(v.block, blockWith(v.position, v.beyond), 3));
    }
    // A firmware 2 D block carries no ATPR, so a raw value that fails at firmware 3 does not stop
    // the block being possible.
    EXPECT_TRUE(CZeltorCalculationSet::IsPossibleBlock('D', blockWith(3, 19700), 2));
}

TEST_F(CalculationSetTest, OtherBlocksAndMissingValuesAreSkipped)
{
    // Blocks other than A to D change nothing, so every measurement stays at its initial zero.
    set.ProcessBlock('E', block({1, 2, 3, 4}), 3);
    set.ProcessBlock('@', block({1, 2, 3, 4}), 3);
    for (const auto& measurement : set)
        EXPECT_EQ(measurement->CurrentValue(), 0.0f) << measurement->Key().toStdString();

    set.ProcessBlock('A', block({150, 500}), 3); // too short: the values held still count
    EXPECT_EQ(current("BRRA"), 15.0f);
    EXPECT_EQ(current("TIVO"), 0.5f);
    EXPECT_EQ(current("INPF"), 0.0f);
    set.ProcessBlock('A', com::Value(), 3);
    set.ProcessBlock('A', com::Value(QStringLiteral("not a block")), 3);
    // Of this block, only the 200 in position 1 updates anything, turning TIVO into 0.2. A text
    // entry, an empty value and 1e12 are all skipped, while BRRA keeps its 15.
    set.ProcessBlock('A', block({QStringLiteral("x"), 200, com::Value(), 1e12}), 3);
    EXPECT_EQ(current("BRRA"), 15.0f);
    EXPECT_EQ(current("TIVO"), 0.2f);
    EXPECT_EQ(current("INPP"), 0.0f);
}

TEST_F(CalculationSetTest, OnlySelectedParametersAreFed)
{
    // Only BRRA is selected, so the new set holds one measurement. Across the four blocks it takes
    // exactly one sample, from block A.
    parameters.SelectKeys({QStringLiteral("BRRA")});
    CZeltorCalculationSet breathRateOnly;
    breathRateOnly.Initialize(parameters);
    ASSERT_EQ(breathRateOnly.Count(), 1);
    for (const int32_t id : {'A', 'B', 'C', 'D'})
        breathRateOnly.ProcessBlock(id, block({150, 250, 350, 450}), 3);
    EXPECT_EQ(breathRateOnly.Item(1)->CurrentValue(), 15.0f);
    EXPECT_EQ(breathRateOnly.Item(1)->SampleCount(), 1);
}

TEST_F(CalculationSetTest, AFirstZeroOxygenLevelIsNotCounted)
{
    // A zero oxygen level as the first value gives OXLE no sample, while the same block still
    // gives TEMP a sample.
    set.ProcessBlock('D', block({365, 0, 48, 0}), 3);
    EXPECT_FALSE(set.Item(QStringLiteral("OXLE"))->HasSamples());
    EXPECT_TRUE(set.Item(QStringLiteral("TEMP"))->HasSamples());
}

TEST_F(CalculationSetTest, ResetStatisticsResetsEveryMeasurement)
{
    // Two different A blocks spread each measurement's max and min apart. After ResetStatistics,
    // both the max and the min equal the current value.
    set.ProcessBlock('A', block({100, 500, 6000, 2000}), 3);
    set.ProcessBlock('A', block({200, 600, 7000, 3000}), 3);
    set.ResetStatistics();
    for (const char* key : {"BRRA", "TIVO", "INPF", "INPP"}) {
        const auto measurement = set.Item(QString::fromLatin1(key));
        EXPECT_EQ(measurement->MaxValue(), measurement->CurrentValue()) << key;
        EXPECT_EQ(measurement->MinValue(), measurement->CurrentValue()) << key;
    }
}
