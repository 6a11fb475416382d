// The host's reading of a test it runs: the duration `nelvar run` announces an endless run by.

#include "CaughtError.h"
#include "HostFixture.h"
#include "InertTestElement.h"
#include "TestRuns.h"

#include "TestElement.h"
#include "Xml.h"

#include "com/Error.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// A configuration whose saved record holds its duration as the text it was given.
class DurationRecord final : public Nelvar::IConfigData {
public:
    explicit DurationRecord(QString minutes) : m_minutes(std::move(minutes)) {}

    bool HasDialog() const override { return false; }
    std::shared_ptr<Nelvar::IDialog> CreateDialog() override { return nullptr; }
    std::shared_ptr<Nelvar::IConfigData> Clone() const override { return std::make_shared<DurationRecord>(m_minutes); }
    void Load(const std::shared_ptr<Nelvar::IXmlElement>&, const std::shared_ptr<com::Object>&) override {}
    std::shared_ptr<Nelvar::IXmlElement> Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) override
    {
        const auto record = document->CreateElement(QStringLiteral("PlugInData"));
        record->AddChildElement(QStringLiteral("Duration"), m_minutes);
        return record;
    }
    void PrintReport(const std::shared_ptr<Nelvar::IReport>&) override {}

private:
    QString m_minutes;
};

using TestRunsTest = HostFixture;

// The duration is read by the rule every reader of a duration follows: a number in the forms
// records are written with is its minutes, and a text that is no duration is refused, naming it,
// rather than taken for 0, a run without end.
TEST_F(TestRunsTest, ATestsDurationIsReadByTheDurationsOneRule)
{
    const struct {
        const char* text;
        int32_t minutes;
    } read[] = {{"15", 15}, {"0", 0}, {"1E+1", 10}};
    for (const auto& c : read) {
        SCOPED_TRACE(c.text);
        const InertTestElement test(std::make_shared<DurationRecord>(QString::fromLatin1(c.text)));
        EXPECT_EQ(testDuration(test), c.minutes);
    }
    const struct {
        const char* text;
        int32_t errorNumber;
    } refused[] = {{"sixty", com::errTypeMismatch}, {"", com::errTypeMismatch}, {"-1", com::errOverflow}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        const InertTestElement test(std::make_shared<DurationRecord>(QString::fromLatin1(c.text)));
        const com::Error error = caughtError([&] { testDuration(test); });
        EXPECT_EQ(error.number(), c.errorNumber);
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("Duration is \"%1\"").arg(QLatin1String(c.text))))
            << error.description().toStdString();
    }
}

} // namespace
