#pragma once

#include <QString>

#include <chrono>

namespace host {

// An exclusive advisory lock (flock) on the file at `path`, made empty when it is not there,
// taken within `patience` and held for the object's life. Every holder of the lock on that file,
// in this process or another, waits for the others; the system lets the lock go when its process
// ends, however it ends, so a lock is never left behind. The lock's file is never written: it
// outlives every holder, so that all of them lock the same file.
class FileLock {
public:
    FileLock(const QString& path, std::chrono::seconds patience);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Empty while the lock is held; otherwise why it could not be taken.
    const QString& failure() const { return m_failure; }

private:
    int m_descriptor = -1;
    QString m_failure;
};

} // namespace host
