/*
 * Tests how MErrorhandling turns error numbers into message boxes, which the fixture's `boxes`
 * records as text, title and style. HandleError maps known numbers to a communication,
 * invalid-data or no-instrument text, adding the port when one is given. GetMtiErrorText maps
 * instrument codes to fixed texts, and ShowMtiError builds a box only for an "ERRM" message.
 */
#include "VtiFixture.h"

#include "MErrorhandling.h"

using namespace ZeltorVTI;

class ErrorReportingTest : public HostFixture {};

// A message that asks the user to check the connection names the port the instrument was looked
// for on, or says that none was chosen.
TEST_F(ErrorReportingTest, EachErrorNumberShowsItsMessageUnderTheCommunicationCaption)
{
    const QString port = QStringLiteral("/dev/ttyUSB3");
    const struct {
        uint32_t number;
        QString description;
        QString port;
        QString text;
    } cases[] = {
        {0x8004A424, {}, port, onPort(kCommunicationErrorText, port)},
        {0x8004A425, QStringLiteral("ignored"), port, onPort(kCommunicationErrorText, port)},
        {0x8004A463, {}, port, kInvalidDataText},
        {0x8004A464, {}, port, kInvalidDataText},
        {0x8004A465, {}, port, onPort(kNoZeltorText, port)},
        {0x8004A466, {}, port, onPort(kNoZeltorText, port)},
        {0x8004A467, {}, port, onPort(kNoZeltorText, port)},
        {0x8004A469, {}, port, onPort(kNoZeltorText, port)},
        {0x8004A469, {}, {}, onPort(kNoZeltorText, QStringLiteral("none chosen"))},
        {0x8004A424, {}, {}, onPort(kCommunicationErrorText, QStringLiteral("none chosen"))},
        {0x8004A468, {}, port, QStringLiteral("Unknown error number -2147179416")},
        {0x8004A46A, {}, port, QStringLiteral("Unknown error number -2147179414")},
        {91, QStringLiteral("Object variable not set"), port,
         QStringLiteral("Unknown error number 91\r\nObject variable not set")},
    };
    // Each case starts from an empty box list, so the size check proves that exactly one box was
    // shown for that number alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        boxes->clear();
        // The number goes in as int32_t, so 0x8004A468 reads back in the "Unknown error number"
        // text as -2147179416. For numbers with no mapping, the description follows the
        // unknown-number line after "\r\n".
        MErrorhandling::HandleError(static_cast<int32_t>(c.number), c.description, c.port);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, c.text);
        EXPECT_EQ(boxes->shown()[0].title, kCommunicationErrorCaption);
        EXPECT_EQ(boxes->shown()[0].style, 0);
    }
}

TEST_F(ErrorReportingTest, InstrumentErrorTexts)
{
    const std::pair<int32_t, const char*> cases[] = {
        {1001, "Missing parameter"}, {1002, "Too many parameters"}, {1003, "Invalid parameter"},
        {1101, "Uknown message format"}, {5001, "Out of memory"}, {6000, "Uknown command"},
        {6001, "Busy"}, {6002, "Test not allowed"}, {6003, "Illegal command"},
        {6004, "Command not allowed"}, {7001, "Object not found"}, {42, "Unknown error"},
    };
    // Any code not in the table, such as 42, falls back to "Unknown error"; the other texts are
    // compared exactly as the function spells them.
    for (const auto& [number, text] : cases)
        EXPECT_EQ(MErrorhandling::GetMtiErrorText(number), QString::fromLatin1(text)) << number;
}

TEST_F(ErrorReportingTest, InstrumentErrorBoxShowsMissingPartsEmpty)
{
    // A message other than "ERRM" shows no box at all.
    MErrorhandling::ShowMtiError(QStringLiteral("irem"), {QStringLiteral("x")});
    EXPECT_TRUE(boxes->shown().empty());

    MErrorhandling::ShowMtiError(QStringLiteral("ERRM"), {QStringLiteral("FOO")});
    ASSERT_EQ(boxes->shown().size(), 1u);
    // With no number among the parameters, the box reports 0 and "Unknown error", then names the
    // operation from the first parameter.
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Error received from MTI:0\r\nUnknown error\r\n"
                                                     "Occurred when performing FOO\r\n"));
    EXPECT_FALSE(boxes->shown()[0].title.isEmpty());
}
