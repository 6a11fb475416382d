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

// Where a result frame begins, as the link's buffer asks it: "$", a record type the stream
// carries and a sequence digit, which the stop signal needs not have; or, for fewer bytes, the
// first of them. A start garbled in one of its three bytes has the other two.
TEST(ResultFrameTest, WhereAFrameBeginsAndWhereItIsGarbled)
{
    using enum ResultStream;
    const struct {
        QByteArray bytes;
        ResultStream stream;
        bool begins;
        bool garbled;
    } cases[] = {
        {"$A0", Ventilator, true, false},
        {"$D9", Ventilator, true, false},
        {"$M5", Ventilator, true, false},
        {"$X3", Ventilator, true, false},
        {"$X?", Ventilator, true, false}, // the stop signal needs no digit
        {"$X?", Readings, true, false},
        {"$Q0", Ventilator, false, true}, // a record type the ventilator stream does not carry
        {"$R0", Ventilator, false, true},
        {"$R0", Readings, true, false},
        {"$\x01" "0", Readings, true, false},
        {QByteArray("$\0" "0", 3), Readings, false, true}, // record type 0
        {"$A/", Ventilator, false, true},                    // no digit
        {"$A:", Readings, false, true},
        {"#A0", Ventilator, false, true}, // no marker
        {"#X?", Ventilator, false, true},
        {"#R5", Readings, false, true},
        {"$$A", Ventilator, false, false}, // two wrong: no frame, garbled or not
        {"#Q0", Ventilator, false, false},
        {"#R/", Readings, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const ResultFrameFormat format(c.stream);
        EXPECT_EQ(format.begins(c.bytes), c.begins);
        EXPECT_EQ(format.garbled(c.bytes), c.garbled);
    }
    const ResultFrameFormat ventilator(Ventilator);
    EXPECT_TRUE(ventilator.begins("$"));
    EXPECT_TRUE(ventilator.begins("$M"));
    EXPECT_FALSE(ventilator.begins("$R"));
    EXPECT_FALSE(ventilator.begins("\r"));
    EXPECT_FALSE(ventilator.begins(""));
    EXPECT_TRUE(ventilator.ends('\r'));
    EXPECT_FALSE(ventilator.ends('\0'));
    EXPECT_TRUE(ventilator.endsStream("$X?"));
    EXPECT_FALSE(ventilator.endsStream("$M0"));
}
