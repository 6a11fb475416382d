/*
 * Fills and refreshes a four-column tree-list table of a trend's parameters with their minimum and
 * maximum. setUp styles the table and writes the headings into row 0 of columns 1 to 3. addRow
 * appends one row per parameter, keeping the parameter and its key in column 0 and the owning
 * trend's bookmark in column 1. refresh later finds each row's parameter by that key and rewrites
 * its minimum and maximum in columns 2 and 3, so setUp has to run before any row is added.
 */
#include "ui/TrendMinMaxTable.h"

#include "data/CTrend.h"
#include "data/CTrendParameter.h"

#include "TranslateControls.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "format/Format.h"

#include <array>

namespace ZeltorTests::TrendMinMaxTable {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr double kFontSize = 8.0;

// Uses the parameter's own value format and the locale's decimal separator.
QString formatted(float value, const CTrendParameter& parameter)
{
    return format::formatNumber(value, parameter.ValueFormat(), format::localeDecimalSeparator());
}

} // namespace

void setUp(widgets::TreeListTable& table)
{
    widgets::TreeListStyle& style = table.style();
    style.fontSize = kFontSize;
    style.bold = false;
    style.textColor = kWhite;
    style.backColor = 0;
    // Column 0 gets no width or heading here; rows use it to carry their parameter.
    table.setColumnCount(4);
    const std::array<int, 3> widths{1900, 700, 700};
    const std::array<int, 3> alignments{widgets::TreeListStyle::kAlignLeft, widgets::TreeListStyle::kAlignRight,
                                        widgets::TreeListStyle::kAlignRight};
    const std::array<const char*, 3> captions{"20381::Parameter", "20382::Min", "20383::Max"};
    // Columns 1 to 3 map to slots 0 to 2, so column 2 reads slot 1: width 700, right-aligned, the
    // "Min" heading.
    for (int column = 1; column <= 3; ++column) {
        const auto slot = static_cast<size_t>(column - 1);
        table.column(column).width = widths[slot];
        table.column(column).style.alignment = alignments[slot];
        // Row 0 is the heading row.
        widgets::TreeListStyle& header = table.cell(0, column);
        header.text = Zeltor::translated(QString::fromUtf8(captions[slot]));
        header.fontSize = kFontSize;
        header.backColor = 0;
        header.alignment = alignments[slot];
    }
}

void addRow(widgets::TreeListTable& table, const std::shared_ptr<CTrendParameter>& parameter, int32_t trendBookmark)
{
    const CTrendParameter& shown = com::required(parameter);
    table.addRow(shown.Caption(true) + kColumnSeparator + formatted(shown.MinValue(), shown) + kColumnSeparator
                 + formatted(shown.MaxValue(), shown));
    // The new row is the last one, so the first parameter added after setUp lands in row 1.
    const int row = table.rowCount() - 1;
    widgets::TreeListStyle& key = table.cell(row, 0);
    // The key kept as text is what refresh looks the parameter up by.
    key.data = com::Value(parameter);
    key.text = shown.Key();
    // The trend's bookmark in column 1 ties the row to its trend's entry.
    table.cell(row, 1).data = com::Value(trendBookmark);
}

void refresh(widgets::TreeListTable& table, const CTrend& trend)
{
    // Starts at 1 to skip the heading row.
    for (int row = 1; row < table.rowCount(); ++row)
        com::untilFirstFailure([&] {
            const auto& parameter = trend.Parameter(table.cell(row, 0).text);
            // A row whose key names no parameter, or whose parameter reports no change to its
            // minimum or maximum, keeps its text.
            if (!parameter || !parameter->MinMaxChange())
                return;
            table.cell(row, 2).text = formatted(parameter->MinValue(), *parameter);
            table.cell(row, 3).text = formatted(parameter->MaxValue(), *parameter);
        });
}

} // namespace ZeltorTests::TrendMinMaxTable
