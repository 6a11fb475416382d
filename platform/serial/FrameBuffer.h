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
// of 0 or less cuts nothing), and with a frame format the frames are cut by this rule:
//
//   A frame is taken where one begins and the next begins right behind it, the stream's numbering
//   missing none between them (behind dropped bytes, the one after that must begin in turn).
//   Else it is taken when it ends as a frame ends and what lies between it and the next frame
//   that stands (it begins, and ends as a frame ends or has the next begin behind it) is stray
//   bytes, which do not end as a frame ends, what is left of frames the numbering misses, or one
//   frame garbled in its start; the stream's last frame is taken once it stands whole. Else its
//   first byte is dropped, as is every byte where no frame begins. Once the line has been quiet
//   for kQuietMs the end of the bytes stands for the next frame, and the last frame is taken
//   whatever follows it; once the stream ends, what then cannot be taken is dropped. The bytes
//   dropped between two frames taken cost the frames that began in them, or those the numbering
//   misses when that is more; where neither tells, one when they end as a frame ends or as one
//   begins (what is left of a frame). Stray bytes alone cost nothing.
//
// So stray bytes cost nothing wherever they come, a frame that lost or gained bytes costs itself
// and is never taken, and noise that merely begins like a frame is not taken for one.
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
