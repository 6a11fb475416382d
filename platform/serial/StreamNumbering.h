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
    // The bytes dropped since the last frame taken of each series tell how often a numbering that
    // wraps has wrapped: as many frames as they could hold whole, and as their starts and ends show
    // (`marksFrame`: the byte begins or ends a frame).
    void byteDropped(bool marksFrame);
    // Whether the frame that begins with `start` follows the last frame taken of its series (or
    // the one before, where that was out of turn) with no more frames missing between them than
    // the bytes dropped since could have held, and `lostWhole` more where the series has begun, or
    // nothing tells otherwise. The stream's last frame always does.
    bool follows(QByteArrayView start, const FrameFormat& format, qsizetype frameSize, int32_t lostWhole = 0) const;
    // Whether the frame that begins with `start` needs the next frame of its series to show it in
    // turn: it is out of turn by more than one frame lost whole (beyond what the bytes dropped could
    // have held), or it would be the first of a series whose numbering does not count from the
    // stream's start and yet misses frames before it (a breath's blocks, which come four in a row).
    bool doubtful(QByteArrayView start, const FrameFormat& format, qsizetype frameSize) const;
    // Whether the frame that begins with `next`, right behind what looks like the stream's last
    // frame, follows the last frame taken of its series with at most that one frame missing: the
    // numbering carries on as if the stream had not ended.
    bool carriesOn(QByteArrayView next, const FrameFormat& format) const;
    // The frame that begins with `start` is taken whole; whether the numbering tells how many frames
    // were lost before it (behind the stream's last frame it no longer does).
    bool frameTaken(QByteArrayView start, const FrameFormat& format, qsizetype frameSize);
    // The frame that begins with `start` is taken whole right behind the last frame taken, the
    // numbering showing it in turn with that one (so of its series): as frameTaken, where nothing is
    // missing.
    void frameTakenInTurn(QByteArrayView start, const FrameFormat& format, qsizetype frameSize);
    // The stream ends, but for its last frame taken whole: a frame still out of turn counts what it
    // said, and what comes behind is numbered as nothing tells.
    void streamEnded();
    // Whether the stream's last frame has come, or the stream has ended.
    bool pastLastFrame() const { return m_pastLastFrame; }
    // The frames counted lost since the last call.
    int32_t takeLost();

private:
    struct Dropped {
        qsizetype bytes = 0;
        qsizetype marks = 0; // of them, the bytes that begin or end a frame
        // How many frames they held, by their length and by their starts and ends.
        double frames(qsizetype frameSize) const;
    };
    struct Series {
        KeptBytes last; // the start of the last frame taken; none before the first, where the
                        // stream's start stands for it
        Dropped droppedSince;
        // Where the last frame was out of turn: the frame before it, and what it said was missing.
        KeptBytes beforeOutOfTurn;
        Dropped droppedSinceBefore;
        int32_t missingOutOfTurn = 0;
        bool outOfTurn = false;
        // While the last frame is the series' first: what was counted lost before it. Where the
        // frame before one out of turn was the first, the third reading is that it was noise.
        std::optional<int32_t> countedBeforeFirst;
        std::optional<int32_t> countedBeforeFirstOutOfTurn;
    };

    // What the format says is missing between two frames (FrameFormat::missing), its last answers
    // kept: a frame's numbering is asked of while it is judged and again when it is taken.
    std::optional<FrameFormat::Missing> askMissing(QByteArrayView earlier, QByteArrayView later,
                                                   const FrameFormat& format) const;
    std::optional<int32_t> missingSince(const KeptBytes& earlier, QByteArrayView later, const Dropped& dropped,
                                        const FrameFormat& format, qsizetype frameSize) const;
    // The frames of `series` missing before `later`, counting in a frame out of turn; none where
    // the numbering cannot tell.
    std::optional<int32_t> missingBefore(Series& series, QByteArrayView later, const FrameFormat& format,
                                         qsizetype frameSize) const;
    void settleOutOfTurn(Series& series);

    const Series& seriesOf(QByteArrayView start, const FrameFormat& format) const;
    Series& seriesOf(QByteArrayView start, const FrameFormat& format);

    struct Asked {
        KeptBytes earlier;
        KeptBytes later;
        std::optional<FrameFormat::Missing> missing;
    };

    std::array<Series, FrameFormat::kMostSeries> m_series;
    size_t m_lastSeries = 0; // of the last frame taken but the stream's last
    mutable std::array<Asked, 2> m_asked; // the format's last answers
    mutable size_t m_nextAsked = 0;
    bool m_pastLastFrame = false;
    int32_t m_lost = 0;
};

} // namespace serial
