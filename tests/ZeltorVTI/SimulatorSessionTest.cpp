#include "VtiFixture.h"

#include "CParameterView.h"
#include "LineNoise.h"
#include "SimulatorPort.h"
#include "SimulatorProgram.h"

#include "Instruments.h"
#include "events/QtEventLoop.h"
#include "serial/DataLink.h"
#include "serial/PortFinder.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace ZeltorVTI;

namespace {

const com::Value kVentilatorStart(std::vector<com::Value>{QStringLiteral("100"), QStringLiteral("0"),
                                                          QStringLiteral("0"), QStringLiteral("5"),
                                                          QStringLiteral("1"), QStringLiteral("0"),
                                                          QStringLiteral("0"), QStringLiteral("0")});

// The start parameters of a single-reading test.
com::Value start(const char* testId)
{
    return com::Value(std::vector<com::Value>{QString::fromLatin1(testId), QStringLiteral("0"), QStringLiteral("True"),
                                              QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0"),
                                              QStringLiteral("0"), QStringLiteral("0")});
}

struct StreamRecord {
    int32_t type = 0;
    com::Value values;
};

int countOf(const std::vector<StreamRecord>& records, char type)
{
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [type](const StreamRecord& r) { return r.type == type; }));
}

using StreamedEnough = std::function<bool(const std::vector<StreamRecord>& records)>;

// Drives one whole session on the connection of GMTI: identity, parameter views, settings, a
// measurement streaming until `streamedEnough` says so of the records that came in (a minute of
// the pump's time at most), and the end of remote mode. `pump` lets a millisecond pass.
void runWholeSession(const std::function<void(int)>& pump, const StreamedEnough& streamedEnough,
                     std::vector<StreamRecord>& records)
{
    const auto vti = GMTI.VTI();
    const auto info = vti->StartRemote();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->TypeName(), QStringLiteral("Zeltor"));
    EXPECT_EQ(vti->SerialNo(), QStringLiteral("ZT-100234"));
    EXPECT_EQ(vti->FWVersionMajor(), 3);

    auto view = std::make_shared<CParameterView>();
    view->setSlotNumber(4);
    view->setDescription(QStringLiteral("Volume, all"));
    view->SetPredefinedViewRate(epvVolume);
    vti->UploadParameterView(view);
    EXPECT_EQ(vti->GetParameterViewList().at(3).toString(), QStringLiteral("Volume, all"));
    EXPECT_EQ(vti->GetParameterView(4),
              com::Value(std::vector<com::Value>{QStringLiteral("4"), QStringLiteral("Volume, all"),
                                                 QStringLiteral("MIVO"), QStringLiteral("TIVO")}));
    auto empty = std::make_shared<CParameterView>();
    empty->setSlotNumber(4);
    vti->UploadParameterView(empty);
    EXPECT_EQ(vti->GetParameterViewList().at(3).toString(), QString());

    vti->ApplyMTISettings(QStringLiteral("Ann"), QStringLiteral("Ward 4"), QStringLiteral("ZT-100234"));
    EXPECT_EQ(vti->GetMTISettings().at(0).toString(), QStringLiteral("Ann"));

    vti->SetDataLinkMode(serial::edlmStreaming, eds32Bit);
    vti->StartTest({kVentilatorStart});
    for (int ms = 0; ms < 60'000 && !streamedEnough(records); ++ms) {
        pump(1);
        while (vti->BufferCount() > 0) {
            StreamRecord record;
            int32_t seq = 0;
            vti->GetTestResult(record.type, seq, record.values);
            records.push_back(record);
        }
    }
    vti->SetDataLinkMode(serial::edlmCommand);
    vti->EndRemote();
    EXPECT_EQ(vti->ConnectionState(), evtiNotConnected);
}

// Lets `ms` milliseconds of real time pass on the Qt event loop.
void pumpRealTime(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        events::EventLoop::current().pumpOnce();
}

} // namespace

// The real serial path: the simulator program on a pty, opened through QSerialPort.
class SimulatorSessionTest : public VtiFixture {
protected:
    void TearDown() override
    {
        m_sim.reset();
        VtiFixture::TearDown();
    }

    // Starts zeltor-sim with `arguments` on the Qt event loop and makes its pty the configured port.
    void startZeltorSim(const QStringList& arguments)
    {
        events::EventLoop::install(std::make_shared<events::QtEventLoop>());
        m_sim = std::make_unique<SimulatorProgram>(QStringLiteral(ZELTOR_SIM_PATH), arguments);
        const QString& device = m_sim->devicePath();
        ASSERT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
        serial::setConfiguredPort(device);
    }

private:
    std::unique_ptr<SimulatorProgram> m_sim;
};

TEST_F(SimulatorSessionTest, WholeSessionWithTheBuiltInSimulator)
{
    simulator::registerSimulatorPort();
    serial::setConfiguredPort(QStringLiteral("sim"));
    std::vector<StreamRecord> records;
    // Ten seconds of the virtual clock, a millisecond a pump.
    runWholeSession([&](int ms) { loop->advance(ms); }, [pumps = 0](const auto&) mutable { return pumps++ == 10'000; },
                    records);
    EXPECT_TRUE(boxes->shown().empty());
    // Ten seconds of streaming: 25 waveform packets a second and the four blocks of every breath
    // (15 breaths a minute).
    EXPECT_NEAR(countOf(records, 'M'), 250, 2);
    EXPECT_EQ(countOf(records, 'A'), 2);
    EXPECT_EQ(countOf(records, 'A'), countOf(records, 'D'));
    EXPECT_EQ(countOf(records, 0), 0);
    serial::unregisterVirtualPort(QStringLiteral("sim"));
}

// Four stray bytes before every reply and every 50 ms, streaming or not: every command is answered
// at once as on a clean line (no wait for a quiet line that never comes), and every frame of the
// stream comes, none counted lost.
TEST_F(SimulatorSessionTest, StrayBytesBeforeRepliesAndBetweenFramesCostNothing)
{
    simulator::SimulatorSettings settings;
    settings.faults.garbageBeforeReplyTo = QStringLiteral("*");
    settings.faults.garbageEveryMs = 50;
    simulator::registerSimulatorPort(settings);
    serial::setConfiguredPort(QStringLiteral("sim"));
    std::vector<StreamRecord> records;
    const int64_t started = loop->now();
    runWholeSession([&](int ms) { loop->advance(ms); }, [pumps = 0](const auto&) mutable { return pumps++ == 10'000; },
                    records);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_LT(loop->now() - started, 10'000 + 500) << "ten seconds of streaming, and the commands";
    EXPECT_NEAR(countOf(records, 'M'), 250, 2);
    EXPECT_EQ(countOf(records, 'A'), 2);
    EXPECT_EQ(countOf(records, 'A'), countOf(records, 'D'));
    EXPECT_EQ(countOf(records, 0), 0);
    EXPECT_EQ(GMTI.VTI()->FramesLost(), 0);
    serial::unregisterVirtualPort(QStringLiteral("sim"));
}

TEST_F(SimulatorSessionTest, WholeSessionOverAPtyWithZeltorSim)
{
    ASSERT_NO_FATAL_FAILURE(startZeltorSim({}));
    std::vector<StreamRecord> records;
    runWholeSession(pumpRealTime, [](const auto& streamed) { return countOf(streamed, 'M') > 0; }, records);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_GT(countOf(records, 'M'), 0);
    EXPECT_EQ(countOf(records, 0), 0);
    EXPECT_EQ(GMTI.VTI()->FramesLost(), 0) << "a clean line costs no frame";
}

// Noise on the line: one byte of the stream is lost and four stray bytes come in later. The
// stream is found again each time, so the run keeps its waveform packets, a frame or two apart.
TEST_F(SimulatorSessionTest, StreamOverAPtyGoesOnAfterALostAndAStrayByte)
{
    ASSERT_NO_FATAL_FAILURE(startZeltorSim({QStringLiteral("--lose-stream-byte"), QStringLiteral("100"),
                                            QStringLiteral("--garbage-in-stream"), QStringLiteral("400")}));
    std::vector<StreamRecord> records;
    // Two seconds of 25 waveform packets a second, less at most two for each fault: the stream
    // goes on past both.
    runWholeSession(pumpRealTime, [](const auto& streamed) { return countOf(streamed, 'M') >= 40; }, records);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_GE(countOf(records, 'M'), 40);
    EXPECT_EQ(countOf(records, 0), 0);
    EXPECT_GE(GMTI.VTI()->FramesLost(), 1) << "the lost byte cost its frame";
    EXPECT_LE(GMTI.VTI()->FramesLost(), 4);
}

// Frame-like noise on the line between two waveform packets ("$", a record type and a digit, then
// random bytes): no record comes out of it. The breath blocks keep the simulated lung's 60 breaths
// a minute and 21 % oxygen, and the waveform packets go on.
TEST_F(SimulatorSessionTest, FrameLikeNoiseOverAPtyYieldsNoRecord)
{
    const qsizetype frameSize = eds32Bit;
    const QByteArray noise = frameLikeNoise(frameSize, 16, 17);
    ASSERT_NO_FATAL_FAILURE(startZeltorSim({QStringLiteral("--rate"), QStringLiteral("60"),
                                            QStringLiteral("--garbage-bytes"), QString::fromLatin1(noise.toHex()),
                                            QStringLiteral("--garbage-in-stream"), QString::number(20 * frameSize)}));
    std::vector<StreamRecord> records;
    runWholeSession(
        pumpRealTime, [](const auto& streamed) { return countOf(streamed, 'M') >= 50 && countOf(streamed, 'A') >= 1; },
        records);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_GE(countOf(records, 'M'), 50);
    EXPECT_GE(countOf(records, 'A'), 1);
    for (const StreamRecord& record : records) {
        ASSERT_TRUE(QByteArrayView("MABCD").contains(static_cast<char>(record.type))) << record.type;
        if (record.type == 'A') {
            EXPECT_EQ(record.values.at(0).toInt32(), 600); // breath rate, tenths
        } else if (record.type == 'D') {
            EXPECT_EQ(record.values.at(1).toInt32(), 210); // oxygen level, tenths
        }
    }
}

// A test ends while the instrument still streams: the ventilator test ends remote mode with the
// stream running, the pressure test stops its stream first; either way frames of the stream and
// the replies to the stop are still under way when the connection is dropped. The high-pressure
// test connects at once: its session gets the instrument's own replies, not what was left on the
// line, and its readings come in.
TEST_F(SimulatorSessionTest, ASessionRightAfterAStoppedStreamGetsItsOwnReplies)
{
    ASSERT_NO_FATAL_FAILURE(startZeltorSim({QStringLiteral("--baud"), QStringLiteral("38400")}));
    // One session as the test elements hold it; how many frames came in, -1 when it failed.
    const auto session = [](const com::Value& startParameters, bool stopTheStream) {
        int frames = -1;
        try {
            GMTI.InitVTI();
            const auto vti = GMTI.VTI();
            vti->StartRemote();
            vti->SetDataLinkMode(serial::edlmStreaming, eds32Bit);
            vti->StartTest({startParameters});
            // Stopped as soon as the stream comes in, with more of it under way.
            frames = 0;
            QElapsedTimer clock;
            clock.start();
            while (frames == 0 && clock.elapsed() < 10'000) {
                events::EventLoop::current().pumpOnce();
                for (; vti->BufferCount() > 0; ++frames) {
                    int32_t type = 0;
                    int32_t seq = 0;
                    com::Value values;
                    vti->GetTestResult(type, seq, values);
                }
            }
            if (stopTheStream)
                vti->StopTest();
            vti->SetDataLinkMode(serial::edlmCommand);
            vti->EndRemote();
        } catch (...) {
            frames = -1;
        }
        GMTI.ResetVTI();
        return frames;
    };
    const struct {
        const char* name;
        com::Value start;
        bool stopTheStream;
    } before[] = {
        {"ventilator test", kVentilatorStart, false},
        {"pressure test", start("400"), true},
    };
    for (const auto& c : before) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(session(c.start, c.stopTheStream), 0);
        EXPECT_GT(session(start("500"), true), 0);
        EXPECT_TRUE(boxes->shown().empty()) << boxes->shown().front().text.toStdString();
        boxes->clear();
    }
}

// A program ended at once (a second Ctrl-C) leaves its measurement streaming: the instrument goes
// on sending frames into the line. The next session finds the stream, stops it and clears the
// line before its first command, so it gets the instrument's own replies, whatever was streaming
// and however long the line was left.
TEST_F(SimulatorSessionTest, ANewSessionStopsAStreamLeftRunning)
{
    ASSERT_NO_FATAL_FAILURE(startZeltorSim({QStringLiteral("--baud"), QStringLiteral("38400")}));
    const struct {
        const char* name;
        com::Value start;
        int leftMs;
    } leftRunning[] = {
        {"ventilator test, left at once", kVentilatorStart, 0},
        {"ventilator test, left a while", kVentilatorStart, 1500},
        {"pressure test, left at once", start("400"), 0},
        {"pressure test, left a while", start("400"), 1500},
    };
    for (const auto& c : leftRunning) {
        SCOPED_TRACE(c.name);
        GMTI.InitVTI();
        {
            const auto vti = GMTI.VTI();
            vti->StartRemote();
            vti->SetDataLinkMode(serial::edlmStreaming, eds32Bit);
            vti->StartTest({c.start});
            ASSERT_TRUE(SimulatorProgram::pumpUntil([&] { return vti->BufferCount() > 0; })); // it streams
        }
        GMTI.ResetVTI(); // the port closes, the instrument streams on
        pumpRealTime(c.leftMs);

        GMTI.InitVTI();
        QString serialNumber;
        EXPECT_EQ(errorOf([&] {
                      const auto vti = GMTI.VTI();
                      vti->StartRemote();
                      serialNumber = vti->GetMTISettings().at(2).toString();
                      vti->EndRemote();
                  }),
                  std::nullopt);
        EXPECT_EQ(serialNumber, QStringLiteral("ZT-100234"));
        GMTI.ResetVTI();
        EXPECT_TRUE(boxes->shown().empty()) << boxes->shown().front().text.toStdString();
        boxes->clear();
    }
}
