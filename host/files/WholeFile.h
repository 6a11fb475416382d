#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>
#include <QString>

class QIODevice;

namespace host {

// A file written whole or not at all. What is written is gathered in memory; commit() writes it
// into a temporary file in the target's folder and puts that in place of the target only once
// every byte has reached it: a failure at any step (a full disk, a read-only target, a lost
// folder) leaves the earlier file as it was and says why. The system may take only part of a
// write (a disk that fills up), which Qt reports as no error, so every write's count is checked
// and the rest written again until the system refuses it with its reason.
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Empty while the file can be written; otherwise why it cannot be opened.
    const QString& openFailure() const { return m_openFailure; }
    // Where the file's bytes go until commit() writes them.
    QIODevice& device() { return m_bytes; }

    // Writes the file and puts it in place. Empty when it is; otherwise the reason it is not, and
    // the target is as it was. Nothing may be written afterwards.
    QString commit();

private:
    QSaveFile m_file;
    QBuffer m_bytes;
    QString m_openFailure;
};

// Empty when a file can be written at `path`: nothing is there, or a file that may be replaced;
// otherwise why not (a folder or another kind of file is there, or a read-only file, whose
// write permissions are cleared even for a user whom the system would let write it).
QString unwritableReason(const QString& path);

// Writes `bytes` as the whole file at `path`; empty when written, otherwise the reason it was not
// (and the earlier file is as it was).
QString writeWholeFile(const QString& path, const QByteArray& bytes);

// Makes a write beyond the process's file-size limit (`ulimit -f`) fail with the system's reason
// ("File too large"), as a write onto a full disk does, rather than end the process (SIGXFSZ), so
// that under a limit too every file is written whole or not at all and a failure names the file
// and the cause. The program calls it once as it starts.
void failWritesBeyondTheFileSizeLimit();

} // namespace host
