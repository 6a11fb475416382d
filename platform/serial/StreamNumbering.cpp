#include "StreamNumbering.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace serial {

namespace {

// How far the frames the bytes dropped held must reach past what the numbering counts before they
// tell a wrap: a run of frames that each lost a few bytes still tells it.
constexpr double kWrapMargin = 0.25;
// The most frames a line is taken to lose whole in a row, without a byte of them: nine, which the
// packets' numbering still tells. A frame that would have more lost before it, though the next one
// carries on from it, may as well be noise standing as a frame in turn right before its twin.
constexpr double kMostLostWhole = 9;

} // namespace

double StreamNumbering::Dropped::frames(qsizetype frameSize) const
{
    return std::min(static_cast<double>(bytes) / static_cast<double>(frameSize), static_cast<double>(marks) / 2.0);
}

// The frames the numbering misses between `earlier` and `later`; where it wraps, the bytes dropped
// between them tell how often.
std::optional<FrameFormat::Missing> StreamNumbering::askMissing(QByteArrayView earlier, QByteArrayView later,
                                                                 const FrameFormat& format) const
{
    // A frame is asked of with the one before it while it is judged and when it is taken, and with
    // the one behind it in between.
    for (const Asked& asked : m_asked)
        if (asked.earlier.holds(earlier) && asked.later.holds(later))
            return asked.missing;
    Asked& asked = m_asked[m_nextAsked];
    m_nextAsked = (m_nextAsked + 1) % m_asked.size();
    asked.earlier.assign(earlier);
    asked.later.assign(later);
    asked.missing = format.missing(earlier, later);
    return asked.missing;
}

std::optional<int32_t> StreamNumbering::missingSince(const KeptBytes& earlier, QByteArrayView later,
                                                     const Dropped& dropped, const FrameFormat& format,
                                                     qsizetype frameSize) const
{
    const std::optional<FrameFormat::Missing> missing = askMissing(earlier.view(), later, format);
    if (!missing)
        return std::nullopt;
    if (missing->period <= 0 || dropped.bytes == 0)
        return missing->frames;
    const double wraps = std::floor((dropped.frames(frameSize) - missing->frames) / missing->period + kWrapMargin);
    return missing->frames + static_cast<int32_t>(std::max(0.0, wraps)) * missing->period;
}

void StreamNumbering::byteDropped(bool marksFrame)
{
    for (Series& series : m_series) {
        for (Dropped* dropped : {&series.droppedSince, &series.droppedSinceBefore}) {
            ++dropped->bytes;
            dropped->marks += marksFrame ? 1 : 0;
        }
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

bool StreamNumbering::follows(QByteArrayView start, const FrameFormat& format, qsizetype frameSize,
                              int32_t lostWhole) const
{
    if (m_pastLastFrame || format.endsStream(start))
        return true;
    const Series& series = seriesOf(start, format);
    const int32_t allowed = series.last.isEmpty() ? 0 : lostWhole;
    const auto followsFrame = [&](const KeptBytes& earlier, const Dropped& dropped) {
        const std::optional<FrameFormat::Missing> missing = askMissing(earlier.view(), start, format);
        return !missing || missing->frames <= allowed
               || (dropped.bytes > 0 && missing->frames <= std::ceil(dropped.frames(frameSize)) + allowed);
    };
    return followsFrame(series.last, series.droppedSince)
           || (series.outOfTurn && followsFrame(series.beforeOutOfTurn, series.droppedSinceBefore));
}

bool StreamNumbering::doubtful(QByteArrayView start, const FrameFormat& format, qsizetype frameSize) const
{
    if (m_pastLastFrame || format.endsStream(start))
        return false;
    if (seriesOf(start, format).last.isEmpty()) {
        const std::optional<FrameFormat::Missing> fromStart = format.missing({}, start);
        if (fromStart && fromStart->period == 0 && fromStart->frames > 0)
            return true;
    }
    return !follows(start, format, frameSize, 1);
}

bool StreamNumbering::carriesOn(QByteArrayView next, const FrameFormat& format) const
{
    // Of a series with no frame taken yet, only a numbering counted from the stream's start tells.
    const Series& series = seriesOf(next, format);
    const std::optional<FrameFormat::Missing> missing = format.missing(series.last.view(), next);
    return missing && missing->frames <= 1 && (!series.last.isEmpty() || missing->period > 0);
}

bool StreamNumbering::frameTaken(QByteArrayView start, const FrameFormat& format, qsizetype frameSize)
{
    if (m_pastLastFrame)
        return false;
    if (format.endsStream(start)) {
        m_pastLastFrame = true;
        bool told = false;
        // What the last frame tells of a breath's blocks is the least that is missing, so a frame
        // still out of turn is settled as the stream's own.
        for (Series& series : m_series) {
            if (series.last.isEmpty())
                continue;
            settleOutOfTurn(series);
            const std::optional<int32_t> missing =
                missingSince(series.last, start, series.droppedSince, format, frameSize);
            if (missing) {
                m_lost += *missing;
                told = true;
            }
        }
        return told;
    }
    Series& series = seriesOf(start, format);
    m_lastSeries = static_cast<size_t>(&series - m_series.data());
    const bool wasOutOfTurn = series.outOfTurn;
    const std::optional<int32_t> missing = missingBefore(series, start, format, frameSize);
    if (!missing)
        settleOutOfTurn(series);
    // A series' first frame out of turn waits only where its numbering counts from the stream's
    // start; a breath's blocks tell from there no more than the blocks before it.
    const bool fromStart = series.last.isEmpty();
    const std::optional<FrameFormat::Missing> startReading = fromStart ? format.missing({}, start) : std::nullopt;
    const bool mayBeNoise = !fromStart || (startReading && startReading->period > 0);
    const std::optional<int32_t> countedBeforeLast = std::exchange(series.countedBeforeFirst, std::nullopt);
    if (missing && *missing > 0 && !wasOutOfTurn && mayBeNoise) {
        series.beforeOutOfTurn = series.last;
        series.droppedSinceBefore = series.droppedSince;
        series.missingOutOfTurn = *missing;
        series.countedBeforeFirstOutOfTurn = countedBeforeLast;
        series.outOfTurn = true;
    } else if (missing) {
        m_lost += *missing;
        if (fromStart)
            series.countedBeforeFirst = *missing;
    }
    series.last.assign(start);
    series.droppedSince = {};
    return missing.has_value();
}

void StreamNumbering::frameTakenInTurn(QByteArrayView start, const FrameFormat& format, qsizetype frameSize)
{
    // In turn with the frame right before it, it carries on that frame's series; where that one
    // was out of turn, this one tells what it was.
    Series& series = m_series[m_lastSeries];
    if (series.outOfTurn) {
        frameTaken(start, format, frameSize);
        return;
    }
    series.countedBeforeFirst.reset();
    series.last.assign(start);
    series.droppedSince = {};
}

std::optional<int32_t> StreamNumbering::missingBefore(Series& series, QByteArrayView later, const FrameFormat& format,
                                                      qsizetype frameSize) const
{
    const std::optional<int32_t> sinceLast = missingSince(series.last, later, series.droppedSince, format, frameSize);
    if (!series.outOfTurn || !sinceLast)
        return sinceLast;
    series.outOfTurn = false;
    // The frame out of turn was the stream's own, behind frames lost (so where this one carries on
    // from it, and no more were lost whole than a line loses); or noise; or the frame before it, the
    // series' first, was noise (what was counted before that one is taken back), where the
    // numbering counts from the stream's start. Of these, the reading that loses fewest counts.
    const double lostWhole = series.missingOutOfTurn - std::ceil(series.droppedSinceBefore.frames(frameSize));
    if (*sinceLast == 0 && lostWhole <= kMostLostWhole)
        return series.missingOutOfTurn;
    int32_t fewest = series.missingOutOfTurn + *sinceLast;
    const Dropped& droppedSinceBefore = series.droppedSinceBefore;
    if (const auto sinceBefore = missingSince(series.beforeOutOfTurn, later, droppedSinceBefore, format, frameSize))
        fewest = std::min(fewest, *sinceBefore);
    if (series.countedBeforeFirstOutOfTurn) {
        const auto fromStart = format.missing({}, series.last.view());
        if (fromStart && fromStart->period > 0)
            fewest = std::min(fewest, fromStart->frames + *sinceLast - *series.countedBeforeFirstOutOfTurn);
    }
    return fewest;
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
