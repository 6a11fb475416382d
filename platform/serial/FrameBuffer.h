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
// they should: the garbled frame is dropped. A frame whole where it stands that bytes beginning no
// frame follow is cut too, in step or not, unless the byte behind it shows it damaged. Bytes that
// begin no frame where the last frame ended (or the stream began) are stray ones, dropped up to
// the next frame that begins beyond doubt, which is in step; a frame that began in step and is
// none of these is dropped byte by byte, and the stream is out of step. In step, a
// frame that nothing follows yet (or only a garbled frame, and perhaps one frame after it, or, when
// it is whole, fewer stray bytes than a frame) is taken once the line has stayed quiet for
// kQuietMs; out of step it waits for the frames behind it. Bytes that do not yet make a frame wait
// for more.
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
    // Each run of bytes dropped between two frames taken counts the frames that began in it, each
    // from half a frame of its bytes on, and the frames the bytes where none began make from three
    // quarters of a frame on: a lost or a stray byte costs the frame it hit, or the frame before
    // it, a frame that lost a few bytes still leaves most of its length, a frame that lost its
    // start still counts, and stray bytes cost none, between whole frames or next to a damaged
    // one. Bytes dropped by clear() do not count.
    int32_t framesLost() const { return m_framesLost + droppedRunFrames(); }
    // When bytes last arrived, on the buffer's clock; 0 before any.
    int64_t lastArrival() const { return m_lastArrival; }

private:
    // Where the next byte stands in the stream, in streaming mode with a frame start.
    enum class Step {
        InStep,          // where the last frame ended, or where the stream began
        AfterStrayBytes, // among stray bytes behind the last frame (or before the first)
        OutOfStep,       // behind a frame that began in step and was dropped
    };
    // In step, what waits at the end of the stream to be taken once the line is quiet.
    enum class QuietCut {
        None,            // nothing: the bytes wait for more
        Frame,           // a frame that nothing follows yet
        FrameAndGarbled, // a frame, one garbled in its start behind it, and perhaps one frame after that
        FrameAndStray,   // a frame whole where it stands, and fewer stray bytes than a frame behind it
    };
    // The bytes of a stream not yet cut, as places where frames may begin.
    class StreamPlaces;
    // Bytes dropped one after the other, as the places in them where a frame began part them.
    struct DroppedRun {
        int32_t framesBefore = 0; // the frames the parts before the last one make
        qsizetype lastPart = 0;   // the bytes of the last part
        bool frameBegan = false;  // whether a frame began where the last part begins
    };

    void cutFrames();
    void cutStreamingFrames();
    void cutCommandFrames();
    // The frame waiting at the end of the stream in step, once the line has been quiet long enough.
    bool lastFrameDue() const;
    // How many frames the bytes dropped since the last frame was cut make.
    int32_t droppedRunFrames() const;
    // Drops the next byte, where a frame begins or not.
    void dropByte(bool frameBegins);
    // The bytes dropped since the last frame was cut become frames lost.
    void countDroppedRun();

    Clock m_clock;
    int32_t m_mode = edlmCommand;
    int32_t m_frameSize = 0;
    FrameStart m_frameStart;
    Step m_step = Step::InStep;
    // Streaming mode: what m_pending holds that the line falling quiet lets through.
    QuietCut m_quietCut = QuietCut::None;
    int64_t m_lastArrival = 0;
    QByteArray m_pending;
    qsizetype m_scanned = 0; // command mode: bytes of m_pending already searched for the end
    bool m_escaped = false;  // command mode: the last scanned byte was an unescaped backslash
    DroppedRun m_droppedRun; // streaming mode: the bytes dropped since the last frame was cut
    int32_t m_framesLost = 0;
    std::deque<QByteArray> m_frames;
};

} // namespace serial
