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

// A frame start as a stream of "#<digit>.." frames would have it: in step a "#" will do, out of
// step only "#" and a digit find the stream again (and confirm a frame as the next one); a frame
// garbled in its start has one of the two. A whole frame also ends with a lower-case letter, and
// the byte behind it is none: a frame that a byte inside it pushed along ends one byte early.
bool hashFrameStart(QByteArrayView bytes, serial::FrameStartTest test)
{
    const bool marker = !bytes.isEmpty() && bytes[0] == '#';
    const bool digit = bytes.size() >= 2 && bytes[1] >= '0' && bytes[1] <= '9';
    const auto letter = [](char byte) { return byte >= 'a' && byte <= 'z'; };
    switch (test) {
    case serial::FrameStartTest::InStep:
        return marker;
    case serial::FrameStartTest::OutOfStep:
        return marker && digit;
    case serial::FrameStartTest::Garbled:
        return marker != digit;
    case serial::FrameStartTest::Whole:
        return marker && digit && letter(bytes[bytes.size() - 2]) && !letter(bytes.back());
    }
    return false;
}

// A streaming buffer of "#" frames, 4 bytes unless told otherwise, on a clock that the test moves.
struct HashStream {
    explicit HashStream(int32_t frameSize = 4)
    {
        buffer.setMode(serial::edlmStreaming);
        buffer.setFrameSize(frameSize);
        buffer.setFrameStart(hashFrameStart);
    }

    int64_t now = 0;
    FrameBuffer buffer{[this] { return now; }};
};

// The frames a "#" stream cuts from `stream`, given at once or byte by byte, once the line has
// fallen quiet, and how many it counts lost.
struct HashCutting {
    std::vector<QByteArray> frames;
    int32_t lost = 0;
};

HashCutting cutHashStream(const QByteArray& stream, bool bytewise, int32_t frameSize = 4)
{
    HashStream line(frameSize);
    if (bytewise) {
        for (const char byte : stream)
            line.buffer.append(QByteArray(1, byte));
    } else {
        line.buffer.append(stream);
    }
    line.now += FrameBuffer::kQuietMs;
    HashCutting cut;
    cut.frames = takeAll(line.buffer);
    cut.lost = line.buffer.framesLost();
    return cut;
}

// A "#" stream, the frames it cuts and the frames it counts lost.
struct HashCase {
    const char* name;
    QByteArray stream;
    std::vector<QByteArray> frames;
    int32_t lost;
    int32_t frameSize = 4;
};

// Each stream, given at once and byte by byte, cuts its frames and counts its frames lost.
void expectCuts(std::span<const HashCase> cases)
{
    for (const HashCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", frames of " + std::to_string(c.frameSize) + " bytes");
        for (const bool bytewise : {false, true}) {
            const HashCutting cut = cutHashStream(c.stream, bytewise, c.frameSize);
            EXPECT_EQ(cut.frames, c.frames) << (bytewise ? "byte by byte" : "at once");
            EXPECT_EQ(cut.lost, c.lost) << (bytewise ? "byte by byte" : "at once");
        }
    }
}

TEST(FrameBuffer, StreamingWithAFrameStartTakesFramesThatTheNextOneFollows)
{
    const struct {
        const char* name;
        QByteArray stream;
        std::vector<QByteArray> frames;
    } cases[] = {
        {"in step", "#1ab#2cd#3ef", {"#1ab", "#2cd", "#3ef"}},
        {"a stray byte inside a frame", "#1aXb#2cd#3ef#4gh", {"#2cd", "#3ef", "#4gh"}},
        {"a lost byte", "#1a#2cd#3ef#4gh", {"#2cd", "#3ef", "#4gh"}},
        {"in step a bare # begins a frame", "#xab#1cd#2ef", {"#xab", "#1cd", "#2ef"}},
        {"out of step a bare # will not", "#1aXb#xcd#3ef#4gh#5ij", {"#3ef", "#4gh", "#5ij"}},
        {"noise that starts like frames", "#1ab#7x#8yzw#2cd#3ef#4gh", {"#1ab", "#2cd", "#3ef", "#4gh"}},
        {"out of step one frame behind is not enough", "#1aXb#5aB#6cDQ#2cd#3ef#4gh", {"#2cd", "#3ef", "#4gh"}},
        {"leading stray bytes", "XY#1ab#2cd#3ef", {"#1ab", "#2cd", "#3ef"}},
        {"out of step the last frames wait for more", "#0aXb#1ab#2cd", {}},
        {"nothing begins", "abcdefghij", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool bytewise : {false, true})
            EXPECT_EQ(cutHashStream(c.stream, bytewise).frames, c.frames) << (bytewise ? "byte by byte" : "at once");
    }
}

// A frame whose start the line garbled where it stands, the frames after it beginning where they
// should (or the line falling quiet), costs that frame only: the frame before it is taken and the
// count is one. Otherwise the frame before it is taken when it is whole where it stands, and the
// bytes behind it count as the frames they were; where the bytes cannot tell which frame was
// damaged, both go.
TEST(FrameBuffer, AFrameGarbledInItsStartCostsThatFrameOnly)
{
    const HashCase cases[] = {
        {"a garbled marker", "#1abX2cd#3ef#4gh", {"#1ab", "#3ef", "#4gh"}, 1},
        {"a garbled digit", "#1ab#xcd#3ef#4gh", {"#1ab", "#3ef", "#4gh"}, 1},
        {"garbled last before a pause", "#1ab#2cd#xef", {"#1ab", "#2cd"}, 1},
        {"garbled last but one before a pause", "#1ab#xcd#3ef", {"#1ab", "#3ef"}, 1},
        {"a frame before it that begins in doubt", "#yab#xcd#3ef#4gh#5ij", {"#3ef", "#4gh", "#5ij"}, 2},
        {"two garbled in a row", "#1ab#xcdX3ef#4gh#5ij#6kl", {"#1ab", "#4gh", "#5ij", "#6kl"}, 2},
        {"garbled and a byte lost", "#1ab#xcd3ef#4gh#5ij#6kl", {"#1ab", "#4gh", "#5ij", "#6kl"}, 2},
        {"two bytes wrong is no garbled frame", "#1abXxcd#3ef#4gh#5ij", {"#1ab", "#3ef", "#4gh", "#5ij"}, 1},
        {"two bytes wrong behind a frame that is not whole", "#1aBXxcd#3ef#4gh#5ij", {"#3ef", "#4gh", "#5ij"}, 2},
    };
    expectCuts(cases);
}

// A frame whole where it stands that stray bytes follow is taken, and the next frame behind them
// is in step: stray bytes between whole frames cost nothing, in the stream or in a pause of it,
// while what is left of a frame that lost a byte counts as one. A frame that a byte inside it
// pushed along ends on a byte that the one behind it shows misplaced, and goes; behind a damaged
// frame, out of step, a whole frame is found again as well.
TEST(FrameBuffer, StrayBytesBetweenWholeFramesCostNothing)
{
    const HashCase cases[] = {
        {"a stray byte between frames", "#1abX#2cd#3ef#4gh", {"#1ab", "#2cd", "#3ef", "#4gh"}, 0},
        {"stray bytes behind every frame", "#1abX#2cdY#3efZ#4ghQ", {"#1ab", "#2cd", "#3ef", "#4gh"}, 0},
        {"half a frame of stray bytes", "#1abXY#2cd#3ef", {"#1ab", "#2cd", "#3ef"}, 0},
        {"a frame that lost its marker", "#1ab2cd#3ef#4gh", {"#1ab", "#3ef", "#4gh"}, 1},
        {"a stray byte before a pause", "#1ab#2cdX", {"#1ab", "#2cd"}, 0},
        {"stray bytes that begin like a frame", "#1abX#7#2cd#3ef#4gh", {"#1ab", "#2cd", "#3ef", "#4gh"}, 1},
        {"a doubled byte pushes the frame's end along", "#1aab#2cd#3ef#4gh", {"#2cd", "#3ef", "#4gh"}, 1},
        {"out of step a whole frame is found behind stray bytes", "#1aXb#2cdY#3ef#4gh#5ij",
         {"#2cd", "#3ef", "#4gh", "#5ij"}, 1},
    };
    expectCuts(cases);
}

// A "#" frame of `size` bytes: its marker, the digit of `sequence` and lower-case letters.
QByteArray hashFrame(int sequence, int32_t size)
{
    return '#' + QByteArray::number(sequence % 10) + QByteArray(size - 2, static_cast<char>('a' + sequence % 26));
}

// Stray bytes right before or behind a frame that a burst of bytes inside it damaged are dropped
// with it, and yet the frame counts once, whatever the frame's size: the bytes dropped count as the
// frames that began in them, not as their length.
TEST(FrameBuffer, AFrameDamagedAmongStrayBytesCountsOnce)
{
    std::vector<HashCase> cases;
    for (const int32_t size : {4, 13, 21}) {
        // Bursts as the line brings them, one byte where a frame has only four.
        const QByteArray burst = size == 4 ? "X" : "XYZQ";
        const QByteArray stray = size == 4 ? "Y" : "WXYZ";
        QByteArray damaged = hashFrame(2, size);
        damaged.insert(size / 2, burst);
        const struct {
            const char* name;
            QByteArray before;
            QByteArray behind;
        } placings[] = {{"stray bytes behind it", {}, stray},
                        {"stray bytes before it", stray, {}},
                        {"stray bytes before and behind it", stray, stray}};
        for (const auto& placing : placings) {
            const QByteArray stream = hashFrame(1, size) + placing.before + damaged + placing.behind + hashFrame(3, size)
                                      + hashFrame(4, size) + hashFrame(5, size);
            cases.push_back({placing.name, stream,
                             {hashFrame(1, size), hashFrame(3, size), hashFrame(4, size), hashFrame(5, size)}, 1,
                             size});
        }
    }
    expectCuts(cases);
}

TEST(FrameBuffer, InStepTheLastFrameComesOnceTheLineIsQuiet)
{
    HashStream line;
    line.buffer.append("#1ab#2cd");
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#1ab"}));
    line.now += FrameBuffer::kQuietMs - 1;
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.now += 1;
    EXPECT_EQ(line.buffer.frameCount(), 1);
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#2cd"}));

    // A byte behind a whole frame: the frame comes once the line is quiet, and the byte waits for
    // the rest of the next frame.
    line.buffer.append("#3ef#");
    line.now += FrameBuffer::kQuietMs - 1;
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.now += 1;
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#3ef"}));
    line.buffer.append("4gh");
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.now += FrameBuffer::kQuietMs;
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#4gh"}));

    // Behind a frame that is not whole, a byte waits for the rest of the next frame, however quiet
    // the line.
    line.buffer.append("#5iJ#");
    line.now += 1000;
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.buffer.append("6kl");
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#5iJ"}));
    line.now += FrameBuffer::kQuietMs;
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#6kl"}));

    // Behind a frame the line damaged, out of step, the last frames wait for more, however quiet
    // the line.
    line.buffer.append("#7mXn#8op");
    line.now += 1000;
    EXPECT_EQ(line.buffer.frameCount(), 0);
    line.buffer.append("#9qr#0st");
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#8op", "#9qr"}));
    line.now += FrameBuffer::kQuietMs;
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#0st"}));

    // Fixed cuts again without a frame start.
    line.buffer.append("#1u");
    line.buffer.setFrameStart({});
    line.buffer.append("vwxyz");
    EXPECT_EQ(takeAll(line.buffer), (std::vector<QByteArray>{"#1uv", "wxyz"}));
}

} // namespace
