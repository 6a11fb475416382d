#include "StreamCut.h"

#include <algorithm>
#include <optional>

namespace serial {

void KeptBytes::assign(QByteArrayView bytes)
{
    m_size = std::min(bytes.size(), kMost);
    std::copy_n(bytes.data(), m_size, m_bytes.begin());
}

void KeptBytes::appendKeepingLast(char byte, qsizetype most)
{
    most = std::min(most, kMost);
    if (m_size == most) {
        std::copy(m_bytes.begin() + 1, m_bytes.begin() + m_size, m_bytes.begin());
        --m_size;
    }
    m_bytes[static_cast<size_t>(m_size++)] = byte;
}

namespace {

class StreamCutter {
public:
    StreamCutter(QByteArrayView bytes, qsizetype frameSize, const FrameFormat& format, StreamEnd end, StreamCut& cut)
        : m_bytes(bytes), m_size(frameSize), m_startLength(std::max<qsizetype>(format.startLength(), 1)),
          m_format(format), m_marker(format.marker()), m_end(end), m_cut(cut)
    {
        m_cut.frames.clear();
        m_cut.decided = 0;
        m_cut.framesLost = 0;
    }

    void cut()
    {
        qsizetype at = 0;
        bool begins = false; // known of the byte at `at`: a frame taken began right behind the last
        while (at + m_startLength <= m_bytes.size()) {
            if (!begins && !beginsAt(at)) {
                drop(at++);
                continue;
            }
            begins = false;
            if (m_end == StreamEnd::Interrupted && at + m_size > m_bytes.size())
                break; // a frame still arriving
            switch (judge(at)) {
            case Verdict::Take:
                take(at, m_size);
                at += m_size;
                begins = m_nextBegins;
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
                return;
            }
        }
        if (m_end == StreamEnd::Closed) {
            while (at < m_bytes.size())
                drop(at++);
            closeDroppedBytes({});
        } else if (m_end == StreamEnd::Interrupted) {
            closeDroppedBytes({});
            at = m_bytes.size(); // what is still arriving goes without cost
        }
        m_cut.decided = at;
        m_cut.state.searchedTo = 0;
    }

private:
    enum class Verdict { Take, TakeLast, Drop, Wait };
    enum class Confirmed { Yes, No, NotYet };

    bool lineEnded() const { return m_end != StreamEnd::Open; }
    bool afterDroppedBytes() const { return !m_cut.state.droppedTail.isEmpty(); }

    QByteArrayView startAt(qsizetype at) const { return m_bytes.sliced(at, m_startLength); }
    bool beginsAt(qsizetype at) const { return m_bytes[at] == m_marker && m_format.begins(startAt(at)); }
    bool endsStreamAt(qsizetype at) const { return m_format.endsStream(startAt(at)); }
    // Whether the byte before `end` ends a frame.
    bool endsBefore(qsizetype end) const { return m_format.ends(m_bytes[end - 1]); }
    // Whether the numbering says frames are missing between the frames at `earlier` and `later`.
    bool missesFrames(qsizetype earlier, qsizetype later) const
    {
        return m_format.missing(startAt(earlier), startAt(later)).value_or(0) > 0;
    }

    // Whether what lies behind the frame at `at` shows where it ends: the next frame beginning
    // there, or, once the line has ended, the bytes ending there as a frame ends.
    Confirmed confirmedAt(qsizetype at) const
    {
        const qsizetype behind = at + m_size;
        if (behind + m_startLength <= m_bytes.size())
            return beginsAt(behind) ? Confirmed::Yes : Confirmed::No;
        if (!lineEnded())
            return Confirmed::NotYet;
        return behind == m_bytes.size() && endsBefore(behind) ? Confirmed::Yes : Confirmed::No;
    }

    // A frame that `confirmed` shows whole is taken; one that it may yet show waits.
    static std::optional<Verdict> takenWhen(Confirmed confirmed)
    {
        switch (confirmed) {
        case Confirmed::Yes:
            return Verdict::Take;
        case Confirmed::NotYet:
            return Verdict::Wait;
        case Confirmed::No:
            break;
        }
        return std::nullopt;
    }

    // What becomes of the frame that begins at `at`.
    Verdict judge(qsizetype at)
    {
        m_searchedTo = at + 1;
        m_nextBegins = false;
        const qsizetype behind = at + m_size;
        const bool behindHere = behind + m_startLength <= m_bytes.size();
        if (!behindHere && !lineEnded())
            return Verdict::Wait;
        // Once the line has ended, a frame that the bytes end with, ending as a frame ends: nothing
        // follows it (the rule for stray bytes below, without looking for a next frame).
        if (behind == m_bytes.size() && endsBefore(behind))
            return Verdict::Take;
        // The next frame begins right behind it, the numbering missing none between them; behind
        // bytes dropped, the frame after that begins in turn, as noise seldom begins twice.
        if (behindHere && beginsAt(behind) && !missesFrames(at, behind)) {
            m_nextBegins = true;
            if (!afterDroppedBytes())
                return Verdict::Take;
            if (const auto verdict = takenWhen(confirmedAt(behind)))
                return *verdict;
            m_nextBegins = false;
        }
        // The stream's last frame, where it ends as a frame ends: nothing follows it.
        if (behind <= m_bytes.size() && endsStreamAt(at) && endsBefore(behind))
            return Verdict::Take;
        // Behind it a frame garbled in its start, the one after that beginning where it should.
        if (behindHere && m_format.garbled(startAt(behind)) && endsBefore(behind))
            if (const auto verdict = takenWhen(confirmedAt(behind)))
                return *verdict;
        // Up to the next frame, or the end of the bytes once the line is quiet: when it ends as a
        // frame ends, behind it come nothing, stray bytes (which do not end so), or what is left of
        // frames that the numbering misses; else it may be a frame that bytes inside stretched.
        const std::optional<qsizetype> found = nextFrame(at);
        if (!found && !lineEnded())
            return Verdict::Wait;
        const qsizetype next = found.value_or(m_bytes.size());
        if (next >= behind && endsBefore(behind)) {
            const bool missing = found && missesFrames(at, *found);
            if (next == behind || missing || !endsBefore(next))
                return Verdict::Take;
        }
        if (next == m_bytes.size() && endsStreamAt(at))
            return Verdict::TakeLast;
        // Once quiet, a frame behind which no other has come waits for more.
        return found || m_end != StreamEnd::Quiet ? Verdict::Drop : Verdict::Wait;
    }

    // The first place behind `at` where a frame stands: it begins, and the next one begins right
    // behind it or it ends as a frame ends; once the line has ended, also the stream's last frame.
    std::optional<qsizetype> nextFrame(qsizetype at)
    {
        const qsizetype size = m_bytes.size();
        qsizetype place = at == 0 && !lineEnded() ? std::max<qsizetype>(m_cut.state.searchedTo, 1) : at + 1;
        for (; place + m_startLength <= size; ++place) {
            if (!beginsAt(place))
                continue;
            const qsizetype behind = place + m_size;
            if (behind <= size && endsBefore(behind))
                return place;
            if (lineEnded() ? confirmedAt(place) == Confirmed::Yes || endsStreamAt(place)
                            : behind + m_startLength <= size && beginsAt(behind))
                return place;
            if (!lineEnded() && behind + m_startLength > size)
                break; // not yet known
        }
        m_searchedTo = place;
        return std::nullopt;
    }

    void take(qsizetype at, qsizetype length)
    {
        if (!m_cut.state.droppedTail.isEmpty())
            closeDroppedBytes(at);
        m_cut.frames.push_back({at, length});
        m_cut.state.lastStart.assign(startAt(at));
    }

    void drop(qsizetype at)
    {
        StreamState& state = m_cut.state;
        if (at + m_startLength <= m_bytes.size() && beginsAt(at))
            ++state.framesBegun;
        state.droppedTail.appendKeepingLast(m_bytes[at], std::max<qsizetype>(m_startLength - 1, 1));
    }

    // The bytes dropped since the last frame taken become frames lost, when the frame at `next`
    // is taken or the stream ends (none).
    void closeDroppedBytes(std::optional<qsizetype> next)
    {
        StreamState& state = m_cut.state;
        if (!state.droppedTail.isEmpty()) {
            std::optional<int32_t> missing;
            if (next && !state.lastStart.isEmpty())
                missing = m_format.missing(state.lastStart.view(), startAt(*next));
            const bool remains = m_format.ends(state.droppedTail.back()) || tailBeginsFrame();
            m_cut.framesLost += missing ? std::max(state.framesBegun, *missing)
                                        : std::max(state.framesBegun, remains ? 1 : 0);
        }
        state.framesBegun = 0;
        state.droppedTail.clear();
    }

    // Whether the last of the bytes dropped are the first of a frame's start.
    bool tailBeginsFrame() const
    {
        const QByteArrayView tail = m_cut.state.droppedTail.view();
        for (qsizetype length = 1; length <= tail.size(); ++length)
            if (m_format.begins(tail.last(length)))
                return true;
        return false;
    }

    QByteArrayView m_bytes;
    qsizetype m_size;
    qsizetype m_startLength;
    const FrameFormat& m_format;
    char m_marker;
    StreamEnd m_end;
    qsizetype m_searchedTo = 0;
    bool m_nextBegins = false; // the last frame judged: the next one begins right behind it
    StreamCut& m_cut;
};

} // namespace

void cutStream(QByteArrayView bytes, qsizetype frameSize, const FrameFormat& format, StreamEnd end, StreamCut& cut)
{
    StreamCutter(bytes, frameSize, format, end, cut).cut();
}

} // namespace serial
