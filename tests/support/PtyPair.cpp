/*
 * Opens a pseudo-terminal master, unlocks it, puts it in raw mode, and keeps the slave's path plus
 * a held-open slave descriptor. write() loops over partial writes. read() and readWaiting() poll
 * the master and gather bytes in 256-byte chunks. Closing the master early simulates an instrument
 * that goes away.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

PtyPair::PtyPair()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return;
    const char* slaveName = nullptr;
    termios raw{};
    // On any failure the master is closed and m_master stays -1, so isOpen() reports false and the
    // path stays empty.
    if (grantpt(master) != 0 || unlockpt(master) != 0 || (slaveName = ptsname(master)) == nullptr
        || tcgetattr(master, &raw) != 0) {
        ::close(master);
        return;
    }
    // Raw mode passes bytes through unchanged: no echo, no line buffering and no carriage-return
    // translation.
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);
    m_devicePath = QString::fromLocal8Bit(slaveName);
    m_slaveHold = ::open(slaveName, O_RDWR | O_NOCTTY);
    m_master = master;
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
}

void PtyPair::write(const QByteArray& bytes) const
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        // A failed or zero write ends the loop and the remaining bytes are not sent.
        if (n <= 0)
            return;
        written += n;
    }
}

QByteArray PtyPair::read(qsizetype size) const
{
    QByteArray bytes;
    while (bytes.size() < size) {
        pollfd ready{m_master, POLLIN, 0};
        // A second without data ends the read, so the result can be shorter than `size`.
        if (::poll(&ready, 1, 1000) <= 0)
            break;
        char chunk[256];
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n <= 0)
            break;
        bytes.append(chunk, n);
    }
    return bytes;
}

QByteArray PtyPair::readWaiting(int waitMs) const
{
    QByteArray bytes;
    // Only the first poll waits `waitMs`; later polls use 0 and return as soon as nothing more is
    // buffered.
    for (int wait = waitMs;; wait = 0) {
        pollfd ready{m_master, POLLIN, 0};
        if (::poll(&ready, 1, wait) <= 0)
            return bytes;
        char chunk[256];
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n <= 0)
            return bytes;
        bytes.append(chunk, n);
    }
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Setting -1 keeps the destructor and later calls from closing the descriptor twice.
    m_master = -1;
}
