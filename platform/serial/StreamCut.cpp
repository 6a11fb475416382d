#include "StreamCut.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace serial {

namespace {

// How far behind a frame's start its cut looks for the next frame that stands, in frames: beyond
// the rest of a frame that stray bytes stretched (a burst of up to several frames inside it), so
// that the bytes held while no frame stands stay a few frames' length.
constexpr qsizetype kFramesLookedAhead = 8;

class StreamCutter {
public:
    StreamCutter(QByteArrayView bytes, qsizetype frameSize, const FrameFormat& format, StreamEnd end, StreamCut& cut)
        : m_bytes(bytes), m_size(frameSize), m_startLength(std::max<qsizetype>(format.startLength(), 1)),
          m_format(format), m_marker(format.marker()), m_end(end), m_cut(cut), m_clearTo(cut.state.clearTo)
    {
        m_cut.frames.clear();
        m_cut.decided = 0;
        m_cut.framesLost = 0;
    }

    void cut()
    {
        qsizetype at = 0;
        // Known of the byte at `at`: a frame begins there right behind the last taken (and the
        // numbering showed it in turn), also where the last cut waited on such a frame.
        bool begins = std::exchange(m_cut.state.waitsBehindTaken, false);
        m_nextInTurn = std::exchange(m_cut.state.waitsInTurn, false);
        while (at + m_startLength <= m_bytes.size()) {
            if (!begins && !beginsAt(at)) {
                drop(at++);
                continue;
            }
            const bool behindTaken = std::exchange(begins, false);
            if (m_end == StreamEnd::Interrupted && at + m_size > m_bytes.size())
                break; // a frame still arriving
            // A frame taken right behind the one taken before, shown in turn with it, follows its series.
            m_inTurnBehindTaken = behindTaken && m_nextInTurn;
            switch (judge(at)) {
            case Verdict::Take:
                take(at, m_size, Taken::Whole);
                at += m_size;
                begins = m_nextBegins;
                break;
            case Verdict::TakeLast:
                take(at, std::min(m_size, m_bytes.size() - at), Taken::Damaged);
                at = m_bytes.size();
                break;
            case Verdict::Drop:
                drop(at++);
                break;
            case Verdict::Wait:
                m_cut.state.waitsBehindTaken = behindTaken;
                m_cut.state.waitsInTurn = m_inTurnBehindTaken;
                finish(at);
                return;
            }
        }
        if (m_end == StreamEnd::Closed) {
            while (at < m_bytes.size())
                drop(at++);
            settleLost({});
        } else if (m_end == StreamEnd::Interrupted) {
            settleLost({});
            at = m_bytes.size(); // what is still arriving goes without cost
        }
        finish(at);
    }

private:
    enum class Verdict { Take, TakeLast, Drop, Wait };
    enum class Confirmed { Yes, No, NotYet };
    enum class Taken { Whole, Damaged };

    bool afterDroppedBytes() const { return !m_cut.state.droppedTail.isEmpty(); }

    QByteArrayView startAt(qsizetype at) const { return m_bytes.sliced(at, m_startLength); }
    bool beginsAt(qsizetype at) const { return m_bytes[at] == m_marker && m_format.begins(startAt(at)); }
    bool endsStreamAt(qsizetype at) const { return m_format.endsStream(startAt(at)); }
    // Whether the byte before `end` ends a frame.
    bool endsBefore(qsizetype end) const { return m_format.ends(m_bytes[end - 1]); }
    // Whether the bytes between the frame at `at` and the frame at `next` may be what is left of
    // frames the numbering misses between them: it misses some, and no more than those bytes could
    // have held with two frames more that the line lost (whole, or all but what is left).
    bool leftOfMissingFrames(qsizetype at, qsizetype next) const
    {
        const std::optional<FrameFormat::Missing> missing = m_format.missing(startAt(at), startAt(next));
        const qsizetype between = next - at - m_size;
        return missing && missing->frames > 0 && missing->frames <= (between + m_size - 1) / m_size + 2;
    }
    // Whether the frame at `at`, right behind the last frame taken, needs the next frame of its
    // series to show it in turn.
    bool doubtful(qsizetype at) const
    {
        return !afterDroppedBytes() && m_cut.state.numbering.doubtful(startAt(at), m_format, m_size);
    }
    // Whether the frames that begin one right behind the other from the frame at `at` (or are
    // garbled in their start) leave it standing: no, where the next of its series (or the stream's
    // last) shows it out of turn by more than those garbled and one frame lost whole.
    Confirmed carriedOnBySeries(qsizetype at) const
    {
        const int32_t series = m_format.series(startAt(at));
        int32_t garbled = 0;
        for (qsizetype next = at + m_size; startFitsAt(next); next += m_size) {
            if (m_format.garbled(startAt(next))) {
                ++garbled;
                continue;
            }
            if (!beginsAt(next))
                return Confirmed::Yes; // damage behind it: nothing tells otherwise
            if (m_format.endsStream(startAt(next)) || m_format.series(startAt(next)) == series) {
                const std::optional<FrameFormat::Missing> missing = m_format.missing(startAt(at), startAt(next));
                return missing && missing->frames <= garbled + 1 ? Confirmed::Yes : Confirmed::No;
            }
        }
        return m_ended ? Confirmed::Yes : Confirmed::NotYet;
    }
    // Whether there is room behind `place`, in the bytes judged, for a frame's start.
    bool startFitsAt(qsizetype place) const { return place + m_startLength <= m_limit; }

    // Whether what lies behind the frame at `at` shows where it ends: the next frame beginning
    // there, or, once the bytes judged have ended, the bytes ending there as a frame ends.
    Confirmed confirmedAt(qsizetype at) const
    {
        const qsizetype behind = at + m_size;
        if (startFitsAt(behind))
            return beginsAt(behind) ? Confirmed::Yes : Confirmed::No;
        if (!m_ended)
            return Confirmed::NotYet;
        return behind == m_limit && endsBefore(behind) ? Confirmed::Yes : Confirmed::No;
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

    // The bytes that judge the frame at `at`: up to kFramesLookedAhead frames from it. Where they
    // reach that far, their end stands for the next frame, as once the line is quiet.
    void lookFrom(qsizetype at)
    {
        const qsizetype farthest = at + kFramesLookedAhead * m_size;
        const bool reached = m_bytes.size() >= farthest;
        m_limit = reached ? farthest : m_bytes.size();
        m_ended = reached || m_end != StreamEnd::Open;
        m_lineEnded = !reached && m_end != StreamEnd::Open;
        m_mayWaitForMore = !reached && m_end == StreamEnd::Quiet;
    }

    // What becomes of the frame that begins at `at`.
    Verdict judge(qsizetype at)
    {
        // 6. What comes behind the stream's last frame came after the instrument stopped.
        if (m_cut.state.numbering.pastLastFrame())
            return Verdict::Drop;
        lookFrom(at);
        m_judgedEndsStream = endsStreamAt(at);
        m_nextBegins = false;
        const qsizetype behind = at + m_size;
        const bool behindHere = startFitsAt(behind);
        if (!behindHere && !m_ended)
            return Verdict::Wait;
        // 2. Once the bytes have ended, a frame that they end with, ending as a frame ends: nothing
        // follows it (the rule for stray bytes below, without looking for a next frame).
        if (behind == m_limit && endsBefore(behind))
            return Verdict::Take;
        if (m_judgedEndsStream)
            return judgeLastFrame(at);
        // 5. A doubtful frame right behind the last frame taken needs the next frame of its series,
        // among those that follow on, to carry on from it.
        if (!m_inTurnBehindTaken && doubtful(at)) {
            const Confirmed carriedOn = carriedOnBySeries(at);
            if (carriedOn == Confirmed::NotYet)
                return Verdict::Wait;
            if (carriedOn == Confirmed::No)
                return Verdict::Drop;
        }
        // 1. The next frame begins right behind it, the numbering missing none between them; behind
        // bytes dropped, the frame after that begins in turn, as noise seldom begins twice.
        const std::optional<FrameFormat::Missing> between =
            behindHere && beginsAt(behind) ? m_format.missing(startAt(at), startAt(behind))
                                           : std::optional<FrameFormat::Missing>(FrameFormat::Missing{1, 0});
        if (!between || between->frames == 0) {
            m_nextBegins = true;
            m_nextInTurn = between.has_value();
            if (!afterDroppedBytes())
                return Verdict::Take;
            if (const auto verdict = takenWhen(confirmedAt(behind)))
                return *verdict;
            m_nextBegins = false;
        }
        // 5. Out of turn with its series, more frames missing before it than the bytes dropped could
        // have held, and the next frame does not carry on from it: noise that stands as a frame, or a
        // frame whose record type the line changed.
        if (!m_cut.state.numbering.follows(startAt(at), m_format, m_size))
            return Verdict::Drop;
        // 2. Behind it a frame garbled in its start, the one after that beginning where it should.
        if (behindHere && m_format.garbled(startAt(behind)) && endsBefore(behind))
            if (const auto verdict = takenWhen(confirmedAt(behind)))
                return *verdict;
        // 2. Up to the next frame, or the end of the bytes judged: when it ends as a frame ends, behind
        // it come nothing, stray bytes (which do not end so), or what is left of frames that the
        // numbering misses; else it may be a frame that bytes inside stretched.
        const std::optional<qsizetype> found = nextFrame(at);
        if (!found && !m_ended)
            return Verdict::Wait;
        const qsizetype next = found.value_or(m_limit);
        if (next >= behind && endsBefore(behind)) {
            if (next == behind || (found && leftOfMissingFrames(at, *found)) || !endsBefore(next))
                return Verdict::Take;
        }
        // 4. Else dropped; once quiet, a frame behind which no other has come waits for more.
        return found || !m_mayWaitForMore ? Verdict::Drop : Verdict::Wait;
    }

    // 3. The stream's last frame is taken, unless a frame of those that stand one right behind the
    // other from the next behind it carries on the numbering as if the stream had not ended (then it
    // was noise, or a frame whose record type the line changed): where it ends as a frame ends, or
    // else, damaged, once the line has ended whatever befell the rest of it.
    Verdict judgeLastFrame(qsizetype at)
    {
        const std::optional<qsizetype> found = nextFrame(at);
        if (!found && !m_ended)
            return Verdict::Wait;
        qsizetype next = found.value_or(m_limit);
        for (; startFitsAt(next) && beginsAt(next); next += m_size)
            if (m_cut.state.numbering.carriesOn(startAt(next), m_format))
                return Verdict::Drop;
        if (!startFitsAt(next) && !m_ended)
            return Verdict::Wait;
        const qsizetype behind = at + m_size;
        if (behind <= m_limit && endsBefore(behind))
            return Verdict::Take;
        if (m_lineEnded)
            return Verdict::TakeLast;
        return m_ended ? Verdict::Drop : Verdict::Wait;
    }

    // The first place behind `at` where a frame stands: it begins, and the next one begins right
    // behind it or it ends as a frame ends; once the line has ended, also the stream's last frame.
    // Places found not to stand, whatever bytes come, are not looked at again.
    std::optional<qsizetype> nextFrame(qsizetype at)
    {
        bool clearing = true; // every place looked at so far does not stand, whatever bytes come
        for (qsizetype place = std::max(at + 1, m_clearTo); startFitsAt(place); ++place) {
            if (beginsAt(place)) {
                const qsizetype behind = place + m_size;
                const bool nextFits = startFitsAt(behind);
                if ((behind <= m_limit && endsBefore(behind)) || (nextFits && beginsAt(behind))
                    || (m_lineEnded && endsStreamAt(place)))
                    return place;
                if (!nextFits && !m_ended)
                    return std::nullopt; // not yet known
                // Whether it stands may change with more bytes: it ends the stream, or only the end
                // of the bytes judged tells.
                clearing = clearing && nextFits && !endsStreamAt(place);
            }
            if (clearing)
                m_clearTo = place + 1;
        }
        return std::nullopt;
    }

    void take(qsizetype at, qsizetype length, Taken how)
    {
        settleLost({{at, how}});
        m_cut.frames.push_back({at, length});
    }

    void drop(qsizetype at)
    {
        StreamState& state = m_cut.state;
        const bool begins = at + m_startLength <= m_bytes.size() && beginsAt(at);
        if (begins)
            ++state.framesBegun;
        state.droppedTail.appendKeepingLast(m_bytes[at], std::max<qsizetype>(m_startLength - 1, 1));
        state.numbering.byteDropped(begins || m_format.ends(m_bytes[at]));
    }

    struct TakenFrame {
        qsizetype at;
        Taken how;
    };

    // 7 and 8. The one place frames are counted lost: before each frame taken whole, the frames its series'
    // numbering misses (see StreamNumbering); where the numbering cannot tell (a damaged last frame)
    // and where the stream ends, the frames the bytes dropped since the last frame taken held. A
    // damaged last frame costs itself as well; what comes behind the last frame costs nothing.
    void settleLost(std::optional<TakenFrame> taken)
    {
        StreamState& state = m_cut.state;
        const bool behindLastFrame = state.numbering.pastLastFrame();
        bool told = false;
        if (taken && taken->how == Taken::Whole && m_inTurnBehindTaken && !m_judgedEndsStream) {
            state.numbering.frameTakenInTurn(startAt(taken->at), m_format, m_size);
            told = true;
        } else if (taken && taken->how == Taken::Whole) {
            told = state.numbering.frameTaken(startAt(taken->at), m_format, m_size);
        }
        if (!taken || taken->how == Taken::Damaged)
            state.numbering.streamEnded();
        if (!told && !behindLastFrame)
            m_cut.framesLost += heldByDroppedBytes();
        if (taken && taken->how == Taken::Damaged)
            ++m_cut.framesLost;
        m_cut.framesLost += state.numbering.takeLost();
        state.framesBegun = 0;
        state.droppedTail.clear();
    }

    // The frames the bytes dropped since the last frame taken held: those that began in them, else
    // one when they end as a frame ends or begin as a frame begins (what is left of a frame).
    int32_t heldByDroppedBytes() const
    {
        const StreamState& state = m_cut.state;
        if (state.droppedTail.isEmpty())
            return 0;
        const bool remains = m_format.ends(state.droppedTail.back()) || tailBeginsFrame();
        return std::max(state.framesBegun, remains ? 1 : 0);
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

    // The cut ends with the bytes before `at` decided.
    void finish(qsizetype at)
    {
        m_cut.decided = at;
        m_cut.state.clearTo = std::max<qsizetype>(m_clearTo - at, 0);
    }

    QByteArrayView m_bytes;
    qsizetype m_size;
    qsizetype m_startLength;
    const FrameFormat& m_format;
    char m_marker;
    StreamEnd m_end;
    StreamCut& m_cut;
    qsizetype m_clearTo;
    // The bytes judging the frame in hand (see lookFrom).
    qsizetype m_limit = 0;
    bool m_ended = false;         // their end stands for the next frame
    bool m_lineEnded = false;     // they end where the line's bytes end, and the line has ended
    bool m_mayWaitForMore = false; // the line is quiet, and a frame may wait for the next one
    bool m_nextBegins = false;    // the last frame judged: the next one begins right behind it
    bool m_nextInTurn = false;    // and the numbering shows it in turn
    bool m_inTurnBehindTaken = false; // the frame judged: so it begins behind the last frame taken
    bool m_judgedEndsStream = false;  // the frame judged is the stream's last
};

} // namespace

void cutStream(QByteArrayView bytes, qsizetype frameSize, const FrameFormat& format, StreamEnd end, StreamCut& cut)
{
    StreamCutter(bytes, frameSize, format, end, cut).cut();
}

} // namespace serial
