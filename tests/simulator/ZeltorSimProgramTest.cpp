/*
 * Runs the zeltor-sim program as a separate process and talks to it through the system's own
 * serial link over the device path it prints, pumping the real event loop while waiting for
 * replies. The first test opens that port twice, asks for the identity and sends a metadata frame
 * with an escaped comma, then ends the process and expects a normal exit with code 0. The second
 * test starts the program with command lines that are each wrong in one way. For each one it
 * expects exit code 2, nothing on standard output and a message on standard error.
 */
#include "SimulatorProgram.h"
#include "WireDecoding.h"

#include "events/EventLoop.h"
#include "serial/SerialPortLink.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace simulator::testing {
namespace {

constexpr int kWaitMs = SimulatorProgram::kWaitMs;

// zeltor-sim on the real event loop.
class ZeltorSimProgram : public ::testing::Test {
protected:
    void SetUp() override { events::EventLoop::install(nullptr); }

    // Sends `frame` and pumps the real event loop until a reply frame is there.
    static QStringList ask(serial::SerialPortLink& link, const QByteArray& frame)
    {
        link.Send(frame);
        // Receive is called only once the link has buffered a frame, which can only happen while
        // events are being processed.
        SimulatorProgram::pumpUntil([&] { return link.BufferCount() > 0; });
        return replyFields(link.Receive());
    }

    static std::shared_ptr<serial::SerialPortLink> openPort(const QString& device)
    {
        QString why;
        // Odd parity, 8 data bits and 1 stop bit at 38400 baud, matching the --baud the simulator
        // was started with; `why` is filled only when opening fails.
        auto link = serial::SerialPortLink::open(device, serial::parseLineSettings("38400,O,8,1"), why);
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value; the callers assert on the returned pointer.
        EXPECT_TRUE(link) << qPrintable(why);
        return link;
    }
};

TEST_F(ZeltorSimProgram, ServesThePtyItPrintsUntilTerminated)
{
    // Its replies go out at the pace of the instrument's line.
    SimulatorProgram sim(QStringLiteral(ZELTOR_SIM_PATH),
                         {"--model", "Bench Lung", "--serial", "SN-9", "--firmware", "2.10", "--baud", "38400"});
    const QString& device = sim.devicePath();
    ASSERT_TRUE(device.startsWith("/dev/")) << qPrintable(device);

    // The system opens the port twice: a probe, then the real link.
    {
        const auto probe = openPort(device);
        ASSERT_TRUE(probe);
        probe->Close();
    }
    const auto link = openPort(device);
    ASSERT_TRUE(link);
    // The reply echoes the command in lower case, then the model, serial and firmware given on the
    // command line.
    EXPECT_EQ(ask(*link, "$IREM\r"), (QStringList{"irem", "Bench Lung", "SN-9", "2.10"}));
    // The backslash before the comma keeps "Ann, Lee" as one field, both on the way in and through
    // replyFields.
    EXPECT_EQ(ask(*link, "$PMTD,Ann\\, Lee,Ward 4,SN-9\r"), (QStringList{"gmtd", "Ann, Lee", "Ward 4", "SN-9"}));
    link->Close();

    QProcess& process = sim.process();
    // On Unix terminate() sends SIGTERM, so a clean exit with code 0 shows the simulator handles
    // that signal.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(kWaitMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(ZeltorSimProgram, RefusesABadCommandLineWithAMessage)
{
    // Each list is wrong in a single way: a non-numeric value, a value out of range, a malformed
    // range or list, or an unknown option.
    const QStringList bad[] = {{"--rate", "fast"}, {"--hold", "9"}, {"--errm", "GMTD=x"}, {"--garbage-bytes", "zz"},
                              {"--lose-stream-byte=-1"}, {"--garbage-in-stream", "x"}, {"--baud", "0"}, {"--bit-errors", "101"},
                              {"--bit-errors", "some"}, {"--lost-bytes", "-1"}, {"--doubled-bytes", "x"}, {"--stop-signal-after", "0"},
                              {"--lose-frames=-1"}, {"--lose-frames", "9-4"}, {"--lose-frames", "4,"}, {"--nonsense"}};
    for (const QStringList& arguments : bad) {
        SCOPED_TRACE(qPrintable(arguments.join(' ')));
        QProcess process;
        process.start(QStringLiteral(ZELTOR_SIM_PATH), arguments);
        ASSERT_TRUE(process.waitForFinished(kWaitMs));
        // Code 2 marks a refused command line, as distinct from 0 for a run that was terminated
        // normally.
        EXPECT_EQ(process.exitCode(), 2);
        // The device path is printed only once the simulator serves a port, so standard output
        // must stay empty here.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << "no device path";
        EXPECT_FALSE(process.readAllStandardError().isEmpty());
    }
}

} // namespace
} // namespace simulator::testing
