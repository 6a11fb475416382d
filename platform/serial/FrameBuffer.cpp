#include "FrameBuffer.h"

#include "events/EventLoop.h"

#include <utility>

namespace serial {

namespace {

// What the bytes at a place of the stream make, with a frame start set.
enum class Cut {
    Frame,           // a frame
    FrameAndGarbled, // a frame, and behind it one the line garbled in its start
    FrameAndStray,   // a frame whole where it stands, and behind it stray bytes
    Wait,            // nothing yet: the bytes behind it have not all come
    DroppedFrame,    // a frame begins but is not taken: its first byte dropped, out of step from here
    Byte,            // out of step, no frame begins: a byte to drop
    StrayByte,       // a stray byte behind the last frame: dropped, and the next frame looked for
};

// How many frames `bytes` dropped bytes make, of frames of `size` bytes, when a frame began where
// they begin (`frameBegan`) and none began among the rest. That frame counts once they are half a
// frame long (less is a byte of it doubled, such as its marker, or noise that merely began like
// one); the bytes where no frame began, behind it or on their own, count from three quarters of a
// frame on, so that stray bytes next to a damaged frame cost nothing more while a frame that lost
// its start still counts.
int32_t framesIn(qsizetype bytes, bool frameBegan, qsizetype size)
{
    const auto fromThreeQuarters = [size](qsizetype count) { return static_cast<int32_t>((count + size / 4) / size); };
    if (!frameBegan)
        return fromThreeQuarters(bytes);
    if (bytes < size)
        return bytes + size / 2 >= size ? 1 : 0;
    return 1 + fromThreeQuarters(bytes - size);
}

// Whether frames begin beyond doubt at each of some places one frame apart.
enum class Following { Yes, No, NotYet };

} // namespace

class FrameBuffer::StreamPlaces {
public:
    StreamPlaces(QByteArrayView bytes, qsizetype frameSize, const FrameStart& frameStart)
        : m_bytes(bytes), m_frameSize(frameSize), m_frameStart(frameStart)
    {
    }

    // What the bytes at `start` make, one frame's length of them at least, at `step`. `quietCut`
    // tells what waits there, in step, for the line to fall quiet.
    Cut cutAt(qsizetype start, Step step, QuietCut& quietCut) const
    {
        const qsizetype size = m_frameSize;
        const bool inStep = step != Step::OutOfStep;
        // Where the last frame ended, a byte that begins no frame is a stray one, and so is every
        // byte behind it up to the next frame that begins beyond doubt, which stands in step.
        if (!beginsFrame(start, step == Step::InStep ? FrameStartTest::InStep : FrameStartTest::OutOfStep))
            return step == Step::OutOfStep ? Cut::Byte : Cut::StrayByte;
        // A frame is taken when the next ones begin where it ends, each as a frame must begin out
        // of step: noise that looks like the start of a frame is seldom followed by a whole frame
        // start at the frame's length, and more seldom by two. In step one will do, so that a
        // stray or lost byte costs the frames next to it only.
        switch (framesBeginAt(start + size,
                              inStep ? FrameBuffer::kFollowingInStep : FrameBuffer::kFollowingOutOfStep)) {
        case Following::Yes:
            return Cut::Frame;
        case Following::NotYet:
            if (inStep)
                quietCut = start + size == m_bytes.size() ? QuietCut::Frame
                           : standsWhole(start)           ? QuietCut::FrameAndStray
                                                          : QuietCut::None;
            return Cut::Wait;
        case Following::No:
            break;
        }
        // In step, the frame behind may be one whose start the line garbled where it stands: when
        // this frame begins beyond doubt and the frames after the garbled one begin where they
        // should (two, as when the stream is found again), no byte was lost or added, so this frame
        // is whole and only the garbled one is dropped. Until they have come this frame waits for
        // them, or for the line to fall quiet behind the garbled frame or the one frame after it.
        if (inStep && beginsFrame(start + size, FrameStartTest::Garbled)
            && beginsFrame(start, FrameStartTest::OutOfStep)) {
            switch (framesBeginAt(start + 2 * size, FrameBuffer::kFollowingOutOfStep)) {
            case Following::Yes:
                return Cut::FrameAndGarbled;
            case Following::NotYet: {
                const qsizetype waiting = m_bytes.size() - start;
                quietCut = waiting == 2 * size || waiting == 3 * size ? QuietCut::FrameAndGarbled : QuietCut::None;
                return Cut::Wait;
            }
            case Following::No:
                break;
            }
        }
        // Otherwise the bytes behind it are stray ones, when the frame is whole where it stands, in
        // step or not: stray bytes between the frames that follow a damaged one would otherwise keep
        // the stream from being found again.
        return standsWhole(start) ? Cut::FrameAndStray : Cut::DroppedFrame;
    }

private:
    bool beginsFrame(qsizetype at, FrameStartTest test) const
    {
        return m_frameStart(m_bytes.sliced(at, m_frameSize), test);
    }

    // Whether the frame at `at`, which a byte at least follows, is whole where it stands.
    bool standsWhole(qsizetype at) const
    {
        return at + m_frameSize < m_bytes.size()
               && m_frameStart(m_bytes.sliced(at, m_frameSize + 1), FrameStartTest::Whole);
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
    m_step = Step::InStep;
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
    m_step = Step::InStep;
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
        countDroppedRun();
        m_step = Step::InStep;
        switch (std::exchange(m_quietCut, QuietCut::None)) {
        case QuietCut::FrameAndGarbled:
            m_pending.remove(0, m_frameSize);
            ++m_framesLost;
            // The frame after the garbled one, if it came, is the last of the stream now.
            if (!m_pending.isEmpty())
                m_quietCut = QuietCut::Frame;
            break;
        case QuietCut::FrameAndStray:
            // What follows is looked at once more comes.
            m_step = Step::AfterStrayBytes;
            break;
        case QuietCut::None:
        case QuietCut::Frame:
            break;
        }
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
    m_step = Step::InStep;
    m_quietCut = QuietCut::None;
    return dropped;
}

int32_t FrameBuffer::droppedRunFrames() const
{
    if (m_frameSize <= 0)
        return 0;
    return m_droppedRun.framesBefore + framesIn(m_droppedRun.lastPart, m_droppedRun.frameBegan, m_frameSize);
}

void FrameBuffer::dropByte(bool frameBegins)
{
    if (frameBegins) {
        m_droppedRun.framesBefore = droppedRunFrames();
        m_droppedRun.lastPart = 0;
        m_droppedRun.frameBegan = true;
    }
    ++m_droppedRun.lastPart;
}

void FrameBuffer::countDroppedRun()
{
    m_framesLost += droppedRunFrames();
    m_droppedRun = {};
}

bool FrameBuffer::lastFrameDue() const
{
    return m_quietCut != QuietCut::None && m_clock() - m_lastArrival >= kQuietMs;
}

void FrameBuffer::cutFrames()
{
    m_quietCut = QuietCut::None;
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
        const Cut cut = m_frameStart ? places.cutAt(start, m_step, m_quietCut) : Cut::Frame;
        if (cut == Cut::Wait)
            break;
        if (cut == Cut::DroppedFrame || cut == Cut::Byte || cut == Cut::StrayByte) {
            // Look for the next start one byte on.
            m_step = cut == Cut::StrayByte ? Step::AfterStrayBytes : Step::OutOfStep;
            dropByte(cut == Cut::DroppedFrame);
            ++start;
            continue;
        }
        m_frames.push_back(m_pending.mid(start, size));
        start += size;
        m_step = cut == Cut::FrameAndStray ? Step::AfterStrayBytes : Step::InStep;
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
