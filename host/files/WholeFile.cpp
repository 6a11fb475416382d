#include "files/WholeFile.h"

#include <QFileInfo>

namespace host {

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
    if (m_openFailure.isEmpty() && !m_file.open(QIODevice::WriteOnly))
        m_openFailure = m_file.errorString();
}

QString WholeFile::commit()
{
    if (!m_openFailure.isEmpty())
        return m_openFailure;
    // A failed write leaves its error on the device; the flush writes what is still buffered.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush()) {
        const QString reason = m_file.errorString();
        m_file.cancelWriting();
        m_file.commit(); // removes the temporary file
        return reason;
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

} // namespace host
