#pragma once

#include "DataLink.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <functional>

namespace serial {

// Cuts the received byte stream into frames. In command mode a frame ends at a carriage return
// that no backslash escapes; in streaming mode every FrameSize bytes are one frame (a frame size
// of 0 or less cuts nothing). With a frame start set, a frame is cut only where one begins and the
// next one begins right after it (after bytes that began no frame, the next two), those following
// frames judged as a frame start out of step; in step, a frame that begins beyond doubt is also
// cut when the frame behind it is one the line garbled in its start and the next two begin where
// they should: the garbled frame is dropped. Bytes where no frame begins are dropped. In step, a
// frame that nothing follows yet (or only a garbled frame, and perhaps one frame after it) is
// taken once the line has stayed quiet for kQuietMs; out of step it waits for the frames behind
// it. Bytes that do not yet make a frame wait for more.
class FrameBuffer {
public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<int64_t()>;
    // How many frames must begin one after the other behind a frame before it is taken, in step
    // and after bytes that began no frame.
    static constexpr qsizetype kFollowingInStep = 1;
    static constexpr qsizetype kFollowingOutOfStep = 2;
    // How long the line stays silent before the last frame of a stream is taken unconfirmed: well
    // above the gaps within one burst of bytes, well below the instrument's pause between frames
    // that would make a user wait.
    static constexpr int64_t kQuietMs = 20;

    // `clock` tells when bytes arrive; the event loop's clock when none is given.
    explicit FrameBuffer(Clock clock = {});

    void append(const QByteArray& bytes);
    void setMode(int32_t mode);
    int32_t mode() const { return m_mode; }
    void setFrameSize(int32_t bytes);
    void setFrameStart(FrameStart isFrameStart);

    int32_t frameCount() const;
    QByteArray takeFrame();
    // Drops every frame and byte held; how many bytes that was.
    qsizetype clear();
    // Streaming mode, with a frame start: how many frames the line has cost since the buffer was
    // made. A frame garbled where it stands (its marker, record type or sequence) counts as one.
    // Each run of bytes dropped while the buffer looked for the next frame start counts as the
    // frames its length makes, rounded to the nearest whole: a lost or a stray byte costs the frame
    // it hit, or the frame before it, and a few stray bytes in a pause of the stream none. Bytes
    // dropped by clear() do not count.
    int32_t framesLost() const { return m_framesLost + framesIn(m_droppedRun); }
    // When bytes last arrived, on the buffer's clock; 0 before any.
    int64_t lastArrival() const { return m_lastArrival; }

private:
    void cutFrames();
    void cutStreamingFrames();
    void cutCommandFrames();
    // The frame waiting at the end of the stream in step, once the line has been quiet long enough.
    bool lastFrameDue() const;
    // How many frames `bytes` make, rounded to the nearest whole.
    int32_t framesIn(qsizetype bytes) const;
    // The bytes dropped since the last frame was cut become frames lost.
    void countDroppedRun();

    Clock m_clock;
    int32_t m_mode = edlmCommand;
    int32_t m_frameSize = 0;
    FrameStart m_frameStart;
    bool m_inStep = true; // streaming mode: the next byte is where the last frame ended
    // Streaming mode: m_pending is one frame, in step, that nothing follows yet but perhaps a
    // frame garbled in its start and one frame after that.
    bool m_lastFrameWaits = false;
    int64_t m_lastArrival = 0;
    QByteArray m_pending;
    qsizetype m_scanned = 0; // command mode: bytes of m_pending already searched for the end
    bool m_escaped = false;  // command mode: the last scanned byte was an unescaped backslash
    qsizetype m_droppedRun = 0; // streaming mode: bytes dropped since the last frame was cut
    int32_t m_framesLost = 0;
    std::deque<QByteArray> m_frames;
};

} // namespace serial
