// Numbers and flags that do not fit their field, and fields given twice, in a saved result or in
// the registry, are refused with the field and the value named, where the user meets them:
// `nelvar report` and File > Open result read the saved file, and the plug-in reads its settings
// when it starts.

#include "CaughtError.h"
#include "HostPlugIn.h"
#include "MainWindowOnSimulatorFixture.h"
#include "MainWindowUser.h"
#include "ReportCommand.h"

#include "com/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// The saved results of one-minute runs: a ventilator run's, cut down to two measurements, one
// trend and a snapshot's flow channel, and a leakage run's.
const QString kVentilatorResult = QStringLiteral(SAVED_RESULTS "/saved-ventilator-result.xml");
const QString kLeakageResult = QStringLiteral(SAVED_RESULTS "/saved-leakage-result.xml");

QString savedResult(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// What no field takes: no number, or one beyond every number a record holds.
QStringList noNumbers()
{
    return {QStringLiteral("NaN"),  QStringLiteral("inf"), QStringLiteral("-inf"), QStringLiteral("0x10"), QString(),
            QStringLiteral("1e308")};
}

// A numeric field of a saved result: the file, its text there, the same with the number left open
// ("%1"), the field as a refusal names it, and the values it refuses.
struct Field {
    const QString& file;
    const char* saved;
    const char* open;
    const char* named;
    QStringList refused;
};

const Field kFields[] = {
    {kVentilatorResult, R"(<Value Type="Numeric" Key="Max">15</Value>)",
     R"(<Value Type="Numeric" Key="Max">%1</Value>)", R"(Measurement "BRRA": Value "Max")", noNumbers()},
    {kVentilatorResult, "<Duration>1</Duration>", "<Duration>%1</Duration>", "Duration",
     noNumbers() << QStringLiteral("-5")},
    {kVentilatorResult, "<AtmosphericPressure>760</AtmosphericPressure>",
     "<AtmosphericPressure>%1</AtmosphericPressure>", "AtmosphericPressure", noNumbers()},
    {kVentilatorResult, "<YMin>-2149.136</YMin>", "<YMin>%1</YMin>", R"(Snapshot "1S": channel FLOW: YMin)",
     noNumbers()},
    {kVentilatorResult, "<CreationTime>8</CreationTime>", "<CreationTime>%1</CreationTime>",
     R"(Snapshot "1S": CreationTime)", noNumbers() << QStringLiteral("-1")},
    {kVentilatorResult, R"(<Status Value="1" Text="" />)", R"(<Status Value="%1" Text="" />)", R"(Value of "Status")",
     noNumbers() << QStringLiteral("-1") << QStringLiteral("4") << QStringLiteral("2147483647")},
    {kVentilatorResult, R"(<Status Value="1" Text="0" />)", R"(<Status Value="%1" Text="0" />)",
     R"(Measurement "BRRA": Value of "Status")", noNumbers() << QStringLiteral("-1") << QStringLiteral("3")},
    // An empty attribute reads as an absent one: the trend starts at 0, the limit has no bound.
    {kVentilatorResult,
     R"(StartTime="15")",
     R"(StartTime="%1")",
     R"(Trend "T1": StartTime)",
     {QStringLiteral("NaN"), QStringLiteral("inf"), QStringLiteral("0x10"), QStringLiteral("1e308"),
      QStringLiteral("-1")}},
    {kVentilatorResult,
     R"(Upper="60")",
     R"(Upper="%1")",
     R"(Upper of "Limit")",
     {QStringLiteral("NaN"), QStringLiteral("-inf"), QStringLiteral("0x10"), QStringLiteral("1e308")}},
    {kVentilatorResult,
     R"(<Parameter Key="BRRA" />)",
     R"(<Parameter Key="BRRA" DisplayUnit="%1" />)",
     R"(DisplayUnit of "Parameter" "BRRA")",
     {QStringLiteral("NaN"), QStringLiteral("0x10"), QStringLiteral("1e308")}},
    {kLeakageResult, R"(<Value Type="Numeric" Key="Max">49.989998</Value>)",
     R"(<Value Type="Numeric" Key="Max">%1</Value>)", R"(Measurement "ACPR": Value "Max")", noNumbers()},
    {kLeakageResult,
     R"(<Status Value="1" Text="" />)",
     R"(<Status Value="%1" Text="" />)",
     R"(Value of "Status")",
     {QStringLiteral("NaN"), QStringLiteral("-1"), QStringLiteral("2147483647")}},
    {kLeakageResult,
     R"(<Status Value="1" Text="0" />)",
     R"(<Status Value="%1" Text="0" />)",
     R"(Measurement "ACPR": Value of "Status")",
     {QStringLiteral("0x10"), QStringLiteral("3")}},
};

// The text with the element that begins at the first `start` written twice, right behind itself.
QString withElementTwice(const QString& text, const QString& start)
{
    const qsizetype begin = text.indexOf(start);
    EXPECT_GE(begin, 0) << start.toStdString();
    const qsizetype startTagEnd = text.indexOf(QLatin1Char('>'), begin) + 1;
    qsizetype end = startTagEnd;
    if (text.at(startTagEnd - 2) != QLatin1Char('/')) {
        const QString tag = start.mid(1, start.indexOf(QRegularExpression(QStringLiteral("[ />]"))) - 1);
        const QString endTag = QStringLiteral("</%1>").arg(tag);
        end = text.indexOf(endTag, startTagEnd) + endTag.size();
    }
    return QString(text).insert(end, text.mid(begin, end - begin));
}

class HostileNumbersTest : public MainWindowOnSimulatorFixture {
protected:
    // Writes `content` as a saved result file of the folder.
    QString write(const QString& content)
    {
        const QString path = m_folder.filePath(QStringLiteral("result.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toUtf8());
        return path;
    }
    // Prints the file as `nelvar report` does; its exit status.
    int report(const QString& path)
    {
        QFile::remove(m_folder.filePath(QStringLiteral("report.pdf")));
        QString out;
        QTextStream stream(&out);
        return runReportCommand(path, m_folder.filePath(QStringLiteral("report.pdf")), stream);
    }
    bool reportWritten() const { return QFileInfo::exists(m_folder.filePath(QStringLiteral("report.pdf"))); }

private:
    QTemporaryDir m_folder;
};

TEST_F(HostileNumbersTest, ASavedResultWithANumberThatDoesNotFitIsRefusedNamingTheFieldAndTheValue)
{
    // The files as the program wrote them read and print.
    for (const QString& file : {kVentilatorResult, kLeakageResult}) {
        window->openResult(file);
        ASSERT_EQ(report(file), 0) << file.toStdString();
    }
    ASSERT_EQ(window->resultList().count(), 2);

    for (const Field& field : kFields) {
        const QString saved = savedResult(field.file);
        ASSERT_TRUE(saved.contains(QString::fromUtf8(field.saved))) << field.saved;
        for (const QString& value : field.refused) {
            const QString named = QStringLiteral("%1 is \"%2\", ").arg(QString::fromUtf8(field.named), value);
            SCOPED_TRACE(named.toStdString());
            const QString path = write(
                QString(saved).replace(QString::fromUtf8(field.saved), QString::fromUtf8(field.open).arg(value)));

            const com::Error refusal = caughtError([&] { window->openResult(path); });
            EXPECT_TRUE(refusal.description().contains(named)) << refusal.description().toStdString();
            EXPECT_EQ(window->resultList().count(), 2);

            EXPECT_EQ(report(path), 1);
            EXPECT_FALSE(reportWritten());
        }
    }
}

// File > Open result tells the user which field and value it refused.
TEST_F(HostileNumbersTest, OpenResultShowsTheRefusedFieldAndValue)
{
    const QString path = write(savedResult(kVentilatorResult)
                                   .replace(QStringLiteral("<CreationTime>8</CreationTime>"),
                                            QStringLiteral("<CreationTime>-8</CreationTime>")));
    ModalUser user({fileGiven(path)});
    menuCommand(*window, QStringLiteral("&Open result…")).trigger();
    ASSERT_EQ(user.answered(), 1u);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown().front().text.startsWith(
        QStringLiteral(R"(The result could not be opened: Snapshot "1S": CreationTime is "-8", below 0)")))
        << boxes->shown().front().text.toStdString();
    EXPECT_EQ(window->resultList().count(), 0);
}

// A value of the registry's settings key that does not convert stops the plug-in's start, naming
// the value and its text, instead of being replaced by a default; so does a value that the tests
// read themselves.
TEST_F(HostileNumbersTest, ARegistryValueThatDoesNotFitStopsThePlugInNamingItAndItsText)
{
    const struct {
        const char* name;
        QStringList texts;
    } values[] = {
        {"AtmosphericPressure", noNumbers()},
        {"FlowThreshold", {QStringLiteral("NaN"), QStringLiteral("1e39")}},
        {"Duration", {QStringLiteral("NaN"), QStringLiteral("-5")}},
        {"ScaleFlowMin_mlSec", {QStringLiteral("inf")}},
    };
    for (const auto& [name, texts] : values) {
        for (const QString& text : texts) {
            const QString named
                = QStringLiteral("%1 in the registry's settings key is \"%2\", ").arg(QString::fromLatin1(name), text);
            SCOPED_TRACE(named.toStdString());
            setSetting(QString::fromLatin1(name), text);
            const com::Error refusal = caughtError([] { startPlugIn(); });
            EXPECT_TRUE(refusal.description().contains(named)) << refusal.description().toStdString();
        }
        setSetting(QString::fromLatin1(name), QStringLiteral("10"));
        EXPECT_NO_THROW(startPlugIn()) << name;
    }
}

} // namespace

namespace {

// A field of a saved result that holds one value: the file, a text of it and what gives the field
// there (none when the file holds the field), the beginning of the field's element, and the field
// as a refusal names it.
struct SingleField {
    const QString& file;
    std::pair<const char*, const char*> given;
    const char* element;
    const char* named;
};

const SingleField kSingleFields[] = {
    // The configuration.
    {kVentilatorResult, {}, "<Duration>1</Duration>", R"(PlugInData: "Duration")"},
    {kVentilatorResult, {}, "<ParameterList>", R"(PlugInData: "ParameterList")"},
    {kVentilatorResult, {}, R"(<TestGuideSettings Flags="0" />)", R"(PlugInData: "TestGuideSettings")"},
    {kVentilatorResult, {}, "<TrendSettings>", R"(PlugInData: "TrendSettings")"},
    {kVentilatorResult, {}, "<Settings>", R"(PlugInData: "Settings")"},
    {kVentilatorResult, {}, R"(<Parameter Key="BRRA" />)", R"(ParameterList: "Parameter" "BRRA")"},
    {kVentilatorResult, {}, "<Interval>15</Interval>", R"(TrendSettings: "Interval")"},
    {kVentilatorResult, {"<TrendSettings>", "<TrendSettings><Active>True</Active>"}, "<Active>", R"(TrendSettings: "Active")"},
    {kVentilatorResult, {}, "<AtmosphericPressure>760</AtmosphericPressure>", R"(Settings: "AtmosphericPressure")"},
    {kVentilatorResult, {}, "<CalculateMassFlow>True</CalculateMassFlow>", R"(Settings: "CalculateMassFlow")"},
    {kLeakageResult, {"<Duration>1</Duration>", "<Duration>1</Duration><NoiseLevel>500</NoiseLevel>"}, "<NoiseLevel>", R"(PlugInData: "NoiseLevel")"},
    // The result.
    {kVentilatorResult, {}, R"(<Status Value="1" Text="" />)", R"(ResultItem: "Status")"},
    {kVentilatorResult, {R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Aborted>True</Aborted>)"}, "<Aborted>",
     R"(ResultItem: "Aborted")"},
    {kVentilatorResult, {R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Comment>Checked</Comment>)"}, "<Comment>",
     R"(ResultItem: "Comment")"},
    {kVentilatorResult, {}, "<ServiceRecord ", R"(ResultItem: "ServiceRecord")"},
    {kVentilatorResult, {}, "<PlugInData PlugIn=\"Zeltor\">\n\t\t\t<Trends>", R"(ResultItem: "PlugInData")"},
    {kLeakageResult, {}, R"(<Status Value="1" Text="" />)", R"(ResultItem: "Status")"},
    {kVentilatorResult, {}, R"(<Value Type="Numeric" Key="Max">15</Value>)",
     R"(Measurement "BRRA": "Value" "Max")"},
    {kVentilatorResult, {}, R"(<Status Value="1" Text="0" />)", R"(Measurement "BRRA": "Status")"},
    {kLeakageResult, {}, R"(<Value Type="Numeric" Key="Current">37.82</Value>)",
     R"(Measurement "ACPR": "Value" "Current")"},
    // The trends and snapshots.
    {kVentilatorResult, {}, "<Trends>", R"(PlugInData: "Trends")"},
    {kVentilatorResult, {}, "<Snapshots>", R"(PlugInData: "Snapshots")"},
    {kVentilatorResult, {}, "<Title>T1</Title>", R"(Trend "T1": "Title")"},
    {kVentilatorResult, {"<Title>T1</Title>", "<Title>T1</Title><Comment>Rising</Comment>"}, "<Comment>", R"(Trend "T1": "Comment")"},
    {kVentilatorResult, {}, "<Values>", R"(Trend "T1": TrendParameter "BRRA": "Values")"},
    {kVentilatorResult, {R"(<TrendParameter Key="BRRA">)", R"(<TrendParameter Key="BRRA"><PrintOnReport>True</PrintOnReport>)"}, "<PrintOnReport>",
     R"(Trend "T1": TrendParameter "BRRA": "PrintOnReport")"},
    {kVentilatorResult, {R"(<TrendParameter Key="BRRA">)", R"(<TrendParameter Key="BRRA"><GraphSettings><ShowMin>False</ShowMin></GraphSettings>)"},
     "<GraphSettings>", R"(Trend "T1": TrendParameter "BRRA": "GraphSettings")"},
    {kVentilatorResult, {R"(<TrendParameter Key="BRRA">)", R"(<TrendParameter Key="BRRA"><GraphSettings><ShowMin>False</ShowMin></GraphSettings>)"},
     "<ShowMin>", R"(Trend "T1": TrendParameter "BRRA": GraphSettings: "ShowMin")"},
    {kVentilatorResult, {}, "<Title>00:00:00 - 00:00:08</Title>", R"(Snapshot "1S": "Title")"},
    {kVentilatorResult, {}, "<CreationTime>8</CreationTime>", R"(Snapshot "1S": "CreationTime")"},
    {kVentilatorResult, {}, R"(<MeasurementTable Key="FLOW">)", R"(Snapshot "1S": "MeasurementTable" "FLOW")"},
    {kVentilatorResult, {}, "<GraphSettings>", R"(Snapshot "1S": channel FLOW: "GraphSettings")"},
    {kVentilatorResult, {}, "<Data>", R"(Snapshot "1S": channel FLOW: "Data")"},
    {kVentilatorResult, {R"(<MeasurementTable Key="FLOW">)", R"(<MeasurementTable Key="FLOW"><PrintOnReport>True</PrintOnReport>)"}, "<PrintOnReport>",
     R"(Snapshot "1S": channel FLOW: "PrintOnReport")"},
    {kVentilatorResult, {}, "<AutoScaleX>False</AutoScaleX>",
     R"(Snapshot "1S": channel FLOW: GraphSettings: "AutoScaleX")"},
    {kVentilatorResult, {}, "<YMin>-2149.136</YMin>", R"(Snapshot "1S": channel FLOW: GraphSettings: "YMin")"},
};

// The saved result with the first of a text replaced.
QString replaced(const QString& saved, const std::pair<const char*, const char*>& edit)
{
    if (!edit.first)
        return saved;
    const QString text = QString::fromUtf8(edit.first);
    EXPECT_TRUE(saved.contains(text)) << edit.first;
    return QString(saved).replace(saved.indexOf(text), text.size(), QString::fromUtf8(edit.second));
}

} // namespace

// A field that holds one value, given twice, is refused naming it, as a measurement given twice
// is: neither the first nor the last of them is taken for the other.
TEST_F(HostileNumbersTest, ASavedResultThatGivesAFieldTwiceIsRefusedNamingIt)
{
    for (const SingleField& field : kSingleFields) {
        const QString named = QStringLiteral("%1 is given twice").arg(QString::fromUtf8(field.named));
        SCOPED_TRACE(named.toStdString());
        const QString once = replaced(savedResult(field.file), field.given);
        ASSERT_EQ(report(write(once)), 0);
        const QString path = write(withElementTwice(once, QString::fromUtf8(field.element)));

        const com::Error refusal = caughtError([&] { window->openResult(path); });
        EXPECT_EQ(refusal.number(), com::errDuplicateKey);
        EXPECT_TRUE(refusal.description().contains(named)) << refusal.description().toStdString();
        EXPECT_EQ(window->resultList().count(), 0);
        EXPECT_EQ(report(path), 1);
        EXPECT_FALSE(reportWritten());
    }
}

namespace {

// A flag of a saved result: the file, a text of it and the same with the flag's text left open
// ("%1"), and the flag as a refusal names it.
struct FlagField {
    const QString& file;
    const char* saved;
    const char* open;
    const char* named;
};

const FlagField kFlagFields[] = {
    {kVentilatorResult, R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Aborted>%1</Aborted>)",
     "Aborted"},
    {kLeakageResult, R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Aborted>%1</Aborted>)",
     "Aborted"},
    {kVentilatorResult, R"(Lower="4" LowerEnabled="True")", R"(Lower="4" LowerEnabled="%1")",
     R"(LowerEnabled of "Limit")"},
    {kVentilatorResult, "<CalculateMassFlow>True</CalculateMassFlow>", "<CalculateMassFlow>%1</CalculateMassFlow>",
     "CalculateMassFlow"},
    {kVentilatorResult, "<Interval>15</Interval>", "<Active>%1</Active><Interval>15</Interval>", "Active"},
    {kVentilatorResult, R"(<TrendParameter Key="BRRA">)", R"(<TrendParameter Key="BRRA"><PrintOnReport>%1</PrintOnReport>)",
     R"(Trend "T1": TrendParameter "BRRA": PrintOnReport)"},
    {kVentilatorResult, R"(<MeasurementTable Key="FLOW">)",
     R"(<MeasurementTable Key="FLOW"><PrintOnReport>%1</PrintOnReport>)", R"(Snapshot "1S": channel FLOW: PrintOnReport)"},
    {kVentilatorResult, "<ShowDetectLevel>True</ShowDetectLevel>", "<ShowDetectLevel>%1</ShowDetectLevel>",
     R"(Snapshot "1S": channel FLOW: ShowDetectLevel)"},
};

} // namespace

// Every flag of a saved result is read by one rule, whoever reads it: "True" is set, "False" and the
// empty text are not (a flag is written only when set, and an attribute left out reads as the empty
// text); any other text is refused naming the flag.
TEST_F(HostileNumbersTest, EveryFlagOfASavedResultReadsTrueFalseAndTheEmptyTextAlikeAndRefusesTheRest)
{
    for (const FlagField& field : kFlagFields) {
        const QString saved = savedResult(field.file);
        ASSERT_TRUE(saved.contains(QString::fromUtf8(field.saved))) << field.saved;
        const auto withFlag = [&](const QString& text) {
            return write(QString(saved).replace(QString::fromUtf8(field.saved), QString::fromUtf8(field.open).arg(text)));
        };
        for (const QString& text : {QStringLiteral("True"), QStringLiteral("False"), QString()}) {
            SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(field.named), text).toStdString());
            EXPECT_EQ(report(withFlag(text)), 0);
        }
        for (const QString& text : {QStringLiteral("TRUE"), QStringLiteral("false"), QStringLiteral("1"),
                                    QStringLiteral("yes")}) {
            const QString named
                = QStringLiteral("%1 is \"%2\", not True or False").arg(QString::fromUtf8(field.named), text);
            SCOPED_TRACE(named.toStdString());
            const QString path = withFlag(text);
            const com::Error refusal = caughtError([&] { window->openResult(path); });
            EXPECT_EQ(refusal.number(), com::errTypeMismatch);
            EXPECT_TRUE(refusal.description().contains(named)) << refusal.description().toStdString();
            EXPECT_EQ(report(path), 1);
        }
    }
    EXPECT_EQ(window->resultList().count(), 0);
}

// A flag of the registry's settings key is read by the same rule, by the plug-in's start and by
// the tests that take their defaults from it.
TEST_F(HostileNumbersTest, AFlagOfTheSettingsKeyIsReadByTheSameRule)
{
    for (const QString& text : {QStringLiteral("True"), QStringLiteral("False"), QString()}) {
        setSetting(QStringLiteral("CalculateMassFlow"), text);
        EXPECT_NO_THROW(startPlugIn()) << text.toStdString();
    }
    for (const QString& text : {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("yes")}) {
        const QString named = QStringLiteral("CalculateMassFlow in the registry's settings key is \"%1\", not True or False")
                                  .arg(text);
        setSetting(QStringLiteral("CalculateMassFlow"), text);
        const com::Error refusal = caughtError([] { startPlugIn(); });
        EXPECT_TRUE(refusal.description().contains(named)) << refusal.description().toStdString();
    }
}
