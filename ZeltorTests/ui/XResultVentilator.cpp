/*
 * Builds and refreshes a results table for a test run. Initialize lays out the columns from
 * kColumns, adds one row per selected parameter, and builds a context menu of standards; picking a
 * standard writes its limits into the high and low columns. Each row is found by the parameter key
 * stored in its first cell, so UpdateDisplay, RemoveItem and row clicks all locate rows through
 * that key rather than through the shown caption. Every cell position comes from columnOf, which
 * reads m_columnKeys, so createColumns must run before rows are filled, limits are shown or values
 * are updated. Asking for a column that is not shown raises subscript.
 */
#include "ui/XResultVentilator.h"

#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "IZeltorConfiguration.h"
#include "TranslateControls.h"

#include "Measurement.h"
#include "Standards.h"
#include "TestElement.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "com/Required.h"
#include "format/Format.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/Twips.h"

#include <QAbstractItemModel>
#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace ZeltorTests {

namespace {

// Rows keep their parameter key in column 0 under this role, and rowKey and rowOf read it back.
// The column's text holds the caption, which can differ from the key.
constexpr int kKeyRole = Qt::UserRole;
// Parameter definitions of this kind get no row.
constexpr int32_t kWaveformChannelKind = 0;
// A measurement whose Status equals this is drawn in red. Any other status sets the row back to
// the window-text colour.
constexpr int32_t kFailed = 2;
// Cells that have no value yet hold this one-space text. limitTexts also returns it for a side
// that has no enabled limit.
const QString kEmptyCell = QStringLiteral(" ");

struct Column {
    const char* key;
    const char* caption;
    int width; // twips
    Qt::Alignment alignment;
    bool statistics; // present only with the statistics columns
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Left-to-right order of the table. `key` is what columnOf looks up, `caption` is a translation
// key given to Zeltor::translated, and `width` is converted from twips.
const std::array<Column, 8> kColumns{{
    {"measurement", "230::Measurement", 2180, kLeft, false},
    {"value", "231::Value", 900, kRight, false},
    {"minimum", "20394::Minimum", 900, kRight, true},
    {"maximum", "20395::Maximum", 900, kRight, true},
    {"average", "20396::Average", 900, kRight, true},
    {"highlimit", "232::High limit", 900, kRight, false},
    {"lowlimit", "233::Low limit", 900, kRight, false},
    {"unit", "234::Unit", 900, kLeft, false},
}};

// A key not in kColumns falls back to left alignment.
Qt::Alignment alignmentOf(const QString& columnKey)
{
    for (const Column& column : kColumns)
        if (columnKey == QLatin1String(column.key))
            return column.alignment;
    return kLeft;
}

// A limit value as the user reads numbers, with the user's decimal separator. A limit is kept in
// the parameter's base unit, so one set in another unit comes back through two conversions a
// unit in the last of a Single's digits off (1 kPa as 0.9999999): it shows the six significant
// digits that a Single always holds, as it was typed.
QString limitText(float value)
{
    // Worked example: a stored 0.9999999 printed with digits10 (6) significant digits gives "1",
    // which reads back as 1.0, so the cell shows 1.
    const double asTyped
        = QString::number(static_cast<double>(value), 'g', std::numeric_limits<float>::digits10).toDouble();
    // The point from generalText is replaced with the user's decimal separator.
    return format::generalText(static_cast<float>(asTyped)).replace(QLatin1Char('.'), format::localeDecimalSeparator());
}

// The text with every digit a zero. The list's digits are all equally wide, so two texts alike
// but for their digits are drawn equally wide; another sign, separator or length may differ.
QString digitsAsZeros(QString text)
{
    // Example: "12.5" and "98.1" both become "00.0", so no refit is needed. "9.9" becomes "0.0"
    // and "10.0" becomes "00.0"; these differ, so the columns are fitted again.
    for (QChar& character : text)
        if (character.isDigit())
            character = QLatin1Char('0');
    return text;
}

// The high and low limit texts of one parameter key in a standard: of several enabled high
// limits the smallest value, of several enabled low limits the largest; " " where none is
// enabled, and both empty when the standard has no limits.
std::pair<QString, QString> limitTexts(const Nelvar::IStandard& standard, const QString& key)
{
    // A standard without limits returns a pair of empty strings, not the one-space cells.
    const auto limits = standard.Limits();
    if (!limits)
        return {};
    std::optional<float> high;
    std::optional<float> low;
    for (const auto& limit : *limits) {
        if (com::required(limit).Name() != key)
            continue;
        bool enabled = false;
        float value = 0.0f;
        // Slot 0 of a limit is its high side and slot 1 its low side.
        limit->Enabled(0, enabled);
        if (enabled) {
            limit->Value(0, value);
            // Example: enabled highs of 50 and 40 show 40, and enabled lows of 5 and 8 show 8.
            // This gives the tightest band.
            high = high ? std::min(*high, value) : value;
        }
        limit->Enabled(1, enabled);
        if (enabled) {
            limit->Value(1, value);
            low = low ? std::max(*low, value) : value;
        }
    }
    return {high ? limitText(*high) : kEmptyCell, low ? limitText(*low) : kEmptyCell};
}

} // namespace

XResultVentilator::XResultVentilator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("xrvResult"));
    m_lvwResult.setObjectName(QStringLiteral("lvwResult"));
    m_mnuStdList.setObjectName(QStringLiteral("mnuStdList"));
    m_lvwResult.setFont(widgets::windowsFont(QStringLiteral("Arial"), 8.25));
    m_lvwResult.setRootIsDecorated(false);
    m_lvwResult.setAllColumnsShowFocus(true);
    m_lvwResult.setUniformRowHeights(true);
    m_lvwResult.header()->setSectionsClickable(true);
    m_lvwResult.header()->setStretchLastSection(false);
    // The filter on the viewport catches right-clicks so the standards menu can open.
    m_lvwResult.viewport()->installEventFilter(this);

    m_mnuCaption.setObjectName(QStringLiteral("mnuCaption"));
    m_mnuLine1.setObjectName(QStringLiteral("mnuLine1"));
    m_mnuLine1.setSeparator(true);
    m_mnuStdList.addAction(&m_mnuCaption);
    m_mnuStdList.addAction(&m_mnuLine1);
    // The caption entry and a separator come first; loadStandardEntry appends the standards below
    // them.
    m_mnuStdList.setDefaultAction(&m_mnuCaption);

    connect(&m_lvwResult, &QTreeWidget::itemClicked, this,
            [this](const QTreeWidgetItem* row, int) { com::ignoreFailure([&] { rowClicked(com::required(row)); }); });
    // The clicked column is remembered so fillRows sorts the same way again. Sorting is always
    // ascending and compares cell text.
    connect(m_lvwResult.header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortColumn = column;
        m_lvwResult.sortItems(column, Qt::AscendingOrder);
    });

    Zeltor::translateControls(*this);
}

XResultVentilator::~XResultVentilator()
{
    // The list goes before this control's QWidget part does, and sends its viewport events on its
    // way out.
    m_lvwResult.viewport()->removeEventFilter(this);
}

void XResultVentilator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_lvwResult.setGeometry(rect());
}

void XResultVentilator::Initialize(const std::shared_ptr<Nelvar::ITestElement>& element,
                                   const std::shared_ptr<Nelvar::IStandards>& standards, bool showStatistics)
{
    // This must be set before createColumns, which reads it.
    m_showStatistics = showStatistics;
    // Each step runs on its own, so a failure skips only that step. If the columns fail, columnOf
    // throws inside fillRows and the rows are skipped too.
    com::ignoreFailure([&] { createColumns(); });
    com::ignoreFailure([&] { fillRows(com::required(element)); });
    com::ignoreFailure([&] { buildStandardsMenu(com::required(element), standards); });
    com::ignoreFailure([&] {
        // This runs after sorting and after the menu is built, so the reported row is the first
        // one in display order.
        if (QTreeWidgetItem* first = m_lvwResult.topLevelItem(0)) {
            m_lvwResult.setCurrentItem(first);
            rowClicked(*first);
        }
    });
}

void XResultVentilator::createColumns()
{
    // Example: with statistics off, the keys are measurement, value, highlimit, lowlimit, unit, so
    // columnOf("highlimit") is 2. With statistics on, it is 5.
    m_columnKeys.clear();
    QStringList captions;
    std::vector<const Column*> shown;
    for (const Column& column : kColumns) {
        if (column.statistics && !m_showStatistics)
            continue;
        shown.push_back(&column);
        m_columnKeys << QString::fromLatin1(column.key);
        captions << Zeltor::translated(QString::fromLatin1(column.caption));
    }
    m_lvwResult.setColumnCount(static_cast<int>(shown.size()));
    m_lvwResult.setHeaderLabels(captions);
    for (int position = 0; position < static_cast<int>(shown.size()); ++position) {
        m_lvwResult.setColumnWidth(position, widgets::twipsToPixels(shown[static_cast<size_t>(position)]->width));
        m_lvwResult.headerItem()->setTextAlignment(position, shown[static_cast<size_t>(position)]->alignment);
    }
}

void XResultVentilator::fillRows(const Nelvar::ITestElement& element)
{
    m_lvwResult.clear();
    // A configuration that is not an IZeltorConfiguration makes required throw, and Initialize
    // then skips filling the rows.
    const auto configuration = std::dynamic_pointer_cast<IZeltorConfiguration>(element.Configuration());
    const auto parameters = com::required(configuration).Parameters();
    const QColor windowText = widgets::colorOf(widgets::kSystemWindowText, m_lvwResult.palette());
    for (const auto& definition : com::required(parameters)) {
        if (!definition->Selected() || definition->Kind() == kWaveformChannelKind)
            continue;
        auto row = std::make_unique<QTreeWidgetItem>();
        row->setData(0, kKeyRole, definition->Key());
        row->setText(0, definition->Caption(true));
        // Column 0 holds the caption; every other cell starts as a blank placeholder until values
        // and limits arrive.
        for (int position = 1; position < m_columnKeys.size(); ++position)
            row->setText(position, kEmptyCell);
        row->setText(columnOf("unit"), definition->DisplayUnitText());
        for (int position = 0; position < m_columnKeys.size(); ++position)
            row->setTextAlignment(position, alignmentOf(m_columnKeys[position]));
        setRowColor(*row, windowText);
        // The tree takes ownership of the item, so the unique_ptr only releases it.
        m_lvwResult.addTopLevelItem(row.release());
    }
    // Re-applies the sort from the last header click, if any.
    if (m_sortColumn >= 0)
        m_lvwResult.sortItems(m_sortColumn, Qt::AscendingOrder);
    fitColumnsToTexts();
}

void XResultVentilator::fitColumnsToTexts()
{
    // The widths the view's delegate asks for, which measure each text as it is drawn.
    QStyleOptionViewItem option;
    option.initFrom(m_lvwResult.viewport());
    option.font = m_lvwResult.font();
    option.fontMetrics = QFontMetrics(option.font);
    const QAbstractItemModel& model = *m_lvwResult.model();
    for (int column = 0; column < m_lvwResult.columnCount(); ++column) {
        // Starting from the header's hint keeps the heading readable. Columns are only ever
        // widened, never narrowed, so widths stay steady as values change.
        int needed = m_lvwResult.header()->sectionSizeHint(column);
        for (int row = 0; row < model.rowCount(); ++row)
            needed = std::max(needed, m_lvwResult.itemDelegate()->sizeHint(option, model.index(row, column)).width());
        if (needed > m_lvwResult.columnWidth(column))
            m_lvwResult.setColumnWidth(column, needed);
    }
}

void XResultVentilator::buildStandardsMenu(const Nelvar::ITestElement& element,
                                           const std::shared_ptr<Nelvar::IStandards>& standards)
{
    // A window initialised again starts its menu afresh.
    m_mnuStandards.clear();
    // The element must have limit data; the known standards are taken from it.
    m_standards = com::required(element.Limits()).Standards();
    // Without either list the menu stays empty, and eventFilter then opens no menu.
    if (!standards || !m_standards)
        return;
    for (const auto& offered : *standards) {
        // Only standards that are both offered and present in the limit data get an entry, in the
        // order they are offered. Lookup uses the name and Key2.
        const auto found = m_standards->Item(0, com::required(offered).Name(), offered->Key2());
        if (found)
            loadStandardEntry(*found);
    }
}

void XResultVentilator::loadStandardEntry(const Nelvar::IStandard& standard)
{
    // Entries are numbered from 1. The first entry takes 1 because the vector is still empty at
    // this point.
    const int32_t index = static_cast<int32_t>(m_mnuStandards.size()) + 1;
    auto& entry = m_mnuStandards.emplace_back(std::make_unique<QAction>());
    entry->setObjectName(QStringLiteral("mnuStandards%1").arg(index));
    entry->setCheckable(true);
    entry->setVisible(false);
    m_mnuStdList.addAction(entry.get());
    connect(entry.get(), &QAction::triggered, this, [this, index, action = entry.get()](bool checked) {
        // The entry's check mark is the menu's to set, not Qt's toggle.
        action->setChecked(!checked);
        standardClicked(index);
    });
    entry->setText(standard.Key2());
    entry->setData(standard.Name());
    // An entry with an empty Key2 still uses up its index but stays hidden.
    if (entry->text().isEmpty())
        return;
    entry->setVisible(true);
    // Only entry 1 is checked and shown while loading. If its text is empty, no limits are shown
    // at first.
    if (index == 1) {
        entry->setChecked(true);
        // An entry keeps the standard's name as data and its Key2 as text. The two are passed back
        // here as the short and complete names.
        ShowStandardLimits(entry->data().toString(), entry->text());
    }
}

void XResultVentilator::ShowStandardLimits(const QString& shortName, const QString& completeName)
{
    if (!m_standards)
        return;
    const auto standard = m_standards->Item(0, shortName, completeName);
    if (!standard)
        return;
    const int high = columnOf("highlimit");
    const int low = columnOf("lowlimit");
    for (int position = 0; position < m_lvwResult.topLevelItemCount(); ++position) {
        QTreeWidgetItem& row = *m_lvwResult.topLevelItem(position);
        const QString key = rowKey(row);
        // Rows without a key keep whatever limit texts they had.
        if (key.isEmpty())
            continue;
        // A standard without limits blanks both cells, replacing any limits shown before.
        const auto [highText, lowText] = limitTexts(*standard, key);
        row.setText(high, highText);
        row.setText(low, lowText);
        row.setToolTip(high, completeName);
        row.setToolTip(low, completeName);
    }
    fitColumnsToTexts();
    emit StandardSelected(shortName, completeName);
}

void XResultVentilator::standardClicked(int32_t index)
{
    // A click that arrives while another is being handled is dropped.
    if (m_menuBusy)
        return;
    const com::FlagGuard busy(m_menuBusy);
    // Turns a 1-based entry number into its action. Any number outside 1..size raises subscript.
    const auto entryAt = [this](int32_t position) -> QAction& {
        if (position < 1 || position > static_cast<int32_t>(m_mnuStandards.size()))
            throw com::Error::subscript(QStringLiteral("XResultVentilator"));
        return *m_mnuStandards[static_cast<size_t>(position - 1)];
    };
    // Unchecks the entry chosen before. The start value of 1 matches the entry that
    // loadStandardEntry checks. With no entries, the resulting throw is ignored.
    com::ignoreFailure([&] { entryAt(m_lastClickedIndex).setChecked(false); });
    com::untilFirstFailure([&] {
        QAction& clicked = entryAt(index);
        const QString caption = clicked.text();
        const QString tag = clicked.data().toString();
        // An entry without text or name leaves the limits as they are. The previous entry is
        // already unchecked, so no entry stays checked.
        if (caption.isEmpty() || tag.isEmpty())
            return;
        clicked.setChecked(true);
        ShowStandardLimits(tag, caption);
    });
    // The index is recorded even when the entry could not be shown.
    m_lastClickedIndex = index;
}

void XResultVentilator::rowClicked(const QTreeWidgetItem& row)
{
    emit SelectionChange(rowKey(row));
}

bool XResultVentilator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lvwResult.viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A right-click is consumed only when there are standard entries. The list then does not
        // handle that press itself.
        if (press->button() == Qt::RightButton && !m_mnuStandards.empty()) {
            m_mnuStdList.popup(press->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void XResultVentilator::UpdateDisplay(const std::shared_ptr<Nelvar::IResultData>& result)
{
    // Without a result every row is removed. Later updates then find no rows until Initialize runs
    // again.
    if (!result) {
        m_lvwResult.clear();
        return;
    }
    const QColor windowText = widgets::colorOf(widgets::kSystemWindowText, m_lvwResult.palette());
    const QColor failed = widgets::colorOf(widgets::kColorRed);
    // Measuring every text is most of an update's work: the columns are fitted again only when a
    // text may have grown wider.
    bool widthMayChange = false;
    const auto write = [&widthMayChange](QTreeWidgetItem& row, int column, const QString& text) {
        widthMayChange = widthMayChange || digitsAsZeros(row.text(column)) != digitsAsZeros(text);
        row.setText(column, text);
    };
    // The rows after a failing one keep their texts.
    const bool updated = com::untilFirstFailure([&] {
        for (int position = 0; position < m_lvwResult.topLevelItemCount(); ++position) {
            QTreeWidgetItem& row = *m_lvwResult.topLevelItem(position);
            // A row whose key has no measurement keeps its texts and its colour.
            const auto measurement = result->Measurement(rowKey(row));
            if (!measurement)
                continue;
            const QColor& color = measurement->Status() == kFailed ? failed : windowText;
            // The measurement must be a CMeasurement. Otherwise required throws and the pass stops
            // at this row.
            const QStringList texts = com::required(std::dynamic_pointer_cast<CMeasurement>(measurement)).FormattedValues();
            setRowColor(row, color);
            // QStringList::value returns an empty text for a missing position, so a short list
            // blanks the remaining cells.
            write(row, columnOf("value"), texts.value(0));
            if (m_showStatistics) {
                write(row, columnOf("minimum"), texts.value(1));
                write(row, columnOf("maximum"), texts.value(2));
                write(row, columnOf("average"), texts.value(3));
            }
        }
    });
    // The refit also runs after a failed pass, so rows written before the failure are measured.
    if (widthMayChange)
        fitColumnsToTexts();
    // The viewport is repainted only when the whole pass completed.
    if (updated)
        m_lvwResult.viewport()->update();
}

void XResultVentilator::ClearAllFailed()
{
    const QColor windowText = widgets::colorOf(widgets::kSystemWindowText, m_lvwResult.palette());
    for (int position = 0; position < m_lvwResult.topLevelItemCount(); ++position)
        com::ignoreFailure([&] { setRowColor(com::required(m_lvwResult.topLevelItem(position)), windowText); });
    m_lvwResult.viewport()->update();
}

void XResultVentilator::RemoveItem(const QString& key)
{
    QTreeWidgetItem* row = rowOf(key);
    if (!row)
        throw com::Error::subscript(QStringLiteral("XResultVentilator"));
    // takeTopLevelItem hands over ownership, and the unique_ptr deletes the row at the end of the
    // scope.
    const std::unique_ptr<QTreeWidgetItem> removed(m_lvwResult.takeTopLevelItem(m_lvwResult.indexOfTopLevelItem(row)));
    m_lvwResult.viewport()->update();
}

void XResultVentilator::setRowColor(QTreeWidgetItem& row, const QColor& color) const
{
    for (int position = 0; position < row.columnCount(); ++position)
        row.setForeground(position, color);
}

int XResultVentilator::columnOf(const char* key) const
{
    // indexOf gives -1 for a key that is not shown, such as "minimum" with statistics off, and
    // that raises subscript.
    const int position = static_cast<int>(m_columnKeys.indexOf(QLatin1String(key)));
    if (position < 0)
        throw com::Error::subscript(QStringLiteral("XResultVentilator"));
    return position;
}

QTreeWidgetItem* XResultVentilator::rowOf(const QString& key) const
{
    // A linear search that returns the first row with the key.
    for (int position = 0; position < m_lvwResult.topLevelItemCount(); ++position)
        if (rowKey(*m_lvwResult.topLevelItem(position)) == key)
            return m_lvwResult.topLevelItem(position);
    return nullptr;
}

QString XResultVentilator::rowKey(const QTreeWidgetItem& row) const
{
    // A row without a stored key gives an empty string.
    return row.data(0, kKeyRole).toString();
}

} // namespace ZeltorTests
