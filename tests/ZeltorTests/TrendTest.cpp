/*
 * Tests of CTrend: the parameters it builds from the breath parameters of the fixture's list,
 * sampling and its SampleAdded signal, start and stop, the times of samples, titles, and the XML
 * save/load round trip. They also cover how Load rounds times, how it names the trend and
 * parameter when a value is unreadable, and how it refuses a trend whose last sample lies past
 * second 2147483647. Every test builds on TrendFixture's newTrend, parameters and document, and
 * caughtError turns a thrown com::Error into a value whose number and description can be checked.
 * Table-driven tests loop over their cases with a fresh CTrend each time.
 */
#include "data/DataErrors.h"

#include "CaughtError.h"
#include "DocumentWithoutElements.h"
#include "RecordingPipeline.h"
#include "TrendFixture.h"

#include "EUnit.h"

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

using namespace ZeltorTests;

// Adds one helper, interval, which shapes the measurement vector one sampling step hands to
// AddSample.
class TrendTest : public TrendFixture {
protected:
    // The measurements of a calculation set after one interval of breaths.
    std::vector<std::shared_ptr<CMeasurement>> interval(float rate, float volume) const
    {
        // The vector mixes the cases AddSample must handle. BRRA has three values, of which the
        // trend keeps 12 and 14 for rate 12. OXLE has no trend parameter. One entry is null. INPF
        // has no values, which AddSample still records as a 0:0 pair. ATPR is left out entirely.
        return {measurement(QStringLiteral("BRRA"), {rate, rate + 2.0f, rate + 1.0f}),
                measurement(QStringLiteral("OXLE"), {21.0f}), // deselected: the trend has no parameter for it
                nullptr,
                measurement(QStringLiteral("TIVO"), {volume}),
                measurement(QStringLiteral("INPF"), {})};
    }
};

// The four keys come back in list order, and Parameter(2) is TIVO, the second of them, so numeric
// indices count from 1.
TEST_F(TrendTest, ParametersAreTheSelectedBreathParametersInListOrder)
{
    const auto trend = newTrend(QStringLiteral("Night"));
    EXPECT_EQ(trend->Key(), QStringLiteral("Night"));
    EXPECT_EQ(parameterKeys(*trend), (QStringList{"BRRA", "TIVO", "INPF", "ATPR"}));
    EXPECT_EQ(trend->Parameter(2)->Key(), QStringLiteral("TIVO"));
    EXPECT_EQ(trend->Parameter(QStringLiteral("ATPR"))->Parent(), trend);
    // The definitions are the list's own: a unit chosen later applies to the trend too.
    EXPECT_EQ(trend->Parameter(QStringLiteral("INPF"))->Unit(), QStringLiteral("ml/sec"));
    parameters.Item(QStringLiteral("INPF"))->setDisplayUnit(ZeltorConverter::eunFlow_LpMin);
    EXPECT_EQ(trend->Parameter(QStringLiteral("INPF"))->Unit(), QStringLiteral("l/min"));
    // A key the list holds but the trend lacks, a key the trend never had, and index 5 past the
    // four parameters all raise errSubscript.
    EXPECT_EQ(caughtError([&] { trend->Parameter(QStringLiteral("OXLE")); }).number(), com::errSubscript);
    EXPECT_EQ(caughtError([&] { trend->Parameter(QStringLiteral("FLOW")); }).number(), com::errSubscript);
    EXPECT_EQ(caughtError([&] { trend->Parameter(5); }).number(), com::errSubscript);

    // A trend that was never initialized is inactive, and its interval, start time and count are
    // all zero.
    EXPECT_FALSE(trend->Active());
    EXPECT_EQ(trend->Interval(), 0);
    EXPECT_EQ(trend->StartTime(), 0);
    EXPECT_EQ(trend->SampleCount(), 0);
    EXPECT_FALSE(trend->BPMHasChanged());
}

// The listener records SampleCount at the moment the signal fires. Seeing 1 after the first call
// shows the count has already risen when SampleAdded is emitted, and that the signal fires before
// AddSample returns.
TEST_F(TrendTest, AddSampleGivesEveryParameterItsPairAndNotifiesBeforeReturning)
{
    const auto trend = newTrend();
    std::vector<int32_t> countsSeen;
    QObject::connect(trend.get(), &CTrend::SampleAdded, [&] { countsSeen.push_back(trend->SampleCount()); });
    const auto pipeline = std::make_shared<RecordingPipeline>();
    // Hooking a pipeline may itself record calls, so clearing afterwards leaves only what
    // AddSample draws.
    trend->Parameter(QStringLiteral("BRRA"))->HookPipeline(pipeline);
    pipeline->calls.clear();

    // The trend is not started: whether to sample is the caller's decision.
    trend->AddSample(interval(12.0f, 0.5f));
    EXPECT_EQ(countsSeen, std::vector<int32_t>{1});
    // The pipeline receives just the new pair of BRRA, and no other parameter's values.
    EXPECT_EQ(pipeline->calls, QStringList{"DrawValue(12, 14)"});
    trend->AddSample(interval(10.0f, 0.4f));
    EXPECT_EQ(countsSeen, (std::vector<int32_t>{1, 2}));

    const auto& rate = *trend->Parameter(QStringLiteral("BRRA"));
    EXPECT_EQ(rate.Values(0, false), (std::vector<float>{12.0f, 10.0f}));
    EXPECT_EQ(rate.Values(2, false), (std::vector<float>{14.0f, 12.0f}));
    EXPECT_EQ(trend->Parameter(QStringLiteral("TIVO"))->Values(0, false), (std::vector<float>{0.5f, 0.4f}));
    EXPECT_EQ(trend->Parameter(QStringLiteral("INPF"))->Values(2, false), (std::vector<float>{0.0f, 0.0f}));
    // Parameters can hold fewer samples than the trend counts: ATPR gets none, while INPF with an
    // empty measurement gets 0:0.
    EXPECT_EQ(trend->Parameter(QStringLiteral("ATPR"))->SampleCount(), 0); // no measurement of it

    // A failing listener does not undo the sample.
    QObject::disconnect(trend.get(), &CTrend::SampleAdded, nullptr, nullptr);
    // The call below is not wrapped in caughtError, so the test passes only if the listener's
    // exception does not escape AddSample. The empty vector still counts as a third sample.
    QObject::connect(trend.get(), &CTrend::SampleAdded, [] { throw com::Error::invalidCall(); });
    trend->AddSample(std::vector<std::shared_ptr<CMeasurement>>{});
    EXPECT_EQ(trend->SampleCount(), 3);
}

TEST_F(TrendTest, StartStopAndTheTimesOfTheSamples)
{
    const auto trend = newTrend();
    // The trend has 15-second intervals starting at second 120.
    trend->Initialize(QStringLiteral("Night"), 15, 120);
    EXPECT_EQ(trend->Title(), QStringLiteral("Night"));
    // EndTime is start time plus count times interval: with no samples it equals the start, and
    // after four samples it is 120 + 4 × 15 = 180.
    EXPECT_EQ(trend->EndTime(), 120);
    for (int i = 0; i < 4; ++i)
        trend->AddSample(interval(12.0f, 0.5f));
    EXPECT_EQ(trend->EndTime(), 180);
    // Moving the start shifts the end with it: 300 + 60 = 360.
    trend->setStartTime(300);
    EXPECT_EQ(trend->EndTime(), 360);

    trend->Start();
    // A second Start is harmless.
    trend->Start();
    EXPECT_TRUE(trend->Active());
    trend->Stop();
    EXPECT_FALSE(trend->Active());
    trend->Start();
    EXPECT_TRUE(trend->Active());
    EXPECT_EQ(trend->SampleCount(), 4); // starting and stopping change only the flag

    // The interval becomes 2147483647 / 3 = 715827882, and the four samples kept from before give
    // 4 × 715827882 = 2863311528 seconds. That exceeds the 32-bit range, so EndTime raises
    // errOverflow instead of wrapping.
    trend->Initialize(QStringLiteral("Night"), std::numeric_limits<int32_t>::max() / 3, 0);
    EXPECT_EQ(caughtError([&] { trend->EndTime(); }).number(), com::errOverflow);
}

TEST_F(TrendTest, TitlesAndParentMembers)
{
    const auto trend = newTrend();
    // An empty title still gives the bracketed form with nothing inside.
    EXPECT_EQ(trend->DisplayTitle(), QStringLiteral("[Trend: ]"));
    trend->setTitle(QStringLiteral("Night"));
    trend->setComment(QStringLiteral("PEEP 5"));
    trend->setBPMHasChanged(true);
    EXPECT_EQ(trend->DisplayTitle(), QStringLiteral("[Trend: Night]"));
    // Seen through IGraphDataParent, the trend reports the trend-graph type and the default key T1
    // that newTrend gives.
    const ZeltorGraph::IGraphDataParent& parent = *trend;
    EXPECT_EQ(parent.ParentType(), ZeltorGraph::egtTrendGraph);
    EXPECT_EQ(parent.Key(), QStringLiteral("T1"));
    EXPECT_EQ(parent.Title(), QStringLiteral("Night"));
    EXPECT_EQ(parent.Comment(), QStringLiteral("PEEP 5"));
    EXPECT_TRUE(trend->BPMHasChanged());
}

TEST_F(TrendTest, SaveWritesTheTrendsFieldsThenItsParameters)
{
    // An empty key is still written, as Key="".
    const auto trend = newTrend(QString());
    trend->Initialize(QStringLiteral("Night"), 15, 120);
    trend->AddSample(interval(12.0f, 0.5f));
    const auto element = trend->Save(document);
    EXPECT_EQ(element->TagName(), QStringLiteral("Trend"));
    // The attributes come in the order Key, StartTime, Interval. Title and SampleCount follow as
    // child elements, then one TrendParameter per parameter in list order; the empty comment
    // writes no Comment element.
    EXPECT_TRUE(compactXml(xmlOf(document, element))
                    .startsWith(QStringLiteral("<Trend Key=\"\" StartTime=\"120\" Interval=\"15\"><Title>Night</Title>"
                                               "<SampleCount>1</SampleCount><TrendParameter Key=\"BRRA\">")));
    QStringList children;
    const auto list = element->ChildElements();
    for (int32_t i = 0; i < list->Count(); ++i)
        children << list->Item(i)->TagName() + list->Item(i)->GetAttribute(QStringLiteral("Key"));
    EXPECT_EQ(children, (QStringList{"Title", "SampleCount", "TrendParameterBRRA", "TrendParameterTIVO",
                                     "TrendParameterINPF", "TrendParameterATPR"}));

    // With the title emptied and a comment set, the first child becomes Comment.
    trend->setComment(QStringLiteral("PEEP 5"));
    trend->setTitle(QString());
    EXPECT_EQ(trend->Save(document)->ChildElements()->Item(0)->TagName(), QStringLiteral("Comment"));
}

TEST_F(TrendTest, SaveLoadAndSaveAgainGiveTheSameBytes)
{
    const auto trend = newTrend(QStringLiteral("T7"));
    // The title and comment contain <, & and %, so escaping must survive the round trip.
    trend->Initialize(QStringLiteral("Weaning <night>"), 30, 3600);
    trend->setComment(QStringLiteral("PEEP 5 & FiO2 40%"));
    for (int i = 0; i < 250; ++i)
        trend->AddSample(interval(10.0f + static_cast<float>(i % 7), 0.4f + static_cast<float>(i % 5) * 0.013f));
    trend->Parameter(QStringLiteral("TIVO"))->setPrintOnReport(true);
    const QString first = savedXml(document, *trend);

    // The loaded trend starts blank, so its key, times and samples all come from the saved
    // element.
    const auto loaded = std::make_shared<CTrend>();
    loaded->Load(parsed(document, first), parameters);
    EXPECT_EQ(loaded->Key(), QStringLiteral("T7"));
    EXPECT_EQ(loaded->SampleCount(), 250);
    // 3600 + 250 × 30 = 11100.
    EXPECT_EQ(loaded->EndTime(), 3600 + 250 * 30);
    EXPECT_EQ(loaded->Comment(), trend->Comment());
    const auto again = Nelvar::xmlService().CreateDocument();
    again->setDocumentElement(loaded->Save(again));
    // Saving what was loaded must reproduce the first XML byte for byte.
    EXPECT_EQ(again->Xml(), first);
}

TEST_F(TrendTest, TrendWithoutParametersSavesNothingAndAnElementTheHostCannotMakeIsAnError)
{
    // A list holding only the FLOW channel gives the trend no parameters at all.
    CParameterList channelsOnly;
    channelsOnly.Add(QStringLiteral("FLOW"));
    const auto empty = std::make_shared<CTrend>();
    empty->CreateParameters(QStringLiteral("E"), channelsOnly);
    empty->AddSample(interval(12.0f, 0.5f)); // records nothing but counts
    EXPECT_EQ(empty->SampleCount(), 1);
    // With no parameters there is nothing to write, so Save returns nullptr rather than an empty
    // Trend element.
    EXPECT_EQ(empty->Save(document), nullptr);

    // When the document cannot create the element, the error carries eeTrendCannotCreateElement
    // and names CTrend as its source.
    const com::Error error =
        caughtError([&] { newTrend()->Save(std::make_shared<DocumentWithoutElements>()); });
    EXPECT_EQ(error.number(), eeTrendCannotCreateElement);
    EXPECT_EQ(error.source(), QStringLiteral("CTrend"));
}

TEST_F(TrendTest, LoadTakesWhatItCanAndSkipsTheRest)
{
    const auto trend = std::make_shared<CTrend>();
    trend->Load(
        parsed(document,
               QStringLiteral("<Trend Key=\"T2\" StartTime=\"12.5\" Interval=\"13.5\"><SampleCount>99</SampleCount>"
                              "<TrendParameter Key=\"OXLE\"><Values><S>2100:2200</S></Values></TrendParameter>"
                              "<TrendParameter Key=\"TIVO\"><Values><S>40:50;45:55</S></Values></TrendParameter>"
                              "<TrendParameter Key=\"INPF\"><PrintOnReport>True</PrintOnReport>"
                              "<Values><S>100:200;300:400</S></Values></TrendParameter>"
                              "<TrendParameter><Values><S>1:2</S></Values></TrendParameter>"
                              "<Title>First</Title><Unknown/><Title>Night</Title><Comment>c</Comment></Trend>")),
        parameters);
    EXPECT_EQ(trend->Key(), QStringLiteral("T2"));
    // The parameters come from the list, not the elements. The OXLE element and the TrendParameter
    // without a key are skipped, and BRRA and ATPR exist with no samples.
    EXPECT_EQ(parameterKeys(*trend), (QStringList{"BRRA", "TIVO", "INPF", "ATPR"}));
    EXPECT_EQ(trend->StartTime(), 12); // halves to even
    // 13.5 rounds to 14, the even neighbour.
    EXPECT_EQ(trend->Interval(), 14);
    // Of the two Title elements the last one wins, and the unknown element is ignored.
    EXPECT_EQ(trend->Title(), QStringLiteral("Night"));
    EXPECT_EQ(trend->Comment(), QStringLiteral("c"));
    EXPECT_EQ(trend->Parameter(QStringLiteral("TIVO"))->SampleCount(), 2);
    EXPECT_EQ(trend->Parameter(QStringLiteral("INPF"))->SampleCount(), 2);
    EXPECT_TRUE(trend->Parameter(QStringLiteral("INPF"))->PrintOnReport());
    // The count is the first parameter's, not the stored one.
    EXPECT_EQ(trend->SampleCount(), 0);
    // Load marks BPMHasChanged, and the loaded trend is not active.
    EXPECT_TRUE(trend->BPMHasChanged());
    EXPECT_FALSE(trend->Active());
}

TEST_F(TrendTest, LoadReadsTimesRoundedAndAnAbsentOneAsZero)
{
    // An absent attribute reads as 0, spaces around a number are accepted, and a half rounds to
    // the even neighbour.
    const struct {
        const char* attributes;
        int32_t startTime, interval;
    } cases[] = {
        {"", 0, 0},
        {"Interval=\" 7 \"", 0, 7},
        {"StartTime=\"2.5\" Interval=\"3.5\"", 2, 4},
    };
    for (const auto& c : cases) {
        const auto trend = std::make_shared<CTrend>();
        trend->Load(parsed(document, QStringLiteral("<Trend %1/>").arg(QString::fromLatin1(c.attributes))), parameters);
        EXPECT_EQ(trend->StartTime(), c.startTime) << c.attributes;
        EXPECT_EQ(trend->Interval(), c.interval) << c.attributes;
        // Even an empty Trend element gets all four parameters.
        EXPECT_EQ(parameterKeys(*trend).size(), 4);
    }
}

TEST_F(TrendTest, AnUnreadableTrendRaisesNamingTheTrendAndTheParameter)
{
    // Each description starts with the trend's key, adds the parameter for errors inside it, and
    // quotes the offending text. 1e309 lies beyond a double and 1e39 beyond a float, so both are
    // out of range, and pairs are numbered from 1.
    const struct {
        const char* attributes;
        const char* tivo;
        int32_t number;
        const char* description;
    } cases[] = {
        {"StartTime=\"1e10\"", "", com::errOverflow, "Trend \"T\": StartTime is \"1e10\", out of range"},
        {"Interval=\"-1e10\"", "", com::errOverflow, "Trend \"T\": Interval is \"-1e10\", out of range"},
        {"Interval=\"x5\"", "", com::errTypeMismatch, "Trend \"T\": Interval is \"x5\", not a number"},
        {"StartTime=\"-3\"", "", com::errOverflow, "Trend \"T\": StartTime is \"-3\", below 0"},
        // Empty is no number, while an absent attribute reads as 0.
        {"StartTime=\"\" Interval=\"15\"", "", com::errTypeMismatch, "Trend \"T\": StartTime is \"\", not a number"},
        {"Interval=\"\"", "", com::errTypeMismatch, "Trend \"T\": Interval is \"\", not a number"},
        {"", "<Values><S>40:50;oops</S></Values>", com::errSubscript,
         "Trend \"T\": TrendParameter \"TIVO\": Values pair 2 is \"oops\", not minimum:maximum"},
        {"", "<Values><S>40:x</S></Values>", com::errTypeMismatch,
         "Trend \"T\": TrendParameter \"TIVO\": Values pair 1 maximum is \"x\", not a number"},
        {"", "<Values><S>NaN:1</S></Values>", com::errTypeMismatch,
         "Trend \"T\": TrendParameter \"TIVO\": Values pair 1 minimum is \"NaN\", not a number"},
        {"", "<Values><S>1:1e309</S></Values>", com::errOverflow,
         "Trend \"T\": TrendParameter \"TIVO\": Values pair 1 maximum is \"1e309\", out of range"},
        {"", "<GraphSettings><XMax>1e39</XMax></GraphSettings>", com::errOverflow,
         "Trend \"T\": TrendParameter \"TIVO\": XMax is \"1e39\", out of range"},
    };
    for (const auto& c : cases) {
        const auto trend = std::make_shared<CTrend>();
        const com::Error error = caughtError([&] {
            trend->Load(parsed(document,
                               QStringLiteral("<Trend Key=\"T\" %1><TrendParameter Key=\"TIVO\">%2</TrendParameter>"
                                              "</Trend>")
                                   .arg(QString::fromLatin1(c.attributes), QString::fromLatin1(c.tivo))),
                        parameters);
        });
        EXPECT_EQ(error.number(), c.number) << c.description;
        EXPECT_EQ(error.description(), QString::fromLatin1(c.description));
    }
}

namespace {

// The last second a signed 32-bit time can hold, 2147483647.
constexpr int64_t kLastSecond = std::numeric_limits<int32_t>::max();

// A saved trend "T" with `breathRate` samples of BRRA (the trend's first parameter, which gives its
// sample count) and `inspiratoryFlow` samples of INPF.
QString savedTrend(int64_t startTime, int64_t interval, int breathRate, int inspiratoryFlow = 0)
{
    // Sample i is written as (1400 + i):(1600 + i), and the pairs are joined by semicolons, so two
    // samples give 1400:1600;1401:1601.
    const auto values = [](int samples) {
        QStringList pairs;
        for (int i = 0; i < samples; ++i)
            pairs << QStringLiteral("%1:%2").arg(1400 + i).arg(1600 + i);
        return QStringLiteral("<Values><S>%1</S></Values>").arg(pairs.join(QLatin1Char(';')));
    };
    return QStringLiteral("<Trend Key=\"T\" StartTime=\"%1\" Interval=\"%2\">"
                          "<TrendParameter Key=\"BRRA\">%3</TrendParameter>"
                          "<TrendParameter Key=\"INPF\">%4</TrendParameter></Trend>")
        .arg(startTime)
        .arg(interval)
        .arg(values(breathRate), values(inspiratoryFlow));
}

} // namespace

// Sample k of a parameter lies at start time + k x interval in the graphs and the report: a trend
// whose last sample, of the parameter that holds the most, lies beyond the 32-bit clock is refused
// naming the interval, or the start time that alone pushes it there.
TEST_F(TrendTest, ATrendWhoseLastSampleLiesBeyondTheClockIsRefused)
{
    // Case one ends at exactly 15 + 2 × 1073741816 = 2147483647 and loads. With a start of 16 the
    // end becomes 2147483648; the product 2147483632 fits on its own, so StartTime is named. With
    // a start of 0 and an interval of 1073741824, the product alone is 2147483648, so Interval is
    // named.
    const struct {
        int64_t startTime, interval;
        int breathRate, inspiratoryFlow;
        const char* refusal; // none when the trend reads
    } cases[] = {
        {15, 1073741816, 2, 0, nullptr},
        {16, 1073741816, 2, 0,
         "Trend \"T\": StartTime is \"16\", out of range: 2 samples of 1073741816 s from second 16 end at second "
         "2147483648, past 2147483647"},
        {0, 1073741824, 2, 0,
         "Trend \"T\": Interval is \"1073741824\", out of range: 2 samples of 1073741824 s from second 0 end at "
         "second 2147483648, past 2147483647"},
        {0, kLastSecond, 1, 0, nullptr},
        {1, kLastSecond, 1, 1,
         "Trend \"T\": StartTime is \"1\", out of range: 1 sample of 2147483647 s from second 1 ends at second "
         "2147483648, past 2147483647"},
        // The parameter with the most samples counts, not the first.
        {0, 1073741824, 1, 2,
         "Trend \"T\": Interval is \"1073741824\", out of range: 2 samples of 1073741824 s from second 0 end at "
         "second 2147483648, past 2147483647"},
        {0, 1431655765, 0, 3,
         "Trend \"T\": Interval is \"1431655765\", out of range: 3 samples of 1431655765 s from second 0 end at "
         "second 4294967295, past 2147483647"},
        // Without samples there is no time to place.
        {kLastSecond, kLastSecond, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        const QString saved = savedTrend(c.startTime, c.interval, c.breathRate, c.inspiratoryFlow);
        SCOPED_TRACE(saved.toStdString());
        const auto trend = std::make_shared<CTrend>();
        if (!c.refusal) {
            trend->Load(parsed(document, saved), parameters);
            // BRRA gives the trend its count, so the end is start time plus BRRA's samples times
            // the interval.
            EXPECT_EQ(trend->EndTime(), c.startTime + c.breathRate * c.interval);
            continue;
        }
        const com::Error error = caughtError([&] { trend->Load(parsed(document, saved), parameters); });
        EXPECT_EQ(error.number(), com::errOverflow);
        EXPECT_EQ(error.description(), QString::fromLatin1(c.refusal));
    }
}

// The rule over many trends near the edge, against the sum the times come to.
TEST_F(TrendTest, TheClockRuleHoldsForSeededTrendsNearTheEdge)
{
    // The fixed seed makes every run draw the same 300 trends.
    std::mt19937 random(51);
    std::uniform_int_distribution<int64_t> seconds(0, kLastSecond);
    std::uniform_int_distribution<int> counts(1, 6);
    std::uniform_int_distribution<int64_t> nudges(-2, 2);
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        const int samples = counts(random);
        // Every third trend starts at 0, so the product alone decides whether it is refused.
        const int64_t startTime = i % 3 == 0 ? 0 : seconds(random);
        // The interval is aimed so the end lands within a few seconds of the last second. Example:
        // start 0 with 3 samples gives 2147483647 / 3 = 715827882 and an end of 2147483646; a
        // nudge of +1 gives 2147483649, which is refused.
        const int64_t interval = std::clamp<int64_t>((kLastSecond - startTime) / samples + nudges(random), 0, kLastSecond);
        const QString saved = savedTrend(startTime, interval, samples);
        SCOPED_TRACE(saved.toStdString());
        const auto trend = std::make_shared<CTrend>();
        const int64_t end = startTime + samples * interval;
        if (end <= kLastSecond) {
            trend->Load(parsed(document, saved), parameters);
            EXPECT_EQ(trend->EndTime(), end);
            continue;
        }
        ++refused;
        const com::Error error = caughtError([&] { trend->Load(parsed(document, saved), parameters); });
        EXPECT_EQ(error.number(), com::errOverflow);
        // Interval is named when samples × interval alone passes the last second, otherwise
        // StartTime, the same rule as the cases above.
        const QString field = samples * interval > kLastSecond ? QStringLiteral("Interval") : QStringLiteral("StartTime");
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("Trend \"T\": %1 is \"").arg(field)))
            << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral(" at second %1, past").arg(end)))
            << error.description().toStdString();
    }
    // Both sides of the edge were met.
    EXPECT_GT(refused, 50);
    EXPECT_LT(refused, 250);
}

TEST_F(TrendTest, LoadOfAnotherElementChangesNothing)
{
    const auto trend = std::make_shared<CTrend>();
    // The lowercase tag is not Trend, and null is no element, so both loads leave the trend as
    // constructed: no key, start 0, no parameters and no change flag.
    trend->Load(parsed(document, QStringLiteral("<trend Key=\"T\" StartTime=\"5\"/>")), parameters);
    trend->Load(nullptr, parameters);
    EXPECT_EQ(trend->Key(), QString());
    EXPECT_EQ(trend->StartTime(), 0);
    EXPECT_TRUE(parameterKeys(*trend).isEmpty());
    EXPECT_FALSE(trend->BPMHasChanged());
}
