#include "events/StopSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <vector>

namespace {

std::atomic<int> g_formerHandlerSaw{0};

void formerHandler(int signalNumber)
{
    g_formerHandlerSaw = signalNumber;
}

// Each of the stop signals (SIGHUP too: the terminal closed) reaches the watcher from the event
// loop, not from the handler; one watcher at a time; once it is gone the signal is handled as
// before it came.
TEST(StopSignals, TheFirstSignalReachesTheLoopAndTheFormerHandlingComesBack)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        g_formerHandlerSaw = 0;
        struct sigaction former = {};
        former.sa_handler = formerHandler;
        sigemptyset(&former.sa_mask);
        struct sigaction original = {};
        ASSERT_EQ(::sigaction(signalNumber, &former, &original), 0);

        int received = 0;
        auto watcher = events::StopSignals::create([&received](int number) { received = number; });
        ASSERT_NE(watcher, nullptr);
        EXPECT_EQ(events::StopSignals::create([](int) {}), nullptr);

        ASSERT_EQ(::raise(signalNumber), 0);
        EXPECT_EQ(received, 0);
        QElapsedTimer clock;
        clock.start();
        while (received == 0 && clock.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        EXPECT_EQ(received, signalNumber);
        EXPECT_EQ(g_formerHandlerSaw, 0) << signalNumber;

        watcher.reset();
        ASSERT_EQ(::raise(signalNumber), 0);
        EXPECT_EQ(g_formerHandlerSaw, signalNumber);
        ::sigaction(signalNumber, &original, nullptr);
    }
    EXPECT_EQ(events::StopSignals::nameOf(SIGHUP), QStringLiteral("SIGHUP"));
}

// A stop signal the program was started to ignore (SIGHUP under nohup) stays ignored while the
// others are watched, and is ignored still once the watcher is gone.
TEST(StopSignals, ASignalTheProgramWasStartedToIgnoreStaysIgnored)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction original = {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &original), 0);

    int received = 0;
    auto watcher = events::StopSignals::create([&received](int number) { received = number; });
    ASSERT_NE(watcher, nullptr);
    struct sigaction during = {};
    ::sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    EXPECT_EQ(watcher->caught(), (std::vector<int>{SIGINT, SIGTERM}));
    ASSERT_EQ(::raise(SIGHUP), 0);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_EQ(received, 0);

    watcher.reset();
    struct sigaction after = {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ::sigaction(SIGHUP, &original, nullptr);
}

} // namespace
