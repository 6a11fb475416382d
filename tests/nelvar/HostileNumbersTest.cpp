// What a saved result or the registry may hold, where the user meets it: `nelvar report` and
// File > Open result read the saved file, and the plug-in reads its settings when it starts.
// Numbers that do not fit their field, the program's own flags in another text and its own fields
// given twice are refused with the file, the element that holds the field (a standard and its
// limit, a measurement, a trend, a snapshot, each by its name) and the value named; the flags and
// the repeated children of the plug-in's records read as those records lay down, and are never
// refused.

#include "CaughtError.h"
#include "HostPlugIn.h"
#include "MainWindowOnSimulatorFixture.h"
#include "MainWindowUser.h"
#include "PdfPages.h"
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
// ("%1"), the field as a refusal names it after the file's name (with the element that holds it,
// where the file holds more than one such), and the values it refuses.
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
    // A whole number is named by the text the file holds, not by the number it rounds to.
    {kVentilatorResult, "<Duration>1</Duration>", "<Duration>%1</Duration>", "Duration",
     noNumbers() << QStringLiteral("-5") << QStringLiteral("-0.6")},
    {kVentilatorResult, "<AtmosphericPressure>760</AtmosphericPressure>",
     "<AtmosphericPressure>%1</AtmosphericPressure>", "AtmosphericPressure", noNumbers()},
    {kVentilatorResult, "<YMin>-2149.136</YMin>", "<YMin>%1</YMin>", R"(Snapshot "1S": channel FLOW: YMin)",
     noNumbers()},
    {kVentilatorResult, "<CreationTime>8</CreationTime>", "<CreationTime>%1</CreationTime>",
     R"(Snapshot "1S": CreationTime)", noNumbers() << QStringLiteral("-1") << QStringLiteral("-0.6")},
    {kVentilatorResult, R"(<Status Value="1" Text="" />)", R"(<Status Value="%1" Text="" />)", R"(Value of "Status")",
     noNumbers() << QStringLiteral("-1") << QStringLiteral("4") << QStringLiteral("2147483647") << QStringLiteral("3.5")
                 << QStringLiteral("-0.6") << QStringLiteral("4E0")},
    {kVentilatorResult, R"(<Status Value="1" Text="0" />)", R"(<Status Value="%1" Text="0" />)",
     R"(Measurement "BRRA": Value of "Status")",
     noNumbers() << QStringLiteral("-1") << QStringLiteral("3") << QStringLiteral("2.6") << QStringLiteral(" 3 ")},
    // The times of a trend: empty is no number, as for a snapshot (an absent one reads as 0).
    {kVentilatorResult, R"(StartTime="15")", R"(StartTime="%1")", R"(Trend "T1": StartTime)",
     noNumbers() << QStringLiteral("-1") << QStringLiteral("-0.6")},
    {kVentilatorResult, R"(Interval="15")", R"(Interval="%1")", R"(Trend "T1": Interval)",
     noNumbers() << QStringLiteral("-1") << QStringLiteral("-0.6")},
    {kVentilatorResult,
     R"(Upper="60")",
     R"(Upper="%1")",
     R"(Standard "Default": Limit "BRRA": Upper of "Limit")",
     {QStringLiteral("NaN"), QStringLiteral("-inf"), QStringLiteral("0x10"), QStringLiteral("1e308"), QString()}},
    // The numbers of the host's records: an empty one is no number.
    {kVentilatorResult, R"(Kind="1")", R"(Kind="%1")", R"(Standard "Default": Kind of "Standard")",
     {QString(), QStringLiteral("1e12")}},
    {kVentilatorResult, R"(Filter="1")", R"(Filter="%1")", R"(Filter of "TestElement")", {QString()}},
    {kVentilatorResult, R"(Flags="0")", R"(Flags="%1")", R"(Flags of "TestGuideSettings")", {QString()}},
    {kLeakageResult, R"(Lower="0")", R"(Lower="%1")", R"(Standard "Default": Limit "ACPR": Lower of "Limit")",
     {QString()}},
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
     {QStringLiteral("NaN"), QStringLiteral("-1"), QStringLiteral("2147483647"), QStringLiteral("3.5")}},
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
        QFile::remove(reportPath());
        QString out;
        QTextStream stream(&out);
        return runReportCommand(path, reportPath(), stream);
    }
    // What `nelvar report` of a file it refuses tells on the error stream; a test failure when it
    // prints the file or fails otherwise.
    QString reportRefusal(const QString& path)
    {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(report(path), 1);
        const QString told = QString::fromStdString(::testing::internal::GetCapturedStderr());
        EXPECT_FALSE(reportWritten());
        EXPECT_TRUE(told.startsWith(QStringLiteral("nelvar: %1 could not be printed: ").arg(path))) << told.toStdString();
        return told;
    }
    QString reportPath() const { return m_folder.filePath(QStringLiteral("report.pdf")); }
    bool reportWritten() const { return QFileInfo::exists(reportPath()); }
    // Opens the file as the user does, through File > Open result; the text of the one box that
    // comes up, empty when none does.
    QString openThroughTheMenu(const QString& path)
    {
        boxes->clear();
        ModalUser user({fileGiven(path)});
        menuCommand(*window, QStringLiteral("&Open result…")).trigger();
        EXPECT_EQ(user.answered(), 1u);
        EXPECT_LE(boxes->shown().size(), 1u);
        return boxes->shown().empty() ? QString() : boxes->shown().front().text;
    }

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
            EXPECT_TRUE(refusal.description().startsWith(path + QStringLiteral(": ") + named))
                << refusal.description().toStdString();
            EXPECT_EQ(window->resultList().count(), 2);

            EXPECT_TRUE(reportRefusal(path).contains(refusal.description()));
        }
    }
}

// File > Open result tells the user which file, element, field and value it refused.
TEST_F(HostileNumbersTest, OpenResultShowsTheRefusedFieldAndValue)
{
    const struct {
        const char* saved;
        const char* edited;
        const char* shown;
    } refusals[] = {
        {"<CreationTime>8</CreationTime>", "<CreationTime>-8</CreationTime>",
         R"(Snapshot "1S": CreationTime is "-8", below 0)"},
        {R"(StartTime="15")", R"(StartTime="")", R"(Trend "T1": StartTime is "", not a number)"},
        // The trend's two samples would lie beyond the clock.
        {R"(Interval="15")", R"(Interval="2147483647")",
         R"(Trend "T1": Interval is "2147483647", out of range: 2 samples of 2147483647 s from second 15 end at )"
         R"(second 4294967309, past 2147483647)"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.edited);
        const QString path = write(savedResult(kVentilatorResult)
                                       .replace(QString::fromUtf8(refusal.saved), QString::fromUtf8(refusal.edited)));
        const QString shown = openThroughTheMenu(path);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The result could not be opened: %1: ").arg(path)
                                     + QString::fromUtf8(refusal.shown)))
            << shown.toStdString();
        EXPECT_EQ(window->resultList().count(), 0);
    }
}

namespace {

// The saved ventilator result holding a day-long trend "Day" in place of its own: 1440 samples of
// the interval from the start time, of eight parameters, each printed on the report.
QString withDayLongTrend(const QString& saved, int64_t startTime, int64_t interval)
{
    const QStringList keys{"BRRA", "TIVO", "INPF", "INPP", "PEPR", "MIVO", "IERA", "OXLE"};
    QString parameters;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        QStringList pairs;
        for (int i = 0; i < 1440; ++i)
            pairs << QStringLiteral("%1:%2").arg(1400 + (i * 7 + k) % 300).arg(1600 + (i * 11 + k) % 300);
        parameters += QStringLiteral("<TrendParameter Key=\"%1\"><PrintOnReport>True</PrintOnReport>"
                                     "<Values><SubString ID=\"1\">%2</SubString></Values></TrendParameter>")
                          .arg(keys[k], pairs.join(QLatin1Char(';')));
    }
    const qsizetype begin = saved.indexOf(QStringLiteral("<Trend Key=\"T1\""));
    const qsizetype end = saved.indexOf(QStringLiteral("</Trend>")) + QStringLiteral("</Trend>").size();
    EXPECT_GT(begin, 0);
    return QString(saved).replace(begin, end - begin,
                                  QStringLiteral("<Trend Key=\"Day\" StartTime=\"%1\" Interval=\"%2\">"
                                                 "<Title>Day</Title>%3</Trend>")
                                      .arg(startTime)
                                      .arg(interval)
                                      .arg(parameters));
}

} // namespace

// A trend's sample k lies at its start time + k x interval: a day-long trend whose last sample
// would lie beyond the 32-bit clock is refused naming the interval, or the start time that alone
// pushes it there, by File > Open result and `nelvar report`; the latest that fits opens and
// prints whole, every parameter's graph on the four pages that a one-minute interval takes.
TEST_F(HostileNumbersTest, ADayLongTrendWhoseTimesPassTheClockIsRefusedAndTheLatestThatFitsPrintsWhole)
{
    const QString saved = savedResult(kVentilatorResult);
    const struct {
        int64_t startTime, interval;
        const char* refused; // none when the file reads
        const char* elapsed; // the time text of 1440 x interval; the hours wrap at 60
        const char* lastLabel; // of start time + 1440 x interval
    } cases[] = {
        {15, 60, nullptr, "24:00:00", "24:00:15"},
        {15, 1491308, nullptr, "03:12:00", "03:12:15"},
        // Its end, second 2147479215, is no Single: the axis still ends there.
        {15, 1491305, nullptr, "02:00:00", "02:00:15"},
        {15, 1491309, R"(Trend "Day": Interval is "1491309", out of range: 1440 samples of 1491309 s from second 15 )"
                      R"(end at second 2147484975, past 2147483647)", nullptr, nullptr},
        {127, 1491308, nullptr, "03:12:00", "03:14:07"},
        {128, 1491308, R"(Trend "Day": StartTime is "128", out of range: 1440 samples of 1491308 s from second 128 )"
                       R"(end at second 2147483648, past 2147483647)", nullptr, nullptr},
        {15, 2147483647, R"(Trend "Day": Interval is "2147483647", out of range: 1440 samples of 2147483647 s from )"
                         R"(second 15 end at second 3092376451695, past 2147483647)", nullptr, nullptr},
    };
    int32_t opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("StartTime %1, Interval %2").arg(c.startTime).arg(c.interval).toStdString());
        const QString path = write(withDayLongTrend(saved, c.startTime, c.interval));
        if (c.refused) {
            const com::Error refusal = caughtError([&] { window->openResult(path); });
            EXPECT_EQ(refusal.number(), com::errOverflow);
            EXPECT_TRUE(refusal.description().contains(QString::fromUtf8(c.refused)))
                << refusal.description().toStdString();
            EXPECT_EQ(window->resultList().count(), opened);
            EXPECT_EQ(report(path), 1);
            EXPECT_FALSE(reportWritten());
            continue;
        }
        window->openResult(path);
        EXPECT_EQ(window->resultList().count(), ++opened);
        ASSERT_EQ(report(path), 0);
        const QString printed = pdfText(reportPath());
        EXPECT_TRUE(printed.contains(QStringLiteral("page 4 of 4"))) << printed.toStdString();
        EXPECT_EQ(printed.count(QStringLiteral("[Trend: Day]")), 8);
        EXPECT_EQ(printed.count(QStringLiteral("Elapsed time: %1").arg(QString::fromUtf8(c.elapsed))), 8);
        EXPECT_EQ(printed.count(QString::fromUtf8(c.lastLabel)), 8);
    }
}

// A limit's bound that is enabled is judged by its number, so one that leaves the number out is
// refused naming it, its limit and the limit's standard among the file's nine limits, and the file,
// as an empty number is; a bound that is not enabled may leave it out, as the templates do. File >
// Open result and `nelvar report` tell the same.
TEST_F(HostileNumbersTest, AnEnabledBoundWithoutItsNumberIsRefusedNamingIt)
{
    const QString saved = savedResult(kVentilatorResult);
    ASSERT_EQ(saved.count(QStringLiteral("<Limit ")), 9);
    const QString limit = QStringLiteral(
        R"(<Limit Name="BRRA" Unit="BPM" BaseUnit="BPM" Upper="60" UpperEnabled="True" Lower="4" LowerEnabled="True" />)");
    ASSERT_TRUE(saved.contains(limit));
    const struct {
        const char* bounds; // of the limit, after its unit
        const char* refused; // none when the file reads
    } cases[] = {
        {R"(UpperEnabled="True" Lower="4" LowerEnabled="True")",
         R"(Upper of "Limit" is not given, and UpperEnabled is "True")"},
        {R"(Upper="60" UpperEnabled="True" LowerEnabled="True")",
         R"(Lower of "Limit" is not given, and LowerEnabled is "True")"},
        {R"(LowerEnabled="True" UpperEnabled="True")", R"(Upper of "Limit" is not given, and UpperEnabled is "True")"},
        {R"(Lower="4" LowerEnabled="True")", nullptr},
        {R"(Upper="60" UpperEnabled="True" LowerEnabled="False")", nullptr},
        {R"(UpperEnabled="" LowerEnabled="False")", nullptr},
    };
    int32_t opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bounds);
        const QString path = write(QString(saved).replace(
            limit,
            QStringLiteral(R"(<Limit Name="BRRA" Unit="BPM" BaseUnit="BPM" %1 />)").arg(QString::fromUtf8(c.bounds))));
        if (!c.refused) {
            EXPECT_EQ(openThroughTheMenu(path), QString());
            EXPECT_EQ(window->resultList().count(), ++opened);
            EXPECT_EQ(report(path), 0);
            EXPECT_TRUE(reportWritten());
            continue;
        }
        const QString named
            = QStringLiteral(R"(%1: Standard "Default": Limit "BRRA": %2)").arg(path, QString::fromUtf8(c.refused));
        EXPECT_EQ(openThroughTheMenu(path), QStringLiteral("The result could not be opened: ") + named);
        EXPECT_EQ(caughtError([&] { window->openResult(path); }).number(), com::errTypeMismatch);
        EXPECT_EQ(window->resultList().count(), opened);
        const QString told = reportRefusal(path);
        EXPECT_EQ(told, QStringLiteral("nelvar: %1 could not be printed: %2 (error 0x0000000D in CZeltorLimitData)\n")
                            .arg(path, named));
    }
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
// there (none when the file holds the field), the beginning of the field's element, which is then
// written twice, and the field as a refusal names it. Without an element, the text is what gives
// the field twice.
struct SingleField {
    const QString& file;
    std::pair<const char*, const char*> given;
    const char* element;
    const char* named;
};

const SingleField kSingleFields[] = {
    // The result's aborted mark, which no reading but the program's own lays down.
    {kVentilatorResult, {R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Aborted>True</Aborted>)"}, "<Aborted>",
     R"(ResultItem: "Aborted")"},
    {kLeakageResult, {R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Aborted>True</Aborted>)"}, "<Aborted>",
     R"(ResultItem: "Aborted")"},
    // The host's records: a second configuration or set of expected results of the test, a second
    // standard of one name and second key, a second limit of one name (an upper limit below the
    // value, which the first limit would hide).
    {kVentilatorResult, {}, R"(<PlugInData PlugIn="Zeltor">)", R"(TestElement: "PlugInData")"},
    {kVentilatorResult, {}, "<ExpectedResult>", R"(TestElement: "ExpectedResult")"},
    {kLeakageResult, {}, "<ExpectedResult>", R"(TestElement: "ExpectedResult")"},
    {kVentilatorResult, {}, R"(<Standard Name="Default")",
     R"(ExpectedResult: "Standard" "Default" "Zeltor default expected results")"},
    {kVentilatorResult,
     {R"(<Limit Name="BRRA" Unit="BPM" BaseUnit="BPM" Upper="60" UpperEnabled="True" Lower="4" LowerEnabled="True" />)",
      R"(<Limit Name="BRRA" Unit="BPM" BaseUnit="BPM" Upper="60" UpperEnabled="True" Lower="4" LowerEnabled="True" />)"
      R"(<Limit Name="BRRA" Unit="BPM" BaseUnit="BPM" Upper="10" UpperEnabled="True" />)"},
     nullptr, R"(Standard "Default": "Limit" "BRRA")"},
    {kLeakageResult, {}, R"(<Limit Name="LERA")", R"(Standard "Default": "Limit" "LERA")"},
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

// A field that holds one value and that no reading but the program's own lays down, given twice, is
// refused naming it, as a measurement given twice is: neither the first nor the last of them is
// taken for the other.
TEST_F(HostileNumbersTest, ASavedResultThatGivesAFieldTwiceIsRefusedNamingIt)
{
    for (const SingleField& field : kSingleFields) {
        const QString named = QStringLiteral("%1 is given twice").arg(QString::fromUtf8(field.named));
        SCOPED_TRACE(named.toStdString());
        const QString once = field.element ? replaced(savedResult(field.file), field.given) : savedResult(field.file);
        ASSERT_EQ(report(write(once)), 0);
        const QString path
            = write(field.element ? withElementTwice(once, QString::fromUtf8(field.element)) : replaced(once, field.given));

        const com::Error refusal = caughtError([&] { window->openResult(path); });
        EXPECT_EQ(refusal.number(), com::errDuplicateKey);
        EXPECT_TRUE(refusal.description().startsWith(path + QStringLiteral(": ") + named))
            << refusal.description().toStdString();
        EXPECT_EQ(window->resultList().count(), 0);
        EXPECT_TRUE(reportRefusal(path).contains(refusal.description()));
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
     R"(Standard "Default": Limit "BRRA": LowerEnabled of "Limit")"},
};

} // namespace

// The flags no reading but the program's own lays down (the result's aborted mark, the host's
// records) read alike: "True" is set, "False" and the empty text are not (a flag is written only
// when set, and an attribute left out reads as the empty text); any other text is refused naming
// the flag.
TEST_F(HostileNumbersTest, TheProgramsOwnFlagsReadTrueFalseAndTheEmptyTextAlikeAndRefuseTheRest)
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
            EXPECT_TRUE(refusal.description().startsWith(path + QStringLiteral(": ") + named))
                << refusal.description().toStdString();
            EXPECT_TRUE(reportRefusal(path).contains(refusal.description()));
        }
    }
    EXPECT_EQ(window->resultList().count(), 0);
}

// A Boolean of the registry's settings key is read as the platform converts a value to one when the
// plug-in starts: "True" or "False" in any case, or a number; any other text stops the start,
// naming the value and its text.
TEST_F(HostileNumbersTest, ABooleanOfTheSettingsKeyIsReadAsThePlatformConvertsIt)
{
    for (const QString& text : {QStringLiteral("True"), QStringLiteral("false"), QStringLiteral("TRUE"),
                                QStringLiteral("1"), QStringLiteral("0")}) {
        setSetting(QStringLiteral("CalculateMassFlow"), text);
        EXPECT_NO_THROW(startPlugIn()) << text.toStdString();
    }
    for (const QString& text : {QStringLiteral("yes"), QString()}) {
        const QString named
            = QStringLiteral("CalculateMassFlow in the registry's settings key is \"%1\", not True, False or a number")
                  .arg(text);
        setSetting(QStringLiteral("CalculateMassFlow"), text);
        const com::Error refusal = caughtError([] { startPlugIn(); });
        EXPECT_TRUE(refusal.description().contains(named)) << refusal.description().toStdString();
    }
}

namespace {

// Which graphs the report prints: the trend's breath rate, the snapshot's flow channel.
struct PrintedGraphs {
    bool trend = false;
    bool snapshot = false;
};

// A reading of a saved result: the file, a text of it and what replaces it there (none when the
// file is read as it is), the beginning of an element then written twice (none for none), a text
// the record holds once File > Open result has read it and File > Save result has written it
// again, one it does not hold (none for none), and the graphs its report prints.
struct Reading {
    const QString& file;
    std::pair<const char*, const char*> edit;
    const char* twice;
    const char* resaved;
    const char* notResaved;
    PrintedGraphs printed;
};

const Reading kReadings[] = {
    // The graph settings' flags: set only by the text "True"; a later child overwrites an earlier.
    {kVentilatorResult, {"<ShowDetectLevel>True</ShowDetectLevel>", "<ShowDetectLevel>TRUE</ShowDetectLevel>"}, nullptr,
     "<AutoScaleY>False</AutoScaleY>", "ShowDetectLevel", {}},
    {kVentilatorResult, {"<ShowDetectLevel>True</ShowDetectLevel>", "<ShowDetectLevel>true</ShowDetectLevel>"}, nullptr,
     "<AutoScaleY>False</AutoScaleY>", "ShowDetectLevel", {}},
    {kVentilatorResult, {"<ShowDetectLevel>True</ShowDetectLevel>", "<ShowDetectLevel>1</ShowDetectLevel>"}, nullptr,
     "<AutoScaleY>False</AutoScaleY>", "ShowDetectLevel", {}},
    {kVentilatorResult, {"<ShowDetectLevel>True</ShowDetectLevel>", "<ShowDetectLevel></ShowDetectLevel>"}, nullptr,
     "<AutoScaleY>False</AutoScaleY>", "ShowDetectLevel", {}},
    {kVentilatorResult, {"<ShowDetectLevel>True</ShowDetectLevel>", "<ShowDetectLevel>True</ShowDetectLevel><ShowMax>false</ShowMax>"},
     nullptr, "<ShowMax>False</ShowMax>", nullptr, {}},
    {kVentilatorResult, {"<ShowDetectLevel>True</ShowDetectLevel>", "<ShowDetectLevel>True</ShowDetectLevel><ShowDetectLevel>False</ShowDetectLevel>"},
     nullptr, "<AutoScaleY>False</AutoScaleY>", "ShowDetectLevel", {}},
    {kVentilatorResult, {"<XMax>500</XMax>", "<XMax>500</XMax><XMax>250</XMax>"}, nullptr, "<XMax>250</XMax>",
     "<XMax>500</XMax>", {}},
    // The print flag of a snapshot's channel: set only by "True"; the last child holds.
    {kVentilatorResult, {R"(<MeasurementTable Key="FLOW">)", R"(<MeasurementTable Key="FLOW"><PrintOnReport>True</PrintOnReport>)"},
     nullptr, "<PrintOnReport>True</PrintOnReport>", nullptr, {.snapshot = true}},
    {kVentilatorResult, {R"(<MeasurementTable Key="FLOW">)", R"(<MeasurementTable Key="FLOW"><PrintOnReport>TRUE</PrintOnReport>)"},
     nullptr, R"(<MeasurementTable Key="FLOW">)", "PrintOnReport", {}},
    {kVentilatorResult, {R"(<MeasurementTable Key="FLOW">)", R"(<MeasurementTable Key="FLOW"><PrintOnReport>1</PrintOnReport>)"},
     nullptr, R"(<MeasurementTable Key="FLOW">)", "PrintOnReport", {}},
    {kVentilatorResult, {R"(<MeasurementTable Key="FLOW">)", R"(<MeasurementTable Key="FLOW"><PrintOnReport/>)"},
     nullptr, R"(<MeasurementTable Key="FLOW">)", "PrintOnReport", {}},
    {kVentilatorResult,
     {"<Data>", "<PrintOnReport>True</PrintOnReport><Data>"}, nullptr, "<PrintOnReport>True</PrintOnReport>", nullptr,
     {.snapshot = true}},
    {kVentilatorResult,
     {R"(<MeasurementTable Key="FLOW">)",
      R"(<MeasurementTable Key="FLOW"><PrintOnReport>True</PrintOnReport><PrintOnReport>False</PrintOnReport>)"},
     nullptr, R"(<MeasurementTable Key="FLOW">)", "PrintOnReport", {}},
    // The trend parameter's print flag: set only by "True"; the first child is read.
    {kVentilatorResult, {R"(<TrendParameter Key="BRRA">)", R"(<TrendParameter Key="BRRA"><PrintOnReport>True</PrintOnReport>)"},
     nullptr, "<PrintOnReport>True</PrintOnReport>", nullptr, {.trend = true}},
    {kVentilatorResult, {R"(<TrendParameter Key="BRRA">)", R"(<TrendParameter Key="BRRA"><PrintOnReport>true</PrintOnReport>)"},
     nullptr, R"(<TrendParameter Key="BRRA">)", "PrintOnReport", {}},
    {kVentilatorResult,
     {R"(<TrendParameter Key="BRRA">)",
      R"(<TrendParameter Key="BRRA"><PrintOnReport>True</PrintOnReport><PrintOnReport>False</PrintOnReport>)"},
     nullptr, "<PrintOnReport>True</PrintOnReport>", nullptr, {.trend = true}},
    {kVentilatorResult,
     {R"(<TrendParameter Key="BRRA">)",
      R"(<TrendParameter Key="BRRA"><PrintOnReport>False</PrintOnReport><PrintOnReport>True</PrintOnReport>)"},
     nullptr, R"(<TrendParameter Key="BRRA">)", "PrintOnReport", {}},
    // Set by the child being there, whatever it holds; the first child of a name is read.
    {kVentilatorResult, {"<TrendSettings>", "<TrendSettings><Active/>"}, nullptr, "<Active>True</Active>", nullptr, {}},
    {kVentilatorResult, {"<TrendSettings>", "<TrendSettings><Active>False</Active>"}, nullptr, "<Active>True</Active>",
     nullptr, {}},
    {kVentilatorResult, {"<CalculateMassFlow>True</CalculateMassFlow>", "<CalculateMassFlow>False</CalculateMassFlow>"},
     nullptr, "<CalculateMassFlow>True</CalculateMassFlow>", nullptr, {}},
    {kVentilatorResult, {"<CalculateMassFlow>True</CalculateMassFlow>", "<CalculateMassFlow/>"}, nullptr,
     "<CalculateMassFlow>True</CalculateMassFlow>", nullptr, {}},
    {kVentilatorResult, {"<DetectLevel>9000</DetectLevel>", "<DetectLevel>9000</DetectLevel><DetectLevel>4500</DetectLevel>"},
     nullptr, "<DetectLevel>9000</DetectLevel>", "4500", {}},
    {kVentilatorResult, {"<Interval>15</Interval>", "<Interval>15</Interval><Interval>30</Interval>"}, nullptr,
     "<Interval>15</Interval>", "<Interval>30</Interval>", {}},
    {kVentilatorResult, {"<Duration>1</Duration>", "<Duration>1</Duration><Duration>5</Duration>"}, nullptr,
     "<Duration>1</Duration>", "<Duration>5</Duration>", {}},
    // Children read in document order: each in turn, the last one holding.
    {kVentilatorResult, {R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Comment>first</Comment><Comment>second</Comment>)"},
     nullptr, "<Comment>second</Comment>", "first", {}},
    {kLeakageResult, {R"(<Status Value="1" Text="" />)", R"(<Status Value="1" Text="" /><Status Value="2" Text="" />)"},
     nullptr, R"(<Status Value="2" Text="" />)", R"(<Status Value="1" Text="" />)", {}},
    {kVentilatorResult, {R"(<Value Type="Numeric" Key="Max">15</Value>)", R"(<Value Type="Numeric" Key="Max">15</Value><Value Type="Numeric" Key="Max">16</Value>)"},
     nullptr, R"(Key="Max">16</Value>)", R"(Key="Max">15</Value>)", {}},
    {kVentilatorResult, {"<Title>T1</Title>", "<Title>T1</Title><Title>Night</Title>"}, nullptr, "<Title>Night</Title>",
     "<Title>T1</Title>", {}},
    {kVentilatorResult, {"<CreationTime>8</CreationTime>", "<CreationTime>8</CreationTime><CreationTime>9</CreationTime>"},
     nullptr, "<CreationTime>9</CreationTime>", "<CreationTime>8</CreationTime>", {}},
    {kVentilatorResult, {}, R"(<MeasurementTable Key="FLOW">)", "44110;0;44110", nullptr, {}},
    // A trend's interval left out reads as 0.
    {kVentilatorResult, {R"(Interval="15")", ""}, nullptr, R"(Interval="0")", nullptr, {}},
};

} // namespace

// The flags and the repeated children of the plug-in's records read as those records lay down: the
// result loads through File > Open result and prints through `nelvar report`, and what was read
// shows in the record saved again and in the graphs printed.
TEST_F(HostileNumbersTest, FlagsAndRepeatedChildrenOfThePlugInsRecordsReadAsTheRecordsLayDown)
{
    const QTemporaryDir saved;
    for (const Reading& reading : kReadings) {
        QString text = replaced(savedResult(reading.file), reading.edit);
        if (reading.twice)
            text = withElementTwice(text, QString::fromUtf8(reading.twice));
        SCOPED_TRACE(reading.edit.second ? reading.edit.second : reading.twice);
        const QString path = write(text);

        window->openResult(path);
        const QString resavedPath = saved.filePath(QStringLiteral("resaved.xml"));
        window->saveResult(window->resultList().count() - 1, resavedPath);
        const QString resaved = savedResult(resavedPath);
        EXPECT_TRUE(resaved.contains(QString::fromUtf8(reading.resaved))) << resaved.toStdString();
        if (reading.notResaved) {
            EXPECT_FALSE(resaved.contains(QString::fromUtf8(reading.notResaved))) << resaved.toStdString();
        }

        ASSERT_EQ(report(path), 0);
        const QString printed = pdfText(reportPath());
        EXPECT_EQ(printed.contains(QStringLiteral("[Trend: T1]")), reading.printed.trend);
        EXPECT_EQ(printed.contains(QStringLiteral("[Snapshot: 00:00:00 - 00:00:08]")), reading.printed.snapshot);
    }
    EXPECT_EQ(window->resultList().count(), static_cast<int>(std::size(kReadings)));
}
