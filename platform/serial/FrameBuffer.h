#pragma once

#include "DataLink.h"
#include "StreamCut.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace serial {

// Cuts the received byte stream into frames. In command mode a frame ends at a carriage return
// that no backslash escapes. In streaming mode every FrameSize bytes are one frame (a frame size
// of 0 or less cuts nothing), and with a frame format the frames are cut by this rule
// (serial::cutStream; each line is one place there):
//
// A frame that begins (its start as the format has it) is taken
//   1. where the next frame begins right behind it and the numbering misses none between them;
//      behind bytes dropped, the one after that must begin in turn too (noise seldom begins twice);
//   2. where it ends as a frame ends and behind it, up to the next frame that stands, come stray
//      bytes that do not end as a frame ends, what is left of frames the numbering misses, a frame
//      garbled in its start, or nothing more (the line quiet);
//   3. the stream's last frame: where it ends as a frame ends, or, damaged, once the line has
//      ended, whatever befell the rest of it; unless frames behind it carry on the numbering.
// A frame is dropped
//   4. where none of that holds: bytes inside it may have stretched it (stray bytes that end as a
//      frame ends, right behind a whole frame before the line falls quiet, look just the same and
//      cost it);
//   5. where it is out of turn with its series (more frames missing before it than the bytes
//      dropped could have held) and the next frame of its series does not carry on from it;
//   6. behind the stream's last frame: it came after the instrument stopped.
// A byte where no frame begins is dropped. The bytes that judge a frame reach at most eight
// frames' length behind it: there, as once the line has been quiet for kQuietMs, their end stands
// for the next frame; once the stream ends, what cannot be taken is dropped.
// Counted lost (framesLost), before each frame taken and where the stream ends:
//   7. the frames its series' numbering misses since the last frame of that series (frames lost
//      whole too; where the numbering wraps, the bytes dropped tell the tens; a frame out of turn
//      is settled by the next of its series, on the reading that loses fewest frames);
//   8. where the numbering cannot tell (a damaged last frame, a stream that ends without one), the
//      frames the bytes dropped since the last frame taken held; a damaged last frame, one more.
// Stray bytes alone, and what comes behind the last frame, cost nothing; a frame still arriving
// when the stream ends is not counted.
class FrameBuffer {
public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<int64_t()>;
    // How long the line stays silent before the end of what came stands for the next frame: well
    // above the gaps within one burst of bytes, well below the instrument's pause between frames
    // that would make a user wait.
    static constexpr int64_t kQuietMs = 20;

    // `clock` tells when bytes arrive; the event loop's clock when none is given.
    explicit FrameBuffer(Clock clock = {});

    void append(const QByteArray& bytes);
    void setMode(int32_t mode);
    int32_t mode() const { return m_mode; }
    void setFrameSize(int32_t bytes);
    void setFrameFormat(std::shared_ptr<const FrameFormat> format);

    // Streaming mode, with a frame format: the stream ends here (see the rule above).
    void endStream();

    int32_t frameCount() const;
    QByteArray takeFrame();
    // Drops every frame and byte held; how many bytes that was. They cost no frame.
    qsizetype clear();
    // Streaming mode, with a frame format: how many frames the line has damaged or lost since the
    // buffer was made, as the rule above counts them.
    int32_t framesLost() const { return m_framesLost; }
    // When bytes last arrived, on the buffer's clock; 0 before any.
    int64_t lastArrival() const { return m_lastArrival; }

private:
    void cutFrames();
    void cutStreamingFrames(StreamEnd end);
    void cutCommandFrames();
    void cutFixedSizeFrames();
    // Streaming with a frame format, bytes waiting, and the line quiet for kQuietMs.
    bool lineQuiet() const;
    bool quietSinceLastBytes() const;
    // What the line falling quiet lets through, worked out once it has and kept until bytes come.
    const StreamCut& quietCut() const;
    // The frames `cut` took from the bytes waiting, and the frames it counts lost.
    void take(const StreamCut& cut);
    // A new stream: nothing dropped or looked for yet.
    void restartStream();

    Clock m_clock;
    int32_t m_mode = edlmCommand;
    int32_t m_frameSize = 0;
    std::shared_ptr<const FrameFormat> m_format;
    int64_t m_lastArrival = 0;
    QByteArray m_pending;
    qsizetype m_scanned = 0; // command mode: bytes of m_pending already searched for the end
    bool m_escaped = false;  // command mode: the last scanned byte was an unescaped backslash
    // Streaming mode, with a frame format: the last cut, with what the next one carries on from.
    StreamCut m_stream;
    // What the line falling quiet lets through, once worked out, until bytes come or it is taken.
    mutable StreamCut m_quietCut;
    mutable bool m_quietCutMade = false;
    int32_t m_framesLost = 0;
    std::deque<QByteArray> m_frames;
};

} // namespace serial
