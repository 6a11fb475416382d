#include "StreamNumbering.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace serial {

namespace {

// The frames the numbering misses between `earlier` and `later`; where it wraps, the bytes dropped
// between them tell how often.
std::optional<int32_t> missingSince(const KeptBytes& earlier, QByteArrayView later, qsizetype dropped,
                                    const FrameFormat& format, qsizetype frameSize)
{
    const std::optional<FrameFormat::Missing> missing = format.missing(earlier.view(), later);
    if (!missing)
        return std::nullopt;
    if (missing->period <= 0)
        return missing->frames;
    const double framesDropped = static_cast<double>(dropped) / static_cast<double>(frameSize);
    const auto wraps = static_cast<int32_t>(
        std::max(0.0, std::nearbyint((framesDropped - missing->frames) / missing->period)));
    return missing->frames + wraps * missing->period;
}

} // namespace

void StreamNumbering::byteDropped()
{
    for (Series& series : m_series) {
        ++series.droppedSince;
        ++series.droppedSinceBefore;
    }
}

const StreamNumbering::Series& StreamNumbering::seriesOf(QByteArrayView start, const FrameFormat& format) const
{
    return m_series[static_cast<size_t>(std::clamp(format.series(start), 0, FrameFormat::kMostSeries - 1))];
}

StreamNumbering::Series& StreamNumbering::seriesOf(QByteArrayView start, const FrameFormat& format)
{
    return const_cast<Series&>(std::as_const(*this).seriesOf(start, format));
}

bool StreamNumbering::follows(QByteArrayView start, const FrameFormat& format) const
{
    if (m_pastLastFrame || format.endsStream(start))
        return true;
    const Series& series = seriesOf(start, format);
    const auto followsFrame = [&](const KeptBytes& earlier) {
        const std::optional<FrameFormat::Missing> missing = format.missing(earlier.view(), start);
        return !missing || missing->frames == 0;
    };
    return series.last.isEmpty() || followsFrame(series.last) || (series.outOfTurn && followsFrame(series.beforeOutOfTurn));
}

bool StreamNumbering::frameTaken(QByteArrayView start, const FrameFormat& format, qsizetype frameSize)
{
    if (m_pastLastFrame)
        return false;
    if (format.endsStream(start)) {
        m_pastLastFrame = true;
        bool told = false;
        for (Series& series : m_series) {
            if (series.last.isEmpty())
                continue;
            const std::optional<int32_t> missing = missingBefore(series, start, format, frameSize);
            if (missing) {
                m_lost += *missing;
                told = true;
            } else {
                settleOutOfTurn(series);
            }
        }
        return told;
    }
    Series& series = seriesOf(start, format);
    const bool wasOutOfTurn = series.outOfTurn;
    const std::optional<int32_t> missing = missingBefore(series, start, format, frameSize);
    if (!missing)
        settleOutOfTurn(series);
    if (missing && *missing > 0 && !wasOutOfTurn && !series.last.isEmpty()) {
        series.beforeOutOfTurn = series.last;
        series.droppedSinceBefore = series.droppedSince;
        series.missingOutOfTurn = *missing;
        series.outOfTurn = true;
    } else if (missing) {
        m_lost += *missing;
    }
    series.last.assign(start);
    series.droppedSince = 0;
    return missing.has_value();
}

std::optional<int32_t> StreamNumbering::missingBefore(Series& series, QByteArrayView later, const FrameFormat& format,
                                                      qsizetype frameSize)
{
    const std::optional<int32_t> sinceLast = missingSince(series.last, later, series.droppedSince, format, frameSize);
    if (!series.outOfTurn || !sinceLast)
        return sinceLast;
    series.outOfTurn = false;
    const int32_t afterOutOfTurn = series.missingOutOfTurn + *sinceLast;
    const std::optional<int32_t> sinceBefore =
        missingSince(series.beforeOutOfTurn, later, series.droppedSinceBefore, format, frameSize);
    return sinceBefore ? std::min(afterOutOfTurn, *sinceBefore) : afterOutOfTurn;
}

void StreamNumbering::settleOutOfTurn(Series& series)
{
    if (series.outOfTurn)
        m_lost += series.missingOutOfTurn;
    series.outOfTurn = false;
}

void StreamNumbering::streamEnded()
{
    m_pastLastFrame = true;
    for (Series& series : m_series)
        settleOutOfTurn(series);
}

int32_t StreamNumbering::takeLost() { return std::exchange(m_lost, 0); }

} // namespace serial
