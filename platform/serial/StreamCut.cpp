#include "StreamCut.h"

#include <algorithm>
#include <optional>

namespace serial {

namespace {

class StreamCutter {
public:
    StreamCutter(QByteArrayView bytes, qsizetype frameSize, const FrameFormat& format, StreamEnd end,
                 const StreamState& state)
        : m_bytes(bytes), m_size(frameSize), m_startLength(std::max<qsizetype>(format.startLength(), 1)),
          m_format(format), m_end(end)
    {
        m_cut.state = state;
    }

    StreamCut cut()
    {
        qsizetype at = 0;
        while (at + m_startLength <= m_bytes.size()) {
            if (!beginsAt(at)) {
                drop(at++);
                continue;
            }
            if (m_end == StreamEnd::Interrupted && at + m_size > m_bytes.size())
                break; // a frame still arriving
            switch (judge(at)) {
            case Verdict::Take:
                take(at, m_size);
                at += m_size;
                break;
            case Verdict::TakeLast:
                take(at, std::min(m_size, m_bytes.size() - at));
                ++m_cut.framesLost; // not whole, or it had been taken as such
                at = m_bytes.size();
                break;
            case Verdict::Drop:
                drop(at++);
                break;
            case Verdict::Wait:
                m_cut.decided = at;
                m_cut.state.searchedTo = m_searchedTo - at;
                return m_cut;
            }
        }
        if (m_end == StreamEnd::Closed) {
            while (at < m_bytes.size())
                drop(at++);
            closeDroppedBytes();
        } else if (m_end == StreamEnd::Interrupted) {
            closeDroppedBytes();
            at = m_bytes.size(); // what is still arriving goes without cost
            m_cut.state = {};
        }
        m_cut.decided = at;
        m_cut.state.searchedTo = 0;
        return m_cut;
    }

private:
    enum class Verdict { Take, TakeLast, Drop, Wait };

    bool lineEnded() const { return m_end != StreamEnd::Open; }

    bool beginsAt(qsizetype at) const { return m_format.begins(m_bytes.sliced(at, m_startLength)); }
    bool garbledAt(qsizetype at) const { return m_format.garbled(m_bytes.sliced(at, m_startLength)); }
    bool endsStreamAt(qsizetype at) const { return m_format.endsStream(m_bytes.sliced(at, m_startLength)); }
    bool followsAt(qsizetype earlier, qsizetype later) const
    {
        return m_format.follows(m_bytes.sliced(earlier, m_startLength), m_bytes.sliced(later, m_startLength));
    }
    // Whether the byte before `end` ends a frame.
    bool endsBefore(qsizetype end) const { return m_format.ends(m_bytes[end - 1]); }

    // What becomes of the frame that begins at `at`.
    Verdict judge(qsizetype at)
    {
        m_searchedTo = at + 1;
        const qsizetype behind = at + m_size;
        const bool behindHere = behind + m_startLength <= m_bytes.size();
        // The next frame begins right behind it.
        if (behindHere && beginsAt(behind))
            return Verdict::Take;
        if (!behindHere && !lineEnded())
            return Verdict::Wait;
        // Behind it a frame garbled in its start, the one after that beginning where it should.
        if (behindHere && garbledAt(behind) && endsBefore(behind)) {
            const qsizetype after = behind + m_size;
            if (after + m_startLength <= m_bytes.size() ? beginsAt(after) : lineEnded() && after == m_bytes.size())
                return Verdict::Take;
            if (after + m_startLength > m_bytes.size() && !lineEnded())
                return Verdict::Wait;
        }
        // Stray bytes up to the next frame, or none once the line is quiet and the bytes end with it.
        const std::optional<qsizetype> found = nextFrame(at);
        if (!found && m_end == StreamEnd::Open)
            return Verdict::Wait;
        const qsizetype next = found.value_or(m_bytes.size());
        // It ends as a frame ends, and behind it come nothing, stray bytes (which do not), or the
        // rest of a frame that the numbering of the next one misses.
        if (next >= behind && endsBefore(behind)
            && (next == behind || !endsBefore(next) || (found && !followsAt(at, next))))
            return Verdict::Take;
        if (next == m_bytes.size() && lineEnded() && endsStreamAt(at))
            return Verdict::TakeLast;
        // Once quiet, a frame behind which no other has come waits for more.
        return found || m_end != StreamEnd::Quiet ? Verdict::Drop : Verdict::Wait;
    }

    // The first place behind `at` where a frame begins that the one behind it confirms; once the
    // line has ended, also the stream's last frame, and a frame that the end follows as it would a
    // whole frame.
    std::optional<qsizetype> nextFrame(qsizetype at)
    {
        const qsizetype size = m_bytes.size();
        if (!lineEnded()) {
            qsizetype place = at == 0 ? std::max<qsizetype>(m_cut.state.searchedTo, 1) : at + 1;
            for (; place + m_size + m_startLength <= size; ++place)
                if (beginsAt(place) && beginsAt(place + m_size))
                    return place;
            m_searchedTo = place;
            return std::nullopt;
        }
        for (qsizetype place = at + 1; place + m_startLength <= size; ++place) {
            if (!beginsAt(place))
                continue;
            const qsizetype behind = place + m_size;
            if (behind + m_startLength <= size ? beginsAt(behind) : behind == size && endsBefore(size))
                return place;
            if (endsStreamAt(place))
                return place;
        }
        return std::nullopt;
    }

    void take(qsizetype at, qsizetype length)
    {
        closeDroppedBytes();
        m_cut.frames.push_back({at, length});
    }

    void drop(qsizetype at)
    {
        StreamState& state = m_cut.state;
        if (at + m_startLength <= m_bytes.size() && beginsAt(at))
            ++state.framesBegun;
        state.droppedTail.append(m_bytes[at]);
        const qsizetype kept = std::max<qsizetype>(m_startLength - 1, 1);
        if (state.droppedTail.size() > kept)
            state.droppedTail.remove(0, state.droppedTail.size() - kept);
    }

    // The bytes dropped since the last frame taken become frames lost.
    void closeDroppedBytes()
    {
        StreamState& state = m_cut.state;
        if (state.framesBegun > 0)
            m_cut.framesLost += state.framesBegun;
        else if (!state.droppedTail.isEmpty() && (m_format.ends(state.droppedTail.back()) || tailBeginsFrame()))
            ++m_cut.framesLost;
        state = {};
    }

    // Whether the last of the bytes dropped are the first of a frame's start.
    bool tailBeginsFrame() const
    {
        const QByteArray& tail = m_cut.state.droppedTail;
        for (qsizetype length = 1; length <= tail.size(); ++length)
            if (m_format.begins(QByteArrayView(tail).last(length)))
                return true;
        return false;
    }

    QByteArrayView m_bytes;
    qsizetype m_size;
    qsizetype m_startLength;
    const FrameFormat& m_format;
    StreamEnd m_end;
    qsizetype m_searchedTo = 0;
    StreamCut m_cut;
};

} // namespace

StreamCut cutStream(QByteArrayView bytes, qsizetype frameSize, const FrameFormat& format, StreamEnd end,
                    const StreamState& state)
{
    return StreamCutter(bytes, frameSize, format, end, state).cut();
}

} // namespace serial
