/*
 * Checks how line settings text such as "38400,O,8,1" is parsed and how a serial::SerialPortLink
 * behaves on a pseudo-terminal pair. The parser tests compare each field of the result, and
 * invalid texts are expected to raise com::errInvalidCall, caught by raisedNumber. The fixture
 * opens a link on the pty's device path at 38400 baud, odd parity, 8 data bits and one stop bit.
 * It then drives a QtEventLoop by hand, so bytes written to the master end show up as frames in
 * the link. Further tests cover sending, closing, the device going away, the termios input flags
 * chosen for parity, and the reason given when opening fails.
 */
#include "serial/SerialPortLink.h"

#include "PtyPair.h"
#include "RaisedNumber.h"
#include "events/QtEventLoop.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Parity letters are read in either case, blanks around each field are accepted, and "1.5" stop
// bits gives OneAndHalfStop.
TEST(LineSettings, ReadsBaudParityDataAndStopBits)
{
    const struct {
        const char* text;
        qint32 baud;
        QSerialPort::Parity parity;
        QSerialPort::DataBits data;
        QSerialPort::StopBits stop;
    } cases[] = {
        {"38400,O,8,1", 38400, QSerialPort::OddParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"9600,N,7,2", 9600, QSerialPort::NoParity, QSerialPort::Data7, QSerialPort::TwoStop},
        {"115200,e,8,1.5", 115200, QSerialPort::EvenParity, QSerialPort::Data8, QSerialPort::OneAndHalfStop},
        {" 1200 , m , 5 , 1 ", 1200, QSerialPort::MarkParity, QSerialPort::Data5, QSerialPort::OneStop},
        {"300,S,6,2", 300, QSerialPort::SpaceParity, QSerialPort::Data6, QSerialPort::TwoStop},
    };
    for (const auto& c : cases) {
        const serial::LineSettings line = serial::parseLineSettings(QString::fromLatin1(c.text));
        EXPECT_EQ(line.baudRate, c.baud) << c.text;
        EXPECT_EQ(line.parity, c.parity) << c.text;
        EXPECT_EQ(line.dataBits, c.data) << c.text;
        EXPECT_EQ(line.stopBits, c.stop) << c.text;
    }
}

// Each text is rejected: too few or too many fields, an empty or unknown parity, data bits outside
// 5..8, stop bits other than 1, 1.5 or 2, or a baud that is not a positive whole number.
TEST(LineSettings, TextsThatDoNotReadAreInvalidCalls)
{
    for (const char* text : {"", "38400,O,8", "38400,O,8,1,1", "38400,X,8,1", "38400,,8,1", "38400,O,9,1",
                             "38400,O,4,1", "38400,O,8,3", "38400,O,8,0", "x,O,8,1", "0,O,8,1", "-9600,O,8,1",
                             "38400.5,O,8,1", "38400,O,eight,1"})
        EXPECT_EQ(raisedNumber([&] { serial::parseLineSettings(QString::fromLatin1(text)); }), com::errInvalidCall)
            << '"' << text << '"';
}

class SerialPortLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen());
        QString why;
        // If open returns null, why holds the reason, and the assertion prints it.
        link = serial::SerialPortLink::open(pty.devicePath(), serial::parseLineSettings(QStringLiteral("38400,O,8,1")), why);
        ASSERT_NE(link, nullptr) << why.toStdString();
    }

    // Pumps the Qt loop until `done` or a generous bound, so a broken link fails instead of hanging.
    bool pumpUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        // The loop stops after 100000 pumps or 10 seconds, whichever comes first. The last check
        // after the loop catches a condition that the final pump made true.
        for (int pumps = 0; pumps < 100'000 && clock.elapsed() < 10'000; ++pumps) {
            if (done())
                return true;
            loop.pumpOnce();
        }
        return done();
    }

    PtyPair pty;
    events::QtEventLoop loop;
    std::shared_ptr<serial::SerialPortLink> link;
};

TEST_F(SerialPortLinkTest, ReceivesFramesFromTheDevice)
{
    EXPECT_EQ(link->State(), serial::edlsOpen);
    EXPECT_EQ(link->Receive(), QByteArray()); // nothing yet: empty at once
    // The first write holds one whole frame ending in '\r' plus the start of a second one.
    // BufferCount counts only whole frames, so it is 1, and "$#g" stays pending until "pd\r"
    // completes "$#gpd\r".
    pty.write("$#gpl,1,2\r$#g");
    ASSERT_TRUE(pumpUntil([&] { return link->BufferCount() == 1; }));
    EXPECT_EQ(link->Receive(), QByteArray("$#gpl,1,2\r"));
    pty.write("pd\r");
    ASSERT_TRUE(pumpUntil([&] { return link->BufferCount() == 1; }));
    EXPECT_EQ(link->Receive(), QByteArray("$#gpd\r"));

    // In streaming mode frames are cut by size, not by '\r'. With a frame size of 3, the four
    // bytes give one frame of the first three bytes, the '\r' among them is kept as data, and 0x04
    // waits for more bytes.
    link->setLinkMode(serial::edlmStreaming);
    link->setFrameSize(3);
    pty.write(QByteArray("\x01\x02\r\x04", 4));
    ASSERT_TRUE(pumpUntil([&] { return link->BufferCount() == 1; }));
    EXPECT_EQ(link->Receive(), QByteArray("\x01\x02\r", 3));
}

TEST_F(SerialPortLinkTest, SentBytesReachTheDeviceEvenWhenTheLinkClosesAtOnce)
{
    // The master end reads the bytes without the test pumping the loop, so Send must get them to
    // the device by itself.
    link->Send("$GPL\r");
    EXPECT_EQ(pty.read(5), QByteArray("$GPL\r"));
    link->Send("$EREM\r");
    // Close right after Send must still let "$EREM\r" reach the device. Once closed, Send raises
    // kErrLinkFailure, while Receive only returns an empty array.
    link->Close();
    EXPECT_EQ(link->State(), serial::edlsClosed);
    EXPECT_EQ(pty.read(6), QByteArray("$EREM\r"));
    EXPECT_EQ(raisedNumber([&] { link->Send("$x\r"); }), serial::kErrLinkFailure);
    EXPECT_EQ(link->Receive(), QByteArray());
}

TEST_F(SerialPortLinkTest, ADeviceThatGoesAwayFailsTheLink)
{
    // Closing the master hangs up the slave. The link is expected to notice this while the loop is
    // pumped and move to edlsFailed.
    pty.closeMaster();
    EXPECT_TRUE(pumpUntil([&] { return link->State() == serial::edlsFailed; }));
    EXPECT_EQ(raisedNumber([&] { link->Send("$x\r"); }), serial::kErrLinkFailure);
}

// With a parity on the line the kernel checks every byte and drops one with a parity error, in
// place of passing it on unmarked. A pty makes no parity errors and keeps no parity bit, but it
// keeps the input settings that ask for the check.
TEST(SerialPortLink, WithAParityTheKernelDropsBytesWithParityErrors)
{
    const struct {
        const char* settings;
        bool checked;
    } cases[] = {
        {"38400,O,8,1", true},
        {"38400,E,8,1", true},
        {"38400,N,8,1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PtyPair pty;
        ASSERT_TRUE(pty.isOpen());
        QString why;
        const auto link = serial::SerialPortLink::open(
            pty.devicePath(), serial::parseLineSettings(QString::fromLatin1(c.settings)), why);
        ASSERT_NE(link, nullptr) << why.toStdString();
        // The slave is opened a second time, non-blocking and without becoming the controlling
        // terminal, only to read back the termios flags the link set.
        const int device = ::open(pty.devicePath().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(device, 0);
        termios line{};
        const int read = ::tcgetattr(device, &line);
        ::close(device);
        ASSERT_EQ(read, 0);
        // With a parity, INPCK turns on the check, IGNPAR drops a bad byte, and PARMRK stays clear
        // so no marker bytes are inserted. With no parity, INPCK is off.
        EXPECT_EQ((line.c_iflag & INPCK) != 0, c.checked);
        if (c.checked) {
            EXPECT_NE(line.c_iflag & IGNPAR, 0u);
            EXPECT_EQ(line.c_iflag & PARMRK, 0u);
        }
    }
}

TEST(SerialPortLink, ADeviceThatCannotBeOpenedGivesTheReason)
{
    QString why;
    // With a path that does not exist, open returns null and still fills why.
    EXPECT_EQ(serial::SerialPortLink::open(QStringLiteral("/nonexistent/ttyZ"), {}, why), nullptr);
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
