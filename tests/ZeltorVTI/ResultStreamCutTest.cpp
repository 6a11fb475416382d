#include "ResultFrame.h"

#include "serial/FrameBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace ZeltorVTI;

namespace {

constexpr char kEnd = '\r';

// A frame the instrument sent, where it begins on the line, and whether it reached the line as sent.
struct SentFrame {
    QByteArray bytes;
    qsizetype at = 0;
    bool unchanged = true;
};

// A stream of result frames as the instrument sends it, and the line that carries it.
struct Stream {
    ResultStream kind = ResultStream::Ventilator;
    qsizetype frameSize = 21;
    std::vector<SentFrame> frames;
    QByteArray line;
    std::string fault = "none";

    void add(char type, int number, std::mt19937& random)
    {
        QByteArray frame(frameSize, '\0');
        frame[0] = '$';
        frame[1] = type;
        frame[2] = static_cast<char>('0' + number % 10);
        for (qsizetype i = 3; i < frameSize - 1; ++i)
            frame[i] = static_cast<char>(random() % 256);
        frame[frameSize - 1] = kEnd;
        frames.push_back({frame, line.size(), true});
        line += frame;
    }

    // Bytes inserted on the line at `at`: the frames behind move; one they fall inside is changed,
    // unless the bytes around them still hold it whole (a byte doubled at a frame's start or end).
    void insert(qsizetype at, const QByteArray& bytes)
    {
        line.insert(at, bytes);
        for (SentFrame& frame : frames) {
            if (frame.at >= at)
                frame.at += bytes.size();
            else if (frame.at + frameSize > at)
                findWhole(frame, frame.at, at + bytes.size());
        }
    }

    // Bytes lost from the line at `at`: the frames behind move; every frame they touch is changed,
    // unless the bytes left still hold it whole (a "$" lost in front of another "$").
    void remove(qsizetype at, qsizetype count)
    {
        line.remove(at, count);
        for (SentFrame& frame : frames) {
            if (frame.at >= at + count)
                frame.at -= count;
            else if (frame.at + frameSize > at)
                findWhole(frame, std::max<qsizetype>(at - frameSize, 0), at);
        }
    }

    // Whether the line still holds `frame` whole, beginning from `from` to `to`.
    void findWhole(SentFrame& frame, qsizetype from, qsizetype to) const
    {
        const qsizetype found = line.indexOf(frame.bytes, from);
        frame.unchanged = found >= 0 && found <= to;
        if (frame.unchanged)
            frame.at = found;
    }

    void change(size_t frame, qsizetype byte, char value)
    {
        frames[frame].unchanged = false;
        line[frames[frame].at + byte] = value;
    }
};

// The ventilator's stream: waveform packets numbered from 0, a breath's four blocks (numbered by
// breath) behind every `packetsPerBreath` packets, the stop signal holding the next packet's number.
Stream ventilatorStream(qsizetype frameSize, int packets, int packetsPerBreath, std::mt19937& random)
{
    Stream stream{ResultStream::Ventilator, frameSize, {}, {}, {}};
    int breaths = 0;
    for (int packet = 0; packet < packets; ++packet) {
        stream.add('M', packet, random);
        if ((packet + 1) % packetsPerBreath == 0) {
            for (const char block : {'A', 'B', 'C', 'D'})
                stream.add(block, breaths, random);
            ++breaths;
        }
    }
    stream.add('X', packets, random);
    return stream;
}

Stream readingsStream(qsizetype frameSize, int readings, std::mt19937& random)
{
    Stream stream{ResultStream::Readings, frameSize, {}, {}, {}};
    for (int reading = 0; reading < readings; ++reading)
        stream.add('R', reading, random);
    stream.add('X', readings, random);
    return stream;
}

// What the link's buffer makes of a line: the frames it takes while the bytes come (at once, or in
// lots of 1 to 64 bytes), once the line has fallen quiet and once the stream ends, and the frames
// it counts lost.
struct Cut {
    std::vector<QByteArray> frames;
    int32_t lost = 0;
};

Cut cutLine(const Stream& stream, std::mt19937* lots)
{
    int64_t now = 0;
    serial::FrameBuffer buffer([&now] { return now; });
    buffer.setMode(serial::edlmStreaming);
    buffer.setFrameSize(static_cast<int32_t>(stream.frameSize));
    buffer.setFrameFormat(std::make_shared<ResultFrameFormat>(stream.kind));
    Cut cut;
    const auto takeAll = [&] {
        while (buffer.frameCount() > 0)
            cut.frames.push_back(buffer.takeFrame());
    };
    for (qsizetype at = 0; at < stream.line.size();) {
        const qsizetype lot = lots ? 1 + static_cast<qsizetype>((*lots)() % 64) : stream.line.size();
        buffer.append(stream.line.mid(at, lot));
        at += lot;
        takeAll();
    }
    now += serial::FrameBuffer::kQuietMs;
    takeAll();
    buffer.endStream();
    takeAll();
    cut.lost = buffer.framesLost();
    return cut;
}

std::string described(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

// Checks a cut of `stream` against what the instrument sent: every frame taken is one it sent, as
// sent, in order (a stop signal whose start is whole also when the rest of it was damaged; stray
// bytes that stand as a whole frame of the stream in turn with its series); every frame that
// reached the line as sent is taken, but for one right behind which come bytes that end as a frame
// ends while the numbering shows no frame missing before the next one (a frame that stray bytes
// stretched looks just so, and no value of it may be taken); and the count is the frames sent less
// the frames taken as sent.
void expectCutOf(const Stream& stream, const Cut& cut)
{
    const ResultFrameFormat format(stream.kind);
    std::vector<bool> taken(stream.frames.size(), false);
    size_t next = 0;
    std::vector<QByteArray> lastOfSeries(serial::FrameFormat::kMostSeries);
    int32_t strayFrames = 0;   // stray bytes that stood as a whole frame of the stream
    int32_t damagedFrames = 0; // frames the line damaged that stood whole where they began
    bool firstOfSeriesDamaged = false; // one of them taken as the first of its series
    for (size_t t = 0; t < cut.frames.size(); ++t) {
        const QByteArray& frame = cut.frames[t];
        const auto sentAs = [&](auto&& same) {
            size_t sent = next;
            while (sent < stream.frames.size() && !same(stream.frames[sent]))
                ++sent;
            return sent < stream.frames.size() ? std::optional<size_t>(sent) : std::nullopt;
        };
        // In turn with the last frame taken of its series, but for a frame the fault took; the first
        // of its series follows nothing.
        const auto inTurn = [&] {
            const auto& last = lastOfSeries[static_cast<size_t>(format.series(frame.first(3)))];
            if (last.isEmpty())
                return true;
            const auto missing = format.missing(QByteArrayView(last).first(3), frame.first(3));
            return !missing || missing->frames <= 1;
        };
        const std::optional<size_t> asSent =
            sentAs([&](const SentFrame& sent) { return sent.unchanged && sent.bytes == frame; });
        // A frame the line damaged that still stands whole where it began.
        const std::optional<size_t> damagedInPlace = sentAs([&](const SentFrame& sent) {
            return !sent.unchanged && stream.line.mid(sent.at, frame.size()) == frame;
        });
        if (asSent) {
            taken[*asSent] = true;
            next = *asSent + 1;
        } else if (format.endsStream(frame.first(3))) {
            EXPECT_FALSE(stream.frames.back().unchanged) << "a stop signal not sent: " << described(frame);
            EXPECT_EQ(t + 1, cut.frames.size()) << "frames taken behind the stop signal";
        } else if (damagedInPlace) {
            // Its record type changed into another the stream carries, or it lost bytes across its end
            // that left exactly a frame's length up to the next one's end: in turn, it is the stream's
            // own frame as far as anything tells, and taken for it.
            EXPECT_TRUE(inTurn()) << "a damaged frame taken out of turn: " << described(frame);
            next = *damagedInPlace + 1;
            ++damagedFrames;
            firstOfSeriesDamaged =
                firstOfSeriesDamaged || lastOfSeries[static_cast<size_t>(format.series(frame.first(3)))].isEmpty();
        } else {
            ASSERT_EQ(frame.size(), stream.frameSize);
            EXPECT_TRUE(format.begins(frame.first(3)) && frame.back() == kEnd) << "not sent: " << described(frame);
            EXPECT_TRUE(inTurn()) << "stray bytes out of turn taken: " << described(frame);
            ++strayFrames;
        }
        if (!format.endsStream(frame.first(3)))
            lastOfSeries[static_cast<size_t>(format.series(frame.first(3)))] = frame;
    }
    // Where on the line each frame taken began.
    std::vector<qsizetype> takenAt;
    for (const QByteArray& frame : cut.frames)
        takenAt.push_back(stream.line.indexOf(frame, takenAt.empty() ? 0 : takenAt.back() + 1));
    int32_t takenOfSent = 0;
    for (size_t i = 0; i < stream.frames.size(); ++i) {
        const SentFrame& frame = stream.frames[i];
        takenOfSent += taken[i] ? 1 : 0;
        if (taken[i] || !frame.unchanged)
            continue;
        // The next frame taken behind it, and the bytes between.
        const auto after = std::upper_bound(takenAt.begin(), takenAt.end(), frame.at);
        const qsizetype gapEnd = after != takenAt.end() ? *after : stream.line.size();
        const qsizetype gapStart = frame.at + stream.frameSize;
        const bool endsAsAFrameEnds = gapEnd > gapStart && stream.line.at(gapEnd - 1) == kEnd;
        const auto missing = after != takenAt.end()
                                 ? format.missing(frame.bytes.first(3), stream.line.mid(*after, 3))
                                 : std::nullopt;
        EXPECT_TRUE(endsAsAFrameEnds && !(missing && missing->frames > 0))
            << "frame " << i << " reached the line as sent and was not taken: " << described(frame.bytes);
    }
    // A damaged frame that stood whole is taken for the frame it was, and stray bytes that stood as
    // a frame in turn for the frame they took the place of, so neither is counted; a damaged frame
    // taken in another series (a packet whose record type became a block's) may have the numbering
    // of that series read frames missing behind it: the rest of a breath at most.
    // Where the line took the stop signal's start, the stream ends in silence (a run is then cut
    // off as the instrument's silence): nothing tells how many frames went with it, and at most what
    // is left of them counts.
    const int32_t lost = static_cast<int32_t>(stream.frames.size()) - takenOfSent;
    const bool stopSignalTaken = !cut.frames.empty() && format.endsStream(cut.frames.back().first(3));
    if (stopSignalTaken) {
        // A damaged stop signal is counted, unless what befell it left it looking whole.
        const int32_t stopSignalDamaged = stream.frames.back().unchanged ? 0 : 1;
        EXPECT_GE(cut.lost, lost - damagedFrames - strayFrames - stopSignalDamaged)
            << strayFrames << " stray frames taken";
        // Taken as the first of a breath's blocks, its number becomes theirs until the next breath
        // shows otherwise, and the blocks between count.
        if (!firstOfSeriesDamaged) {
            EXPECT_LE(cut.lost, lost + 3 * damagedFrames) << strayFrames << " stray frames taken";
        }
    } else {
        EXPECT_LE(cut.lost, lost) << "the stop signal went";
    }
}

// Stray bytes as a line brings them, with the bytes that begin and end frames frequent among them.
QByteArray strayBytes(qsizetype count, std::mt19937& random)
{
    static const QByteArray frequent = QByteArray("$$$$MABCDXR0123456789\r\r\r");
    QByteArray bytes;
    for (qsizetype i = 0; i < count; ++i)
        bytes += random() % 2 == 0 ? frequent.at(static_cast<qsizetype>(random() % frequent.size()))
                                   : static_cast<char>(random() % 256);
    return bytes;
}

// One fault at a random place of the line.
void addRandomFault(Stream& stream, std::mt19937& random)
{
    const auto pick = [&random](qsizetype below) {
        return static_cast<qsizetype>(random() % static_cast<uint32_t>(below));
    };
    const size_t frameCount = stream.frames.size();
    switch (random() % 6) {
    case 0: {
        const qsizetype count = 1 + pick(64);
        stream.insert(pick(stream.line.size() + 1), strayBytes(count, random));
        stream.fault = std::to_string(count) + " stray bytes";
        break;
    }
    case 1: {
        const qsizetype count = 1 + pick(30);
        stream.remove(pick(stream.line.size() - count + 1), count);
        stream.fault = std::to_string(count) + " bytes lost";
        break;
    }
    case 2: {
        const qsizetype at = pick(stream.line.size());
        stream.insert(at + 1, stream.line.mid(at, 1));
        stream.fault = "a byte doubled";
        break;
    }
    case 3: {
        // The stop signal lost whole is a silent instrument, which no cut can tell.
        const size_t frame = static_cast<size_t>(pick(static_cast<qsizetype>(frameCount) - 1));
        stream.frames[frame].unchanged = false;
        stream.remove(stream.frames[frame].at, stream.frameSize);
        stream.fault = "a frame lost whole";
        break;
    }
    default: {
        const size_t frame = static_cast<size_t>(pick(static_cast<qsizetype>(frameCount)));
        const qsizetype byte = pick(2);
        const char was = stream.line.at(stream.frames[frame].at + byte);
        char now = was;
        while (now == was)
            now = random() % 2 == 0 ? strayBytes(1, random).at(0) : static_cast<char>(random() % 256);
        stream.change(frame, byte, now);
        stream.fault = byte == 0 ? "a marker changed" : "a record type changed";
        break;
    }
    }
}

} // namespace

// The instrument's streams, each given one fault at a random place, cut at once and in random lots:
// checked against the generator's record of what reached the line.
TEST(ResultStreamCut, RandomStreamsWithOneFaultEach)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 10'000; ++round) {
        const qsizetype frameSize = round % 2 == 0 ? 13 : 21;
        Stream stream = round % 3 == 2 ? readingsStream(frameSize, 5 + static_cast<int>(random() % 30), random)
                                       : ventilatorStream(frameSize, 5 + static_cast<int>(random() % 40),
                                                          3 + static_cast<int>(random() % 12), random);
        addRandomFault(stream, random);
        SCOPED_TRACE("stream " + std::to_string(round) + ", frames of " + std::to_string(frameSize) + " bytes, "
                     + stream.fault);
        for (const bool inLots : {false, true}) {
            SCOPED_TRACE(inLots ? "in lots" : "at once");
            std::mt19937 lots(static_cast<unsigned>(round));
            const Cut cut = cutLine(stream, inLots ? &lots : nullptr);
            expectCutOf(stream, cut);
            if (HasFailure()) {
                // The starts of the frames sent (* where the line changed them) and taken, and the line.
                std::string sent, got;
                for (const SentFrame& frame : stream.frames)
                    sent += frame.bytes.first(3).toStdString() + (frame.unchanged ? " " : "* ");
                for (const QByteArray& frame : cut.frames)
                    got += frame.first(3).toStdString() + " ";
                ADD_FAILURE() << "sent " << sent << "\ntaken " << got << "\nline " << described(stream.line);
                return;
            }
        }
    }
}

// Frames the line lost whole or damaged, in the ventilator's stream of both frame sizes: each costs
// itself, counted exactly, and every other frame is taken; where ten or more packets in a row are
// lost, the bytes dropped tell the tens that the packets' numbering (0 to 9) cannot.
TEST(ResultStreamCut, FramesLostWholeOrDamagedCountExactly)
{
    // 30 packets, a breath's blocks behind every tenth: packet p is frame p + 4 x (p / 10).
    const auto packet = [](size_t p) { return p + 4 * (p / 10); };
    const struct {
        const char* name;
        std::vector<size_t> lostWhole;
        std::vector<size_t> damaged; // each loses its middle byte
    } cases[] = {
        {"a packet lost whole", {packet(5)}, {}},
        {"a block lost whole", {packet(9) + 2}, {}},
        {"nine packets in a row lost whole", {packet(11), packet(12), packet(13), packet(14), packet(15), packet(16),
                                              packet(17), packet(18), packet(19)},
         {}},
        {"twelve packets in a row lost to dropped bytes", {},
         {packet(11), packet(12), packet(13), packet(14), packet(15), packet(16), packet(17), packet(18), packet(19),
          packet(20), packet(21), packet(22)}},
    };
    for (const qsizetype frameSize : {13, 21}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", frames of " + std::to_string(frameSize) + " bytes");
            std::mt19937 random(7);
            Stream stream = ventilatorStream(frameSize, 30, 10, random);
            // From the back, so that the places in front stay as they are.
            std::vector<size_t> faulty = c.lostWhole;
            faulty.insert(faulty.end(), c.damaged.begin(), c.damaged.end());
            std::sort(faulty.rbegin(), faulty.rend());
            for (const size_t frame : faulty) {
                const bool whole = std::find(c.lostWhole.begin(), c.lostWhole.end(), frame) != c.lostWhole.end();
                stream.remove(stream.frames[frame].at + (whole ? 0 : frameSize / 2), whole ? frameSize : 1);
            }
            std::vector<QByteArray> expected;
            for (const SentFrame& frame : stream.frames)
                if (frame.unchanged)
                    expected.push_back(frame.bytes);
            for (const bool inLots : {false, true}) {
                std::mt19937 lots(11);
                const Cut cut = cutLine(stream, inLots ? &lots : nullptr);
                EXPECT_EQ(cut.frames, expected) << (inLots ? "in lots" : "at once");
                EXPECT_EQ(cut.lost, static_cast<int32_t>(faulty.size())) << (inLots ? "in lots" : "at once");
            }
        }
    }
}

