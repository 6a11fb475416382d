#pragma once

#include "DataLink.h"
#include "KeptBytes.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

namespace serial {

// What a stream's own numbering tells of the frames lost between the frames taken from it, series
// by series (FrameFormat::series). A frame taken out of turn is either the stream's own, behind
// frames lost, or noise that stood as a frame: the next frame of its series tells which, and of
// the two readings the one that loses fewer frames counts.
class StreamNumbering {
public:
    // Bytes dropped since the last frame taken of each series tell how often a numbering that
    // wraps has wrapped.
    void byteDropped();
    // Whether the frame that begins with `start` follows the last frame taken of its series (or
    // the one before, where that was out of turn) with none missing between them, or nothing tells
    // otherwise. The stream's last frame always does.
    bool follows(QByteArrayView start, const FrameFormat& format) const;
    // The frame that begins with `start` is taken whole; whether the numbering tells how many frames
    // were lost before it (behind the stream's last frame it no longer does).
    bool frameTaken(QByteArrayView start, const FrameFormat& format, qsizetype frameSize);
    // The stream ends, but for its last frame taken whole: a frame still out of turn counts what it
    // said, and what comes behind is numbered as nothing tells.
    void streamEnded();
    // The frames counted lost since the last call.
    int32_t takeLost();

private:
    struct Series {
        KeptBytes last; // the start of the last frame taken
        qsizetype droppedSince = 0;
        // Where the last frame was out of turn: the frame before it, and what it said was missing.
        KeptBytes beforeOutOfTurn;
        qsizetype droppedSinceBefore = 0;
        int32_t missingOutOfTurn = 0;
        bool outOfTurn = false;
    };

    // The frames of `series` missing before `later`, counting in a frame out of turn; none where
    // the numbering cannot tell.
    static std::optional<int32_t> missingBefore(Series& series, QByteArrayView later, const FrameFormat& format,
                                                qsizetype frameSize);
    void settleOutOfTurn(Series& series);

    const Series& seriesOf(QByteArrayView start, const FrameFormat& format) const;
    Series& seriesOf(QByteArrayView start, const FrameFormat& format);

    std::array<Series, FrameFormat::kMostSeries> m_series;
    bool m_pastLastFrame = false;
    int32_t m_lost = 0;
};

} // namespace serial
