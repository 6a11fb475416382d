/*
 * Checks the text protocol helpers in MComUtils without any port. BuildMessage and EscapeParameter
 * turn a command and its parameters into a frame that starts with '$' and ends with a carriage
 * return. ParseMessage and FromMarker take a reply apart, and CheckReply compares a reply's
 * command with the expected one, turning an ERRM reply into a shown box and a com::Error.
 * ReadResultFrame decodes a result frame. Most tests run fixed tables of input and expected
 * output; the last one feeds random bytes to the parser and the decoder.
 */
#include "HostFixture.h"

#include "MComUtils.h"
#include "ResultFrame.h"
#include "VtiTypes.h"

#include "com/Error.h"

#include <QLocale>
#include <QRandomGenerator>

#include <clocale>

using namespace ZeltorVTI;

// HostFixture supplies the boxes recorder that these tests inspect; this fixture adds nothing to
// it.
class CommandFramesTest : public HostFixture {};

TEST_F(CommandFramesTest, FramesAreBuiltByteForByte)
{
    // An array parameter is sent as its elements separated by commas, and the STST case with an
    // empty array shows that no comma is added when there are no elements.
    const std::vector<com::Value> twoTexts{QStringLiteral("a"), QStringLiteral("b")};
    // Each case pairs a command and its parameters with the exact bytes BuildMessage must give. A
    // floating value loses its leading zero (0.5 becomes .5), a boolean is written True, and
    // commas and backslashes inside text get a backslash in front. Non-ASCII text goes out as one
    // byte per character.
    const struct {
        QString command;
        com::Value parameters;
        QByteArray frame;
    } cases[] = {
        {QStringLiteral("IREM"), {}, "$IREM\r"},
        {QStringLiteral("#GPD"), int32_t{2}, "$#GPD,2\r"},
        {QStringLiteral("PMTD"), com::Value(twoTexts), "$PMTD,a,b\r"},
        {QStringLiteral("STST"), com::Value(std::vector<com::Value>{}), "$STST\r"},
        {QStringLiteral("STST"), 0.5, "$STST,.5\r"},
        {QStringLiteral("STST"), -0.25f, "$STST,-.25\r"},
        {QStringLiteral("STST"), true, "$STST,True\r"},
        {QStringLiteral("#PPD"), QStringLiteral("a,b\\c"), "$#PPD,a\\,b\\\\c\r"},
        // A carriage return inside a parameter is escaped too, so it cannot end the frame early.
        {QStringLiteral("#PPD"), QStringLiteral("x\r$EREM"), "$#PPD,x\\\r$EREM\r"},
        {QStringLiteral("PMTD"), QStringLiteral("caf\u00e9 \u20ac"), "$PMTD,caf\xe9 \x80\r"},
    };
    for (const auto& c : cases) {
        // The expected frame is printed with any failure, so the failing row can be told apart.
        SCOPED_TRACE(c.frame.toStdString());
        EXPECT_EQ(MComUtils::BuildMessage(c.command, c.parameters), c.frame);
    }
}

// The frame must not follow the process locale: under German settings 0.5 would be written with a
// decimal comma, which would look like a parameter separator inside the frame.
TEST_F(CommandFramesTest, FloatingParametersUseAPointInEveryLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(MComUtils::EscapeParameter(0.5), QStringLiteral(".5"));
    EXPECT_EQ(MComUtils::EscapeParameter(1234.5f), QStringLiteral("1234.5"));
    // EXPECT_EQ does not return early, so both locales are always put back and later tests in the
    // same process see C numbers again.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

TEST_F(CommandFramesTest, RepliesAreParsedWithEscapes)
{
    // ParseMessage returns the parameter count and writes the command without its first byte. It
    // turns backslash sequences back into plain characters, drops a last field that has no ending,
    // and stops at the first carriage return that has no backslash before it.
    const struct {
        QByteArray reply;
        QString command;
        QStringList parameters;
    } cases[] = {
        {"$irem,Zeltor VT,ZT-1,3.01\r", QStringLiteral("irem"), {QStringLiteral("Zeltor VT"), QStringLiteral("ZT-1"), QStringLiteral("3.01")}},
        {"$gmtd\r", QStringLiteral("gmtd"), {}},
        {"$#gpl,,\r", QStringLiteral("#gpl"), {QString(), QString()}},
        {"$x,a\\,b,c\\\rd,e\\\\f\r", QStringLiteral("x"), {QStringLiteral("a,b"), QStringLiteral("c\rd"), QStringLiteral("e\\f")}},
        {"$x,a,b", QStringLiteral("x"), {QStringLiteral("a")}}, // the last field has no end
        {"$x,a\rjunk,b\r", QStringLiteral("x"), {QStringLiteral("a")}},
        {"?ok\r", QStringLiteral("ok"), {}}, // the marker is not examined
        {"$caf\xe9\r", QStringLiteral("caf\u00e9"), {}},
        {"", QString(), {}},
        {"$", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        // Both outputs start with stale values to prove that ParseMessage overwrites them, and
        // clears them for an empty reply or one holding only a marker.
        QString command = QStringLiteral("stale");
        QStringList parameters{QStringLiteral("stale")};
        EXPECT_EQ(MComUtils::ParseMessage(c.reply, command, parameters), c.parameters.size());
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(parameters, c.parameters);
    }
}

// Stray bytes that the line brought right before a reply end up in front of it in the frame the
// link cuts: they are dropped up to the reply's marker, and a reply that begins with its marker or
// holds none stays as it is.
TEST_F(CommandFramesTest, StrayBytesBeforeAReplyAreDroppedUpToItsMarker)
{
    // The first frame is built with an explicit length of 12 because it holds a zero byte, where a
    // plain literal would end. The second case shows that only the first '$' counts: a later one
    // is kept inside the reply.
    const struct {
        QByteArray frame;
        QByteArray reply;
    } cases[] = {
        {QByteArray("\xA5Z\0\xFF$irem,a\r", 12), "$irem,a\r"},
        {"$irem,a$b\r", "$irem,a$b\r"},
        {"?ok\r", "?ok\r"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.toHex().toStdString());
        EXPECT_EQ(MComUtils::FromMarker(c.frame), c.reply);
    }
}

// The match is a plain string comparison. The upper-case command, an empty one and a different one
// all throw eeVTI_InvalidMsgReceived, and none of them shows a box.
TEST_F(CommandFramesTest, ReplyCheckIsExactAndCaseSensitive)
{
    EXPECT_NO_THROW(MComUtils::CheckReply(QStringLiteral("irem"), {}, QStringLiteral("irem")));
    for (const QString& wrong : {QStringLiteral("IREM"), QString(), QStringLiteral("erem")}) {
        try {
            MComUtils::CheckReply(wrong, {}, QStringLiteral("irem"));
            ADD_FAILURE() << "accepted " << wrong.toStdString();
        } catch (const com::Error& error) {
            EXPECT_EQ(error.number(), eeVTI_InvalidMsgReceived);
            EXPECT_EQ(error.source(), QStringLiteral("ZeltorVTI.MComUtils"));
        }
    }
    EXPECT_TRUE(boxes->shown().empty());
}

// An ERRM reply throws eeVTI_MTIError rather than the invalid-message error, even though its
// command differs from the expected #gpd. Its first parameter names the command and its second
// gives the instrument's error number.
TEST_F(CommandFramesTest, ErrmReplyShowsTheInstrumentErrorAndRaises)
{
    try {
        MComUtils::CheckReply(QStringLiteral("ERRM"), {QStringLiteral("#GPD"), QStringLiteral("1003")},
                              QStringLiteral("#gpd"));
        ADD_FAILURE() << "ERRM accepted";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.number(), eeVTI_MTIError);
        EXPECT_EQ(error.source(), QStringLiteral("ZeltorVTI.MComUtils"));
    }
    ASSERT_EQ(boxes->shown().size(), 1u);
    // The box text gives the number, a description for it and the command that failed; with no
    // third parameter nothing follows the last line break.
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Error received from MTI:1003\r\nInvalid parameter\r\n"
                                                     "Occurred when performing #GPD\r\n"));
}

// Whatever arrives from the instrument, parsing and decoding end without a crash or a hang.
TEST_F(CommandFramesTest, RandomAndTruncatedBytesNeverCrashTheParserOrTheDecoder)
{
    // A fixed seed makes the 20000 inputs the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20261210);
    const QByteArray valid = QByteArray::fromHex("24443100000003E80000000A00000BB8000003F50D");
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        // One round in three uses a prefix of a well-formed result frame, of any length from empty
        // to whole. The other rounds use up to 63 random bytes: odd rounds draw from all 256
        // values, and even rounds draw from the marker, separator, escape and terminator plus two
        // letters, which reach the escape paths more often.
        if (i % 3 == 0) {
            bytes = valid.left(static_cast<qsizetype>(random.bounded(valid.size() + 1)));
        } else {
            bytes.resize(static_cast<qsizetype>(random.bounded(64)));
            for (char& b : bytes)
                b = static_cast<char>(i % 2 ? random.bounded(256) : "$,\\\rab"[random.bounded(6)]);
        }
        QString command;
        QStringList parameters;
        const int32_t count = MComUtils::ParseMessage(bytes, command, parameters);
        // The count must match the list and can never exceed the number of input bytes.
        ASSERT_EQ(count, parameters.size());
        ASSERT_LE(count, bytes.size());
        int32_t type = -1, seq = -1;
        com::Value result;
        // The frame-size argument cycles through 1 to 4. Type and seq start at -1 so that an
        // output left untouched shows up.
        ReadResultFrame(bytes, static_cast<int32_t>(i % 4) + 1, type, seq, result);
        // A frame that does not start with '$' must leave the outputs alone, while any '$' frame,
        // however short, must give an array of exactly four items.
        if (bytes.isEmpty() || bytes.at(0) != '$') {
            ASSERT_EQ(type, -1);
            ASSERT_TRUE(result.isEmpty());
        } else {
            ASSERT_EQ(result.array().items.size(), 4u);
        }
    }
}
