/*
 * Checks CMeasurement's statistics over its samples, their reset, the value it shows, its
 * host-facing properties, its formatting in the display unit and the user's locale, its report
 * row, and its XML save and load. The fixture's helper ties each measurement to a parameter
 * definition with the given key, so description, unit and value format follow from that key. Each
 * test gets a fresh XML document after the base fixture's setup.
 */
#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/DataErrors.h"

#include "CaughtError.h"
#include "HostFixture.h"
#include "RecordingReport.h"

#include "EUnit.h"
#include "HostServices.h"
#include "Xml.h"

#include <QLocale>

#include <initializer_list>

using namespace ZeltorTests;
using namespace ZeltorConverter;

class MeasurementTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        document = Nelvar::xmlService().CreateDocument();
    }

    // Builds a measurement whose definition carries only the key, then feeds the samples in list
    // order; an empty list leaves it with no samples.
    static std::shared_ptr<CMeasurement> measurement(const QString& key, std::initializer_list<float> samples = {})
    {
        auto def = std::make_shared<CParameterDef>();
        def->setKey(key);
        auto m = std::make_shared<CMeasurement>();
        m->setParameterDef(def);
        for (const float sample : samples)
            m->AddSample(sample);
        return m;
    }

    std::shared_ptr<Nelvar::IXmlDocument> document;
};

TEST_F(MeasurementTest, SamplesBuildCurrentMaximumMinimumAndAverage)
{
    // Each row gives samples and the expected statistics. Example: {2, 4, 6} leaves current 6,
    // minimum 2, maximum 6, average (2+4+6)/3 = 4 and count 3. Leading zeros are not counted: {0,
    // 0, 5} counts 1 and all statistics are 5. {0} counts 0 though every value reads 0.
    const struct {
        std::initializer_list<float> samples;
        float current, minimum, maximum, average;
        int32_t count;
    } cases[] = {
        {{0.0f, 0.0f, 5.0f}, 5.0f, 5.0f, 5.0f, 5.0f, 1}, // zeros before the first counted sample
        {{2.0f, 4.0f, 6.0f}, 6.0f, 2.0f, 6.0f, 4.0f, 3},
        {{5.0f, 0.0f}, 0.0f, 0.0f, 5.0f, 2.5f, 2}, // a later zero counts
        {{0.0f}, 0.0f, 0.0f, 0.0f, 0.0f, 0},
        {{-3.0f, 1.0f}, 1.0f, -3.0f, 1.0f, -1.0f, 2},
    };
    for (const auto& c : cases) {
        const auto m = measurement(QStringLiteral("BRRA"), c.samples);
        EXPECT_EQ(m->CurrentValue(), c.current);
        EXPECT_EQ(m->MinValue(), c.minimum);
        EXPECT_EQ(m->MaxValue(), c.maximum);
        EXPECT_EQ(m->AverageValue(), c.average);
        EXPECT_EQ(m->SampleCount(), c.count);
        // HasSamples must agree with the count, so a measurement that has seen only zeros reports
        // no samples.
        EXPECT_EQ(m->HasSamples(), c.count > 0);
    }
}

TEST_F(MeasurementTest, AverageIsComputedInDoubleAndStoredAsSingle)
{
    const auto m = measurement(QStringLiteral("TIVO"), {0.1f, 0.2f, 0.4f});
    // Replays a running mean kept in double: the mean of the first two is scaled back by 2, the
    // third sample added and the sum divided by 3. Only the final result is rounded to float, so
    // this must match exactly.
    const double expected = ((static_cast<double>(0.1f) + 0.2f) / 2.0f * 2.0 + 0.4f) / 3.0;
    EXPECT_EQ(m->AverageValue(), static_cast<float>(expected));
}

TEST_F(MeasurementTest, ResetRestartsTheStatisticsFromTheCurrentValue)
{
    const auto m = measurement(QStringLiteral("BRRA"), {10.0f, 20.0f, 30.0f, 7.0f});
    // After the reset, maximum, minimum and average all take the current value 7 and count as one
    // sample. So adding 9 gives (7 + 9) / 2 = 8 with a count of 2.
    m->ResetStatistics();
    EXPECT_EQ(m->MaxValue(), 7.0f);
    EXPECT_EQ(m->MinValue(), 7.0f);
    EXPECT_EQ(m->AverageValue(), 7.0f);
    EXPECT_TRUE(m->HasSamples());
    // The breaths after the reset move the average as much as the value at the reset did.
    m->AddSample(9.0f);
    EXPECT_EQ(m->AverageValue(), 8.0f);
    EXPECT_EQ(m->SampleCount(), 2);

    const auto empty = measurement(QStringLiteral("BRRA"));
    // A reset with no current sample must not create one.
    empty->ResetStatistics();
    EXPECT_FALSE(empty->HasSamples());
}

TEST_F(MeasurementTest, ValueShowsTheCurrentReadingOfSingleReadingsAndTheAverageOfOthers)
{
    // ACPR shows its current reading, 4, while BRRA shows the average of 2 and 4, which is 3. The
    // decimals depend on the key: two for these, three for TIVO.
    EXPECT_EQ(measurement(QStringLiteral("ACPR"), {2.0f, 4.0f})->Value().toString(), QStringLiteral("4.00"));
    EXPECT_EQ(measurement(QStringLiteral("BRRA"), {2.0f, 4.0f})->Value().toString(), QStringLiteral("3.00"));
    EXPECT_EQ(measurement(QStringLiteral("TIVO"), {0.5f})->Value().toString(), QStringLiteral("0.500"));
}

TEST_F(MeasurementTest, HostFacingMembers)
{
    const auto m = measurement(QStringLiteral("INPF"), {1.0f});
    // emsFail reads back as status 2.
    m->setStatus(CMeasurement::emsFail);
    EXPECT_EQ(m->Description(), QStringLiteral("Inspiratory peak flow"));
    EXPECT_EQ(m->Key(), QStringLiteral("INPF"));
    EXPECT_EQ(m->LimitKey(), QStringLiteral("INPF"));
    EXPECT_EQ(m->Status(), 2);
    EXPECT_EQ(m->Unit(), QStringLiteral("ml/sec"));
    EXPECT_TRUE(m->PresetValue().isEmpty());
    EXPECT_EQ(m->ValueType(), 1);
    EXPECT_EQ(m->ValueFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(m->Flags(), QString());
    EXPECT_EQ(m->ToolTipText(), QString());
    // A measurement without a parameter definition raises errObjectNotSet instead of returning an
    // empty description.
    EXPECT_EQ(caughtError([] { CMeasurement().Description(); }).number(), com::errObjectNotSet);
}

TEST_F(MeasurementTest, FormattedValuesAreInTheDisplayUnitWithTheUsersSeparator)
{
    // The order is current, minimum, maximum, average. Samples 10, 20, 12 give current 12, minimum
    // 10, maximum 20 and average 14, each scaled into mbar by the same factor, e.g. 10 becomes
    // 9.81.
    setSetting(QStringLiteral("PressureUnit"), eunPressure_mBar);
    const auto pressure = measurement(QStringLiteral("PRES"), {10.0f, 20.0f, 12.0f});
    EXPECT_EQ(pressure->FormattedValues(),
              (QStringList{QStringLiteral("11.77"), QStringLiteral("9.81"), QStringLiteral("19.61"),
                           QStringLiteral("13.73")}));

    // The default locale is restored right after the call, before any expectation, so later
    // formatting keeps the C locale's dot.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList german = pressure->FormattedValues();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(german[1], QStringLiteral("9,81"));
}

TEST_F(MeasurementTest, ReportRowListsMaximumMinimumAverageAndUnit)
{
    // The row is the padded description, then maximum, minimum and average with two decimals, then
    // the unit. The average (15.1 + 14.9 + 15.0) / 3 shows as 15.00.
    const auto m = measurement(QStringLiteral("BRRA"), {15.1f, 14.9f, 15.0f});
    RecordingReport all;
    EXPECT_EQ(m->ReportRow(all), QStringLiteral("|Breath rate      |15.10|14.90|15.00|BPM;"));

    RecordingReport failedOnly;
    // With failed-only printing, statuses 0 and 1 give an empty row and only emsFail prints.
    failedOnly.printOptions = Nelvar::IReport::proFailedResultsOnly;
    for (const int32_t status : {0, 1})
    {
        m->setStatus(status);
        EXPECT_EQ(m->ReportRow(failedOnly), QString()) << status;
    }
    m->setStatus(CMeasurement::emsFail);
    EXPECT_EQ(m->ReportRow(failedOnly), QStringLiteral("|Breath rate      |15.10|14.90|15.00|BPM;"));
}

TEST_F(MeasurementTest, RecordRoundTripsValuesAndStatusButNotTheCount)
{
    // The unit element names the display unit (l/min), yet the value text stays in the base unit
    // as the sample's exact float text.
    setSetting(QStringLiteral("FlowUnit"), eunFlow_LpMin);
    const auto saved = measurement(QStringLiteral("INPF"), {1000.125f, 0.1f, 333.3f});
    saved->setStatus(CMeasurement::emsFail);
    // Save writes a Key attribute, a Description prefixed with "20602::", a Unit, and four Numeric
    // values in the order Current, Max, Min, Average.
    const auto element = saved->Save(document);
    document->setDocumentElement(element);
    const QString firstXml = document->Xml();

    EXPECT_EQ(element->GetAttribute(QStringLiteral("Key")), QStringLiteral("INPF"));
    EXPECT_EQ(element->FindChildElement(QStringLiteral("Description"))->Text(),
              QStringLiteral("20602::Inspiratory peak flow"));
    EXPECT_EQ(element->FindChildElement(QStringLiteral("Unit"))->Text(), QStringLiteral("l/min"));
    const auto values = element->ElementsNamed(QStringLiteral("Value"));
    ASSERT_EQ(values->Count(), 4);
    const char* keys[] = {"Current", "Max", "Min", "Average"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(values->Item(i)->GetAttribute(QStringLiteral("Key")), QString::fromLatin1(keys[i]));
        EXPECT_EQ(values->Item(i)->GetAttribute(QStringLiteral("Type")), QStringLiteral("Numeric"));
    }
    EXPECT_EQ(values->Item(0)->Text(), QStringLiteral("333.3")); // base unit, exact Single text

    // Loading restores the four values and the status but not the count, which stays 0. Saving the
    // loaded measurement again must reproduce the first XML exactly.
    const auto loaded = measurement(QStringLiteral("INPF"));
    loaded->Load(element);
    EXPECT_EQ(loaded->CurrentValue(), saved->CurrentValue());
    EXPECT_EQ(loaded->MaxValue(), saved->MaxValue());
    EXPECT_EQ(loaded->MinValue(), saved->MinValue());
    EXPECT_EQ(loaded->AverageValue(), saved->AverageValue());
    EXPECT_EQ(loaded->Status(), CMeasurement::emsFail);
    EXPECT_EQ(loaded->SampleCount(), 0);

    const auto again = Nelvar::xmlService().CreateDocument();
    again->setDocumentElement(loaded->Save(again));
    EXPECT_EQ(again->Xml(), firstXml);
}

TEST_F(MeasurementTest, LoadSkipsUnknownChildrenAndKeepsTheValuesNotGiven)
{
    // Load ignores a Value with an unknown key even when its text is no number, and it ignores
    // foreign elements. Surrounding spaces in " 3.25 " still parse.
    document->LoadXml(QStringLiteral("<Measurement Key=\"BRRA\"><Value Key=\"Current\">12.5</Value>"
                                     "<Value Key=\"Median\">none</Value>"
                                     "<Extra>1</Extra><Value Key=\"Min\"> 3.25 </Value></Measurement>"));
    // Values the XML leaves out keep what the sample 7 gave them, and the count of 1 is untouched.
    const auto m = measurement(QStringLiteral("BRRA"), {7.0f});
    m->Load(document->DocumentElement());
    EXPECT_EQ(m->CurrentValue(), 12.5f);
    EXPECT_EQ(m->MaxValue(), 7.0f);
    EXPECT_EQ(m->MinValue(), 3.25f);
    EXPECT_EQ(m->AverageValue(), 7.0f);
    EXPECT_EQ(m->SampleCount(), 1);
}

// A measurement without values is saved with four empty ones and loads without values; an empty
// value beside given ones is refused, as it would read as 0 beside them.
TEST_F(MeasurementTest, EmptyValuesLoadOnlyWhenNoValueIsGiven)
{
    const auto saved = measurement(QStringLiteral("BRRA"));
    const auto loaded = measurement(QStringLiteral("BRRA"));
    loaded->Load(saved->Save(document));
    EXPECT_FALSE(loaded->HasValues());

    document->LoadXml(QStringLiteral("<Measurement Key=\"BRRA\"><Value Key=\"Max\"></Value>"
                                     "<Value Key=\"Min\">15</Value></Measurement>"));
    const com::Error refusal = caughtError([&] { loaded->Load(document->DocumentElement()); });
    EXPECT_EQ(refusal.number(), com::errTypeMismatch);
    EXPECT_EQ(refusal.description(), QStringLiteral(R"(Measurement "BRRA": Value "Max" is "", not a number)"));
}

TEST_F(MeasurementTest, LoadOfAnotherElementRaisesItsOwnNumber)
{
    const auto m = measurement(QStringLiteral("BRRA"));
    // An empty key, a missing key, another measurement's key and another element name all raise
    // the same number, with the class as the error's source.
    for (const char* xml : {"<Measurement Key=\"\"/>", "<Measurement/>", "<Measurement Key=\"TIVO\"/>",
                            "<Parameter Key=\"BRRA\"/>"}) {
        document->LoadXml(QString::fromLatin1(xml));
        const com::Error error = caughtError([&] { m->Load(document->DocumentElement()); });
        EXPECT_EQ(error.number(), eeMeasurementWrongElement) << xml;
        EXPECT_EQ(error.source(), QStringLiteral("ZeltorTests.CMeasurement"));
    }
    // 1e300 exceeds the float range, so Load raises errOverflow rather than storing infinity.
    document->LoadXml(QStringLiteral("<Measurement Key=\"BRRA\"><Value Key=\"Current\">1e300</Value></Measurement>"));
    const com::Error overflow = caughtError([&] { m->Load(document->DocumentElement()); });
    EXPECT_EQ(overflow.number(), com::errOverflow);
    EXPECT_EQ(overflow.source(), QStringLiteral("ZeltorTests.CMeasurement"));
}
