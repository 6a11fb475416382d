/*
 * Shows a result's trends and snapshots as a checkable tree whose checks are the data's
 * print-on-report flags, with the result's comment below. Initialize adds a root per non-empty
 * collection, a group per trend or snapshot and a leaf per parameter or channel table, and records
 * each node in m_nodes in the order added. A changed check reaches checksChanged, which finds the
 * item and lets checkChanged pass the state down, write the flags back and recompute the nodes
 * above. Double-clicking a leaf opens it in the detail window, and layOut stacks help text,
 * comment and tree from the bottom up.
 */
#include "ui/XDetailedResultView.h"

#include "elements/CResultVentilator.h"
#include "data/CSnapshotColl.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CTrendParameter.h"
#include "data/CWaveformData.h"
#include "data/CZeltorMeasurementTable.h"
#include "ui/FDetailedResultView.h"

#include "HostViews.h"
#include "TranslateControls.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "widgets/Twips.h"

#include <QTextDocument>

#include <algorithm>

namespace ZeltorTests {

namespace {

// Keys of the two root nodes; group and leaf keys come from the data instead.
const QString kTrendsRoot = QStringLiteral("T");
const QString kSnapshotsRoot = QStringLiteral("S");
constexpr int kKeySuffix = 4; // a leaf's key ends in its parameter or channel key
// Layout distances in twips, turned into pixels by layOut: the tree starts 270 below the top, the
// help box is 900 high and sits 50 above the bottom, the comment box ends 120 above the help, its
// label sits 240 above the comment's top, and the tree ends 360 above that top.
constexpr int kTreeTop = 270;
constexpr int kHelpBottomGap = 50;
constexpr int kCommentAboveHelp = 120;
constexpr int kLabelAboveComment = 240;
constexpr int kTreeAboveComment = 360;
constexpr int kHelpHeight = 900;

// Reads back the ENodeKind that addNode stored as an int under kKindRole in column 0.
XDetailedResultView::ENodeKind kindOf(const QTreeWidgetItem& node)
{
    return static_cast<XDetailedResultView::ENodeKind>(node.data(0, XDetailedResultView::kKindRole).toInt());
}

QString keyOf(const QTreeWidgetItem& node)
{
    return node.data(0, XDetailedResultView::kKeyRole).toString();
}

bool isChecked(const QTreeWidgetItem& node)
{
    return node.checkState(0) == Qt::Checked;
}

void setChecked(QTreeWidgetItem& node, bool checked)
{
    node.setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// The channel table of a snapshot by the end of a node's key, or none.
std::shared_ptr<CZeltorMeasurementTable> channelOf(const CWaveformData& snapshot, const QString& key)
{
    // The first table whose key ends the given key wins; null tables are passed over.
    for (const auto& table : snapshot.ChannelTables())
        if (table && key.endsWith(table->Key()))
            return table;
    return nullptr;
}

} // namespace

// The detail window is a callable, so each double-click builds a fresh FDetailedResultView and
// hands back its ShowDetail result, which detailKept compares with edaOK.
XDetailedResultView::XDetailedResultView()
    : m_detailWindow([](const std::shared_ptr<ZeltorGraph::IGraphData>& item) {
          FDetailedResultView window;
          return window.ShowDetail(item);
      })
{
    setObjectName(QStringLiteral("XDetailedResultView"));
    lblTitle.setObjectName(QStringLiteral("lblTitle"));
    tvwTrends.setObjectName(QStringLiteral("tvwTrends"));
    lblCommentTitle.setObjectName(QStringLiteral("lblCommentTitle"));
    txtComment.setObjectName(QStringLiteral("txtComment"));
    txtComment.setReadOnly(true);
    tvwTrends.setHeaderHidden(true);
    createHelpText();
    setHelpText(QStringLiteral(
        "20167::The above TreeView displays all trends and snapshots that are stored in the current test "
        "template. Double-clicking a parameter will display it in full-screen mode. Check the parameters that "
        "should be included on the printed test report."));
    // Every change to the tree model, whatever its role, reaches checksChanged, which sorts out
    // the check-state changes itself.
    connectEdit(tvwTrends.model(), &QAbstractItemModel::dataChanged,
                [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                    return checksChanged(first, last, roles);
                },
                {.whileLocked = false});
    connectEdit(&tvwTrends, &QTreeWidget::itemDoubleClicked, [this] { return detailKept(); }, {.whileLocked = false});
    Zeltor::translateControls(*this);
    lblTitle.move(0, 0);
}

XDetailedResultView::~XDetailedResultView() = default;

QTreeWidgetItem* XDetailedResultView::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                              ENodeKind kind, bool checked)
{
    // A node without a parent becomes a top-level item; the tree or the parent item owns it, while
    // m_nodes only keeps the pointer in creation order, which childRange relies on.
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tvwTrends);
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kKindRole, static_cast<int>(kind));
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    setChecked(*node, checked);
    m_nodes.push_back(node);
    return node;
}

void XDetailedResultView::Initialize(const com::Value& inData)
{
    // Held through the whole load, as checksChanged holds one for its own answers, so the check
    // states set while filling the tree count as the page's own writes.
    const LoadingScope loading(*this);
    // Any failure ends the filling there, yet layOut below still runs; a value that is not a
    // CResultVentilator leaves the page empty.
    com::untilFirstFailure([&] {
        const auto result = inData.objectAs<CResultVentilator>();
        if (!result)
            return;
        m_trends = result->Trends();
        m_snapshots = result->Snapshots();
        // A root is added only for a collection with at least one item, so a missing or empty
        // collection shows no heading.
        if (m_trends && m_trends->Count() >= 1) {
            QTreeWidgetItem* root =
                addNode(nullptr, kTrendsRoot, Zeltor::translated(QStringLiteral("20379::Trends")), enkRoot);
            root->setExpanded(true);
            // A trend that cannot be listed is skipped; the others, the snapshots and the comment
            // still are.
            for (const auto& trend : *m_trends)
                com::ignoreFailure([&] { addTrendNodes(*root, com::required(trend)); });
            // The root is checked only when every node in its child range is checked, as
            // allChildrenChecked decides.
            setCheckedFromChildren(*root);
        }
        if (m_snapshots && m_snapshots->Count() >= 1) {
            QTreeWidgetItem* root =
                addNode(nullptr, kSnapshotsRoot, Zeltor::translated(QStringLiteral("20380::Snapshots")), enkRoot);
            root->setExpanded(true);
            for (const auto& snapshot : *m_snapshots)
                com::ignoreFailure([&] { addSnapshotNodes(*root, com::required(snapshot)); });
            setCheckedFromChildren(*root);
        }
        const QString comment = result->Comment();
        txtComment.setComment(comment);
        // An empty comment hides both its title and the box, which also lets layOut give that room
        // to the tree.
        lblCommentTitle.setVisible(!comment.isEmpty());
        txtComment.setVisible(!comment.isEmpty());
    });
    layOut();
}

void XDetailedResultView::addTrendNodes(QTreeWidgetItem& root, const CTrend& trend)
{
    QTreeWidgetItem* node = addNode(&root, trend.Key(), trend.Title(), enkTrend);
    node->setExpanded(true);
    // Leaf keys join the trend key, an underscore and the parameter key, so writePrintFlags and
    // detailKept can cut the parameter key back out with right(kKeySuffix).
    for (const auto& parameter : trend)
        addNode(node, trend.Key() + QLatin1Char('_') + parameter->Key(), parameter->Caption(true), enkTrendParameter,
                parameter->PrintOnReport());
    // The trend's check follows its parameters: checked only if all of them print on the report.
    setCheckedFromChildren(*node);
}

void XDetailedResultView::addSnapshotNodes(QTreeWidgetItem& root, const CWaveformData& snapshot)
{
    QTreeWidgetItem* node = addNode(&root, snapshot.Key(), snapshot.Title(), enkSnapshot);
    node->setExpanded(true);
    for (const auto& table : snapshot.ChannelTables())
        addNode(node, snapshot.Key() + QLatin1Char('_') + table->Key(), table->Caption(true), enkChannel,
                table->PrintOnReport());
    setCheckedFromChildren(*node);
}

// Returns the positions in m_nodes of the node's first and last child. Because each group's leaves
// are added straight after it, a group's range is exactly its leaves; a root's range runs from its
// first group to its last and takes in the leaves of every group but the last. With no children,
// child() gives null, which is not found, so both positions equal m_nodes.size().
std::pair<size_t, size_t> XDetailedResultView::childRange(const QTreeWidgetItem& node) const
{
    const QTreeWidgetItem* first = node.child(0);
    const QTreeWidgetItem* last = node.child(node.childCount() - 1);
    const auto position = [this](const QTreeWidgetItem* wanted) {
        return static_cast<size_t>(std::find(m_nodes.begin(), m_nodes.end(), wanted) - m_nodes.begin());
    };
    return {position(first), position(last)};
}

bool XDetailedResultView::allChildrenChecked(const QTreeWidgetItem& node) const
{
    // A trend without parameters has nothing to print: it shows unchecked.
    if (node.childCount() == 0)
        return false;
    const auto [first, last] = childRange(node);
    // The size bound also ends the loop at once when childRange found nothing.
    for (size_t index = first; index <= last && index < m_nodes.size(); ++index)
        if (!isChecked(*m_nodes[index]))
            return false;
    return true;
}

// Copies the node's own check state onto every node of its child range; a childless node changes
// nothing.
void XDetailedResultView::setChildrenChecked(const QTreeWidgetItem& node)
{
    if (node.childCount() == 0)
        return;
    const auto [first, last] = childRange(node);
    for (size_t index = first; index <= last && index < m_nodes.size(); ++index)
        setChecked(*m_nodes[index], isChecked(node));
}

void XDetailedResultView::setCheckedFromChildren(QTreeWidgetItem& node)
{
    setChecked(node, allChildrenChecked(node));
}

// Writes each leaf's check into PrintOnReport: for a trend, into the parameter named by the last
// kKeySuffix characters of the leaf key, where a missing trend or parameter fails; for a snapshot,
// into the channel channelOf finds, where a leaf with no matching channel is passed over. Root
// nodes write nothing.
void XDetailedResultView::writePrintFlags(const QTreeWidgetItem& group)
{
    if (kindOf(group) == enkTrend) {
        const auto trend = com::required(m_trends).Item(keyOf(group));
        for (int index = 0; index < group.childCount(); ++index) {
            const QTreeWidgetItem& leaf = *group.child(index);
            com::required(com::required(trend).Parameter(keyOf(leaf).right(kKeySuffix)))
                .setPrintOnReport(isChecked(leaf));
        }
    } else if (kindOf(group) == enkSnapshot) {
        const auto snapshot = com::required(m_snapshots).Item(keyOf(group));
        for (int index = 0; index < group.childCount(); ++index) {
            const QTreeWidgetItem& leaf = *group.child(index);
            if (const auto table = channelOf(com::required(snapshot), keyOf(leaf)))
                table->setPrintOnReport(isChecked(leaf));
        }
    }
}

bool XDetailedResultView::checksChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles)
{
    // Changes of other roles, such as text, are left alone and reported as not handled.
    if (!roles.contains(Qt::CheckStateRole))
        return false;
    // The checks the page sets in answer are its own writes.
    const LoadingScope answering(*this);
    // The changed rows share one parent, so each is reached as a sibling of the first; a row that
    // maps to no item fails.
    for (int row = first.row(); row <= last.row(); ++row)
        checkChanged(com::required(nodeAt(first.siblingAtRow(row))));
    return true;
}

// Maps a model index to its item by walking up to the top level and back down by row numbers.
QTreeWidgetItem* XDetailedResultView::nodeAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    if (!index.parent().isValid())
        return tvwTrends.topLevelItem(index.row());
    QTreeWidgetItem* const parent = nodeAt(index.parent());
    return parent ? parent->child(index.row()) : nullptr;
}

void XDetailedResultView::checkChanged(QTreeWidgetItem& node)
{
    switch (kindOf(node)) {
    // A leaf: all leaves of its group are written again, then the group and the root are
    // recomputed from their children.
    case enkTrendParameter:
    case enkChannel: {
        QTreeWidgetItem& group = com::required(node.parent());
        writePrintFlags(group);
        setCheckedFromChildren(group);
        setCheckedFromChildren(com::required(group.parent()));
        break;
    }
    // A group: its leaves take its state before the flags are written, and the root follows.
    case enkTrend:
    case enkSnapshot:
        setChildrenChecked(node);
        writePrintFlags(node);
        setCheckedFromChildren(com::required(node.parent()));
        break;
    // A root: each trend or snapshot in its range, skipping the leaves that range also holds,
    // takes the root's state along with its leaves and writes them; the root itself is not
    // recomputed.
    case enkRoot: {
        const auto [first, last] = childRange(node);
        for (size_t index = first; index <= last && index < m_nodes.size(); ++index) {
            QTreeWidgetItem& group = *m_nodes[index];
            if (kindOf(group) != enkTrend && kindOf(group) != enkSnapshot)
                continue;
            setChecked(group, isChecked(node));
            setChildrenChecked(group);
            writePrintFlags(group);
        }
        break;
    }
    }
}

bool XDetailedResultView::detailKept()
{
    // Only a leaf opens the detail window: a root has no parent, and a group's kind matches
    // neither branch below, so item stays null and false comes back.
    const QTreeWidgetItem* node = tvwTrends.currentItem();
    if (!node || !node->parent())
        return false;
    std::shared_ptr<ZeltorGraph::IGraphData> item;
    // The last kKeySuffix characters name the parameter or channel inside the group found by the
    // parent's key.
    const QString leafKey = keyOf(*node).right(kKeySuffix);
    if (kindOf(*node) == enkTrendParameter) {
        if (const auto trend = com::required(m_trends).Item(keyOf(*node->parent())))
            item = trend->Parameter(leafKey);
    } else if (kindOf(*node) == enkChannel) {
        if (const auto snapshot = com::required(m_snapshots).Item(keyOf(*node->parent())))
            item = channelOf(*snapshot, leafKey);
    }
    // True only when the detail window was closed with edaOK.
    return item && m_detailWindow(item) == FDetailedResultView::edaOK;
}

void XDetailedResultView::SetFocus()
{
    com::ignoreFailure([&] { tvwTrends.setFocus(Qt::OtherFocusReason); });
}

void XDetailedResultView::lockChanged(bool locked)
{
    // While locked, the tree takes no clicks, so no check can change.
    tvwTrends.setEnabled(!locked);
}

void XDetailedResultView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Places the widgets from the bottom up. In twips, for a page 6000 high with a comment: the help
// spans 5050 to 5950, the comment box ends 120 above at 4930, its label sits 240 above the box's
// top, and the tree runs from 270 down to 360 above that top.
void XDetailedResultView::layOut()
{
    const auto px = widgets::twipsToPixels;
    const int width = this->width();
    lblTitle.resize(width, lblTitle.sizeHint().height());
    Nelvar::XHelpText* const help = helpText();
    const int helpHeight = help ? px(kHelpHeight) : 0;
    const int helpTop = height() - px(kHelpBottomGap) - helpHeight;
    if (help)
        help->setGeometry(0, helpTop, width, helpHeight);
    int treeBottom = helpTop;
    // A hidden or empty comment lets the tree reach down to the help text.
    if (!txtComment.isHidden() && !txtComment.document()->isEmpty()) {
        const int commentTop = helpTop - px(kCommentAboveHelp) - txtComment.height();
        txtComment.setGeometry(0, commentTop, width, txtComment.height());
        lblCommentTitle.setGeometry(0, commentTop - px(kLabelAboveComment), width, lblCommentTitle.sizeHint().height());
        treeBottom = commentTop - px(kTreeAboveComment);
    }
    // Clamped to zero height for a page too short to hold everything.
    tvwTrends.setGeometry(0, px(kTreeTop), width, std::max(0, treeBottom - px(kTreeTop)));
}

} // namespace ZeltorTests
