#pragma once

#include "LinePace.h"
#include "events/UniqueFd.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace simulator {

// The master side of a pseudo terminal in raw mode, served from the Qt event loop. The server
// keeps the slave side open itself, so a client may close and reopen the device at will. While
// no client reads, the terminal holds what it can take (about 20 KiB, which a client that opens
// it finds at once), and what goes out beyond that is lost, as on a serial line nobody listens to.
class PtyServer {
public:
    // Bytes wait for their turn on a paced line, up to this many; beyond it new bytes are dropped,
    // as by an instrument that sends faster than its line carries.
    static constexpr qsizetype kMaxBacklogBytes = 64 * 1024;

    // nullptr and `why` when no pty could be made.
    static std::unique_ptr<PtyServer> open(QString& why);

    const QString& devicePath() const { return m_devicePath; }
    void setReader(std::function<void(const QByteArray&)> reader) { m_reader = std::move(reader); }
    // What is written goes out at the pace of a serial line of that many baud; 0: at once.
    void setBaudRate(int32_t baud) { m_pace = LinePace(baud); }
    void write(const QByteArray& bytes);

private:
    PtyServer(events::UniqueFd master, events::UniqueFd slave, QString devicePath);
    void readAvailable();
    void flush();

    events::UniqueFd m_master;
    events::UniqueFd m_slave;
    QString m_devicePath;
    QSocketNotifier m_readable;
    QByteArray m_backlog;
    LinePace m_pace;
    QElapsedTimer m_clock;
    QTimer m_paceTimer;
    std::function<void(const QByteArray&)> m_reader;
};

} // namespace simulator
