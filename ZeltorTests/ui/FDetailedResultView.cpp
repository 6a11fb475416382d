/*
 * Shows one graph item in a modal window with a trend graph, OK and Cancel. ShowDetail saves the
 * X-axis windows the graph may change, builds the graph's pipeline, and runs a nested modal loop
 * until answer clears m_shown. OK, Cancel, Escape and the close box all go through answer, which
 * records the choice and hides the window. After the loop the pipeline is destroyed with the
 * choice; on Cancel the saved X windows are written back, so only an accepted view keeps its axis
 * changes. resizeEvent keeps the buttons in the bottom-right corner and lets the graph fill the
 * space above them.
 */
#include "ui/FDetailedResultView.h"

#include "data/CWaveformData.h"
#include "data/CZeltorMeasurementTable.h"

#include "TranslateControls.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "events/EventLoop.h"
#include "widgets/Twips.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>

namespace ZeltorTests {

namespace {

constexpr int kMargin = 120;
constexpr int kDesignWidth = 12000;
constexpr int kDesignHeight = 8000;

} // namespace

FDetailedResultView::FDetailedResultView()
{
    setObjectName(QStringLiteral("FDetailedResultView"));
    xgrTrend.setObjectName(QStringLiteral("xgrTrend"));
    cmdOK.setObjectName(QStringLiteral("cmdOK"));
    cmdCancel.setObjectName(QStringLiteral("cmdCancel"));
    resize(widgets::twipsToPixels(kDesignWidth), widgets::twipsToPixels(kDesignHeight));
    connect(&cmdOK, &QPushButton::clicked, this, [this] { answer(true); });
    connect(&cmdCancel, &QPushButton::clicked, this, [this] { answer(false); });
}

FDetailedResultView::~FDetailedResultView()
{
    // Uses the same argument that a Cancel uses.
    xgrTrend.DestroyPipeline(false);
}

int32_t FDetailedResultView::ShowDetail(const std::shared_ptr<ZeltorGraph::IGraphData>& item)
{
    m_item = item;
    // Each call starts from Cancel, so an OK from an earlier showing is not reused.
    m_accepted = false;
    Zeltor::translateControls(*this);
    const ZeltorGraph::IGraphData& shown = com::required(item);
    setWindowTitle(shown.Title());
    // The X windows are saved before the pipeline can change them.
    const std::vector<SavedXWindow> saved = saveXWindows(shown);
    // If building the pipeline fails, the partial pipeline is destroyed and the X windows restored
    // before the failure goes on to the caller.
    com::passFailureOn([&] { xgrTrend.CreatePipeLine(item, 0); },
                       [&] {
                           xgrTrend.DestroyPipeline(false);
                           restoreXWindows(saved);
                       });
    setWindowModality(Qt::ApplicationModal);
    widgets::placeWindow(*this, QApplication::activeWindow());
    m_shown = true;
    show();
    // The loop runs while m_shown is true; answer ends it.
    events::EventLoop::current().runModal([this] { return m_shown; });
    xgrTrend.DestroyPipeline(m_accepted);
    // After OK the X windows keep what the view set.
    if (!m_accepted)
        restoreXWindows(saved);
    return m_accepted ? edaOK : edaCancel;
}

std::vector<FDetailedResultView::SavedXWindow> FDetailedResultView::saveXWindows(const ZeltorGraph::IGraphData& item)
{
    // A snapshot's channel writes the X window it shows into all three tables of its snapshot.
    std::vector<std::shared_ptr<ZeltorGraph::IGraphSettings>> touched{item.Settings()};
    if (const auto snapshot = std::dynamic_pointer_cast<CWaveformData>(item.Parent()))
        for (const auto& table : snapshot->ChannelTables())
            touched.push_back(table->Settings());
    std::vector<SavedXWindow> saved;
    for (const auto& settings : touched)
        if (settings)
            saved.push_back({settings, settings->AutoScaleX(), settings->Xmin(), settings->Xmax()});
    return saved;
}

void FDetailedResultView::restoreXWindows(const std::vector<SavedXWindow>& saved)
{
    for (const SavedXWindow& each : saved) {
        each.settings->setAutoScaleX(each.autoScaleX);
        each.settings->setXmin(each.xmin);
        each.settings->setXmax(each.xmax);
    }
}

void FDetailedResultView::answer(bool accepted)
{
    m_accepted = accepted;
    m_shown = false;
    // Clearing m_shown lets ShowDetail's modal loop return.
    hide();
}

void FDetailedResultView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        com::ignoreFailure([&] { answer(false); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void FDetailedResultView::closeEvent(QCloseEvent* event)
{
    // The close box counts as Cancel.
    com::ignoreFailure([&] { answer(false); });
    event->accept();
}

void FDetailedResultView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int margin = widgets::twipsToPixels(kMargin);
    // Both buttons take the larger of the two preferred sizes, so they match.
    const QSize button = cmdCancel.sizeHint().expandedTo(cmdOK.sizeHint());
    // For example, in a 500-pixel-high window, with 30-pixel buttons and a margin of 8 pixels, the
    // buttons sit at 462 and the graph is 454 high.
    const int top = height() - button.height() - margin;
    cmdCancel.setGeometry(width() - button.width() - margin, top, button.width(), button.height());
    cmdOK.setGeometry(cmdCancel.x() - button.width() - margin, top, button.width(), button.height());
    // Clamped at 0 for a window too small for the buttons.
    xgrTrend.setGeometry(0, 0, width(), std::max(0, top - margin));
}

} // namespace ZeltorTests
