/*
 * Turns stop signals into a call made from the Qt event loop, using a self-pipe. The handler
 * writes the signal's number as one byte to the write end. A socket notifier on the read end then
 * calls deliver, which passes that byte to onStop. The handler reaches the pipe and the folder
 * list only through file-scope atomics. The constructor sets these,
 * removeEmptyFoldersWhenEndedAtOnce replaces the list, and the destructor clears them after
 * putting back the former handlers.
 */
#include "StopSignals.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace events {

namespace {

// What the handler may touch: lock-free atomics only, and the paths the last one points at, which
// stay while it does.
std::atomic<int> g_wakeFd{-1};
std::atomic<bool> g_stopAsked{false};
std::atomic<const char* const*> g_emptyFolders{nullptr};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free
              && std::atomic<const char* const*>::is_always_lock_free);

// Async-signal-safe calls only: the first signal wakes the event loop through the pipe, a second
// one removes the folders left empty and ends the program.
void onStopSignal(int signalNumber)
{
    // exchange lets only the first signal request a stop. A later one, say a second SIGINT (2),
    // exits at once with 130, running no destructors or atexit handlers.
    if (g_stopAsked.exchange(true)) {
        // rmdir removes a folder only while it is empty.
        for (const char* const* folder = g_emptyFolders.load(); folder && *folder; ++folder)
            ::rmdir(*folder);
        ::_exit(StopSignals::kEndedAtOnceBase + signalNumber);
    }
    // write may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFd.load(), &byte, 1);
    errno = savedErrno;
}

} // namespace

std::unique_ptr<StopSignals> StopSignals::create(std::function<void(int)> onStop)
{
    int ends[2];
    // A non-negative wake descriptor means another watcher is active. The non-blocking write end
    // keeps the handler from hanging on a full pipe.
    if (g_wakeFd.load() >= 0 || ::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return nullptr;
    return std::unique_ptr<StopSignals>(new StopSignals(UniqueFd(ends[0]), UniqueFd(ends[1]), std::move(onStop)));
}

StopSignals::StopSignals(UniqueFd readEnd, UniqueFd writeEnd, std::function<void(int)> onStop)
    : m_readEnd(std::move(readEnd)), m_writeEnd(std::move(writeEnd)),
      m_notifier(m_readEnd.get(), QSocketNotifier::Read), m_onStop(std::move(onStop))
{
    QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { deliver(); });
    g_stopAsked = false;
    g_wakeFd = m_writeEnd.get();
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t index = 0; index < kWatched.size(); ++index) {
        ::sigaction(kWatched[index], nullptr, &m_former[index]);
        if (!ignoredFromTheStart(index))
            ::sigaction(kWatched[index], &action, nullptr);
    }
}

// Handlers are restored before the globals are cleared, so no signal reaches the handler after the
// pipe is gone.
StopSignals::~StopSignals()
{
    for (size_t index = 0; index < kWatched.size(); ++index)
        ::sigaction(kWatched[index], &m_former[index], nullptr);
    g_emptyFolders = nullptr;
    g_wakeFd = -1;
}

void StopSignals::removeEmptyFoldersWhenEndedAtOnce(const QStringList& folders)
{
    // The handler loses the list before the vectors change and gets it back only once the
    // null-ended array is complete. The byte arrays it points into stay in m_emptyFolders.
    g_emptyFolders = nullptr;
    m_emptyFolders.clear();
    m_emptyFolderPaths.clear();
    for (const QString& folder : folders)
        m_emptyFolders.push_back(QFile::encodeName(folder));
    for (const QByteArray& folder : m_emptyFolders)
        m_emptyFolderPaths.push_back(folder.constData());
    m_emptyFolderPaths.push_back(nullptr);
    g_emptyFolders = m_emptyFolderPaths.data();
}

QString StopSignals::nameOf(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    default: return QStringLiteral("signal %1").arg(signalNumber);
    }
}

std::vector<int> StopSignals::caught() const
{
    std::vector<int> caughtSignals;
    for (size_t index = 0; index < kWatched.size(); ++index)
        if (!ignoredFromTheStart(index))
            caughtSignals.push_back(kWatched[index]);
    return caughtSignals;
}

void StopSignals::deliver()
{
    unsigned char byte = 0;
    if (::read(m_readEnd.get(), &byte, 1) == 1)
        m_onStop(byte);
}

} // namespace events
