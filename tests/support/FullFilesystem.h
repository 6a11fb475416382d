#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A filesystem of a test's own, small enough to fill: a tmpfs mounted on a temporary folder (the
// tests run as root, in CI too). A test writes its earlier files, fills the rest to the last byte
// and sees what the program does on a full disk. Where no filesystem can be mounted, `skipReason`
// says why and the test skips.
class FullFilesystem {
public:
    FullFilesystem();
    ~FullFilesystem();
    FullFilesystem(const FullFilesystem&) = delete;
    FullFilesystem& operator=(const FullFilesystem&) = delete;

    // Empty once mounted; otherwise why it is not.
    const QString& skipReason() const { return m_skipReason; }
    QString filePath(const QString& name) const;

    // Writes a file before the filesystem is filled; false when it could not be written whole.
    bool writeFile(const QString& name, const QByteArray& bytes) const;
    // What the file holds now (empty when it cannot be read).
    QByteArray contents(const QString& name) const;
    // Takes every free byte but `room` (whole blocks of the filesystem), so that a file larger
    // than the room is written only in part; false when more is free afterwards.
    bool fill(qint64 room = 0) const;
    // Gives back what fill() took.
    void makeRoom() const;

private:
    // The bytes still free; -1 when that cannot be told.
    qint64 freeBytes() const;

    QTemporaryDir m_mountPoint;
    QString m_skipReason;
};

// Skips the test when its filesystem could not be mounted.
#define SKIP_UNLESS_MOUNTED(filesystem)                                                                            \
    if ((filesystem).skipReason().isEmpty()) {                                                                     \
    } else                                                                                                         \
        GTEST_SKIP() << (filesystem).skipReason().toStdString()
