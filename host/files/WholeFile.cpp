#include "files/WholeFile.h"

#include <QFileInfo>

#include <csignal>

namespace host {

namespace {

// Writes every byte into the file, which is unbuffered, or says why it could not. A write that
// fits only in part sets no error; the rest is written again, and the system then refuses it with
// its reason (no space left on the device, a file-size limit).
QString writeAll(QFileDevice& file, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return file.error() != QFileDevice::NoError
                ? file.errorString()
                : QStringLiteral("only %1 of its %2 bytes could be written").arg(done).arg(bytes.size());
        done += written;
    }
    return {};
}

} // namespace

QString unwritableReason(const QString& path)
{
    const QFileInfo target(path);
    if (!target.exists() && !target.isSymLink())
        return {};
    if (target.isDir())
        return QStringLiteral("it is a folder");
    if (!target.isFile())
        return QStringLiteral("it is not a regular file");
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!target.isWritable() || !(target.permissions() & kAnyWrite))
        return QStringLiteral("it is read-only");
    return {};
}

WholeFile::WholeFile(const QString& path) : m_file(path), m_openFailure(unwritableReason(path))
{
    m_bytes.open(QIODevice::WriteOnly);
    if (m_openFailure.isEmpty() && !m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        m_openFailure = m_file.errorString();
}

QString WholeFile::commit()
{
    if (!m_openFailure.isEmpty())
        return m_openFailure;
    if (const QString failure = writeAll(m_file, m_bytes.data()); !failure.isEmpty()) {
        m_file.cancelWriting();
        m_file.commit(); // removes the temporary file
        return failure;
    }
    if (!m_file.commit())
        return m_file.errorString();
    return {};
}

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    WholeFile file(path);
    if (!file.openFailure().isEmpty())
        return file.openFailure();
    file.device().write(bytes);
    return file.commit();
}

void failWritesBeyondTheFileSizeLimit()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace host
