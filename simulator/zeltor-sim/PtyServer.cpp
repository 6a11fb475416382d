/*
 * Makes a pseudo terminal whose slave side is in raw mode and serves its master side from the Qt
 * event loop. open performs the POSIX steps in order: open the master, grant, unlock, get the
 * slave's name, open the slave and set raw attributes. Any failing step yields null and fills why
 * with the step name and the errno text. Once the server is built, a socket notifier passes
 * incoming bytes to the reader callback. write queues outgoing bytes in a capped backlog, and
 * flush drains it as fast as LinePace allows, arming a single-shot precise timer whenever the line
 * has to wait.
 */
#include "PtyServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace simulator {

std::unique_ptr<PtyServer> PtyServer::open(QString& why)
{
    // Reads errno right after the failing call, before anything else can change it; the nullptr it
    // returns converts to the empty unique_ptr.
    const auto failure = [&why](const char* step) {
        why = QStringLiteral("%1: %2").arg(QString::fromLatin1(step), QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    };
    // The master is non-blocking, so reads and writes return at once with EAGAIN instead of
    // stalling the event loop.
    events::UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!master)
        return failure("posix_openpt");
    if (::grantpt(master.get()) != 0)
        return failure("grantpt");
    if (::unlockpt(master.get()) != 0)
        return failure("unlockpt");
    char name[128] = {};
    if (::ptsname_r(master.get(), name, sizeof name) != 0)
        return failure("ptsname_r");
    events::UniqueFd slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slave)
        return failure("open slave");
    termios raw{};
    if (::tcgetattr(slave.get(), &raw) != 0)
        return failure("tcgetattr");
    ::cfmakeraw(&raw);
    if (::tcsetattr(slave.get(), TCSANOW, &raw) != 0)
        return failure("tcsetattr");
    return std::unique_ptr<PtyServer>(new PtyServer(std::move(master), std::move(slave), QString::fromLocal8Bit(name)));
}

PtyServer::PtyServer(events::UniqueFd master, events::UniqueFd slave, QString devicePath)
    : m_master(std::move(master)), m_slave(std::move(slave)), m_devicePath(std::move(devicePath)),
      m_readable(m_master.get(), QSocketNotifier::Read)
{
    // Started before the first flush, so the pace's allowance is measured from construction.
    m_clock.start();
    m_paceTimer.setSingleShot(true);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_readable, &QSocketNotifier::activated, [this] { readAvailable(); });
    QObject::connect(&m_paceTimer, &QTimer::timeout, [this] { flush(); });
}

void PtyServer::write(const QByteArray& bytes)
{
    // Only the room left under the cap is taken from the front of the new bytes. With 65,000 bytes
    // already waiting, 536 new bytes are kept and the rest are dropped.
    m_backlog.append(bytes.left(std::max<qsizetype>(0, kMaxBacklogBytes - m_backlog.size())));
    flush();
}

void PtyServer::readAvailable()
{
    char buffer[4096];
    for (;;) {
        // Reads until the terminal is empty; each chunk of up to 4096 bytes goes to the reader on
        // its own, and bytes are discarded when no reader is set.
        const ssize_t count = ::read(m_master.get(), buffer, sizeof buffer);
        if (count > 0) {
            if (m_reader)
                m_reader(QByteArray(buffer, static_cast<qsizetype>(count)));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return; // nothing more for now (EAGAIN), or no client on the other side
    }
}

void PtyServer::flush()
{
    while (!m_backlog.isEmpty()) {
        // The pace is given the elapsed time and the size of the backlog, and returns how many
        // bytes may go out now.
        const int64_t allowed = m_pace.allowance(m_clock.elapsed(), m_backlog.size());
        if (allowed <= 0) {
            // The line is not ready for the next byte yet.
            m_paceTimer.start(m_pace.msUntilNextByte());
            return;
        }
        // A partial write removes only what was written; the remainder is retried on the next turn
        // of the loop.
        const ssize_t count = ::write(m_master.get(), m_backlog.constData(), static_cast<size_t>(allowed));
        if (count > 0) {
            m_backlog.remove(0, static_cast<qsizetype>(count));
            m_pace.spend(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            // The terminal holds all it can: no client reads, and the rest is lost on the line.
            m_backlog.clear();
        }
    }
}

} // namespace simulator
