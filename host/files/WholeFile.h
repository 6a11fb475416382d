#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class QIODevice;

namespace host {

// A file written whole or not at all. What is written goes into a temporary file in the target's
// folder, and commit() puts it in place of the target only once every byte has reached the disk:
// a failure at any step (a full disk, a read-only target, a lost folder) leaves the earlier file
// as it was and says why. Each write is checked, and the buffered rest is flushed and checked
// before the commit, as QSaveFile's own commit misses a failed buffered write of less than its
// buffer.
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Empty while the file can be written; otherwise why it cannot be opened.
    const QString& openFailure() const { return m_openFailure; }
    // Where the file's bytes go; writes after a failure are dropped, and commit() reports it.
    QIODevice& device() { return m_file; }

    // Puts the file in place. Empty when it is; otherwise the reason it is not, and the target is
    // as it was. Nothing may be written afterwards.
    QString commit();

private:
    QSaveFile m_file;
    QString m_openFailure;
};

// Empty when a file can be written at `path`: nothing is there, or a file that may be replaced;
// otherwise why not (a folder or another kind of file is there, or a read-only file, whose
// write permissions are cleared even for a user whom the system would let write it).
QString unwritableReason(const QString& path);

// Writes `bytes` as the whole file at `path`; empty when written, otherwise the reason it was not
// (and the earlier file is as it was).
QString writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace host
