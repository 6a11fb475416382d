#pragma once

#include "UniqueFd.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <array>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace events {

// SIGTERM, SIGINT and SIGHUP (the terminal closed, an ssh session dropped), asking the program to
// stop: the first of them reaches `onStop`, with its number, from the Qt event loop once the loop
// runs, so that the program can wind down as it usually does. A second one ends the program at
// once, from the signal handler, with the status a shell gives a program the signal ended:
// 128 + its number (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP). A signal the program was
// started to ignore (SIGHUP under nohup, SIGINT in a shell's background job) stays ignored.
// One watcher at a time; the signals are handled as before once it is gone.
class StopSignals {
public:
    static constexpr int kEndedAtOnceBase = 128;
    static constexpr std::array<int, 3> kWatched = {SIGINT, SIGTERM, SIGHUP};

    // nullptr when the signals cannot be watched: no pipe, or another watcher is active.
    static std::unique_ptr<StopSignals> create(std::function<void(int signalNumber)> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // "SIGINT", "SIGTERM" or "SIGHUP".
    static QString nameOf(int signalNumber);
    // The signals of kWatched that this watcher catches, in its order: all but those the program
    // was started to ignore.
    std::vector<int> caught() const;

    // The folders to remove, each only while it is empty, in this order, when a second signal
    // ends the program at once: the program's own clean-up does not run then. Replaces the folders
    // given before.
    void removeEmptyFoldersWhenEndedAtOnce(const QStringList& folders);

private:
    StopSignals(UniqueFd readEnd, UniqueFd writeEnd, std::function<void(int)> onStop);
    void deliver();
    // Whether the program was started to ignore the signal at `index` of kWatched.
    bool ignoredFromTheStart(size_t index) const { return m_former[index].sa_handler == SIG_IGN; }

    UniqueFd m_readEnd;
    UniqueFd m_writeEnd;
    QSocketNotifier m_notifier;
    std::function<void(int)> m_onStop;
    // The handling each watched signal had before, by its place in `kWatched`.
    std::array<struct sigaction, kWatched.size()> m_former = {};
    // The folders to remove when ended at once, in the file system's encoding, and their paths
    // for the signal handler, ended by a null pointer.
    std::vector<QByteArray> m_emptyFolders;
    std::vector<const char*> m_emptyFolderPaths;
};

} // namespace events
