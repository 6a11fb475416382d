#include "serial/FrameBuffer.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using serial::FrameBuffer;

std::vector<QByteArray> takeAll(FrameBuffer& buffer)
{
    std::vector<QByteArray> frames;
    while (buffer.frameCount() > 0)
        frames.push_back(buffer.takeFrame());
    return frames;
}

TEST(FrameBuffer, CommandFramesEndAtAnUnescapedCarriageReturn)
{
    const struct {
        const char* name;
        std::vector<QByteArray> appends;
        std::vector<QByteArray> frames;
    } cases[] = {
        {"one frame", {"$#gpl,1\r"}, {"$#gpl,1\r"}},
        {"no end yet", {"$#gpl,1"}, {}},
        {"escaped CR", {"$a\\\rb\r"}, {"$a\\\rb\r"}},
        {"escaped backslash before CR", {"$a\\\\\rb\r"}, {"$a\\\\\r", "b\r"}},
        {"split across appends", {"$ab", "c,", "1\r"}, {"$abc,1\r"}},
        {"escape split from the CR", {"$a\\", "\rb\r"}, {"$a\\\rb\r"}},
        {"several in one append", {"$a\r$b\r$c"}, {"$a\r", "$b\r"}},
        {"empty frames", {"\r\r"}, {"\r", "\r"}},
        {"bytes of any value", {QByteArray("\0\xff\r", 3)}, {QByteArray("\0\xff\r", 3)}},
    };
    for (const auto& c : cases) {
        FrameBuffer buffer;
        for (const QByteArray& bytes : c.appends)
            buffer.append(bytes);
        EXPECT_EQ(takeAll(buffer), c.frames) << c.name;
    }
}

TEST(FrameBuffer, TheRestOfAnUnfinishedFrameWaitsForMore)
{
    FrameBuffer buffer;
    buffer.append("$a\r$b");
    EXPECT_EQ(buffer.frameCount(), 1);
    EXPECT_EQ(buffer.takeFrame(), QByteArray("$a\r"));
    EXPECT_EQ(buffer.takeFrame(), QByteArray()); // nothing complete: empty, at once
    buffer.append("c\r");
    EXPECT_EQ(buffer.takeFrame(), QByteArray("$bc\r"));
}

TEST(FrameBuffer, StreamingCutsFixedSizeFrames)
{
    FrameBuffer buffer;
    buffer.setMode(serial::edlmStreaming);
    buffer.append("abcd\re"); // nothing is cut while the frame size is 0
    EXPECT_EQ(buffer.frameCount(), 0);
    buffer.setFrameSize(4);
    buffer.append("fgh");
    EXPECT_EQ(takeAll(buffer), (std::vector<QByteArray>{"abcd", "\refg"}));
    buffer.append("ijklm");
    EXPECT_EQ(takeAll(buffer), (std::vector<QByteArray>{"hijk"}));
    buffer.setFrameSize(3);
    buffer.append("n");
    EXPECT_EQ(takeAll(buffer), (std::vector<QByteArray>{"lmn"}));
    buffer.setFrameSize(0);
    buffer.append("opqrstuvw");
    EXPECT_EQ(buffer.frameCount(), 0);
}

TEST(FrameBuffer, SwitchingModesRecutsWhatWaits)
{
    FrameBuffer buffer;
    buffer.setFrameSize(2);
    buffer.append("$ok\r12345");
    EXPECT_EQ(takeAll(buffer), (std::vector<QByteArray>{"$ok\r"}));
    buffer.setMode(serial::edlmStreaming);
    EXPECT_EQ(buffer.mode(), serial::edlmStreaming);
    EXPECT_EQ(takeAll(buffer), (std::vector<QByteArray>{"12", "34"}));
    buffer.append("6\\");
    buffer.setMode(serial::edlmCommand);
    buffer.append("\r7\r");
    EXPECT_EQ(takeAll(buffer), (std::vector<QByteArray>{"56", "\\\r7\r"}));
    buffer.setMode(42); // not a mode: kept as it was
    EXPECT_EQ(buffer.mode(), serial::edlmCommand);

    buffer.append("$x\r$y");
    buffer.clear();
    buffer.append("z\r");
    EXPECT_EQ(takeAll(buffer), (std::vector<QByteArray>{"z\r"}));
}

// The frames of a "#" stream: "#", the digit of its sequence, lower-case letters and "."; its last
// frame has "!" in place of the digit. A frame begins with "#" and a digit (or "!"); one garbled in
// its start has one of the two right. The digits count the frames from 1.
class HashFormat final : public serial::FrameFormat {
public:
    qsizetype startLength() const override { return 2; }
    char marker() const override { return '#'; }
    bool begins(QByteArrayView bytes) const override
    {
        return !bytes.isEmpty() && bytes[0] == '#' && (bytes.size() < 2 || secondRight(bytes[1]));
    }
    bool garbled(QByteArrayView start) const override { return (start[0] == '#') != secondRight(start[1]); }
    bool ends(char byte) const override { return byte == '.'; }
    bool endsStream(QByteArrayView start) const override { return start[1] == '!'; }
    int32_t series(QByteArrayView) const override { return 0; }
    // The digits count up from 1 and wrap; the last frame tells nothing.
    std::optional<Missing> missing(QByteArrayView earlier, QByteArrayView later) const override
    {
        if (later[1] == '!' || (!earlier.isEmpty() && earlier[1] == '!'))
            return std::nullopt;
        const char before = earlier.isEmpty() ? '0' : earlier[1];
        return Missing{(later[1] - before + 9) % 10, 10};
    }

private:
    static bool secondRight(char byte) { return (byte >= '0' && byte <= '9') || byte == '!'; }
};

// A streaming buffer of "#" frames of `frameSize` bytes, on a clock that the test moves.
struct HashStream {
    explicit HashStream(int32_t frameSize)
    {
        buffer.setMode(serial::edlmStreaming);
        buffer.setFrameSize(frameSize);
        buffer.setFrameFormat(std::make_shared<HashFormat>());
    }

    int64_t now = 0;
    FrameBuffer buffer{[this] { return now; }};
};

// The "#" frames of one size, and the faults a line brings them.
struct HashFrames {
    qsizetype size;

    QByteArray frame(int sequence) const
    {
        return '#' + QByteArray::number(sequence % 10) + QByteArray(size - 3, static_cast<char>('a' + sequence % 26))
               + '.';
    }
    QByteArray last() const { return "#!" + QByteArray(size - 3, 'z') + '.'; }
    // Frames `from` to `to`.
    QByteArray frames(int from, int to) const
    {
        QByteArray stream;
        for (int sequence = from; sequence <= to; ++sequence)
            stream += frame(sequence);
        return stream;
    }
    static QByteArray without(QByteArray frame, qsizetype at, qsizetype count) { return frame.remove(at, count); }
    static QByteArray with(QByteArray frame, qsizetype at, const QByteArray& bytes) { return frame.insert(at, bytes); }
    static QByteArray changed(QByteArray frame, qsizetype at, char byte)
    {
        frame[at] = byte;
        return frame;
    }
};

// The frames a "#" stream cuts from `stream` (given at once or byte by byte) while the line
// brings it and once it has fallen quiet, those its end lets through, and the frames it counts
// lost by then.
struct HashCutting {
    std::vector<QByteArray> frames;
    int32_t lost = 0;
};

HashCutting cutHashStream(const QByteArray& stream, bool bytewise, int32_t frameSize)
{
    HashStream line(frameSize);
    if (bytewise) {
        for (const char byte : stream)
            line.buffer.append(QByteArray(1, byte));
    } else {
        line.buffer.append(stream);
    }
    HashCutting cut;
    cut.frames = takeAll(line.buffer);
    line.now += FrameBuffer::kQuietMs;
    for (QByteArray& frame : takeAll(line.buffer))
        cut.frames.push_back(std::move(frame));
    line.buffer.endStream();
    for (QByteArray& frame : takeAll(line.buffer))
        cut.frames.push_back(std::move(frame));
    cut.lost = line.buffer.framesLost();
    return cut;
}

// A "#" stream, the frames it cuts and the frames it counts lost.
struct HashCase {
    std::string name;
    QByteArray stream;
    std::vector<QByteArray> frames;
    int32_t lost;
};

// The frames as one text, "|" between them.
std::string framesText(const std::vector<QByteArray>& frames)
{
    std::string text;
    for (const QByteArray& frame : frames)
        text += (text.empty() ? "" : "|") + frame.toStdString();
    return text;
}

// Each stream, given at once and byte by byte, cuts its frames and counts its frames lost.
void expectCuts(const std::vector<HashCase>& cases, int32_t frameSize)
{
    for (const HashCase& c : cases) {
        SCOPED_TRACE(c.name + ", frames of " + std::to_string(frameSize) + " bytes: " + c.stream.toStdString());
        for (const bool bytewise : {false, true}) {
            const HashCutting cut = cutHashStream(c.stream, bytewise, frameSize);
            EXPECT_EQ(framesText(cut.frames), framesText(c.frames)) << (bytewise ? "byte by byte" : "at once");
            EXPECT_EQ(cut.lost, c.lost) << (bytewise ? "byte by byte" : "at once");
        }
    }
}

const int32_t kHashFrameSizes[] = {5, 13, 21};

// Stray bytes between whole frames are dropped and cost nothing, whatever their length and
// however often they come: the frame before them is taken when it ends as a frame ends and they do
// not. Stray bytes that begin as a frame does cost the frame they may have been.
TEST(FrameBuffer, StrayBytesBetweenWholeFramesCostNothing)
{
    for (const int32_t size : kHashFrameSizes) {
        const HashFrames f{size};
        const std::vector<QByteArray> five = {f.frame(1), f.frame(2), f.frame(3), f.frame(4), f.frame(5)};
        const QByteArray longer(3 * size + 1, 'X');
        const std::vector<HashCase> cases = {
            {"whole frames", f.frames(1, 5), five, 0},
            {"a stray byte between frames", f.frames(1, 2) + "X" + f.frames(3, 5), five, 0},
            {"stray bytes longer than three frames", f.frames(1, 2) + longer + f.frames(3, 5), five, 0},
            {"stray bytes between every frame", f.frame(1) + "XY" + f.frame(2) + "Z" + f.frame(3) + "XYZ" + f.frame(4)
                                                   + "X" + f.frame(5) + "YZ",
             five, 0},
            {"stray bytes before the first frame", "XY" + f.frames(1, 5), five, 0},
            {"stray bytes behind the last frame", f.frames(1, 5) + "XY", five, 0},
            {"stray bytes holding a frame's end", f.frames(1, 2) + "X.Y" + f.frames(3, 5), five, 0},
            {"stray bytes that begin as a frame", f.frames(1, 2) + "X#7Y" + f.frames(3, 5), five, 0},
            {"nothing begins", QByteArray(4 * size, 'x'), {}, 0},
        };
        expectCuts(cases, size);
    }
}

// Stray bytes that end as a frame ends, right behind a whole frame, cannot be told from the rest of
// a frame that stray bytes stretched: that frame costs one, and none of its values is taken, unless
// the line had fallen quiet behind it before they came.
TEST(FrameBuffer, StrayBytesEndingAsAFrameEndsCostTheFrameBeforeThem)
{
    for (const int32_t size : kHashFrameSizes) {
        const HashFrames f{size};
        const std::vector<QByteArray> withoutTwo = {f.frame(1), f.frame(3), f.frame(4), f.frame(5)};
        const std::vector<HashCase> cases = {
            {"a lone end byte", f.frames(1, 2) + "." + f.frames(3, 5), withoutTwo, 1},
            {"two end bytes", f.frames(1, 2) + ".." + f.frames(3, 5), withoutTwo, 1},
            {"a stray byte and an end byte", f.frames(1, 2) + "X." + f.frames(3, 5), withoutTwo, 1},
        };
        expectCuts(cases, size);

        HashStream line(size);
        line.buffer.append(f.frames(1, 2));
        line.now += FrameBuffer::kQuietMs;
        EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(1), f.frame(2)}));
        line.buffer.append("X." + f.frames(3, 4));
        line.now += FrameBuffer::kQuietMs;
        EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(3), f.frame(4)}));
        EXPECT_EQ(line.buffer.framesLost(), 0) << "the line had fallen quiet behind frame 2";
    }
}

// A frame the line damaged is dropped and costs one, whatever befell it: bytes lost at its start,
// in its middle or at its end, stray bytes inside it, or one byte of its start garbled; the frames
// around it are taken. Two damaged frames cost two.
TEST(FrameBuffer, ADamagedFrameCostsItselfAndIsNeverTaken)
{
    for (const int32_t size : kHashFrameSizes) {
        const HashFrames f{size};
        const QByteArray two = f.frame(2);
        const std::vector<QByteArray> around = {f.frame(1), f.frame(3), f.frame(4), f.frame(5)};
        const auto damaged = [&](const std::string& name, const QByteArray& frame, int32_t lost = 1) {
            return HashCase{name, f.frame(1) + frame + f.frames(3, 5), around, lost};
        };
        // A frame whose byte three from its end is its end byte: two stray bytes before it push a
        // false end to where its end belongs.
        const QByteArray falseEnd = HashFrames::changed(two, size - 3, '.');
        const std::vector<HashCase> cases = {
            damaged("its first byte lost", HashFrames::without(two, 0, 1)),
            damaged("its start lost", HashFrames::without(two, 0, 2)),
            damaged("all but its last byte lost", HashFrames::without(two, 0, size - 1)),
            damaged("a byte of its middle lost", HashFrames::without(two, size / 2, 1)),
            damaged("its middle lost", HashFrames::without(two, 2, size - 3)),
            damaged("its last byte lost", HashFrames::without(two, size - 1, 1)),
            damaged("all but its first byte lost", HashFrames::without(two, 1, size - 1)),
            damaged("all but its start lost", HashFrames::without(two, 2, size - 2)),
            damaged("a byte doubled", HashFrames::with(two, size / 2, two.mid(size / 2, 1))),
            damaged("a stray byte in its start", HashFrames::with(two, 1, "X")),
            damaged("stray bytes in its middle", HashFrames::with(two, size / 2, "XYZW")),
            damaged("stray bytes before its end", HashFrames::with(two, size - 1, "XY")),
            damaged("stray bytes longer than a frame inside it", HashFrames::with(two, 3, QByteArray(size + 4, 'X'))),
            damaged("stray bytes that end where its false end stands", HashFrames::with(falseEnd, size - 3, "XY")),
            damaged("its marker garbled", HashFrames::changed(two, 0, 'X')),
            damaged("its sequence garbled", HashFrames::changed(two, 1, 'x')),
            damaged("stray bytes around it", "XY" + HashFrames::without(two, size / 2, 1) + "ZW"),
            {"it and the next frame lost a byte",
             f.frame(1) + HashFrames::without(two, 2, 1) + HashFrames::without(f.frame(3), 2, 1) + f.frames(4, 5),
             {f.frame(1), f.frame(4), f.frame(5)}, 2},
            {"the last frame before a pause garbled", f.frames(1, 4) + HashFrames::changed(f.frame(5), 1, 'x'),
             {f.frame(1), f.frame(2), f.frame(3), f.frame(4)}, 1},
            {"the first frame lost a byte", HashFrames::without(f.frame(1), 2, 1) + f.frames(2, 5),
             {f.frame(2), f.frame(3), f.frame(4), f.frame(5)}, 1},
        };
        expectCuts(cases, size);
    }
}

// The stream's last frame is taken once the line falls quiet behind it, whatever came before it,
// and when its start is whole, whatever befell the rest of it: that costs one.
TEST(FrameBuffer, TheLastFrameComesWhateverCameBeforeIt)
{
    for (const int32_t size : kHashFrameSizes) {
        const HashFrames f{size};
        const QByteArray last = f.last();
        const std::vector<QByteArray> whole = {f.frame(1), f.frame(2), last};
        const std::vector<HashCase> cases = {
            {"after whole frames", f.frames(1, 2) + last, whole, 0},
            {"behind a frame that lost a byte", f.frames(1, 2) + HashFrames::without(f.frame(3), 2, 1) + last, whole, 1},
            {"behind a frame with stray bytes inside", f.frames(1, 2) + HashFrames::with(f.frame(3), 3, "XY") + last,
             whole, 1},
            {"behind stray bytes", f.frames(1, 2) + "XYZ" + last, whole, 0},
            {"stray bytes behind it", f.frames(1, 2) + last + "XY", whole, 0},
            {"it lost a byte", f.frames(1, 2) + HashFrames::without(last, 3, 1),
             {f.frame(1), f.frame(2), HashFrames::without(last, 3, 1)}, 1},
            {"a stray byte inside it", f.frames(1, 2) + HashFrames::with(last, 3, "X"),
             {f.frame(1), f.frame(2), HashFrames::with(last, 3, "X").first(size)}, 1},
        };
        expectCuts(cases, size);
    }
}

// What waits when the stream ends is cut as when the line falls quiet; a frame that then still
// cannot be taken is dropped and counts, but one that is still arriving (the line was not quiet)
// costs nothing.
TEST(FrameBuffer, TheEndOfTheStreamLetsThroughWhatWaits)
{
    const HashFrames f{5};
    HashStream line(5);
    line.buffer.append(f.frames(1, 2));
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(1)}));
    line.buffer.endStream();
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(2)}));
    EXPECT_EQ(line.buffer.framesLost(), 0);

    // Each stream counts from its own first frame.
    line.buffer.append(f.frame(1) + "#2a");
    line.buffer.endStream();
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(1)}));
    EXPECT_EQ(line.buffer.framesLost(), 0) << "a frame still arriving";

    line.buffer.append(f.frame(1) + "#2a");
    line.now += FrameBuffer::kQuietMs;
    line.buffer.endStream();
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(1)}));
    EXPECT_EQ(line.buffer.framesLost(), 1) << "a frame that lost its end";
}

TEST(FrameBuffer, TheLastFrameBeforeAPauseComesOnceTheLineIsQuiet)
{
    const HashFrames f{5};
    HashStream line(5);
    line.buffer.append(f.frames(1, 2));
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(1)}));
    line.now += FrameBuffer::kQuietMs - 1;
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.now += 1;
    EXPECT_EQ(line.buffer.frameCount(), 1);
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(2)}));

    // Stray bytes behind a whole frame: the frame comes once the line is quiet.
    line.buffer.append(f.frame(3) + "XY");
    line.now += FrameBuffer::kQuietMs;
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(3)}));

    // Behind stray bytes a frame waits for two to begin behind it, or for the line to fall quiet.
    line.buffer.append(f.frame(4) + f.frame(5));
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.buffer.append(f.frame(6));
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(4), f.frame(5)}));
    line.now += FrameBuffer::kQuietMs;
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(6)}));

    // A frame that does not end as a frame ends waits for the next one, however quiet the line;
    // the next one beginning behind it lets it through.
    const QByteArray unended = HashFrames::changed(f.frame(7), 4, 'q');
    line.buffer.append(unended);
    line.now += 1000;
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.buffer.append(f.frame(8));
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{unended}));
    line.now += FrameBuffer::kQuietMs;
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{f.frame(8)}));
    EXPECT_EQ(line.buffer.framesLost(), 0);

    // Fixed cuts again without a frame format.
    line.buffer.append("#1u");
    line.buffer.setFrameFormat({});
    line.buffer.append("vwxyzab");
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#1uvw", "xyzab"}));
}

} // namespace
