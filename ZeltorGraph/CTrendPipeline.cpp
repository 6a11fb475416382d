#include "CTrendPipeline.h"

#include "XGraph.h"

#include "GMiscConverters.h"
#include "Standards.h"
#include "TranslateControls.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "com/Required.h"
#include "format/Format.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace ZeltorGraph {

namespace {

const QString kSource = QStringLiteral("ZeltorGraph.CTrendPipeline");
constexpr uint32_t kMaxColor = 0x80FF80;
constexpr uint32_t kMinColor = 0x80FFFF;

// Spans (exclusive lower ends) and their label steps, in seconds. The first bound is 56600, not
// 57600, as the stored trends have always been labelled.
constexpr std::array<std::pair<double, int32_t>, 14> kLabelSteps{{
    {56600, 18000}, {28800, 7200}, {14400, 3600}, {7200, 1800}, {3600, 1200}, {2400, 600}, {1200, 300},
    {900, 150},     {600, 120},    {400, 90},     {240, 60},    {120, 30},    {60, 20},    {10, 10},
}};

// Narrows a 64-bit result to int32 and throws an overflow error tagged with kSource instead of
// letting it wrap. Callers widen to int64 before multiplying or adding, so only this narrowing can
// fail. For example, a length of 100000 times an interval of 30000 gives 3e9, which is above
// 2147483647 and throws.
int32_t checkedInt32(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw com::Error::overflow(kSource);
    return static_cast<int32_t>(value);
}

} // namespace

// SetLimit uses these translated texts as the labels of the high and low limit lines.
CTrendPipeline::CTrendPipeline()
    : m_highText(Zeltor::translated(QStringLiteral("20412::High")))
    , m_lowText(Zeltor::translated(QStringLiteral("20413::Low")))
{
}

// Event handling stays off while the lines, axes and legend are configured, and is turned back on
// only at the end. This keeps the graph's change handlers from reacting to the pipeline's own
// setup.
void CTrendPipeline::Initialize(XGraph* xgrGraph, const std::shared_ptr<IGraphData>& igdData, int32_t)
{
    bindGraph(&com::required(xgrGraph));
    XGraph& control = graph();
    control.setHandleEvents(false);
    const IGraphData& data = com::required(igdData);
    const IGraphSettings& settings = com::required(data.Settings());

    widgets::PlotDataLine& maxLine = dataLine(0);
    maxLine.clear();
    maxLine.setColor(kMaxColor);
    maxLine.setVisible(settings.ShowMax());
    widgets::PlotDataLine& minLine = dataLine(1);
    minLine.clear();
    minLine.setColor(kMinColor);
    minLine.setVisible(settings.ShowMin());
    widgets::PlotModel& model = plot();
    model.lineItem(kCursor).setVisible(false);
    model.setFrameRate(2);

    model.channel(kDetectLevelBand).setVisible(false);
    // The setting is only remembered here. The band and the lines stay hidden until SetLimit shows
    // them for an enabled limit.
    m_showLimits = settings.ShowLimits();
    model.channel(kLimitBand).setVisible(false);
    model.lineItem(kHighLine).setVisible(false);
    model.lineItem(kLowLine).setVisible(false);
    scaleX().setEnableButton(kScrollLeft, true);
    scaleX().setEnableButton(kScrollRight, true);

    legend(eleDetectLevel).setVisible(false);
    legend(eleLimits).setVisible(false);
    // The Limits entry stays hidden and unchecked until SetLimit shows it and sets its check from
    // m_showLimits.
    legend(eleLimits).setValue(0);
    legend(eleMaximum).setVisible(true);
    legend(eleMaximum).setValue(checkValue(settings.ShowMax()));
    legend(eleMinimum).setVisible(true);
    legend(eleMinimum).setValue(checkValue(settings.ShowMin()));

    applyXSettings(settings);
    applyYSettings(settings);
    setYTitle(data);
    control.setHandleEvents(true);
}

// In auto mode the axis starts one interval wide, and the upper scroll bound is that span. In
// manual mode the stored Xmin and Xmax become the minimum and the span, so Xmin 60 and Xmax 660
// give a span of 600. GetLabelStep turns that span into a label step of 90.
void CTrendPipeline::applyXSettings(const IGraphSettings& settings)
{
    widgets::PlotAxis& axis = xAxis();
    axis.setRangeTracking(false);
    m_autoX = settings.AutoScaleX();
    if (m_autoX) {
        axis.setSpan(m_interval);
        axis.setUpperScrollBound(axis.span());
    } else {
        axis.setMinimum(settings.Xmin());
        axis.setSpan(static_cast<double>(settings.Xmax()) - axis.minimum());
        axis.setUpperScrollBound(settings.Xmax());
    }
    scaleX().setAutoScale(m_autoX);
    axis.setLabelStep(GetLabelStep(axis.span()));
    axis.setLowerScrollBound(0.0);
    axis.setBoundedScrolling(true);
}

// Returns the step of the first bound the span exceeds, checked from the largest bound down. A
// span of 3600 passes 7200 and 3600 and first exceeds 2400, giving 600. A span of 10 or less gets
// a step of 1.
int32_t CTrendPipeline::GetLabelStep(double span)
{
    for (const auto& [above, step] : kLabelSteps)
        if (span > above)
            return step;
    return 1;
}

// The upper scroll bound only grows here, so a shorter length never cuts off a range that can
// already be reached. For example, a length of 120 with an interval of 30 allows scrolling up to
// 3600.
void CTrendPipeline::SetGraphSettings(int32_t iStartTime, int32_t iLength, int32_t iInterval)
{
    m_startTime = iStartTime;
    m_interval = iInterval;
    const int32_t reach = checkedInt32(static_cast<int64_t>(iLength) * iInterval);
    widgets::PlotAxis& axis = xAxis();
    if (reach > axis.upperScrollBound())
        axis.setUpperScrollBound(reach);
}

// Each sample lands one interval past the previous one, and both lines get a point at the same X.
// rValue2 goes to the max line and rValue1 to the min line.
void CTrendPipeline::DrawValue(float rValue1, float rValue2)
{
    com::untilFirstFailure([&] {
        m_currentX = checkedInt32(static_cast<int64_t>(m_currentX) + m_interval);
        dataLine(0).addPoint(m_currentX, rValue2);
        dataLine(1).addPoint(m_currentX, rValue1);
        widgets::PlotAxis& axis = xAxis();
        if (m_autoX) {
            // The pipeline's own stretch, labelled as a span the user sets would be. The graph
            // must not take it for the user's and turn the X strip to manual.
            XGraph& control = graph();
            const bool handling = control.HandleEvents();
            control.setHandleEvents(false);
            // The inner call reports a failed stretch as false instead of leaving, so the previous
            // event flag is restored either way before returning.
            const bool stretched = com::untilFirstFailure([&] {
                // Auto X always shows everything from 0 to the newest point; the label step is
                // recomputed for that width.
                axis.setRange(0.0, m_currentX);
                axis.setLabelStep(GetLabelStep(m_currentX));
            });
            control.setHandleEvents(handling);
            if (!stretched)
                return;
        }
        // The scroll bound follows the newest point, so manual scrolling can always reach the
        // latest data.
        if (m_currentX > axis.upperScrollBound())
            axis.setUpperScrollBound(m_currentX);
    });
}

// In auto mode the span covers every point drawn, the max line's point count times the interval,
// starting at 0. In manual mode the span is at least one interval and at most the upper scroll
// bound. The minimum is clamped between the lower bound and the upper bound minus the axis's
// current span. For example, with an upper bound of 3600, a current span of 600 and iMin 3300, the
// minimum becomes 3000.
void CTrendPipeline::SetXScale(int32_t iMin, int32_t iSpan, bool fAutoScale)
{
    widgets::PlotAxis& axis = xAxis();
    m_autoX = fAutoScale;
    double span = 0.0;
    double minimum = 0.0;
    if (fAutoScale) {
        span = checkedInt32(static_cast<int64_t>(m_interval) * dataLine(0).pointCount());
    } else {
        span = iSpan < m_interval ? m_interval : iSpan;
        const double upper = format::toInt32(axis.upperScrollBound());
        span = std::min(span, upper);
        if (iMin < axis.lowerScrollBound())
            minimum = format::toInt32(axis.lowerScrollBound());
        else if (iMin > axis.upperScrollBound() - axis.span())
            minimum = format::toInt32(axis.upperScrollBound() - axis.span());
        else
            minimum = iMin;
    }
    axis.setSpan(span);
    axis.setMinimum(minimum);
    axis.setLabelStep(GetLabelStep(span));
    plot().EndUpdate();
}

// In auto mode, range tracking is switched on and the range is fitted at once. In manual mode the
// range is fixed at rMin plus rSpan.
void CTrendPipeline::SetYScale(double rMin, double rSpan, bool fAutoScale)
{
    widgets::PlotAxis& axis = yAxis();
    if (fAutoScale) {
        axis.setRangeTracking(true);
        FitYScale();
    } else {
        axis.setRangeTracking(false);
        axis.setRange(rMin, rSpan);
    }
    plot().EndUpdate();
}

// Setting the range can bring control back here through the graph's Y-change handler, which calls
// SetYScale. The m_fitting flag makes that nested call return at once.
void CTrendPipeline::FitYScale()
{
    if (m_fitting)
        return;
    const com::FlagGuard fitting(m_fitting);
    com::untilFirstFailure([&] {
        widgets::PlotAxis& axis = yAxis();
        double lo = 0.0;
        double span = 0.0;
        // With limits shown, the current range only widens to take in enabled limit lines. If
        // nothing needs to move, the range is left untouched.
        if (m_showLimits) {
            lo = axis.minimum();
            double hi = axis.maximum();
            bool moved = false;
            const LimitLines lines = limitLines(m_limit.get());
            if (lines.lowEnabled) {
                if (lo > lines.low) {
                    lo = lines.low;
                    moved = true;
                } else if (lines.low > hi) {
                    hi = lines.low;
                    moved = true;
                }
            }
            if (lines.highEnabled) {
                if (hi < lines.high) {
                    hi = lines.high;
                    moved = true;
                } else if (lines.high < lo) {
                    lo = lines.high;
                    moved = true;
                }
            }
            if (!moved)
                return;
            // The widened range gets margins. For example, lo 0 and hi 100 with a high limit of
            // 150 give hi 150, a span of 180 and lo -18, so the range runs from -18 to 162.
            span = (hi - lo) * 1.2;
            lo -= 0.1 * span;
        } else {
            // Without limits, the range always includes 0. For example, a lowest value of -5 and a
            // highest of 20 give lo -5 and span 25, while values from 3 to 20 give lo 0 and span
            // 20.
            const double lowest = dataLine(1).lowest();
            const double highest = dataLine(0).highest();
            lo = lowest < 0.0 ? lowest : 0.0;
            span = highest > 0.0 ? highest - lo : -lo;
        }
        // A flat range, such as data that is all zero, becomes -1 to 1 so the axis never has zero
        // height.
        if (span == 0.0) {
            span = 2.0;
            lo -= 1.0;
        }
        axis.setRange(lo, span);
    });
}

void CTrendPipeline::SetLimit(const std::shared_ptr<Nelvar::ILimit>& ilm)
{
    m_limit = ilm;
    // A limit that cannot be read counts as one with neither bound enabled.
    const LimitLines lines = com::madeOrNone([&] { return limitLines(ilm.get()); });
    widgets::PlotChannel* band = nullptr;
    com::ignoreFailure([&] { band = &plot().channel(kLimitBand); });
    // With both bounds enabled, the band lies between high and low. With a single bound, the band
    // uses that bound as its only reference.
    if (ilm && band) {
        band->setReferenceMode(widgets::PlotChannel::kOneReference);
        if (lines.highEnabled)
            band->setFirstReference(lines.high);
        if (lines.lowEnabled && lines.highEnabled) {
            band->setReferenceMode(widgets::PlotChannel::kTwoReferences);
            band->setSecondReference(lines.low);
        } else if (lines.lowEnabled) {
            band->setFirstReference(lines.low);
        }
    }
    // Only an enabled limit has a band and a line; a limit taken away takes them along.
    if (band)
        band->setVisible((lines.highEnabled || lines.lowEnabled) && m_showLimits);
    // The Y position is set even for a disabled line; it simply stays hidden and unlabelled. Each
    // line runs in its own failure scope, so one failing line does not stop the other.
    const auto placeLine = [&](int index, bool enabled, float value, const QString& text) {
        com::untilFirstFailure([&] {
            widgets::PlotLineItem& line = plot().lineItem(index);
            line.setYPosition(value);
            line.setLabel(enabled ? text : QString());
            line.setVisible(enabled && m_showLimits);
        });
    };
    placeLine(kHighLine, lines.highEnabled, lines.high, m_highText);
    placeLine(kLowLine, lines.lowEnabled, lines.low, m_lowText);
    com::ignoreFailure([&] { legend(eleLimits).setVisible(lines.highEnabled || lines.lowEnabled); });
    com::ignoreFailure([&] { legend(eleLimits).setValue(checkValue(m_showLimits)); });
}

// The limit is read again on each call, so the lines always show its current bounds.
void CTrendPipeline::showLimitLines(bool shown)
{
    const LimitLines lines = limitLines(m_limit.get());
    widgets::PlotModel& model = plot();
    model.channel(kLimitBand).setVisible(shown && (lines.highEnabled || lines.lowEnabled));
    model.lineItem(kHighLine).setVisible(shown && lines.highEnabled);
    model.lineItem(kLowLine).setVisible(shown && lines.lowEnabled);
}

void CTrendPipeline::LegendChange(int32_t iLegendIdx, bool fValue)
{
    switch (iLegendIdx) {
    case eleMaximum:
        dataLine(0).setVisible(fValue);
        break;
    case eleMinimum:
        dataLine(1).setVisible(fValue);
        break;
    // Without a limit the Limits click changes nothing. Otherwise the Y range is refitted only
    // when Y is in auto mode, so lines that are now shown or hidden are taken into account.
    case eleLimits:
        if (!m_limit)
            break;
        m_showLimits = fValue;
        showLimitLines(fValue);
        if (yAxis().rangeTracking())
            FitYScale();
        break;
    default:
        break;
    }
}

// Xmax is saved as the axis maximum, the minimum plus the span; applyXSettings turns it back into
// a span.
void CTrendPipeline::StoreSettings(const std::shared_ptr<IGraphSettings>& igsSettings)
{
    IGraphSettings& settings = com::required(igsSettings);
    const widgets::PlotAxis& x = xAxis();
    const widgets::PlotAxis& y = yAxis();
    settings.setAutoScaleX(scaleX().AutoScale());
    settings.setXmin(static_cast<float>(x.minimum()));
    settings.setXmax(static_cast<float>(x.maximum()));
    settings.setAutoScaleY(scaleY().AutoScale());
    settings.setYmin(static_cast<float>(y.minimum()));
    settings.setYmax(static_cast<float>(y.maximum()));
    settings.setShowMax(checked(legend(eleMaximum)));
    settings.setShowMin(checked(legend(eleMinimum)));
    settings.setShowLimits(checked(legend(eleLimits)));
}

// X values are seconds from the start, so a start time of 3600 and an X of 90 are formatted as
// 3690 seconds.
QString CTrendPipeline::GetXLabel(const com::Value& iXValue)
{
    return ZeltorConverter::GMiscConverters::SecondsToTimeString(
        format::toInt32(iXValue.toDouble() + m_startTime));
}

} // namespace ZeltorGraph
