#include "events/RuntimeDirectory.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <csignal>

// Every test program runs with an application object, as the system always does.
int main(int argc, char** argv)
{
    // A shell starts its background jobs with SIGINT ignored, and nelvar keeps an ignore it was
    // started with; the programs the tests start and interrupt take SIGINT as from a terminal.
    std::signal(SIGINT, SIG_DFL);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    events::ensurePrivateRuntimeDirectory();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
