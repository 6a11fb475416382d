#pragma once

#include "PtyPair.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

// An instrument on a pseudo terminal, played by the test for a program in a process of its own
// that opens the terminal as its serial port. It answers each command as the instrument does:
// "irem" with its identity (firmware 3.01), nothing to the start and the stop of a test, the
// command in lower case to any other. Once a test starts it sends the bursts of bytes it was
// given, one every `intervalMs` from the start on, and then nothing more.
class PtyInstrument {
public:
    PtyInstrument(std::vector<QByteArray> bursts, int intervalMs) : m_bursts(std::move(bursts)), m_intervalMs(intervalMs)
    {
    }

    bool isOpen() const { return m_pty.isOpen(); }
    const QString& devicePath() const { return m_pty.devicePath(); }
    // Answers what the program sent meanwhile, waiting at most `waitMs` for it, and sends the
    // bursts that are due.
    void serve(int waitMs);

private:
    PtyPair m_pty;
    std::vector<QByteArray> m_bursts;
    int m_intervalMs;
    QByteArray m_unfinished; // the start of a command whose carriage return has not come yet
    QElapsedTimer m_sinceStart; // valid once a test has started
    std::size_t m_sent = 0;     // bursts sent
};
