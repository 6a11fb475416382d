#include "elements/CConfigZeltor.h"
#include "data/CMeasurement.h"
#include "elements/CResultZeltor.h"
#include "elements/CZeltorLimitData.h"
#include "elements/TestErrors.h"

#include "CaughtError.h"
#include "CompactXml.h"
#include "DocumentWithoutElements.h"
#include "InertTestElement.h"
#include "TestRunFixture.h"
#include "XmlRecords.h"

#include "CZeltorVTI.h"

#include "standards/Limit.h"
#include "testmodel/Progress.h"
#include "testmodel/TestFilter.h"

#include "HostServices.h"
#include "Standards.h"
#include "Xml.h"

using namespace ZeltorTests;

class ResultZeltorTest : public TestRunFixture {
protected:
    void SetUp() override
    {
        TestRunFixture::SetUp();
        document = Nelvar::xmlService().CreateDocument();
    }

    // The instrument link connected to a simulated instrument of this firmware.
    void connect(const char* firmware)
    {
        ZeltorVTI::GMTI.ResetVTI();
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        simulator::SimulatorSettings settings;
        settings.identity.firmwareVersion = QString::fromLatin1(firmware);
        useSimulator(settings);
        ZeltorVTI::GMTI.InitVTI();
        ASSERT_NE(ZeltorVTI::GMTI.VTI()->StartRemote(), nullptr);
    }

    static std::shared_ptr<CConfigZeltor> configurationOf(int32_t testKind, int32_t noiseLevel = 500)
    {
        auto configuration = std::make_shared<CConfigZeltor>();
        configuration->setTestKind(testKind);
        configuration->LoadDefaultSettings();
        configuration->setNoiseLevel(noiseLevel);
        return configuration;
    }

    static std::shared_ptr<CResultZeltor> resultOf(const std::shared_ptr<CConfigZeltor>& configuration)
    {
        auto result = std::make_shared<CResultZeltor>();
        result->InitializeResult(configuration, configuration->TestKind());
        return result;
    }

    static std::shared_ptr<CMeasurement> measurement(const CResultZeltor& result, const char* key)
    {
        return std::dynamic_pointer_cast<CMeasurement>(result.Measurement(QString::fromLatin1(key)));
    }

    static com::Value frame(int32_t v0, int32_t v1, int32_t v2, int32_t v3)
    {
        return com::Value(std::vector<com::Value>{v0, v1, v2, v3});
    }

    std::shared_ptr<Nelvar::IXmlDocument> document;
};

// Every frame gives two samples per reading, value 2 before value 0 (and for the leak rate value
// 3 before value 1): pressures scaled by the firmware, leak rate and flow in tenths, high pressure
// by ten times the pressure scale rounded to single precision.
TEST_F(ResultZeltorTest, ReadingsAreScaledByTestAndFirmware)
{
    const struct {
        int32_t test;
        const char* firmware;
        const char* key;
        float first;  // from value 2 (or 3)
        float second; // from value 0 (or 1)
    } cases[] = {
        {200, "2.05", "ACPR", 123.4f, 100.0f},
        {200, "2.05", "LERA", 6.0f, 5.7000003f},
        {200, "3.01", "ACPR", 12.34f, 10.0f},
        {200, "3.01", "LERA", 6.0f, 5.7000003f},
        {300, "2.05", "ACFL", 123.4f, 100.0f},
        {300, "3.01", "ACFL", 123.4f, 100.0f},
        {400, "2.05", "ACPR", 123.4f, 100.0f},
        {400, "3.01", "ACPR", 12.34f, 10.0f},
        {500, "2.05", "HIPR", 1234.0f, 1000.0f},
        {500, "3.01", "HIPR", 123.399994f, 99.99999f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.test) + " " + c.firmware + " " + c.key);
        connect(c.firmware);
        const auto result = resultOf(configurationOf(c.test));
        result->AddInstrumentData(c.test, 0, frame(1000, 57, 1234, 60));
        const auto reading = measurement(*result, c.key);
        ASSERT_NE(reading, nullptr);
        EXPECT_EQ(reading->SampleCount(), 2);
        EXPECT_EQ(reading->MaxValue(), c.first);
        EXPECT_EQ(reading->CurrentValue(), c.second);
    }
}

TEST_F(ResultZeltorTest, OtherTestsAndMissingValuesAddNothing)
{
    connect("3.01");
    const auto result = resultOf(configurationOf(200));
    result->AddInstrumentData(100, 0, frame(1000, 57, 1234, 60));
    result->AddInstrumentData(600, 0, frame(1000, 57, 1234, 60));
    EXPECT_EQ(measurement(*result, "ACPR")->SampleCount(), 0);
    EXPECT_EQ(measurement(*result, "LERA")->SampleCount(), 0);

    // A frame of three values: the reading of value 3 is skipped, the others are taken.
    result->AddInstrumentData(200, 0, com::Value(std::vector<com::Value>{1000, 57, 1234}));
    EXPECT_EQ(measurement(*result, "ACPR")->SampleCount(), 2);
    EXPECT_EQ(measurement(*result, "LERA")->SampleCount(), 1);
    EXPECT_EQ(measurement(*result, "LERA")->CurrentValue(), 5.7000003f);
    result->AddInstrumentData(200, 0, com::Value());
    EXPECT_EQ(measurement(*result, "ACPR")->SampleCount(), 2);
}

// Flow readings strictly inside the dead band (the noise level per second, in raw tenths) count
// as 0.
TEST_F(ResultZeltorTest, FlowReadingsInsideTheNoiseLevelCountAsZero)
{
    connect("3.01");
    EXPECT_EQ(resultOf(configurationOf(300, 500))->DeadBand(), 83.333336f);
    EXPECT_EQ(resultOf(configurationOf(400, 500))->DeadBand(), 0.0f) << "only the flow test has a dead band";

    const auto result = resultOf(configurationOf(300, 300));
    EXPECT_EQ(result->DeadBand(), 50.0f);
    const auto flow = measurement(*result, "ACFL");
    const struct {
        int32_t raw;
        float sample;
    } cases[] = {{49, 0.0f}, {50, 5.0f}, {-49, 0.0f}, {-50, -5.0f}, {0, 0.0f}, {1000, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        result->AddInstrumentData(300, 0, frame(c.raw, 0, c.raw, 0));
        EXPECT_EQ(flow->CurrentValue(), c.sample);
    }
    // The zeros before the first reading outside the band are not counted.
    EXPECT_EQ(flow->SampleCount(), 10);
    EXPECT_EQ(flow->MinValue(), -5.0f);
}

// A frame holding a reading that no instrument can give (line noise flipped a high bit) is
// dropped whole: none of its readings is taken, the frames around it are, and at the run's end the
// comment counts it with the frames the line cost. Readings just within the bounds are kept.
TEST_F(ResultZeltorTest, AFrameWithAnImpossibleReadingIsDroppedAndCounted)
{
    const struct {
        const char* name;
        int32_t test;
        const char* firmware;
        com::Value noise;    // the frame line noise garbled
        com::Value possible; // just within what the readings can be
    } cases[] = {
        {"actual pressure", 200, "3.01", frame(5000, 2, 1 << 30, 2), frame(-29999, 9999, 29999, -9999)},
        {"leak rate", 200, "3.01", frame(5000, 2, 5000, 1 << 20), frame(5000, 2, 5000, 2)},
        {"actual flow", 300, "3.01", frame(5000, 0, -(1 << 30), 0), frame(199999, 0, -199999, 0)},
        {"16-bit actual pressure", 400, "2.05", frame(500, 0, 32767, 0), frame(2999, 0, -2999, 0)},
        {"high pressure", 500, "3.01", frame(40000, 0, 1 << 28, 0), frame(-10999, 0, 199999, 0)},
        {"high pressure below a vacuum", 500, "2.05", frame(-1101, 0, 4000, 0), frame(-1100, 0, 20000, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connect(c.firmware);
        const auto result = resultOf(configurationOf(c.test, 0));
        result->AddInstrumentData(c.test, 0, c.possible);
        result->AddInstrumentData(c.test, 0, c.noise);
        result->AddInstrumentData(c.test, 0, c.possible);
        ASSERT_GT(result->MeasurementCount(), 0);
        for (int32_t i = 1; i <= result->MeasurementCount(); ++i) {
            const auto reading = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(i));
            EXPECT_EQ(reading->SampleCount(), 4) << reading->Key().toStdString();
        }
        result->noteLostFrames(2);
        EXPECT_EQ(result->Comment(), QStringLiteral("Frames from the Zeltor lost to line noise: 3"));
        result->noteLostFrames(0);
        EXPECT_EQ(result->Comment(), QStringLiteral("Frames from the Zeltor lost to line noise: 3")) << "noted once";
    }
}

// A new run, as every test element starts one: what the last run left goes, its values too, and
// the operator's comment and the instrument's identifier stay.
TEST_F(ResultZeltorTest, ANewRunStartsEmptyAndKeepsTheRecordsIdentity)
{
    connect("3.01");
    const auto configuration = configurationOf(200);
    const auto result = resultOf(configuration);
    EXPECT_EQ(result->MeasurementCount(), 2);
    EXPECT_EQ(result->Measurement(1)->Key(), QStringLiteral("ACPR"));
    EXPECT_EQ(result->Measurement(3), nullptr);
    EXPECT_EQ(result->Measurement(QStringLiteral("HIPR")), nullptr);
    result->AddInstrumentData(200, 0, frame(1000, 57, 1234, 60));
    result->EvaluateLimits(nullptr, nullptr);
    result->setComment(QStringLiteral("checked"));
    result->setMTIID(4);

    result->beginRun();
    result->InitializeResult(configuration, 200);
    EXPECT_EQ(result->Status(), ResultRecord::ersNone);
    EXPECT_EQ(measurement(*result, "ACPR")->SampleCount(), 0);
    EXPECT_EQ(result->Comment(), QStringLiteral("checked"));
    EXPECT_EQ(result->MTIID(), 4);
    EXPECT_TRUE(result->HasDialog());
    result->setComment(QString());
    EXPECT_FALSE(result->HasDialog());
}

// A new run takes out the notes the last one added to the comment (a cut-off, frames lost),
// wherever the operator's words stand beside them; a note the operator has changed is theirs now.
TEST_F(ResultZeltorTest, ANewRunTakesTheLastRunsNotesOutOfTheComment)
{
    const QString cutOff = QStringLiteral("It appears that the Zeltor unit has stopped streaming results. Test "
                                          "aborted. Time Elapsed: 00:00:05");
    const struct {
        const char* name;
        const char* before; // the comment as the run found it
        const char* typed;  // typed after the run's notes
        bool noteChanged;   // the operator changed a word of the cut-off's note
        QString left;
    } cases[] = {
        {"nothing but the notes", "", "", false, QString()},
        {"words before the notes", "Lung B", "", false, QStringLiteral("Lung B")},
        {"words after the notes", "", "; Lung B", false, QStringLiteral("Lung B")},
        {"words before and after", "Lung B", "; retest", false, QStringLiteral("Lung B; retest")},
        {"a note changed", "", "", true,
         QString(cutOff).replace(QStringLiteral("Zeltor unit"), QStringLiteral("unit"))},
    };
    const auto configuration = configurationOf(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = resultOf(configuration);
        result->setComment(QString::fromLatin1(c.before));
        result->recordCutOff(QString(cutOff).replace(QStringLiteral("aborted. "), QStringLiteral("aborted.\r\n")));
        result->noteLostFrames(3);
        QString comment = result->Comment() + QString::fromLatin1(c.typed);
        if (c.noteChanged)
            comment.replace(QStringLiteral("Zeltor unit"), QStringLiteral("unit"));
        result->setComment(comment);

        result->beginRun();
        EXPECT_EQ(result->Comment(), c.left);
        EXPECT_FALSE(result->Aborted());
        EXPECT_EQ(result->Status(), ResultRecord::ersNone);
    }
}

// No reading, no pass; a failed reading fails the result for good.
TEST_F(ResultZeltorTest, LimitsJudgeTheReadings)
{
    connect("3.01");
    const auto configuration = configurationOf(400);
    const auto owner = std::make_shared<InertTestElement>(configuration);
    const auto limits = std::make_shared<CZeltorLimitData>();
    limits->SetOwner(owner);
    const auto standard = limits->CreateStandard(QStringLiteral("Standard"), QStringLiteral("A"));
    const auto pressureLimit = std::dynamic_pointer_cast<host::Limit>(standard->Limits()->Item(1));
    ASSERT_NE(pressureLimit, nullptr);
    pressureLimit->setValue(0, 11.0f);
    pressureLimit->setEnabled(0, true);
    const auto context = limits->Standards()->Clone();

    const auto result = resultOf(configuration);
    result->EvaluateLimits(limits, context);
    EXPECT_EQ(result->Status(), ResultRecord::ersNone);
    result->AddInstrumentData(400, 0, frame(1000, 0, 1000, 0)); // 10 cmH2O
    result->EvaluateLimits(limits, context);
    EXPECT_EQ(result->Status(), ResultRecord::ersPass);
    EXPECT_EQ(measurement(*result, "ACPR")->Status(), CMeasurement::emsPass);
    result->AddInstrumentData(400, 0, frame(1200, 0, 1200, 0)); // 12 cmH2O
    result->EvaluateLimits(limits, context);
    EXPECT_EQ(result->Status(), ResultRecord::ersFail);

    // The service record lists the values and marks the failure.
    const auto filter = std::make_shared<host::TestFilter>();
    filter->setFlags(1);
    result->CreateServiceRecord(filter);
    ASSERT_NE(result->ServiceRecord(), nullptr);
    const auto saved = result->ServiceRecord()->Save(document);
    EXPECT_EQ(saved->GetAttribute(QStringLiteral("Status")), QStringLiteral("F"));
    EXPECT_EQ(saved->GetAttribute(QStringLiteral("Values")), QStringLiteral("/12.00"));

    result->AddInstrumentData(400, 0, frame(1000, 0, 1000, 0));
    result->EvaluateLimits(limits, context);
    EXPECT_EQ(result->Status(), ResultRecord::ersFail);
    EXPECT_EQ(measurement(*result, "ACPR")->Status(), CMeasurement::emsPass);
}

TEST_F(ResultZeltorTest, SavedResultLoadsBackAndSavesTheSameBytes)
{
    connect("3.01");
    const auto configuration = configurationOf(200);
    const auto result = resultOf(configuration);
    result->AddInstrumentData(200, 0, frame(1000, 57, 1234, 60));
    result->EvaluateLimits(nullptr, nullptr);
    result->setComment(QStringLiteral("Leak at the Y-piece"));
    result->setMTIID(3);
    const auto filter = std::make_shared<host::TestFilter>();
    filter->setFlags(1);
    result->CreateServiceRecord(filter);
    const QString first = compactXml(savedXml(document, *result));
    EXPECT_TRUE(first.startsWith(QStringLiteral("<ResultItem Version=\"1.0.0\" MTI=\"3\"><Status")));
    EXPECT_FALSE(first.contains(QStringLiteral("PlugInData")));

    const auto reloaded = resultOf(configuration);
    const auto progress = std::make_shared<host::Progress>();
    reloaded->Load(parsed(document, first), progress);
    EXPECT_EQ(compactXml(savedXml(document, *reloaded)), first);
    EXPECT_EQ(reloaded->Comment(), QStringLiteral("Leak at the Y-piece"));
    EXPECT_EQ(reloaded->Status(), ResultRecord::ersPass);
    ASSERT_EQ(progress->Tasks().size(), 1u);
    EXPECT_EQ(progress->Tasks()[0].textKey, QStringLiteral("20312::Loading test result data"));
    EXPECT_TRUE(progress->Tasks()[0].ended);

    // Loading replaces comment, status, service record and identifier even where the record has
    // none of them, and makes the measurements anew from the record.
    reloaded->Load(parsed(document,
                          QStringLiteral("<ResultItem><Measurement Key=\"LERA\"><Value>1</Value></Measurement>"
                                         "<Measurement Key=\"HIPR\"/></ResultItem>")),
                   nullptr);
    EXPECT_EQ(reloaded->Comment(), QString());
    EXPECT_EQ(reloaded->Status(), ResultRecord::ersNone);
    EXPECT_EQ(reloaded->ServiceRecord(), nullptr);
    EXPECT_EQ(reloaded->MTIID(), 0);
    ASSERT_EQ(reloaded->MeasurementCount(), 1) << "HIPR is not a reading of this configuration";
    EXPECT_EQ(reloaded->Measurement(1)->Key(), QStringLiteral("LERA"));
}

// A run cut off before its end stays so across save and load, in the flag "Aborted" that is
// written only when set; a record without it (every record written before) loads as it was, a
// failed result with a comment too, and a flag other than "True" or "False" is refused. A new run,
// or the operator's not applicable, ends it.
TEST_F(ResultZeltorTest, ARunCutOffStaysSoAcrossSaveAndLoad)
{
    const auto configuration = configurationOf(400);
    const auto result = resultOf(configuration);
    result->recordCutOff(QStringLiteral("Silent."));
    EXPECT_TRUE(result->Aborted());
    EXPECT_EQ(result->Status(), ResultRecord::ersFail);
    const QString flag = QStringLiteral("<Aborted>True</Aborted>");
    const QString saved = compactXml(savedXml(document, *result));
    EXPECT_TRUE(saved.contains(flag + QStringLiteral("<Comment>Silent.</Comment>"))) << saved.toStdString();

    const struct {
        const char* name;
        QString flag;
        bool aborted;
    } cases[] = {
        {"saved so", flag, true},
        {"saved before", QString(), false},
        {"spelt out as not", QStringLiteral("<Aborted>False</Aborted>"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reloaded = resultOf(configuration);
        reloaded->Load(parsed(document, QString(saved).replace(flag, c.flag)), nullptr);
        EXPECT_EQ(reloaded->Aborted(), c.aborted);
        EXPECT_EQ(reloaded->Status(), ResultRecord::ersFail);
        EXPECT_EQ(reloaded->Comment(), QStringLiteral("Silent."));
        EXPECT_FALSE(reloaded->EndTime().isValid());
    }
    const com::Error refused = caughtError([&] {
        resultOf(configuration)
            ->Load(parsed(document, QString(saved).replace(flag, QStringLiteral("<Aborted>yes</Aborted>"))), nullptr);
    });
    EXPECT_EQ(refused.number(), com::errTypeMismatch);
    EXPECT_EQ(refused.description(), QStringLiteral("Aborted is \"yes\", not True or False"));

    result->recordRunEnd();
    EXPECT_TRUE(result->EndTime().isValid());
    result->beginRun();
    EXPECT_FALSE(result->Aborted());
    EXPECT_FALSE(result->EndTime().isValid());
    EXPECT_FALSE(compactXml(savedXml(document, *result)).contains(QStringLiteral("Aborted")));
    result->recordCutOff(QStringLiteral("Silent."));
    result->SetStatus(ResultRecord::ersNotApplicable);
    EXPECT_FALSE(result->Aborted());
}

TEST_F(ResultZeltorTest, LoadAndSaveFailures)
{
    const auto result = resultOf(configurationOf(400));
    result->setComment(QStringLiteral("kept"));

    const com::Error wrongElement
        = caughtError([&] { result->Load(parsed(document, QStringLiteral("<Result/>")), nullptr); });
    EXPECT_EQ(wrongElement.number(), eeResultWrongElement);
    EXPECT_EQ(wrongElement.source(), QStringLiteral("CResultZeltor"));
    EXPECT_EQ(result->Comment(), QStringLiteral("kept"));

    // A second measurement of one key fails the load; what was read before stays.
    const auto progress = std::make_shared<host::Progress>();
    const com::Error duplicate = caughtError([&] {
        result->Load(parsed(document,
                            QStringLiteral("<ResultItem><Comment>first</Comment><Measurement Key=\"ACPR\"/>"
                                           "<Measurement Key=\"ACPR\"/><Aborted>True</Aborted></ResultItem>")),
                     progress);
    });
    EXPECT_EQ(duplicate.number(), com::errDuplicateKey);
    EXPECT_EQ(duplicate.source(), QStringLiteral("CResultZeltor"));
    EXPECT_EQ(result->Comment(), QStringLiteral("first"));
    EXPECT_FALSE(result->Aborted());
    EXPECT_EQ(result->MeasurementCount(), 1);
    ASSERT_EQ(progress->Tasks().size(), 1u);
    EXPECT_TRUE(progress->Tasks()[0].ended);

    // A measurement that cannot be read fails the load, naming it, rather than being left out.
    const com::Error unreadable = caughtError([&] {
        result->Load(parsed(document,
                            QStringLiteral("<ResultItem><Measurement Key=\"ACPR\"><Value Key=\"Max\">1e39</Value>"
                                           "</Measurement></ResultItem>")),
                     nullptr);
    });
    EXPECT_EQ(unreadable.number(), com::errOverflow);
    EXPECT_EQ(unreadable.source(), QStringLiteral("CResultZeltor"));
    EXPECT_EQ(unreadable.description(), QStringLiteral("Measurement \"ACPR\": Value \"Max\" is \"1e39\", out of range"));

    const com::Error noElement =
        caughtError([&] { result->Save(std::make_shared<DocumentWithoutElements>()); });
    EXPECT_EQ(noElement.number(), eeResultCannotCreateElement);
    EXPECT_EQ(noElement.source(), QStringLiteral("CResultZeltor"));
}
