// Numbers that do not fit their field, in a saved result or in the registry, are refused with the
// field and the value named, where the user meets them: `nelvar report` and File > Open result
// read the saved file, and the plug-in reads its settings when it starts.

#include "CaughtError.h"
#include "HostPlugIn.h"
#include "MainWindowOnSimulatorFixture.h"
#include "MainWindowUser.h"
#include "ReportCommand.h"

#include "com/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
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
