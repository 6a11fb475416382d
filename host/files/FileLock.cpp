#include "files/FileLock.h"

#include <QDeadlineTimer>
#include <QFile>

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

namespace {

// A holder keeps the lock for the few milliseconds a change of a small file takes: the first
// retries come soon, later ones no more often than this.
constexpr std::chrono::milliseconds kLongestRetry{20};

} // namespace

FileLock::FileLock(const QString& path, std::chrono::seconds patience)
{
    do
        m_descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (m_descriptor < 0 && errno == EINTR);
    if (m_descriptor < 0) {
        m_failure = QStringLiteral("it cannot be opened: %1").arg(qt_error_string(errno));
        return;
    }
    const QDeadlineTimer deadline(patience);
    std::chrono::milliseconds retry{1};
    while (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            m_failure = QStringLiteral("it cannot be locked: %1").arg(qt_error_string(errno));
            break;
        }
        if (deadline.hasExpired()) {
            m_failure = QStringLiteral("another writer has held it for more than %1 s").arg(patience.count());
            break;
        }
        std::this_thread::sleep_for(retry);
        retry = std::min(retry * 2, kLongestRetry);
    }
    if (!m_failure.isEmpty()) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

FileLock::~FileLock()
{
    // Closing the file lets the lock go.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace host
