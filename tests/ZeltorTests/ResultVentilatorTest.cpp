/*
 * Tests CResultVentilator, a ventilator test result, through its whole life. It is prepared from a
 * configuration and limit data, then fed breath parameter packets and trend samples that fill its
 * trends. Waveform packets become pressure, flow and integrated volume tables. Limits are judged
 * into a status, and the result is saved to and loaded from an XML record, where damaged parts
 * fail the load with a named error. Each test gets a fresh fixture whose configuration holds
 * default settings, and changes a test makes to that configuration take effect only through the
 * next call to prepared().
 */
#include "elements/CConfigVentilator.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CResultVentilator.h"
#include "elements/CZeltorLimitData.h"
#include "elements/TestErrors.h"

#include "data/CMeasurement.h"
#include "data/CParameterList.h"
#include "data/CSnapshotColl.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CTrendParameter.h"
#include "data/CWaveformData.h"
#include "data/CZeltorCalculationSet.h"
#include "data/CZeltorMeasurementTable.h"

#include "CaughtError.h"
#include "CompactXml.h"
#include "HostFixture.h"

#include "HostServices.h"
#include "Xml.h"
#include "testmodel/Progress.h"

#include <vector>

using namespace ZeltorTests;

// Fixture shared by every test below; HostFixture supplies setSetting and the host services the
// XML tests use.
class ResultVentilatorTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // Defaults are loaded before the test body runs, so a test's own changes to parameters or
        // trend settings are made on top of them.
        configuration->LoadDefaultSettings();
    }

    // Each call makes a new result initialized from the fixture's current configuration and
    // limits, so settings a test wants must be changed before this call.
    std::shared_ptr<CResultVentilator> prepared() const
    {
        auto result = std::make_shared<CResultVentilator>();
        result->InitializeResult(configuration, limits);
        return result;
    }

    // Wraps the raw numbers as one list value, the packet form that AddParameterResult and
    // AddWaveformData take.
    static com::Value values(std::vector<com::Value> raw) { return com::Value(std::move(raw)); }

    // The pointers are const but the objects are not: tests change this configuration and these
    // limits in place.
    const std::shared_ptr<CConfigVentilator> configuration = std::make_shared<CConfigVentilator>();
    const std::shared_ptr<CZeltorLimitData> limits = std::make_shared<CZeltorLimitData>();
};

TEST_F(ResultVentilatorTest, LiveWaveformKeysCountOnAcrossPreparationsAndSnapshots)
{
    const auto result = prepared();
    EXPECT_EQ(result->WaveformData()->Key(), QStringLiteral("0S"));
    // Preparing the same result again does not restart the live waveform key; it moves from "0S"
    // to "1S".
    result->InitializeResult(configuration, limits);
    EXPECT_EQ(result->WaveformData()->Key(), QStringLiteral("1S"));
    EXPECT_EQ(result->MeasurementCount(), 9); // the template view's breath parameters
    // FLOW names a waveform channel and is not found among the measurements.
    EXPECT_EQ(result->Measurement(QStringLiteral("FLOW")), nullptr);
    // Measurements are indexed from 1, so index 1 is the first breath parameter, BRRA.
    EXPECT_EQ(result->Measurement(1)->Key(), QStringLiteral("BRRA"));
}

TEST_F(ResultVentilatorTest, PredefinedTrendIsAddedStartedAndLocksTheCollection)
{
    // Set before prepared(), because InitializeResult is where the predefined trend is created
    // from these settings.
    configuration->TrendSettings()->setActive(true);
    configuration->TrendSettings()->setInterval(30);
    const auto result = prepared();
    ASSERT_EQ(result->Trends()->Count(), 1);
    const auto trend = result->Trends()->LastTrend();
    // The predefined trend has an empty key, unlike the trends added by key in later tests.
    EXPECT_EQ(trend->Key(), QString());
    EXPECT_EQ(trend->Title(), QStringLiteral("Predefined trend"));
    EXPECT_EQ(trend->Interval(), 30);
    EXPECT_TRUE(trend->Active());
    EXPECT_TRUE(result->Trends()->Locked());
    // Once locked, the collection refuses any further trend and Add returns nullptr.
    EXPECT_EQ(result->Trends()->Add(QStringLiteral("user"), *configuration->Parameters()), nullptr);
}

// A trend's samples begin with its first whole breath: until the trend set holds a value of every
// parameter the run has measured, a trend sample only moves the trend's start. The block in which
// breaths are detected is the trend's first; after each sample the trend set restarts its
// statistics from the last breath.
TEST_F(ResultVentilatorTest, TrendSamplesBeginWithTheFirstWholeBreath)
{
    configuration->Parameters()->SelectKeys({QStringLiteral("BRRA"), QStringLiteral("TIVO"), QStringLiteral("PEPR")});
    configuration->TrendSettings()->setActive(true);
    const auto result = prepared();
    const auto trend = result->Trends()->LastTrend();
    // Reads the BRRA series each time it is called, so it sees samples added after this line.
    const auto breathRates = [&] { return trend->Parameter(QStringLiteral("BRRA"))->Values(1, false); };
    // The tail of a breath before the first breath rate: measured, but no breath detected.
    result->AddParameterResult('B', values({500, 800, 6000, 50}), 3);
    // No breath has been detected yet, so this sample only moves the trend's start to 15.
    result->AddTrendSample(15);
    EXPECT_FALSE(result->BreathsDetected());
    EXPECT_EQ(trend->StartTime(), 15);

    result->AddParameterResult('A', values({150, 500, 6000, 2000}), 3); // the first breath: detected
    EXPECT_TRUE(result->BreathsDetected());
    EXPECT_TRUE(trend->BPMHasChanged());
    // A breath is detected, but the set still lacks the PEPR that a 'B' packet brings, so the
    // start moves to 16 and no sample is taken.
    result->AddTrendSample(16); // the breath's PEEP has not come yet
    EXPECT_EQ(trend->StartTime(), 16);
    EXPECT_EQ(trend->SampleCount(), 0);

    result->AddParameterResult('B', values({600, 800, 6000, 50}), 3);
    result->AddParameterResult('A', values({160, 500, 6000, 2000}), 3);
    // The set now holds every parameter, so this is the first sample; it covers both breath rates,
    // raw 150 and 160, read as 15.0 and 16.0.
    result->AddTrendSample(30);
    EXPECT_EQ(trend->StartTime(), 16);
    ASSERT_EQ(trend->SampleCount(), 1);
    EXPECT_EQ(trend->Parameter(QStringLiteral("BRRA"))->MaxValue(), 16.0f);
    EXPECT_EQ(trend->Parameter(QStringLiteral("BRRA"))->MinValue(), 15.0f);
    EXPECT_EQ(trend->Parameter(QStringLiteral("PEPR"))->MinValue(), 6.0f);
    // Statistics restarted from the breath at 16, so the expected series is 15 from the first
    // sample and 16 from this one.
    result->AddTrendSample(31); // no breath since: the last breath's values
    EXPECT_EQ(breathRates(), (std::vector<float>{15.0f, 16.0f}));
    // The calculation set counts one BRRA sample per detected breath, here 2.
    EXPECT_EQ(result->CalculationSet()->Item(QStringLiteral("BRRA"))->SampleCount(), 2);
}

// A trend started later in the run begins with an empty trend set: its first sample waits for a
// breath of its own and holds none of the breaths recorded before it began.
TEST_F(ResultVentilatorTest, ALaterTrendBeginsWithABreathOfItsOwn)
{
    configuration->Parameters()->SelectKeys({QStringLiteral("BRRA")});
    const auto result = prepared();
    const auto first = result->Trends()->Add(QStringLiteral("T1"), *configuration->Parameters());
    first->Initialize(QStringLiteral("First"), 1, 0);
    first->Start();
    result->AddParameterResult('A', values({100, 500, 6000, 2000}), 3);
    // One breath at raw 100 gives the first trend its only sample.
    result->AddTrendSample(5);
    first->Stop();
    ASSERT_EQ(first->SampleCount(), 1);

    const auto second = result->Trends()->Add(QStringLiteral("T2"), *configuration->Parameters());
    second->Initialize(QStringLiteral("Second"), 1, 8);
    second->Start();
    // The second trend starts with an empty set, so the earlier breath does not count and this
    // sample only moves its start to 9.
    result->AddTrendSample(9);
    EXPECT_EQ(second->StartTime(), 9);
    EXPECT_EQ(second->SampleCount(), 0);
    result->AddParameterResult('A', values({200, 500, 6000, 2000}), 3);
    // Its first sample holds only its own breath: raw 200, read as 20.0, not the earlier 10.
    result->AddTrendSample(10);
    ASSERT_EQ(second->SampleCount(), 1);
    EXPECT_EQ(second->Parameter(QStringLiteral("BRRA"))->MinValue(), 20.0f);
}

// The volume is integrated from the flow and restarts while flow and pressure are at rest.
TEST_F(ResultVentilatorTest, VolumeIsIntegratedFromTheFlowAndRestartsAtRest)
{
    setSetting(QStringLiteral("FlowThreshold"), 600);   // 10 ml/s
    setSetting(QStringLiteral("PressureThreshold"), 3); // mmHg, about 4.08 cmH2O
    const auto result = prepared();
    // A reference into the result, valid while result lives, which is for the whole test.
    const auto& waveform = *result->WaveformData();
    // Pressure 20 cmH2O (raw 2000 at firmware 3), flow 500 ml/s (raw 5000): 10 ml a sample.
    result->AddWaveformData(0, values({2000, 5000, 2000, 5000}), 3);
    EXPECT_EQ(waveform.PressureTable()->Values(false), (std::vector<float>{20.0f, 20.0f}));
    EXPECT_EQ(waveform.FlowTable()->Values(false), (std::vector<float>{500.0f, 500.0f}));
    // Volume is stored in litres: each 500 ml/s sample adds 10 ml, giving 0.01 and then 0.02.
    EXPECT_EQ(waveform.VolumeTable()->Values(false), (std::vector<float>{0.01f, 0.02f})); // 10 and 20 ml
    // At rest: pressure 3 cmH2O and flow 5 ml/s are both at or below their thresholds.
    result->AddWaveformData(1, values({300, 50, 300, 50}), 3);
    // Both values are at rest, so the running volume goes back to 0.
    EXPECT_EQ(waveform.VolumeTable()->LastValue(), 0.0f);
    // A packet that lacks its second flow value still stores its pressures.
    result->AddWaveformData(2, values({400, 60, 400}), 3);
    // Pressures: two from each of three packets. Flow and volume get two each from the first two
    // packets and none from the short one.
    EXPECT_EQ(waveform.PressureTable()->Count(), 6);
    EXPECT_EQ(waveform.FlowTable()->Count(), 4);
    EXPECT_EQ(waveform.VolumeTable()->Count(), 4);
}

// The thresholds are read as the plug-in's start reads them: with "." or the user's decimal
// separator, the form a user's settings are stored in.
TEST_F(ResultVentilatorTest, TheRestThresholdsAreReadWithTheUsersDecimalSeparator)
{
    // A default-constructed QLocale copies the current default, so it can be restored afterwards.
    const QLocale saved;
    // German uses "," as its decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setSetting(QStringLiteral("FlowThreshold"), QStringLiteral("600,0"));   // 10 ml/s
    setSetting(QStringLiteral("PressureThreshold"), QStringLiteral("3,0")); // mmHg, about 4.08 cmH2O
    const auto result = prepared();
    // The thresholds have already been read by InitializeResult, so the locale can be restored
    // before any expectation runs.
    QLocale::setDefault(saved);
    const auto& waveform = *result->WaveformData();
    result->AddWaveformData(0, values({2000, 5000, 2000, 5000}), 3);
    // Flow of 500 ml/s is above the 10 ml/s threshold, so volume keeps integrating.
    EXPECT_EQ(waveform.VolumeTable()->LastValue(), 0.02f);
    // At rest: pressure 3 cmH2O and flow 5 ml/s are both at or below their thresholds.
    result->AddWaveformData(1, values({300, 50, 300, 50}), 3);
    // This reset only happens if "600,0" and "3,0" were read as 600 and 3.
    EXPECT_EQ(waveform.VolumeTable()->LastValue(), 0.0f);
}

TEST_F(ResultVentilatorTest, EvaluationPassesOnlyWithSamplesAndNotApplicableClearsTheRecordings)
{
    const auto result = prepared();
    // With no measurement taken, the status stays ersNone rather than passing, even though there
    // are no limits to fail.
    result->EvaluateLimits(limits, nullptr);
    EXPECT_EQ(result->Status(), CResultVentilator::ersNone); // nothing measured is no pass
    result->AddParameterResult('A', values({150, 500, 6000, 2000}), 3);
    result->EvaluateLimits(limits, nullptr);
    EXPECT_EQ(result->Status(), CResultVentilator::ersPass);

    result->Trends()->Add(QStringLiteral("T"), *configuration->Parameters());
    // Marking the result not applicable empties the trends, including the one just added, and the
    // snapshots.
    result->SetStatus(CResultVentilator::ersNotApplicable);
    EXPECT_EQ(result->Trends()->Count(), 0);
    EXPECT_EQ(result->Snapshots()->Count(), 0);
}

TEST_F(ResultVentilatorTest, RecordWithoutExtrasHasVersionAndStatusOnly)
{
    const auto result = prepared();
    const auto document = Nelvar::xmlService().CreateDocument();
    // Save builds the element in the given document but does not attach it.
    const auto element = result->Save(document);
    EXPECT_EQ(element->GetAttribute(QStringLiteral("Version")), QStringLiteral("1.0.0"));
    // With no MTIID set, the MTI attribute is absent and reads as empty.
    EXPECT_EQ(element->GetAttribute(QStringLiteral("MTI")), QString());
    EXPECT_EQ(element->ChildElements()->Item(0)->TagName(), QStringLiteral("Status"));
    EXPECT_EQ(element->FindChildElement(QStringLiteral("Comment")), nullptr);
    EXPECT_EQ(element->FindChildElement(QStringLiteral("ServiceRecord")), nullptr);
    EXPECT_EQ(element->FindChildElement(QStringLiteral("PlugInData")), nullptr);
    // One Measurement element for each of the 9 measurements, even though nothing was measured.
    EXPECT_EQ(element->ElementsNamed(QStringLiteral("Measurement"))->Count(), 9);
}

TEST_F(ResultVentilatorTest, LoadReadsTheRecordWithProgressAndSkipsUnknownMeasurements)
{
    const auto saved = prepared();
    saved->setComment(QStringLiteral("checked by J."));
    saved->setMTIID(3);
    saved->AddParameterResult('A', values({150, 500, 6000, 2000}), 3);
    saved->EvaluateLimits(limits, nullptr);
    const auto document = Nelvar::xmlService().CreateDocument();
    const auto element = saved->Save(document);
    // ACPR is not a measurement of this result, so Load passes over it without error.
    const auto foreign = document->CreateElement(QStringLiteral("Measurement"));
    foreign->SetAttribute(QStringLiteral("Key"), QStringLiteral("ACPR"));
    element->AppendChild(foreign);

    const auto progress = std::make_shared<host::Progress>();
    const auto loaded = prepared();
    loaded->Load(element, progress);
    EXPECT_EQ(loaded->Comment(), QStringLiteral("checked by J."));
    EXPECT_EQ(loaded->MTIID(), 3);
    EXPECT_EQ(loaded->Status(), CResultVentilator::ersPass);
    // The loaded breath rate is formatted with two decimals.
    EXPECT_EQ(loaded->Measurement(QStringLiteral("BRRA"))->Value().toString(), QStringLiteral("15.00"));
    ASSERT_EQ(progress->Tasks().size(), 1u);
    EXPECT_EQ(progress->Tasks()[0].textKey, QStringLiteral("20311::Loading ventilator test result data"));
    EXPECT_TRUE(progress->Tasks()[0].ended);

    document->LoadXml(QStringLiteral("<Result/>"));
    // A root element of the wrong name is refused with eeResultWrongElement, and the progress task
    // is still ended.
    const com::Error wrong = caughtError([&] { loaded->Load(document->DocumentElement(), progress); });
    EXPECT_EQ(wrong.number(), eeResultWrongElement);
    EXPECT_EQ(wrong.source(), QStringLiteral("ZeltorTests.CResultVentilator"));
    EXPECT_TRUE(progress->Tasks().back().ended);
}

TEST_F(ResultVentilatorTest, ATrendOrSnapshotThatCannotBeReadFailsTheLoadNamingIt)
{
    const auto saved = prepared();
    const auto trend = saved->Trends()->Add(QStringLiteral("N"), *configuration->Parameters());
    trend->Initialize(QStringLiteral("Night"), 10, 0);
    trend->Parameter(QStringLiteral("BRRA"))->AddSample(14.0f, 16.0f);
    const auto snapshot = CWaveformData::create();
    // The snapshot takes the key "0S" that the error messages below name.
    snapshot->Initialize(QStringLiteral("0S"), *configuration->Parameters(), 9000);
    snapshot->FlowTable()->AddValue(10.0f);
    snapshot->FlowTable()->setPrintOnReport(true);
    // The 60 given here is what is saved as CreationTime.
    snapshot->Freeze(60, 1);
    saved->Snapshots()->Add(snapshot);
    const auto document = Nelvar::xmlService().CreateDocument();
    // Made the document element so that Xml() gives the whole record as text.
    document->setDocumentElement(saved->Save(document));
    const QString record = document->Xml();
    // Each call parses the text into a fresh document and loads it into a newly prepared result,
    // with no progress.
    const auto load = [&](const QString& xml) {
        const auto loaded = prepared();
        const auto text = Nelvar::xmlService().CreateDocument();
        text->LoadXml(xml);
        loaded->Load(text->DocumentElement(), nullptr);
        return loaded;
    };
    // The undamaged record must load whole before the damaged copies prove anything.
    const auto whole = load(record);
    ASSERT_EQ(whole->Snapshots()->Count(), 1);
    EXPECT_EQ(whole->Snapshots()->Item(1)->FlowTable()->Count(), 1);
    EXPECT_TRUE(whole->Snapshots()->Item(1)->FlowTable()->PrintOnReport());
    EXPECT_EQ(whole->Trends()->Item(QStringLiteral("N"))->SampleCount(), 1);

    const struct {
        const char* saved;
        const char* damaged;
        int32_t number;
        const char* description;
    } cases[] = {
        {"<CreationTime>60</CreationTime>", "<CreationTime>soon</CreationTime>", com::errTypeMismatch,
         "Snapshot \"0S\": CreationTime is \"soon\", not a number"},
        {">1000<", ">1000;x<", com::errTypeMismatch, "Snapshot \"0S\": channel FLOW: Data piece 2 is \"x\", not a number"},
        {"1400:1600", "1400:x", com::errTypeMismatch,
         "Trend \"N\": TrendParameter \"BRRA\": Values pair 1 maximum is \"x\", not a number"},
    };
    for (const auto& c : cases) {
        // The fragment must occur exactly once, so the replace damages only the intended place.
        ASSERT_EQ(record.count(QString::fromLatin1(c.saved)), 1) << c.saved;
        QString damaged = record;
        damaged.replace(QString::fromLatin1(c.saved), QString::fromLatin1(c.damaged));
        const com::Error error = caughtError([&] { load(damaged); });
        EXPECT_EQ(error.number(), c.number) << c.damaged;
        // The error comes from the result whatever part failed, and the description names the
        // snapshot or trend path that holds the damage.
        EXPECT_EQ(error.source(), QStringLiteral("ZeltorTests.CResultVentilator")) << c.damaged;
        EXPECT_EQ(error.description(), QString::fromLatin1(c.description)) << c.damaged;
    }
}
