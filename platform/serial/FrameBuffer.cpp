#include "FrameBuffer.h"

#include "events/EventLoop.h"

#include <utility>

namespace serial {

namespace {

// What the bytes at a place of the stream make, with a frame start set.
enum class Cut {
    Frame,           // a frame
    FrameAndGarbled, // a frame, and behind it one the line garbled in its start
    Wait,            // nothing yet: the frames behind it have not all come
    Byte,            // no frame: a byte to drop
};

// Whether frames begin beyond doubt at each of some places one frame apart.
enum class Following { Yes, No, NotYet };

// The bytes of a stream not yet cut, as places where frames of one size may begin.
class StreamPlaces {
public:
    StreamPlaces(QByteArrayView bytes, qsizetype frameSize, const FrameStart& frameStart)
        : m_bytes(bytes), m_frameSize(frameSize), m_frameStart(frameStart)
    {
    }

    // What the bytes at `start` make, one frame's length of them at least, `inStep` or not.
    // `lastFrameWaits` tells whether what waits there is, in step, a frame that nothing follows
    // yet but perhaps a frame garbled in its start and one frame after that.
    Cut cutAt(qsizetype start, bool inStep, bool& lastFrameWaits) const
    {
        const qsizetype size = m_frameSize;
        if (!beginsFrame(start, inStep ? FrameStartTest::InStep : FrameStartTest::OutOfStep))
            return Cut::Byte;
        // A frame is taken when the next ones begin where it ends, each as a frame must begin out
        // of step: noise that looks like the start of a frame is seldom followed by a whole frame
        // start at the frame's length, and more seldom by two. In step one will do, so that a
        // stray or lost byte costs the frames next to it only.
        switch (framesBeginAt(start + size,
                              inStep ? FrameBuffer::kFollowingInStep : FrameBuffer::kFollowingOutOfStep)) {
        case Following::Yes:
            return Cut::Frame;
        case Following::NotYet:
            lastFrameWaits = inStep && start + size == m_bytes.size();
            return Cut::Wait;
        case Following::No:
            break;
        }
        // In step, the frame behind may be one whose start the line garbled where it stands: when
        // this frame begins beyond doubt and the frames after the garbled one begin where they
        // should (two, as when the stream is found again), no byte was lost or added, so this frame
        // is whole and only the garbled one is dropped. Until they have come this frame waits for
        // them, or for the line to fall quiet behind the garbled frame or the one frame after it.
        if (!inStep || !beginsFrame(start + size, FrameStartTest::Garbled)
            || !beginsFrame(start, FrameStartTest::OutOfStep))
            return Cut::Byte;
        switch (framesBeginAt(start + 2 * size, FrameBuffer::kFollowingOutOfStep)) {
        case Following::Yes:
            return Cut::FrameAndGarbled;
        case Following::NotYet: {
            const qsizetype waiting = m_bytes.size() - start;
            lastFrameWaits = waiting == 2 * size || waiting == 3 * size;
            return Cut::Wait;
        }
        case Following::No:
            break;
        }
        return Cut::Byte;
    }

private:
    bool beginsFrame(qsizetype at, FrameStartTest test) const
    {
        return m_frameStart(m_bytes.sliced(at, m_frameSize), test);
    }

    // Whether frames begin beyond doubt at each of the `count` places one frame apart from `at`.
    Following framesBeginAt(qsizetype at, qsizetype count) const
    {
        for (qsizetype next = 0; next < count; ++next) {
            const qsizetype place = at + next * m_frameSize;
            if (place + m_frameSize > m_bytes.size())
                return Following::NotYet;
            if (!beginsFrame(place, FrameStartTest::OutOfStep))
                return Following::No;
        }
        return Following::Yes;
    }

    QByteArrayView m_bytes;
    qsizetype m_frameSize;
    const FrameStart& m_frameStart;
};

} // namespace

FrameBuffer::FrameBuffer(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return events::EventLoop::current().now(); };
}

void FrameBuffer::append(const QByteArray& bytes)
{
    m_lastArrival = m_clock();
    m_pending.append(bytes);
    cutFrames();
}

void FrameBuffer::setMode(int32_t mode)
{
    if (mode != edlmCommand && mode != edlmStreaming)
        return;
    countDroppedRun();
    m_mode = mode;
    m_scanned = 0;
    m_escaped = false;
    m_inStep = true;
    cutFrames();
}

void FrameBuffer::setFrameSize(int32_t bytes)
{
    countDroppedRun();
    m_frameSize = bytes;
    cutFrames();
}

void FrameBuffer::setFrameStart(FrameStart isFrameStart)
{
    countDroppedRun();
    m_frameStart = std::move(isFrameStart);
    m_inStep = true;
    cutFrames();
}

int32_t FrameBuffer::frameCount() const
{
    return static_cast<int32_t>(m_frames.size()) + (lastFrameDue() ? 1 : 0);
}

QByteArray FrameBuffer::takeFrame()
{
    if (m_frames.empty()) {
        if (!lastFrameDue())
            return {};
        QByteArray frame = m_pending.left(m_frameSize);
        m_pending.remove(0, m_frameSize);
        if (!m_pending.isEmpty()) { // a frame garbled in its start came behind it
            m_pending.remove(0, m_frameSize);
            ++m_framesLost;
        }
        // In step, the frame after the garbled one, if it came, is the last of the stream now.
        m_lastFrameWaits = !m_pending.isEmpty();
        return frame;
    }
    QByteArray frame = std::move(m_frames.front());
    m_frames.pop_front();
    return frame;
}

qsizetype FrameBuffer::clear()
{
    countDroppedRun();
    qsizetype dropped = m_pending.size();
    for (const QByteArray& frame : m_frames)
        dropped += frame.size();
    m_pending.clear();
    m_frames.clear();
    m_scanned = 0;
    m_escaped = false;
    m_inStep = true;
    m_lastFrameWaits = false;
    return dropped;
}

int32_t FrameBuffer::framesIn(qsizetype bytes) const
{
    return m_frameSize > 0 ? static_cast<int32_t>((bytes + m_frameSize / 2) / m_frameSize) : 0;
}

void FrameBuffer::countDroppedRun()
{
    m_framesLost += framesIn(m_droppedRun);
    m_droppedRun = 0;
}

bool FrameBuffer::lastFrameDue() const
{
    return m_lastFrameWaits && m_clock() - m_lastArrival >= kQuietMs;
}

void FrameBuffer::cutFrames()
{
    m_lastFrameWaits = false;
    if (m_mode == edlmStreaming)
        cutStreamingFrames();
    else
        cutCommandFrames();
}

void FrameBuffer::cutStreamingFrames()
{
    if (m_frameSize <= 0)
        return;
    const qsizetype size = m_frameSize;
    const StreamPlaces places(m_pending, size, m_frameStart);
    qsizetype start = 0;
    while (m_pending.size() - start >= size) {
        const Cut cut = m_frameStart ? places.cutAt(start, m_inStep, m_lastFrameWaits) : Cut::Frame;
        if (cut == Cut::Wait)
            break;
        if (cut == Cut::Byte) {
            m_inStep = false; // out of step with the frames: look for the next start one byte on
            ++start;
            ++m_droppedRun;
            continue;
        }
        m_frames.push_back(m_pending.mid(start, size));
        start += size;
        m_inStep = true;
        countDroppedRun();
        if (cut == Cut::FrameAndGarbled) {
            start += size;
            ++m_framesLost;
        }
    }
    m_pending.remove(0, start);
}

void FrameBuffer::cutCommandFrames()
{
    qsizetype start = 0;
    for (qsizetype i = m_scanned; i < m_pending.size(); ++i) {
        const char byte = m_pending.at(i);
        if (m_escaped) {
            m_escaped = false;
        } else if (byte == '\\') {
            m_escaped = true;
        } else if (byte == '\r') {
            m_frames.push_back(m_pending.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    m_pending.remove(0, start);
    m_scanned = m_pending.size();
}

} // namespace serial
