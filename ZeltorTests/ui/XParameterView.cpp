/*
 * Shows the breath parameters of a bound CParameterList as a checkable list, with a combo of
 * predefined views below it. Checking or unchecking an entry sets that definition's selection and
 * emits Change. Picking a view in the combo hands its index to the list, rereads every check state
 * and emits Change. m_busy is raised whenever the code itself fills or rechecks entries, so the
 * list's dataChanged signals are not written back as user edits. Locking disables the list, and
 * the event filter makes the combo drop user input.
 */
#include "ui/XParameterView.h"

#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "TranslateControls.h"

#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "com/Required.h"
#include "widgets/Colors.h"
#include "widgets/Twips.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace ZeltorTests {

namespace {

// Each entry keeps its 1-based position in the parameter list under this role, so its definition
// can be found again even though entries of other kinds are skipped.
constexpr int kPositionRole = Qt::UserRole;
// Definitions of any other kind get no entry.
constexpr int32_t kBreathParameterKind = 1;

// Layout in twips: the label sits a little lower than the combo's top, the list ends above the
// combo with a gap.
constexpr int kLabelDrop = 60;
constexpr int kListGap = 180;
constexpr int kLabelGap = 60;

// The combo's entries; an entry's index is the EZeltorParameterView value it applies. The template
// view (epvTemplate) has no entry.
constexpr std::array<const char*, 8> kPredefinedViews{
    "20354::(all)",   "20355::Rate",     "20356::Time",             "20357::Volume",
    "20358::Flow",    "20359::Pressure", "20360::CPAP Measurements", "20361::Environment",
};

// Hides a widget for the length of a scope and shows it again however the scope ends.
class HiddenWhile {
public:
    // The destructor shows the widget again even when the scope is left by an exception, so a
    // failing update never leaves the list hidden.
    explicit HiddenWhile(QWidget& widget) : m_widget(widget) { m_widget.hide(); }
    ~HiddenWhile() { m_widget.show(); }
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    QWidget& m_widget;
};

// Input that would open or move the combo; Tab and Backtab still move the focus on.
bool isUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

XParameterView::XParameterView(QWidget* parent) : QWidget(parent)
{
    m_lstParameterView.setObjectName(QStringLiteral("lstParameterView"));
    m_cboPredefinedViews.setObjectName(QStringLiteral("cboPredefinedViews"));
    m_lblPredefView.setObjectName(QStringLiteral("lblPredefView"));

    Zeltor::translateControls(*this);
    // The combo is filled once, here, with no entry chosen.
    fillPredefinedViews();

    // The filter lets eventFilter swallow user input while the view is locked.
    m_cboPredefinedViews.installEventFilter(this);
    // Only the user's choices apply a view; the combo's own index writes do not.
    connect(&m_cboPredefinedViews, &QComboBox::activated, this, &XParameterView::predefinedViewChosen);
    // Every edit of an entry's data arrives here; entryDataChanged keeps only check-state changes.
    connect(m_lstParameterView.model(), &QAbstractItemModel::dataChanged, this, &XParameterView::entryDataChanged);
}

void XParameterView::fillPredefinedViews()
{
    // The blocker keeps clear, addItem and setCurrentIndex from emitting combo signals while the
    // entries are rebuilt.
    const QSignalBlocker quiet(m_cboPredefinedViews);
    m_cboPredefinedViews.clear();
    for (const char* key : kPredefinedViews) {
        m_cboPredefinedViews.addItem(Zeltor::translated(QString::fromLatin1(key)));
    }
    m_cboPredefinedViews.setCurrentIndex(-1);
}

void XParameterView::setLocked(bool locked)
{
    // Setting the same value again changes neither the enabled state nor the colour.
    if (locked == m_locked)
        return;
    m_locked = locked;
    m_lstParameterView.setEnabled(!locked);
    widgets::setBackgroundColor(m_lstParameterView, locked ? widgets::kSystemButtonFace : widgets::kSystemWindow);
}

void XParameterView::Initialize(const std::shared_ptr<CParameterList>& parameterList)
{
    com::untilFirstFailure([&] {
        m_parameterList = parameterList;
        {
            // The flag is held only while clearing, so removing old entries is not taken as the
            // user unchecking them.
            const com::FlagGuard busy(m_busy);
            // Entries of a list bound before would stand for definitions of that list.
            m_lstParameterView.clear();
        }
        // With no list bound, the view stays hidden and empty; nothing here shows it again.
        if (!m_parameterList) {
            hide();
            return;
        }
        fillEntries();
    });
}

void XParameterView::fillEntries()
{
    const com::FlagGuard busy(m_busy);
    const CParameterList& parameters = *m_parameterList;
    // Example: if positions 2 and 4 are the only breath-kind definitions among five, two entries
    // are made, holding 2 and 4 under kPositionRole.
    for (int32_t position = 1; position <= parameters.Count(false); ++position) {
        const CParameterDef& definition = *parameters.Item(position);
        if (definition.Kind() != kBreathParameterKind)
            continue;
        auto entry = std::make_unique<QListWidgetItem>(definition.Caption(true));
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        entry->setCheckState(definition.Selected() ? Qt::Checked : Qt::Unchecked);
        entry->setData(kPositionRole, position);
        m_lstParameterView.addItem(entry.release());
    }
    m_lstParameterView.setCurrentRow(0);
}

void XParameterView::showSelection()
{
    // Needs a bound list; each entry's check state is reread from the definition at its stored
    // position.
    const CParameterList& parameters = com::required(m_parameterList);
    for (int row = 0; row < m_lstParameterView.count(); ++row) {
        QListWidgetItem& entry = *m_lstParameterView.item(row);
        const bool selected = parameters.Item(entry.data(kPositionRole).toInt())->Selected();
        entry.setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    }
}

void XParameterView::predefinedViewChosen(int view)
{
    // Ignores a choice that arrives while the code itself is updating entries.
    if (m_busy)
        return;
    com::untilFirstFailure([&] {
        {
            const com::FlagGuard busy(m_busy);
            const HiddenWhile hidden(m_lstParameterView);
            m_lstParameterView.setCurrentRow(0);
            // The combo index is used directly as the view value, which is why kPredefinedViews
            // must keep its order.
            com::required(m_parameterList).SetPredefinedView(view);
            showSelection();
            m_lstParameterView.setCurrentRow(0);
        }
        // Change is emitted only after the flag is dropped and the list is shown again, and only
        // if every step above succeeded.
        emit Change();
    });
}

void XParameterView::entryDataChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles)
{
    // Text or other role changes are ignored, as is any change made while m_busy is set.
    if (m_busy || !roles.contains(Qt::CheckStateRole))
        return;
    com::ignoreFailure([&] {
        // A single signal can cover several rows; each row from first to last is written back,
        // giving one Change per row.
        for (int row = first.row(); row <= last.row(); ++row)
            entryCheckChanged(com::required(m_lstParameterView.item(row)));
    });
}

void XParameterView::entryCheckChanged(const QListWidgetItem& entry)
{
    CParameterDef& definition = *com::required(m_parameterList).Item(entry.data(kPositionRole).toInt());
    definition.setSelected(entry.checkState() == Qt::Checked);
    emit Change();
}

void XParameterView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int comboHeight = m_cboPredefinedViews.sizeHint().height();
    // The combo sits flush with the bottom edge at its hinted height.
    const int comboTop = height() - comboHeight;
    const int labelWidth = m_lblPredefView.sizeHint().width();
    // The label is dropped by kLabelDrop below the combo's top so it lines up with the combo's
    // text.
    m_lblPredefView.setGeometry(0, comboTop + widgets::twipsToPixels(kLabelDrop), labelWidth,
                                m_lblPredefView.sizeHint().height());
    const int comboLeft = labelWidth + widgets::twipsToPixels(kLabelGap);
    m_cboPredefinedViews.setGeometry(comboLeft, comboTop, std::max(0, width() - comboLeft), comboHeight);
    // The list fills the space above the combo minus kListGap, clamped at zero for a very short
    // view.
    m_lstParameterView.setGeometry(0, 0, width(), std::max(0, comboTop - widgets::twipsToPixels(kListGap)));
}

bool XParameterView::eventFilter(QObject* watched, QEvent* event)
{
    // Only the combo is filtered, and only while locked, so mouse, wheel and key input cannot
    // change the view; Tab and Backtab still pass through.
    if (watched == &m_cboPredefinedViews && m_locked && isUserInput(*event))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace ZeltorTests
