/*
 * Turns the bytes appended from the line into frames, queued for takeFrame, and cuts again
 * whenever bytes arrive or a setting changes. Command mode scans for an unescaped carriage return
 * and resumes where the last scan stopped. Streaming mode cuts fixed-size frames, or hands the
 * pending bytes to cutStream, whose state m_stream carries from one cut to the next. Once the line
 * is quiet, a further cut is worked out lazily and cached, so frameCount can report it and only
 * takeFrame commits it.
 */
#include "FrameBuffer.h"

#include "events/EventLoop.h"

#include <utility>

namespace serial {

FrameBuffer::FrameBuffer(Clock clock) : m_clock(std::move(clock))
{
    // The clock falls back to the event loop's clock, which the lambda looks up on each call.
    if (!m_clock)
        m_clock = [] { return events::EventLoop::current().now(); };
}

void FrameBuffer::append(const QByteArray& bytes)
{
    // The arrival time is stamped before cutting, so a quiet cut can only come kQuietMs after
    // these bytes.
    m_lastArrival = m_clock();
    m_pending.append(bytes);
    cutFrames();
}

void FrameBuffer::setMode(int32_t mode)
{
    // Any other value leaves the mode and every held byte as they are.
    if (mode != edlmCommand && mode != edlmStreaming)
        return;
    m_mode = mode;
    m_scanned = 0;
    m_escaped = false;
    restartStream();
    cutFrames();
}

void FrameBuffer::endStream()
{
    if (m_mode != edlmStreaming || !m_format)
        return;
    // Quiet since the last bytes means nothing more is arriving, so the stream is cut as closed;
    // otherwise it is cut as interrupted.
    cutStreamingFrames(quietSinceLastBytes() ? StreamEnd::Closed : StreamEnd::Interrupted);
    restartStream();
}

void FrameBuffer::setFrameSize(int32_t bytes)
{
    m_frameSize = bytes;
    restartStream();
    cutFrames();
}

void FrameBuffer::setFrameFormat(std::shared_ptr<const FrameFormat> format)
{
    m_format = std::move(format);
    restartStream();
    cutFrames();
}

void FrameBuffer::restartStream()
{
    m_stream = {};
    m_quietCutMade = false;
}

int32_t FrameBuffer::frameCount() const
{
    // Working out the quiet cut here only fills the cache; nothing is taken until takeFrame.
    const qsizetype quietFrames = lineQuiet() ? static_cast<qsizetype>(quietCut().frames.size()) : 0;
    return static_cast<int32_t>(static_cast<qsizetype>(m_frames.size()) + quietFrames);
}

QByteArray FrameBuffer::takeFrame()
{
    if (m_frames.empty() && lineQuiet()) {
        quietCut();
        // The quiet cut's state becomes the stream's, so the next cut carries on from where it
        // ended.
        m_stream.state = m_quietCut.state;
        take(m_quietCut);
    }
    if (m_frames.empty())
        return {};
    QByteArray frame = std::move(m_frames.front());
    m_frames.pop_front();
    return frame;
}

qsizetype FrameBuffer::clear()
{
    // Counts the pending bytes and those in queued frames before dropping them; m_framesLost stays
    // as it is.
    qsizetype dropped = m_pending.size();
    for (const QByteArray& frame : m_frames)
        dropped += frame.size();
    m_pending.clear();
    m_frames.clear();
    m_scanned = 0;
    m_escaped = false;
    restartStream();
    return dropped;
}

bool FrameBuffer::lineQuiet() const
{
    return m_mode == edlmStreaming && m_format && m_frameSize > 0 && !m_pending.isEmpty() && quietSinceLastBytes();
}

bool FrameBuffer::quietSinceLastBytes() const { return m_clock() - m_lastArrival >= kQuietMs; }

const StreamCut& FrameBuffer::quietCut() const
{
    if (!m_quietCutMade) {
        // The cut starts from a copy of the stream's state, so m_stream changes only if takeFrame
        // commits it.
        m_quietCut.state = m_stream.state;
        cutStream(m_pending, m_frameSize, *m_format, StreamEnd::Quiet, m_quietCut);
        m_quietCutMade = true;
    }
    return m_quietCut;
}

void FrameBuffer::take(const StreamCut& cut)
{
    for (const StreamCut::Frame& frame : cut.frames)
        m_frames.push_back(m_pending.mid(frame.at, frame.length));
    m_framesLost += cut.framesLost;
    // Frames are copied out with mid before this removal, since their offsets count from the old
    // start; bytes not yet decided stay pending.
    m_pending.remove(0, cut.decided);
    m_quietCutMade = false;
}

void FrameBuffer::cutFrames()
{
    // New bytes or settings make the cached quiet cut stale.
    m_quietCutMade = false;
    if (m_mode == edlmCommand)
        cutCommandFrames();
    else if (m_format)
        cutStreamingFrames(StreamEnd::Open);
    else
        cutFixedSizeFrames();
}

void FrameBuffer::cutFixedSizeFrames()
{
    if (m_frameSize <= 0)
        return;
    qsizetype start = 0;
    // With 10 bytes pending and a frame size of 4, two frames are cut and 2 bytes wait.
    for (; m_pending.size() - start >= m_frameSize; start += m_frameSize)
        m_frames.push_back(m_pending.mid(start, m_frameSize));
    m_pending.remove(0, start);
}

void FrameBuffer::cutStreamingFrames(StreamEnd end)
{
    if (m_frameSize <= 0)
        return;
    cutStream(m_pending, m_frameSize, *m_format, end, m_stream);
    take(m_stream);
}

void FrameBuffer::cutCommandFrames()
{
    qsizetype start = 0;
    for (qsizetype i = m_scanned; i < m_pending.size(); ++i) {
        const char byte = m_pending.at(i);
        if (m_escaped) {
            // The byte behind a backslash, even a carriage return or another backslash, never ends
            // a frame.
            m_escaped = false;
        } else if (byte == '\\') {
            m_escaped = true;
        } else if (byte == '\r') {
            m_frames.push_back(m_pending.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    m_pending.remove(0, start);
    // The next call resumes at the first new byte, with m_escaped carried over from this scan.
    m_scanned = m_pending.size();
}

} // namespace serial
