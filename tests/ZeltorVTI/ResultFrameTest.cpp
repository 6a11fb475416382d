#include "QtPrinters.h"
#include "ResultFrame.h"

#include <gtest/gtest.h>

using namespace ZeltorVTI;

namespace {

struct Decoded {
    int32_t type = 0;
    int32_t seq = 0;
    com::Value result = QStringLiteral("caller's");
};

Decoded decode(const QByteArray& hex, int32_t firmwareMajor)
{
    Decoded d;
    ReadResultFrame(QByteArray::fromHex(hex), firmwareMajor, d.type, d.seq, d.result);
    return d;
}

com::Value values(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return com::Value(std::vector<com::Value>{a, b, c, d});
}

} // namespace

TEST(ResultFrameTest, DecodesBothLayouts)
{
    const struct {
        const char* hex;
        int32_t firmwareMajor;
        int32_t type;
        int32_t seq;
        com::Value result;
    } cases[] = {
        {"24 4D 37 00 FFFE 007F 8000 7FFF 0D", 2, 'M', 7, values(-2, 127, -32768, 32767)},
        {"24 41 30 00 FFFFFFFE 00000100 80000000 7FFFFFFF 0D", 3, 'A', 0, values(-2, 256, INT32_MIN, INT32_MAX)},
        // Firmware 2 decodes the 16-bit layout even from a 21-byte frame.
        {"24 42 31 00 0001 0002 0003 0004 0000000000000000 0D", 2, 'B', 1, values(1, 2, 3, 4)},
        {"24 58 2F 00 0000000000000000000000000000000000", 3, 'X', -1, values(0, 0, 0, 0)},
        // Short frames: a 32-bit value takes 0 for missing bytes, a 16-bit value with one missing is 0.
        {"24 41 32 00 000001", 3, 'A', 2, values(256, 0, 0, 0)},
        {"24 41 32 00 0102 03", 2, 'A', 2, values(258, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        const Decoded d = decode(c.hex, c.firmwareMajor);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.seq, c.seq);
        EXPECT_EQ(d.result, c.result);
    }
}

TEST(ResultFrameTest, WrongOrMissingMarkerLeavesEverything)
{
    for (const char* hex : {"23 41 30 00 00000001 00000002 00000003 00000004 0D", ""}) {
        const Decoded d = decode(hex, 3);
        EXPECT_EQ(d.type, 0);
        EXPECT_EQ(d.seq, 0);
        EXPECT_EQ(d.result, com::Value(QStringLiteral("caller's")));
    }
}

TEST(ResultFrameTest, DecodeInt16BE)
{
    const QByteArray bytes = QByteArray::fromHex("FFFE007F8000");
    EXPECT_EQ(DecodeInt16BE(bytes, 0), -2);
    EXPECT_EQ(DecodeInt16BE(bytes, 2), 127);
    EXPECT_EQ(DecodeInt16BE(bytes, 4), -32768);
    EXPECT_EQ(DecodeInt16BE(bytes, 5), 0);
}

// What the decoder can tell of a frame the link took on its marker alone: a record type that no
// stream carries (0) or a sequence that is no digit, but for the stop signal.
TEST(ResultFrameTest, AGarbledFrameHasRecordType0OrASequenceThatIsNoDigit)
{
    EXPECT_FALSE(IsGarbledResultFrame("$A0"));
    EXPECT_FALSE(IsGarbledResultFrame("$R9"));
    EXPECT_FALSE(IsGarbledResultFrame("$Q0")); // not carried by the ventilator stream: its test drops it
    EXPECT_FALSE(IsGarbledResultFrame("$X?"));
    EXPECT_FALSE(IsGarbledResultFrame(""));
    EXPECT_TRUE(IsGarbledResultFrame("$A/"));
    EXPECT_TRUE(IsGarbledResultFrame(QByteArray("$\0" "0", 3)));
    EXPECT_TRUE(IsGarbledResultFrame("$A"));
}

TEST(ResultFrameTest, WhereAFrameBeginsInStepOutOfStepAndGarbled)
{
    using enum ResultStream;
    using serial::FrameStartTest;
    const struct {
        QByteArray bytes;
        ResultStream stream;
        bool inStep;
        bool outOfStep;
        bool garbled; // one of the three bytes of a frame's start is wrong
    } cases[] = {
        {"$A0", Ventilator, true, true, false},
        {"$D9", Ventilator, true, true, false},
        {"$M5", Ventilator, true, true, false},
        {"$X3", Ventilator, true, true, false},
        {"$X?", Ventilator, true, true, false}, // the stop signal needs no digit
        {"$X?", Readings, true, true, false},
        {"$Q0", Ventilator, true, false, true}, // a record type the ventilator stream does not carry
        {"$R0", Ventilator, true, false, true},
        {"$R0", Readings, true, true, false},
        {"$\x01" "0", Readings, true, true, false},
        {QByteArray("$\0" "0", 3), Readings, true, false, true}, // record type 0
        {"$A/", Ventilator, true, false, true}, // no digit
        {"$A:", Readings, true, false, true},
        {"#A0", Ventilator, false, false, true}, // no marker
        {"#X?", Ventilator, false, false, true},
        {"#R5", Readings, false, false, true},
        {"$$A", Ventilator, true, false, false}, // two wrong: no frame, garbled or not
        {"#Q0", Ventilator, false, false, false},
        {"#R/", Readings, false, false, false},
        {"$A", Ventilator, true, false, false}, // too short to tell
        {"", Readings, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(IsResultFrameStart(c.bytes, c.stream, FrameStartTest::InStep), c.inStep);
        EXPECT_EQ(IsResultFrameStart(c.bytes, c.stream, FrameStartTest::OutOfStep), c.outOfStep);
        EXPECT_EQ(IsResultFrameStart(c.bytes, c.stream, FrameStartTest::Garbled), c.garbled);
    }
}

// Whether a frame that no frame follows is whole where it stands, as far as its bytes tell: it
// begins beyond doubt and ends with its carriage return, and the byte behind it is none (one that
// a doubled byte pushed along ends on its last value byte, its own carriage return behind it).
TEST(ResultFrameTest, AWholeFrameBeginsBeyondDoubtAndEndsWhereItShould)
{
    using enum ResultStream;
    const QByteArray frame = QByteArray::fromHex("244D3100000003E8FFFFFC180000012C000000000D");
    const QByteArray endingOnACarriageReturn = QByteArray::fromHex("2441310000000096000001F4000017700000070D0D");
    const struct {
        const char* name;
        QByteArray bytes; // the frame and the byte behind it
        ResultStream stream;
        bool whole;
    } cases[] = {
        {"stray bytes behind", frame + '\xA5', Ventilator, true},
        {"a readings frame", "$R5" + frame.mid(3) + '\0', Readings, true},
        {"a stop signal without a digit", "$X?" + frame.mid(3) + '$', Ventilator, true},
        {"a last value byte that is a carriage return", endingOnACarriageReturn + '$', Ventilator, true},
        {"a carriage return behind it: a byte inside it was doubled",
         endingOnACarriageReturn.first(9) + endingOnACarriageReturn.sliced(8, 12) + '\r', Ventilator, false},
        {"no carriage return at its end", frame.first(20) + '\0' + '\xA5', Ventilator, false},
        {"a record type the stream does not carry", "$R5" + frame.mid(3) + '\0', Ventilator, false},
        {"a sequence that is no digit", "$M/" + frame.mid(3) + '\0', Ventilator, false},
        {"no marker", "#M1" + frame.mid(3) + '\0', Ventilator, false},
        {"too short to tell", "$A0\r", Ventilator, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsResultFrameStart(c.bytes, c.stream, serial::FrameStartTest::Whole), c.whole);
    }
}
