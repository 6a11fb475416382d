/*
 * Hosts a plot widget together with a title, two scale strips, a shadow, a frames-per-second label
 * and four legend entries. CreatePipeLine picks a pipeline by graph type, and the plot's axis
 * callbacks, the strips' scale actions and legend clicks all feed that pipeline. X-range changes
 * are reported to the data item and to an optional sync master, which applies them through
 * ApplySyncXScale. m_applyingSync keeps an applied change from being echoed back. Positions are
 * computed in twips by graphLayout and applied again on every resize and whenever a legend entry
 * is shown or hidden.
 */
#include "XGraph.h"

#include "CSnapshotPipeline.h"
#include "CTrendPipeline.h"
#include "CWaveformPipeline.h"
#include "GraphLayout.h"

#include "TranslateControls.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "com/Required.h"
#include "format/Format.h"
#include "widgets/Fonts.h"
#include "widgets/Twips.h"

#include <QEvent>

#include <algorithm>

namespace ZeltorGraph {

namespace {

const QString kSource = QStringLiteral("XGraph");
constexpr int kTitleHeight = 255;
constexpr int kFpsWidth = 525;
constexpr uint32_t kShadowColor = 0x808080;

// The captions are translation keys; setUpPlot translates them and then measures each entry again.
constexpr std::array<const char*, XGraph::kLegendEntries> kLegendCaptions{
    "20410::Detect level", "20383::Max", "20382::Min", "20411::Limits"};
constexpr std::array<uint32_t, XGraph::kLegendEntries> kLegendColors{0xFFFF00, 0x80FF80, 0x80FFFF, 0xC0};

// These are the action codes sent by the scale strips' ScaleAction signal, shared by the X and Y
// strips.
enum ScaleAction : int32_t { ZoomIn = 0, ScrollMinus = 1, ToggleAuto = 2, ScrollPlus = 3, ZoomOut = 4 };

int twips(int pixels) { return widgets::pixelsToTwips(pixels); }

// A missing rectangle leaves the widget where it is.
void placeAt(QWidget& widget, const std::optional<QRect>& twipsRect)
{
    if (twipsRect)
        widget.setGeometry(widgets::twipsRect(twipsRect->x(), twipsRect->y(), twipsRect->width(),
                                              twipsRect->height()));
}

void moveTo(QWidget& widget, QPoint twipsPoint)
{
    widget.move(widgets::twipsToPixels(twipsPoint.x()), widgets::twipsToPixels(twipsPoint.y()));
}

// Any other type value yields null, which CreatePipeLine turns into a failure.
std::shared_ptr<IGraphPipeline> pipelineFor(EZeltorGraphType type)
{
    switch (type) {
    case egtWaveformGraph:
        return std::make_shared<CWaveformPipeline>();
    case egtTrendGraph:
        return std::make_shared<CTrendPipeline>();
    case egtSnapshotGraph:
        return std::make_shared<CSnapshotPipeline>();
    }
    return nullptr;
}

} // namespace

// Setting up the plot runs inside ignoreFailure so construction still finishes. Layout comes last,
// once the fonts, sizes and legend entries exist.
XGraph::XGraph(QWidget* parent)
    : QWidget(parent)
{
    lblTitle.setObjectName(QStringLiteral("lblTitle"));
    iplGraph.setObjectName(QStringLiteral("iplGraph"));
    shpShadow.setObjectName(QStringLiteral("shpShadow"));
    xgsScaleX.setObjectName(QStringLiteral("xgsScaleX"));
    xgsScaleY.setObjectName(QStringLiteral("xgsScaleY"));
    lblFPS.setObjectName(QStringLiteral("lblFPS"));

    lblTitle.setFont(widgets::windowsFont(QStringLiteral("Arial"), 11.25, true));
    lblTitle.setAlignment(Qt::AlignCenter);
    lblTitle.resize(lblTitle.width(), widgets::twipsToPixels(kTitleHeight));
    lblTitle.setText(QStringLiteral("20400::(No item selected)"));
    widgets::setBackColor(shpShadow, kShadowColor);
    lblFPS.setFont(widgets::windowsFont(QStringLiteral("Arial"), 7.0));
    lblFPS.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFPS.resize(widgets::twipsToPixels(kFpsWidth), lblFPS.sizeHint().height());
    lblFPS.setText(QStringLiteral("00 FPS"));
    lblFPS.hide();
    for (int32_t index = 0; index < kLegendEntries; ++index) {
        auto& entry = xglLegend[static_cast<size_t>(index)];
        entry = new XGraphLegend(this);
        entry->setObjectName(QStringLiteral("xglLegend%1").arg(index));
        entry->setCaption(QString::fromUtf8(kLegendCaptions[static_cast<size_t>(index)]));
        connect(entry, &XGraphLegend::Click, this, [this, index] { legendClicked(index); });
        // A hidden entry takes no room: the legend closes up whenever one shows or hides.
        entry->installEventFilter(this);
    }
    xgsScaleX.raise();
    xgsScaleY.raise();
    lblFPS.raise();

    widgets::PlotModel& plot = iplGraph.model();
    plot.onXAxisChange = [this] { xAxisChanged(); };
    plot.onYAxisChange = [this] { yAxisChanged(); };
    // Labels are requested from the pipeline only after Initialize has succeeded. If the request
    // fails, the label keeps the text the plot passed in.
    plot.onXLabelRequest = [this](double value, QString& label) {
        if (m_pipelineReady && m_pipeline)
            com::ignoreFailure([&] { label = m_pipeline->GetXLabel(com::Value(value)); });
    };
    connect(&xgsScaleX, &XGraphScaleStrip::ScaleAction, this, &XGraph::scaleXAction);
    connect(&xgsScaleY, &XGraphScaleStrip::ScaleAction, this, &XGraph::scaleYAction);

    com::ignoreFailure([&] { setUpPlot(); });
    setHighLight(true);
    layOut();
}

XGraph::~XGraph()
{
    // Breaks the item's hold on the pipeline, which would otherwise draw on a control that is gone.
    if (m_data && m_pipeline)
        com::ignoreFailure([&] { m_data->ReleasePipeline(false); });
}

// The items are added in a fixed order: the cursor line, the limit band, two limit lines and then
// the detect-level band.
void XGraph::setUpPlot()
{
    widgets::PlotModel& plot = iplGraph.model();
    widgets::PlotDataLine& maxLine = plot.dataLine(0);
    maxLine.setName(QStringLiteral("max"));
    maxLine.setColor(0xFFFFFF);
    maxLine.setVisible(true);
    widgets::PlotDataLine& minLine = plot.dataLine(1);
    minLine.setName(QStringLiteral("min"));
    minLine.setColor(0x80FFFF);
    minLine.setVisible(false);
    using Orientation = widgets::PlotLineItem::Orientation;
    plot.lineItem(plot.addLineItem(Orientation::Vertical)).setColor(0xFF0000); // the cursor
    const auto band = [&](uint32_t color) {
        widgets::PlotChannel& channel = plot.channel(plot.addChannel());
        channel.setColor(color);
        channel.setReferenceMode(widgets::PlotChannel::kTwoReferences);
        channel.setVisible(false);
    };
    band(0xC0); // the limit band
    for (int limitLine = 0; limitLine < 2; ++limitLine) {
        widgets::PlotLineItem& item = plot.lineItem(plot.addLineItem(Orientation::Horizontal));
        item.setColor(0xC0);
        item.setVisible(false);
    }
    band(0xFFFF00); // the detect-level band
    for (int32_t index = 0; index < kLegendEntries; ++index)
        LegendItem(index).setForeColor(kLegendColors[static_cast<size_t>(index)]);
    Zeltor::translateControls(*this);
    // Setting each caption again after translation resizes every entry to the width of its
    // translated text.
    for (int32_t index = 0; index < kLegendEntries; ++index)
        LegendItem(index).setCaption(LegendItem(index).Caption());
}

bool XGraph::Border() const
{
    return !lblTitle.isHidden();
}

// The title's visibility changes the space left for the plot, so the layout is redone.
void XGraph::setBorder(bool border)
{
    lblTitle.setVisible(border);
    layOut();
}

void XGraph::setHighLight(bool highLight)
{
    m_backColor = highLight ? widgets::kSystemActiveTitle : widgets::kSystemInactiveTitle;
    widgets::setBackColor(*this, m_backColor);
    widgets::setForeColor(lblTitle,
                          highLight ? widgets::kSystemActiveTitleText : widgets::kSystemInactiveTitleText);
    update();
}

int32_t XGraph::CurrentX() const
{
    return m_pipeline ? m_pipeline->CurrentX() : 0;
}

int32_t XGraph::UpdateFrameRate() const
{
    return iplGraph.model().frameRate();
}

// Setting a rate always shows the label, whatever the graph type.
void XGraph::setUpdateFrameRate(int32_t framesPerSecond)
{
    iplGraph.model().setFrameRate(framesPerSecond);
    lblFPS.setText(QStringLiteral("%1 FPS").arg(framesPerSecond));
    lblFPS.show();
}

void XGraph::RefreshTitle()
{
    if (m_data)
        lblTitle.setText(m_data->Title());
}

// The old pipeline is released first and asked to store its settings. m_pipelineReady is set only
// after Initialize returns, so label requests made during setup never reach a half-built pipeline.
// The data item is hooked after that, and the new X range is reported last.
void XGraph::CreatePipeLine(const std::shared_ptr<IGraphData>& igdData, int32_t iXStartPos)
{
    DestroyPipeline(true);
    m_data = igdData;
    const IGraphData& item = com::required(igdData);
    lblTitle.setText(item.Title());
    const EZeltorGraphType type = item.GraphType();
    m_pipeline = pipelineFor(type);
    lblFPS.setVisible(type == egtWaveformGraph);
    // A graph type outside the three has no pipeline, and initialising it fails.
    com::required(m_pipeline).Initialize(this, igdData, iXStartPos);
    m_pipelineReady = true;
    m_data->HookPipeline(m_pipeline);
    layOut();
    reportXScale();
}

// A failing release is ignored; the pipeline is dropped and marked not ready in every case.
void XGraph::DestroyPipeline(bool fStoreSettings)
{
    if (m_data)
        com::ignoreFailure([&] { m_data->ReleasePipeline(fStoreSettings); });
    m_pipeline.reset();
    m_pipelineReady = false;
}

// An index outside 0 to kLegendEntries - 1 throws a subscript error instead of indexing the array.
XGraphLegend& XGraph::LegendItem(int32_t index) const
{
    if (index < 0 || index >= kLegendEntries)
        throw com::Error::subscript(kSource);
    return *xglLegend[static_cast<size_t>(index)];
}

// A range sent for another graph type is ignored, so only graphs of the same type share X.
void XGraph::ApplySyncXScale(EZeltorGraphType type, int32_t minimum, int32_t span, bool autoScale)
{
    if (!m_data || !m_pipeline)
        return;
    com::untilFirstFailure([&] {
        if (m_data->GraphType() != type)
            return;
        // This graph's own X change must not go back to the partner that sent it.
        const com::FlagGuard applying(m_applyingSync);
        m_pipeline->SetXScale(minimum, span, autoScale);
        xgsScaleX.setAutoScale(autoScale);
    });
}

// Nothing is sent while a partner's range is being applied or while synchronizing is off. The item
// receives the minimum and maximum, while the master receives the minimum and span. For example, a
// minimum of 100 and a span of 600 send 100 and 700 to the item, and 100 and 600 to the master.
void XGraph::reportXScale()
{
    if (m_applyingSync || !m_synchronize)
        return;
    const widgets::PlotAxis& xAxis = iplGraph.model().xAxis();
    const bool autoScale = xgsScaleX.AutoScale();
    IGraphData& item = com::required(m_data);
    item.SyncXScale(format::toInt32(xAxis.minimum()), format::toInt32(xAxis.maximum()), autoScale);
    if (XGraph* master = m_syncMaster.data())
        master->ApplySyncXScale(item.GraphType(), format::toInt32(xAxis.minimum()),
                                format::toInt32(xAxis.span()), autoScale);
}

// Changes are ignored while event handling is off or before any item is set. Waveform graphs only
// report their range and trend graphs only mirror range tracking into the X strip. Snapshot graphs
// do both, and a failed report does not stop the strip from updating.
void XGraph::xAxisChanged()
{
    if (!m_handleEvents || !m_data)
        return;
    const auto trackX = [this] { xgsScaleX.setAutoScale(iplGraph.model().xAxis().rangeTracking()); };
    com::ignoreFailure([&] {
        switch (m_data->GraphType()) {
        case egtWaveformGraph:
            reportXScale();
            break;
        case egtTrendGraph:
            trackX();
            break;
        case egtSnapshotGraph:
            com::ignoreFailure([&] { reportXScale(); });
            trackX();
            break;
        }
    });
}

// The strip mirrors whether Y tracks its range; the pipeline then refits or fixes Y to match.
void XGraph::yAxisChanged()
{
    const widgets::PlotAxis& yAxis = iplGraph.model().yAxis();
    xgsScaleY.setAutoScale(yAxis.rangeTracking());
    if (m_pipeline)
        com::ignoreFailure([&] { m_pipeline->SetYScale(yAxis.minimum(), yAxis.span(), yAxis.rangeTracking()); });
}

// Only a checked entry counts as on; a greyed entry counts as off.
void XGraph::legendClicked(int32_t index)
{
    if (m_pipeline)
        m_pipeline->LegendChange(index, LegendItem(index).Value() == 1);
}

// Every action except ToggleAuto turns auto X off; ToggleAuto takes the strip's own state.
// Scrolling moves the range by one whole span. Zooming in keeps 90% of the span, so 600 becomes
// 540. Zooming out grows the span by 10%, or by at least 1, so 600 becomes 660 and 4 becomes 5.
void XGraph::scaleXAction(int32_t action)
{
    if (!m_pipeline)
        return;
    const widgets::PlotAxis& xAxis = iplGraph.model().xAxis();
    int32_t span = format::toInt32(xAxis.span());
    int32_t minimum = format::toInt32(xAxis.minimum());
    bool autoScale = false;
    switch (action) {
    case ZoomIn:
        span = format::toInt32(span * 0.9);
        break;
    case ScrollMinus:
        minimum = format::toInt32(static_cast<double>(minimum) - span);
        break;
    case ToggleAuto:
        autoScale = xgsScaleX.AutoScale();
        break;
    case ScrollPlus:
        minimum = format::toInt32(static_cast<double>(minimum) + span);
        break;
    case ZoomOut:
        // At least one more, or a span of 1 to 4 would never grow.
        span = std::max(format::toInt32(span * 1.1), format::toInt32(static_cast<double>(span) + 1.0));
        break;
    default:
        break;
    }
    // The local copy keeps the pipeline alive for the whole call, even if m_pipeline is replaced
    // from inside it.
    const auto pipeline = m_pipeline;
    pipeline->SetXScale(minimum, span, autoScale);
    xgsScaleX.setAutoScale(autoScale);
    reportXScale();
}

// Zooming keeps the centre of the range in place. With a minimum of 0 and a span of 100, zooming
// in gives 10 to 90 and zooming out gives -10 to 110. Scrolling moves the range by one whole span.
void XGraph::scaleYAction(int32_t action)
{
    if (!m_pipeline)
        return;
    const widgets::PlotAxis& yAxis = iplGraph.model().yAxis();
    double span = yAxis.span();
    double minimum = yAxis.minimum();
    const double step = 0.1 * span;
    bool autoScale = false;
    switch (action) {
    case ZoomIn:
        span *= 0.8;
        minimum += step;
        break;
    case ScrollMinus:
        minimum -= span;
        break;
    case ToggleAuto:
        autoScale = xgsScaleY.AutoScale();
        break;
    case ScrollPlus:
        minimum += span;
        break;
    case ZoomOut:
        span *= 1.2;
        minimum -= step;
        break;
    default:
        break;
    }
    const auto pipeline = m_pipeline;
    pipeline->SetYScale(minimum, span, autoScale);
    xgsScaleY.setAutoScale(autoScale);
}

void XGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// This filter is installed only on the legend entries.
bool XGraph::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        layOut();
    return QWidget::eventFilter(watched, event);
}

// Every size is converted to twips for graphLayout, and the results are converted back to pixels
// when the widgets are placed.
void XGraph::layOut()
{
    GraphLayoutInput input;
    input.inner = QSize(twips(width()), twips(height()));
    input.titleVisible = Border();
    input.titleHeight = twips(lblTitle.height());
    input.scaleX = QSize(twips(xgsScaleX.width()), twips(xgsScaleX.height()));
    input.fpsWidth = twips(lblFPS.width());
    for (int32_t index = 0; index < kLegendEntries; ++index) {
        const XGraphLegend& entry = LegendItem(index);
        input.legend[static_cast<size_t>(index)] = {!entry.isHidden(), twips(entry.width())};
    }
    const GraphLayoutResult layout = graphLayout(input);
    placeAt(lblTitle, layout.title);
    placeAt(iplGraph, layout.plot);
    placeAt(shpShadow, layout.shadow);
    moveTo(xgsScaleX, layout.scaleX);
    moveTo(xgsScaleY, layout.scaleY);
    // The Y strip lies over the plot's left edge; the plot keeps its Y labels clear of it.
    iplGraph.setReservedLeft(std::max(0, xgsScaleY.geometry().right() + 1 - iplGraph.x()));
    // An entry with no computed position keeps its old place.
    for (int32_t index = 0; index < kLegendEntries; ++index)
        if (const auto& position = layout.legend[static_cast<size_t>(index)])
            moveTo(LegendItem(index), *position);
    moveTo(lblFPS, layout.fps);
}

} // namespace ZeltorGraph
