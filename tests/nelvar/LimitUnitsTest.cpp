// Limits in the units the user chooses, through the path the user takes: tests added from the
// catalogue to the sequence, their limits typed on the docked limit page, a run on the simulated
// instrument in the tests' own windows, the saved record and its printed report.

#include "MainWindowOnSimulatorFixture.h"
#include "PageInput.h"
#include "PdfPages.h"
#include "testmodel/ResultStatus.h"
#include "views/DialogDock.h"

#include "HostServices.h"
#include "Xml.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// One limit as the user sets it on the limit page: the test of the catalogue, the parameter, the
// unit chosen beside it and the two bounds typed in that unit, with what one unit of the
// parameter's base unit makes in it.
struct LimitInUnit {
    int32_t testID;
    const char* key;
    const char* unit;
    const char* baseUnit;
    double unitsPerBaseUnit;
    const char* upper;
    const char* lower;
};

// The tests of the sequence, in its order.
const std::array<int32_t, 4> kTestIDs{100, 200, 300, 400};

int positionOf(int32_t testID)
{
    return static_cast<int>(std::ranges::find(kTestIDs, testID) - kTestIDs.begin());
}

// The simulated instrument measures a PEEP of 5 cmH2O, an inspiratory peak pressure of about
// 17 cmH2O and an inspiratory peak flow of about 440 ml/sec; the leakage test's pressure falls
// from 50 cmH2O by 0.2 cmH2O a second; the flow test reads 500 ml/sec and the pressure test
// 50 cmH2O. Each value lies within its bounds, and most lie outside them when the bounds are taken
// in the base unit, so a verdict that does not compare like with like fails the run.
const std::vector<LimitInUnit> kLimits{
    {100, "PEPR", "kPa", "cmH2O", 0.0980665, "1", "0.3"},
    {100, "INPP", "PSI", "cmH2O", 0.0142233, "0.5", "0.15"},
    {100, "INPF", "l/min", "ml/sec", 0.06, "40", "15"},
    {200, "ACPR", "mmHg", "cmH2O", 0.735559, "60", "10"},
    {200, "LERA", "kPa/sec", "cmH2O/sec", 0.0980665, "0.05", "0.01"},
    {300, "ACFL", "l/sec", "ml/sec", 0.001, "0.6", "0.4"},
    {400, "ACPR", "mBar", "cmH2O", 0.980665, "60", "40"},
};

const char* const kBoundNames[] = {"upper", "lower"};

QString controlName(const char* key, const char* part)
{
    return QString::fromLatin1(key) + QLatin1Char('.') + QString::fromLatin1(part);
}

// The texts of one row of a test window's result list under the column captions.
using ListRow = QMap<QString, QString>;

QMap<QString, ListRow> resultListRows(const QWidget& testWindow)
{
    QMap<QString, ListRow> rows;
    const auto* list = testWindow.findChild<QTreeWidget*>(QStringLiteral("lvwResult"));
    if (!list)
        return rows;
    for (int position = 0; position < list->topLevelItemCount(); ++position) {
        const QTreeWidgetItem& item = *list->topLevelItem(position);
        ListRow row;
        for (int column = 0; column < list->columnCount(); ++column)
            row[list->headerItem()->text(column)] = item.text(column);
        rows[item.data(0, Qt::UserRole).toString()] = row;
    }
    return rows;
}

std::shared_ptr<Nelvar::IXmlElement> savedLimit(const Nelvar::IXmlElement& record, const QString& key)
{
    const auto limits = record.FindChildElement(QStringLiteral("ExpectedResult"))
                            ->FindChildElement(QStringLiteral("Standard"))
                            ->ElementsNamed(QStringLiteral("Limit"));
    for (int32_t position = 0; position < limits->Count(); ++position)
        if (limits->Item(position)->GetAttribute(QStringLiteral("Name")) == key)
            return limits->Item(position);
    return nullptr;
}

// Whether the report prints a limit row with these texts. pdftotext gives each cell of the
// expected results' table a line of its own, with blank lines between: the lower limit, the upper
// limit and the unit follow one another.
bool reportHasLimitRow(const QString& report, const QString& lower, const QString& upper, const QString& unit)
{
    const QString row = QStringLiteral("(^|\\n)%1\\n\\s*%2\\n\\s*%3(\\n|$)")
                            .arg(QRegularExpression::escape(lower), QRegularExpression::escape(upper),
                                 QRegularExpression::escape(unit));
    return QRegularExpression(row).match(report).hasMatch();
}

} // namespace

class LimitUnitsTest : public MainWindowOnSimulatorFixture {
protected:
    // The control of that name that the limit page shows (a table it replaced while handling an
    // edit may still be there, hidden, until the next refill).
    template <typename Control>
    Control& limitControl(const QString& name)
    {
        QWidget& page = window->limitPage();
        for (Control* control : page.findChildren<Control*>(name))
            if (control->isVisibleTo(&page))
                return *control;
        throw std::runtime_error(name.toStdString());
    }

    // On the selected test's limit page: the unit chosen first, then each bound typed and marked.
    void setLimit(const LimitInUnit& limit)
    {
        chooseText(limitControl<QComboBox>(controlName(limit.key, "unit")), QString::fromLatin1(limit.unit));
        const char* const values[] = {limit.upper, limit.lower};
        for (size_t bound = 0; bound < 2; ++bound) {
            auto& box = limitControl<QLineEdit>(controlName(limit.key, kBoundNames[bound]));
            typeInto(box, QString::fromLatin1(values[bound]));
            QTest::keyClick(&box, Qt::Key_Return);
            auto& mark
                = limitControl<QCheckBox>(controlName(limit.key, kBoundNames[bound]) + QStringLiteral("Enabled"));
            if (!mark.isChecked())
                tick(mark);
        }
    }

    // The limit page of the test at that position shows the bounds as typed beside the unit.
    void expectLimitPageShows(int position, const LimitInUnit& limit)
    {
        window->selectTest(position);
        EXPECT_EQ(limitControl<QComboBox>(controlName(limit.key, "unit")).currentText(),
                  QString::fromLatin1(limit.unit));
        EXPECT_EQ(limitControl<QLineEdit>(controlName(limit.key, "upper")).text(), QString::fromLatin1(limit.upper));
        EXPECT_EQ(limitControl<QLineEdit>(controlName(limit.key, "lower")).text(), QString::fromLatin1(limit.lower));
    }

    // Runs the sequence with the operator at the tests' windows, each window's result list read
    // as its run ends.
    void runSequence()
    {
        operateTestWindowsUntil(300'000, [this](QWidget& testWindow) { windowRows.push_back(resultListRows(testWindow)); });
        button(*window, "Run").click();
    }

    // The saved record of the result at that position and the text of its printed report.
    std::pair<std::shared_ptr<Nelvar::IXmlElement>, QString> savedAndPrinted(int position)
    {
        const SavedResult saved = saveAndPrintResult(position, folder);
        const auto document = Nelvar::xmlService().CreateDocument();
        std::dynamic_pointer_cast<Nelvar::IXmlFile>(document)->Load(saved.record);
        return {document->DocumentElement(), pdfText(saved.report, 0, PdfTextOrder::Reading)};
    }

    QTemporaryDir folder;
    // The result list of each test's window as its run ended, in the order of the runs.
    std::vector<QMap<QString, ListRow>> windowRows;
};

// Each limit of the table typed in its unit reads in that unit on the limit page, in the test's
// window, in the saved record's unit and in the report, and the run that measures values within
// them passes.
TEST_F(LimitUnitsTest, ALimitTypedInAUnitReadsInItEverywhereAndJudgesLikeWithLike)
{
    for (const int32_t testID : kTestIDs)
        addOneMinuteTest(testID);
    for (const LimitInUnit& limit : kLimits) {
        SCOPED_TRACE(limit.key);
        window->selectTest(positionOf(limit.testID));
        setLimit(limit);
    }
    for (const LimitInUnit& limit : kLimits) {
        SCOPED_TRACE(limit.key);
        expectLimitPageShows(positionOf(limit.testID), limit);
    }

    runSequence();
    ASSERT_EQ(window->results().size(), kTestIDs.size());
    for (const auto& result : window->results())
        EXPECT_EQ(result.status(), host::rstPassed) << result.testID();
    ASSERT_FALSE(windowRows.empty());
    const auto& ventilatorRows = windowRows.front();
    std::vector<std::pair<std::shared_ptr<Nelvar::IXmlElement>, QString>> records;
    for (size_t position = 0; position < kTestIDs.size(); ++position)
        records.push_back(savedAndPrinted(static_cast<int>(position)));
    for (const LimitInUnit& limit : kLimits) {
        SCOPED_TRACE(limit.key);
        const QString key = QString::fromLatin1(limit.key);
        const QString unit = QString::fromLatin1(limit.unit);
        if (limit.testID == 100) {
            const ListRow row = ventilatorRows.value(key);
            // The list writes numbers as the user reads them, ".3" for 0.3.
            EXPECT_EQ(row.value(QStringLiteral("High limit")).toDouble(), std::atof(limit.upper));
            EXPECT_EQ(row.value(QStringLiteral("Low limit")).toDouble(), std::atof(limit.lower));
            EXPECT_EQ(row.value(QStringLiteral("Unit")), unit);
        }
        const auto& [record, report] = records[static_cast<size_t>(positionOf(limit.testID))];
        const auto saved = savedLimit(*record, key);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetAttribute(QStringLiteral("Unit")), unit);
        EXPECT_EQ(saved->GetAttribute(QStringLiteral("BaseUnit")), QString::fromLatin1(limit.baseUnit));
        const double upperInBaseUnit = std::atof(limit.upper) / limit.unitsPerBaseUnit;
        EXPECT_NEAR(saved->GetAttribute(QStringLiteral("Upper")).toDouble(), upperInBaseUnit, upperInBaseUnit * 1e-5);
        const auto twoDecimals = [](const char* value) { return QString::number(std::atof(value), 'f', 2); };
        EXPECT_TRUE(reportHasLimitRow(report, twoDecimals(limit.lower), twoDecimals(limit.upper), unit))
            << report.toStdString();
    }
}

// A limit typed in the parameter's unit keeps its meaning when the unit is changed beside it: the
// template's 20 cmH2O upper limit of the PEEP reads 1.96133 kPa on the page, in the window and
// in the report, and is still 20 cmH2O in the saved record.
TEST_F(LimitUnitsTest, ALimitsUnitChangedOnTheLimitPageConvertsItsValue)
{
    addOneMinuteTest(100);
    window->selectTest(0);
    ASSERT_EQ(limitControl<QLineEdit>(QStringLiteral("PEPR.upper")).text(), QStringLiteral("20"));
    chooseText(limitControl<QComboBox>(QStringLiteral("PEPR.unit")), QStringLiteral("kPa"));
    EXPECT_EQ(limitControl<QLineEdit>(QStringLiteral("PEPR.upper")).text(), QStringLiteral("1.96133"));

    runSequence();
    ASSERT_EQ(windowRows.size(), 1u);
    EXPECT_EQ(windowRows.front().value(QStringLiteral("PEPR")).value(QStringLiteral("High limit")),
              QStringLiteral("1.96133"));
    const auto [record, report] = savedAndPrinted(0);
    const auto saved = savedLimit(*record, QStringLiteral("PEPR"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetAttribute(QStringLiteral("Upper")), QStringLiteral("20"));
    EXPECT_EQ(saved->GetAttribute(QStringLiteral("Unit")), QStringLiteral("kPa"));
    EXPECT_TRUE(reportHasLimitRow(report, QStringLiteral("-"), QStringLiteral("1.96"), QStringLiteral("kPa")))
        << report.toStdString();
    EXPECT_EQ(window->results().front().status(), host::rstPassed);
}

// After Settings sets the pressure unit to mBar (no restart needed, as its help says), a new test
// shows every pressure and leak rate in mBar on its limit page, and an edited limit keeps it so;
// a test added before keeps its own unit.
TEST_F(LimitUnitsTest, TestsAddedAfterAGlobalUnitChangeShowOneUnitPerParameter)
{
    addOneMinuteTest(400);
    ModalUser user({answerTo<QDialog>([](QDialog& settings) {
        QStringList shownTexts;
        for (const QLabel* label : settings.findChildren<QLabel*>())
            shownTexts << label->text();
        EXPECT_TRUE(shownTexts.join(u'\n').contains(QStringLiteral(
            "Changed units apply to the tests added from then on; tests already added keep their own units.")));
        chooseText(child<QComboBox>(settings, "cboPressureUnit"), QStringLiteral("mBar"));
        settings.accept();
    })});
    menuCommand(*window, QStringLiteral("&Settings…")).trigger();
    ASSERT_EQ(user.answered(), 1u);
    addOneMinuteTest(200);
    addOneMinuteTest(400);

    window->selectTest(1);
    EXPECT_EQ(limitControl<QComboBox>(QStringLiteral("ACPR.unit")).currentText(), QStringLiteral("mBar"));
    EXPECT_EQ(limitControl<QComboBox>(QStringLiteral("LERA.unit")).currentText(), QStringLiteral("mBar/sec"));
    // The simulated 50 cmH2O (49 mBar) of the pressure test lies within 40 to 60 mBar.
    const LimitInUnit kPressureInMBar{400, "ACPR", "mBar", "cmH2O", 0.980665, "60", "40"};
    window->selectTest(2);
    setLimit(kPressureInMBar);
    expectLimitPageShows(2, kPressureInMBar);
    window->selectTest(0);
    EXPECT_EQ(limitControl<QComboBox>(QStringLiteral("ACPR.unit")).currentText(), QStringLiteral("cmH2O"));

    runSequence();
    ASSERT_EQ(window->results().size(), 3u);
    const auto [record, report] = savedAndPrinted(2);
    const auto saved = savedLimit(*record, QStringLiteral("ACPR"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetAttribute(QStringLiteral("Unit")), QStringLiteral("mBar"));
    EXPECT_TRUE(reportHasLimitRow(report, QStringLiteral("40.00"), QStringLiteral("60.00"), QStringLiteral("mBar")))
        << report.toStdString();
    EXPECT_EQ(window->results()[2].status(), host::rstPassed);
}

// A new ventilator test's limit page takes a limit for every parameter it measures at once, also
// for those the template's expected results give no limit.
TEST_F(LimitUnitsTest, EveryMeasuredParameterOfANewTestTakesALimitAtOnce)
{
    addOneMinuteTest(100);
    window->selectTest(0);
    for (const char* key : {"BRRA", "TIVO", "INPF", "INPP", "PEPR", "MIVO", "IERA", "INHO", "OXLE"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(limitControl<QLineEdit>(controlName(key, "upper")).isEnabled());
        EXPECT_TRUE(limitControl<QComboBox>(controlName(key, "unit")).isEnabled());
        EXPECT_FALSE(limitControl<QComboBox>(controlName(key, "unit")).currentText().isEmpty());
    }
    const LimitInUnit kHold{100, "INHO", "sec", "sec", 1.0, "0.5", "0.1"};
    setLimit(kHold);
    expectLimitPageShows(0, kHold);
}
