/*
 * Checks the ventilator result list widget from construction to user clicks. The fixture builds a
 * ventilator test element with default settings, a standards context created through the class
 * registry, and an 800×300 XResultVentilator. Each test first changes the configuration or the
 * standards and then calls Initialize, which builds rows from the selected measured parameters and
 * columns from the statistics flag. Tests then drive UpdateDisplay, RemoveItem, the standards menu
 * and mouse clicks. Results are read back through the inner QTreeWidget "lvwResult" and QMenu
 * "mnuStdList", found by object name, and rows are located by the key stored as column 0's
 * UserRole data.
 */
#include "elements/CConfigVentilator.h"
#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "elements/CResultVentilator.h"
#include "elements/CTestVentilator.h"
#include "elements/CZeltorLimitData.h"
#include "ui/XResultVentilator.h"

#include "CaughtError.h"
#include "HostFixture.h"

#include "standards/Limit.h"

#include "Standards.h"
#include "TestElement.h"

#include "com/ClassRegistry.h"
#include "widgets/Colors.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

using namespace ZeltorTests;

namespace {

// The row keys, in order, that Initialize gives for the default configuration. The first test
// expects exactly this order, and the sort test expects the order to differ after a header click.
const QString kTemplateRows[] = {QStringLiteral("BRRA"), QStringLiteral("TIVO"), QStringLiteral("INPF"),
                                 QStringLiteral("INPP"), QStringLiteral("PEPR"), QStringLiteral("MIVO"),
                                 QStringLiteral("IERA"), QStringLiteral("INHO"), QStringLiteral("OXLE")};

} // namespace

// The result list of a ventilator test with its default configuration (the template parameters
// selected), the standards of its limit data, and a run context's limit context.
class ResultListTest : public HostFixture {
protected:
    // The element must exist before configuration() is used, because configuration() dereferences
    // it. Initialize is left to each test so the configuration and standards can be changed first.
    void SetUp() override
    {
        HostFixture::SetUp();
        element = CTestVentilator::create();
        configuration()->LoadDefaultSettings();
        // The run's limit context, passed to Initialize. addStandard puts offered standards here,
        // and a test may add standards the limit data does not hold.
        limitContext = com::ClassRegistry::instance().createAs<Nelvar::IStandards>(
            QString::fromLatin1(Nelvar::kStandardsProgId));
        list = std::make_unique<XResultVentilator>();
        // Gives the viewport and header real geometry, so clicks at fixed points such as (20,10)
        // land inside them.
        list->resize(800, 300);
    }

    void TearDown() override
    {
        // The widget is destroyed before the host fixture's own teardown runs.
        list.reset();
        HostFixture::TearDown();
    }

    std::shared_ptr<CConfigVentilator> configuration() const
    {
        // The cast assumes the element's configuration is a CConfigVentilator; the tests change
        // the selected parameters through it.
        return std::dynamic_pointer_cast<CConfigVentilator>(element->Configuration());
    }
    CZeltorLimitData& limitData() const { return *std::dynamic_pointer_cast<CZeltorLimitData>(element->Limits()); }

    // A standard of the limit data, offered in the run's limit context too.
    std::shared_ptr<Nelvar::IStandard> addStandard(const QString& name, const QString& completeName, bool offered = true)
    {
        // The standard is always created in the limit data. With offered false it stays out of the
        // context, which the menu test uses for a standard held but not offered.
        const auto standard = limitData().CreateStandard(name, completeName);
        if (offered)
            limitContext->Add(standard);
        return standard;
    }

    // A further limit of `key` in the standard with the given enabled bounds.
    static void addLimit(Nelvar::IStandard& standard, const QString& key, std::optional<float> high,
                         std::optional<float> low)
    {
        // Bound index 0 is the high limit and index 1 the low limit, as the limit-text test shows.
        // A bound not given is left as Initialize set it. Add appends, so one key can collect
        // several limits in a standard.
        auto limit = std::make_shared<host::Limit>();
        limit->Initialize(key, QString(), QString(), QString());
        if (high) {
            limit->setValue(0, *high);
            limit->setEnabled(0, true);
        }
        if (low) {
            limit->setValue(1, *low);
            limit->setEnabled(1, true);
        }
        standard.Add(limit);
    }

    std::shared_ptr<CResultVentilator> newResult() const
    {
        auto result = std::make_shared<CResultVentilator>();
        // Built from the element's own configuration and limit data, so the result's measurements
        // carry the same keys as the list's rows.
        result->InitializeResult(configuration(), std::dynamic_pointer_cast<CZeltorLimitData>(element->Limits()));
        return result;
    }

    static CMeasurement& measurement(const CResultVentilator& result, const QString& key)
    {
        // Measurement returns a base pointer; the cast gives access to AddSample and setStatus.
        return *std::dynamic_pointer_cast<CMeasurement>(result.Measurement(key));
    }

    // Can be called again within a test; it rebuilds rows and columns from the current
    // configuration.
    void initialize(bool showStatistics = true) { list->Initialize(element, limitContext, showStatistics); }

    QTreeWidget& table() const { return *list->findChild<QTreeWidget*>(QStringLiteral("lvwResult")); }
    QMenu& menu() const { return *list->findChild<QMenu*>(QStringLiteral("mnuStdList")); }

    QStringList rowKeys() const
    {
        QStringList keys;
        // Keys are read from column 0's UserRole data rather than the caption, so they still
        // identify rows after sorting.
        for (int row = 0; row < table().topLevelItemCount(); ++row)
            keys << table().topLevelItem(row)->data(0, Qt::UserRole).toString();
        return keys;
    }
    QTreeWidgetItem& row(const QString& key) const
    {
        for (int position = 0; position < table().topLevelItemCount(); ++position)
            if (table().topLevelItem(position)->data(0, Qt::UserRole).toString() == key)
                return *table().topLevelItem(position);
        // A missing key throws with the key as its message instead of returning a reference to
        // nothing.
        throw std::out_of_range(key.toStdString());
    }
    QStringList headers() const
    {
        QStringList captions;
        for (int column = 0; column < table().columnCount(); ++column)
            captions << table().headerItem()->text(column);
        return captions;
    }
    // indexOf returns -1 when no header has the caption.
    int column(const QString& caption) const { return static_cast<int>(headers().indexOf(caption)); }
    QString cell(const QString& key, const QString& caption) const { return row(key).text(column(caption)); }
    QColor color(const QString& key, const QString& caption) const
    {
        return row(key).foreground(column(caption)).color();
    }
    // The expected foreground of any cell that is not marked failed.
    QColor windowText() const { return widgets::colorOf(widgets::kSystemWindowText, table().palette()); }

    // The standard entries of the menu, in order.
    QList<QAction*> standardEntries() const { return menu().actions().mid(2); }

    // The fixture's test element; the list reads its configuration and limit data at Initialize.
    std::shared_ptr<CTestVentilator> element;
    std::shared_ptr<Nelvar::IStandards> limitContext;
    std::unique_ptr<XResultVentilator> list;
};

TEST_F(ResultListTest, RowsForSelectedMeasuredParametersAndColumnsByTheStatisticsFlag)
{
    // Taken before Initialize; the same parameter objects supply the expected captions and units.
    const auto parameters = configuration()->Parameters();
    initialize(true);
    EXPECT_EQ(rowKeys(), QStringList(std::begin(kTemplateRows), std::end(kTemplateRows)));
    EXPECT_EQ(headers(), (QStringList{"Measurement", "Value", "Minimum", "Maximum", "Average", "High limit",
                                      "Low limit", "Unit"}));
    EXPECT_EQ(cell("BRRA", "Measurement"), parameters->Item(QStringLiteral("BRRA"))->Caption(true));
    // Before any update, every value and limit cell holds a single space, not an empty string.
    for (const char* caption : {"Value", "Minimum", "Maximum", "Average", "High limit", "Low limit"})
        EXPECT_EQ(cell("TIVO", caption), QStringLiteral(" ")) << caption;
    EXPECT_EQ(cell("TIVO", "Unit"), parameters->Item(QStringLiteral("TIVO"))->DisplayUnitText());

    // Without the flag: five columns. A selected single reading has a row, a waveform channel and
    // an unselected parameter have none.
    auto list2 = std::make_shared<CParameterList>();
    // Only these three keys are in the new list, so the rows depend on nothing from the defaults.
    for (const char* key : {"FLOW", "ACPR", "BRRA"})
        list2->Add(QString::fromLatin1(key));
    // BRRA is added and then deselected, leaving ACPR as the only selected single reading.
    list2->Item(QStringLiteral("BRRA"))->setSelected(false);
    // Set before the second Initialize, which reads the new list.
    configuration()->setParameters(list2);
    initialize(false);
    // The Minimum, Maximum and Average columns are dropped.
    EXPECT_EQ(headers(), (QStringList{"Measurement", "Value", "High limit", "Low limit", "Unit"}));
    EXPECT_EQ(rowKeys(), QStringList{"ACPR"});
}

// Every heading and text is shown whole at the list's font, a leak rate's unit as much as a
// breath rate's, and a value that grows longer, or as long but wider, as much as the first.
TEST_F(ResultListTest, EveryColumnIsWideEnoughForItsHeadingAndTexts)
{
    const auto parameters = configuration()->Parameters();
    // A long unit text, so the unit column must widen beyond what the default units need.
    parameters->Item(QStringLiteral("INPP"))->setDisplayUnitText(QStringLiteral("cmH2O/sec"));
    ASSERT_EQ(parameters->Item(QStringLiteral("INPP"))->DisplayUnitText(), QStringLiteral("cmH2O/sec"));
    const auto expectEveryTextFits = [&](const char* stage) {
        const QFontMetrics metrics(table().font());
        // The test's allowance for cell padding: the focus frame margin plus one pixel, on each
        // side.
        const int margins = 2 * (table().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table()) + 1);
        for (int column = 0; column < table().columnCount(); ++column) {
            const int width = table().columnWidth(column);
            // Each column must also be at least as wide as its header needs.
            EXPECT_GE(width, table().header()->sectionSizeHint(column)) << stage << headers().at(column).toStdString();
            for (int position = 0; position < table().topLevelItemCount(); ++position) {
                const QString text = table().topLevelItem(position)->text(column);
                EXPECT_GE(width, metrics.horizontalAdvance(text) + margins) << stage << text.toStdString();
            }
        }
    };
    // Both column layouts are checked, each from a fresh Initialize.
    for (const bool statistics : {true, false}) {
        initialize(statistics);
        expectEveryTextFits("initialised: ");
        // The second value is as long as the first, its leading digit wider than the sign.
        for (const float breathRate : {12.0f, -1234567.0f, 12345678.0f, 123456789.0f}) {
            // A fresh result per value, so BRRA's current value is exactly that one sample.
            const auto result = newResult();
            measurement(*result, QStringLiteral("BRRA")).AddSample(breathRate);
            list->UpdateDisplay(result);
            // Confirms the value was written (every value contains a 1) before the widths are
            // checked.
            ASSERT_TRUE(cell(QStringLiteral("BRRA"), QStringLiteral("Value")).contains(QStringLiteral("1")));
            expectEveryTextFits("updated: ");
        }
    }
}

TEST_F(ResultListTest, UpdateDisplayWritesValuesAndMarksFailedRowsRed)
{
    initialize(true);
    const auto result = newResult();
    CMeasurement& breathRate = measurement(*result, QStringLiteral("BRRA"));
    // Two samples give a minimum of 12, a maximum of 14 and an average of 13, so all four
    // statistics cells get written.
    breathRate.AddSample(12.0f);
    breathRate.AddSample(14.0f);
    breathRate.setStatus(CMeasurement::emsFail);
    list->UpdateDisplay(result);

    // FormattedValues lists value, minimum, maximum and average in that order, matching the four
    // columns.
    const QStringList texts = breathRate.FormattedValues();
    EXPECT_EQ(cell("BRRA", "Value"), texts[0]);
    EXPECT_EQ(cell("BRRA", "Minimum"), texts[1]);
    EXPECT_EQ(cell("BRRA", "Maximum"), texts[2]);
    EXPECT_EQ(cell("BRRA", "Average"), texts[3]);
    // A failed row is red across its cells, caption and unit included, not just the value.
    for (const char* caption : {"Measurement", "Value", "Average", "High limit", "Low limit", "Unit"})
        EXPECT_EQ(color("BRRA", caption), QColor(Qt::red)) << caption;
    // Another row in the same update keeps the window text color.
    EXPECT_EQ(color("TIVO", "Value"), windowText());

    // Passing again: back to window text at the next update; ClearAllFailed does it at once.
    breathRate.setStatus(CMeasurement::emsPass);
    list->UpdateDisplay(result);
    EXPECT_EQ(color("BRRA", "Value"), windowText());
    breathRate.setStatus(CMeasurement::emsFail);
    list->UpdateDisplay(result);
    // Resets the failed colors without another UpdateDisplay.
    list->ClearAllFailed();
    for (const char* caption : {"Measurement", "Value", "Unit"})
        EXPECT_EQ(color("BRRA", caption), windowText()) << caption;

    // Without the statistics columns only the current value is written.
    initialize(false);
    list->UpdateDisplay(result);
    EXPECT_EQ(cell("BRRA", "Value"), texts[0]);
    EXPECT_EQ(table().columnCount(), 5);

    // No result empties the list for good.
    list->UpdateDisplay(nullptr);
    EXPECT_EQ(table().topLevelItemCount(), 0);
    // A later non-null result does not bring the rows back.
    list->UpdateDisplay(result);
    EXPECT_EQ(table().topLevelItemCount(), 0);
}

TEST_F(ResultListTest, RowsWithoutAMeasurementKeepTheirTexts)
{
    initialize(true);
    auto list2 = std::make_shared<CParameterList>();
    list2->Add(QStringLiteral("BRRA"));
    // Changed after Initialize, so the list keeps all template rows while the result built next
    // measures only BRRA.
    configuration()->setParameters(list2); // the result measures BRRA only
    const auto result = newResult();
    measurement(*result, QStringLiteral("BRRA")).AddSample(15.0f);
    list->UpdateDisplay(result);
    EXPECT_NE(cell("BRRA", "Value"), QStringLiteral(" "));
    // TIVO has no measurement in the result, so its cell keeps the initial single space.
    EXPECT_EQ(cell("TIVO", "Value"), QStringLiteral(" "));
}

TEST_F(ResultListTest, RemoveItemDropsTheRowAndAnUnknownKeyRaises)
{
    initialize(true);
    list->RemoveItem(QStringLiteral("OXLE"));
    EXPECT_FALSE(rowKeys().contains(QStringLiteral("OXLE")));
    // caughtError runs the call and returns the error it raised. Removing an already removed key
    // gives errSubscript.
    EXPECT_EQ(caughtError([&] { list->RemoveItem(QStringLiteral("OXLE")); }).number(), com::errSubscript);
}

// Limit texts of one key in the shown standard: the smallest enabled high limit and the largest
// enabled low limit; " " where no enabled limit exists.
TEST_F(ResultListTest, LimitTextsTakeTheSmallestHighAndTheLargestLowEnabledLimit)
{
    const auto standard = addStandard(QStringLiteral("ISO"), QStringLiteral("ISO 80601"));
    // BRRA's highs are 10 and 8 and its lows are 2 and 3, so the list shows 8 and 3.
    addLimit(*standard, QStringLiteral("BRRA"), 10.0f, 2.0f);
    addLimit(*standard, QStringLiteral("BRRA"), 8.0f, 3.0f);
    // TIVO has only a low bound, shown as ".25" without a leading zero, and its high limit cell
    // stays blank.
    addLimit(*standard, QStringLiteral("TIVO"), std::nullopt, 0.25f);
    auto disabled = std::make_shared<host::Limit>();
    // Bound 0 is disabled after Initialize, so this limit adds no high limit for TIVO.
    disabled->Initialize(QStringLiteral("TIVO"), QString(), QStringLiteral("1"), QString());
    disabled->setEnabled(0, false);
    standard->Add(disabled);

    // Created before Initialize because Initialize itself reports the selected standard, with its
    // name and complete name.
    QSignalSpy selected(list.get(), &XResultVentilator::StandardSelected);
    initialize(true);
    EXPECT_EQ(cell("BRRA", "High limit"), QStringLiteral("8"));
    EXPECT_EQ(cell("BRRA", "Low limit"), QStringLiteral("3"));
    EXPECT_EQ(cell("TIVO", "High limit"), QStringLiteral(" "));
    EXPECT_EQ(cell("TIVO", "Low limit"), QStringLiteral(".25"));
    // A row whose key has no limit in the standard stays blank.
    EXPECT_EQ(cell("OXLE", "High limit"), QStringLiteral(" "));
    // Each limit cell's tooltip names the standard by its complete name.
    EXPECT_EQ(row("BRRA").toolTip(column("High limit")), QStringLiteral("ISO 80601"));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0], (QVariantList{"ISO", "ISO 80601"}));
    ASSERT_EQ(standardEntries().size(), 1);
    EXPECT_TRUE(standardEntries()[0]->isChecked());
    EXPECT_EQ(standardEntries()[0]->text(), QStringLiteral("ISO 80601"));
}

TEST_F(ResultListTest, MenuListsTheOfferedStandardsTheLimitDataHolds)
{
    // Nothing offered: no entry, and the right mouse button opens no menu.
    initialize(true);
    // With no standards offered, a right click opens no menu.
    QTest::mouseClick(table().viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_FALSE(menu().isVisible());

    addStandard(QStringLiteral("A"), QStringLiteral("Standard A"));
    addStandard(QStringLiteral("N"), QStringLiteral("Not held"), false);
    // Offered to the context but not held by the limit data, so it gets no entry.
    const auto foreign = com::ClassRegistry::instance().createAs<Nelvar::IStandard>(
        QString::fromLatin1(Nelvar::kStandardProgId));
    foreign->Initialize(QStringLiteral("F"), QStringLiteral("Foreign"), 1);
    limitContext->Add(foreign);
    // Added after the foreign one; the entries still list only A and B, in the order they were
    // added.
    addStandard(QStringLiteral("B"), QStringLiteral("Standard B"));
    initialize(true);
    ASSERT_EQ(standardEntries().size(), 2);
    EXPECT_EQ(standardEntries()[0]->text(), QStringLiteral("Standard A"));
    EXPECT_EQ(standardEntries()[1]->text(), QStringLiteral("Standard B"));
    // Each entry carries the standard's short name as its data, its complete name as its text.
    EXPECT_EQ(standardEntries()[1]->data().toString(), QStringLiteral("B"));
    EXPECT_EQ(menu().defaultAction()->text(), QStringLiteral("Selected Standards"));

    // With entries present, the same right click opens the menu.
    QTest::mouseClick(table().viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_TRUE(menu().isVisible());
    // Hidden so the popup does not stay open past the test.
    menu().hide();
}

TEST_F(ResultListTest, PickingAStandardMovesTheCheckMarkAndShowsItsLimits)
{
    addLimit(*addStandard(QStringLiteral("A"), QStringLiteral("Standard A")), QStringLiteral("BRRA"), 30.0f, std::nullopt);
    addLimit(*addStandard(QStringLiteral("B"), QStringLiteral("Standard B")), QStringLiteral("BRRA"), 25.5f, std::nullopt);
    initialize(true);
    // Created after Initialize, so only the picks below are counted.
    QSignalSpy selected(list.get(), &XResultVentilator::StandardSelected);
    const auto entries = standardEntries();

    // Picking B moves the check mark from A and rewrites BRRA's limits from B.
    entries[1]->trigger();
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_EQ(cell("BRRA", "High limit"), QStringLiteral("25.5"));
    EXPECT_EQ(row("BRRA").toolTip(column("Low limit")), QStringLiteral("Standard B"));

    // The entry that carries the mark: marked again, limits rewritten, reported again.
    row("BRRA").setText(column("High limit"), QStringLiteral("x"));
    entries[1]->trigger();
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_EQ(cell("BRRA", "High limit"), QStringLiteral("25.5"));
    // Two emissions: one for each pick of B.
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected[1], (QVariantList{"B", "Standard B"}));
}

TEST_F(ResultListTest, AnEntryWithoutTagOnlyClearsThePreviousMark)
{
    addLimit(*addStandard(QStringLiteral("A"), QStringLiteral("Standard A")), QStringLiteral("BRRA"), 30.0f, std::nullopt);
    // A standard with an empty name gives an entry with no tag.
    addStandard(QString(), QStringLiteral("Unnamed"));
    initialize(true);
    QSignalSpy selected(list.get(), &XResultVentilator::StandardSelected);
    const auto entries = standardEntries();
    ASSERT_EQ(entries.size(), 2);

    // Clears A's mark but checks nothing, keeps A's limit of 30 and emits nothing.
    entries[1]->trigger();
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_FALSE(entries[1]->isChecked());
    EXPECT_EQ(cell("BRRA", "High limit"), QStringLiteral("30"));
    EXPECT_EQ(selected.count(), 0);
}

// The menu's busy flag turns away a pick made while one is being shown, and is cleared again
// whatever way the pick ends, even when a listener fails.
TEST_F(ResultListTest, APickDuringAPickIsTurnedAwayAndTheBusyFlagAlwaysClears)
{
    addStandard(QStringLiteral("A"), QStringLiteral("Standard A"));
    addStandard(QStringLiteral("B"), QStringLiteral("Standard B"));
    initialize(true);
    const auto entries = standardEntries();
    QStringList shown;
    // On B, the listener picks A while the pick of B is still running and then throws. The
    // reference captures make the later disconnect necessary.
    const auto connection = QObject::connect(list.get(), &XResultVentilator::StandardSelected, [&](const QString& name) {
        shown << name;
        if (name == QLatin1String("B")) {
            entries[0]->trigger(); // nested: turned away
            throw com::Error::invalidCall();
        }
    });
    // The test expects trigger to return normally despite the listener's throw. The nested pick of
    // A is not reported, so only B is recorded.
    entries[1]->trigger();
    EXPECT_EQ(shown, QStringList{"B"});
    EXPECT_TRUE(entries[1]->isChecked());

    // This pick is accepted and reported, showing the busy flag was cleared after the failed one.
    entries[0]->trigger();
    EXPECT_EQ(shown, (QStringList{"B", "A"}));
    EXPECT_TRUE(entries[0]->isChecked());
    EXPECT_FALSE(entries[1]->isChecked());
    QObject::disconnect(connection);
}

TEST_F(ResultListTest, RowClicksReportTheKeyAndHeaderClicksSortByText)
{
    // Created before Initialize, which reports the first row's key on its own.
    QSignalSpy selection(list.get(), &XResultVentilator::SelectionChange);
    initialize(true);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection[0][0].toString(), QStringLiteral("BRRA"));

    // Shown so that mouse clicks reach the viewport and header.
    list->show();
    QTreeWidgetItem& tidalVolume = row("TIVO");
    // Clicks the center of TIVO's row rectangle, which reports TIVO as the selection.
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, table().visualItemRect(&tidalVolume).center());
    ASSERT_EQ(selection.count(), 2);
    EXPECT_EQ(selection[1][0].toString(), QStringLiteral("TIVO"));

    // The unit column holds "bpm", "ml", ... : sorted as text, ascending.
    QHeaderView& header = *table().header();
    const int unitColumn = column("Unit");
    // Clicks 5 pixels into the unit section, halfway down the header.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(unitColumn) + 5, header.height() / 2));
    QStringList units;
    for (int position = 0; position < table().topLevelItemCount(); ++position)
        units << table().topLevelItem(position)->text(unitColumn);
    QStringList sorted = units;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(units, sorted);
    // Sorting by unit has changed the rows from their template order.
    EXPECT_NE(rowKeys(), QStringList(std::begin(kTemplateRows), std::end(kTemplateRows)));
}
