#pragma once

#include "DataLink.h"
#include "StreamNumbering.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <vector>

namespace serial {

// Where the bytes received end, for the cut of a stream into frames.
enum class StreamEnd {
    Open,        // more may come at any moment
    Quiet,       // the line has been quiet: the end of the bytes stands for the next frame
    Closed,      // the stream ended once the line had fallen quiet: what cannot be taken is dropped
    Interrupted, // the stream ended while bytes arrived: as Closed, but a frame that began less
                 // than a frame's length from the end may only be partway here and costs nothing
};

// What the cut of a stream carries from one lot of bytes to the next.
struct StreamState {
    // The bytes dropped since the last frame taken: the frames that began in them, and their last
    // bytes (as many as a frame's start less one, at least one).
    int32_t framesBegun = 0;
    KeptBytes droppedTail;
    // What the stream's numbering tells of the frames lost.
    StreamNumbering numbering;
    // Up to where (from the first byte waiting) no frame stands, as far as more bytes cannot change.
    qsizetype clearTo = 0;
    // The cut waited on a frame that begins right behind the last frame taken (and in turn with it).
    bool waitsBehindTaken = false;
    bool waitsInTurn = false;
};

// The frames cut from the bytes waiting, what became of those bytes, and what the next cut carries
// on from.
struct StreamCut {
    struct Frame {
        qsizetype at = 0;
        qsizetype length = 0;
    };
    std::vector<Frame> frames;
    qsizetype decided = 0; // the bytes taken or dropped, from the first on
    int32_t framesLost = 0;
    StreamState state; // before the cut, and after it
};

// Cuts the bytes waiting of a stream of `frameSize`-byte frames by `format`, as FrameBuffer's rule
// has it, carrying on from `cut`'s state; the frames, the bytes decided and the frames lost are
// this cut's.
void cutStream(QByteArrayView bytes, qsizetype frameSize, const FrameFormat& format, StreamEnd end, StreamCut& cut);

} // namespace serial
