/*
 * Checks a command's output folder before any work. The constructor records each missing folder on
 * the way up, deepest first, then creates the whole chain and tries a temporary file in it; the
 * first failure is left in m_problem. The destructor tries to remove the recorded folders in that
 * order, so only those still empty go. filesProblem then checks the command's own file names
 * against the folder.
 */
#include "OutputFolder.h"

#include "files/WholeFile.h"

#include <QFileInfo>
#include <QTemporaryFile>

OutputFolder::OutputFolder(const QString& path) : m_folder(path)
{
    const QString folder = QDir::cleanPath(m_folder.absolutePath());
    // Climbs until something is there, e.g. for out/a/b with only out present, m_made becomes
    // out/a/b then out/a; a link whose target is gone counts as present.
    for (QFileInfo missing(folder); !missing.exists() && !missing.isSymLink();
         missing = QFileInfo(missing.absolutePath()))
        m_made << missing.absoluteFilePath();
    // A file in the folder's place gets its own message rather than mkpath's bare failure.
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
        m_problem = QStringLiteral("%1 is not a folder").arg(path);
        return;
    }
    if (!QDir().mkpath(folder)) {
        m_problem = QStringLiteral("the folder %1 cannot be created").arg(path);
        return;
    }
    // The XXXXXX becomes a unique suffix, so no existing file is touched, and the probe is removed
    // again when it goes out of scope.
    QTemporaryFile probe(m_folder.filePath(QStringLiteral(".nelvar-XXXXXX")));
    if (!probe.open())
        m_problem = QStringLiteral("the folder %1 cannot be written").arg(path);
}

OutputFolder::~OutputFolder()
{
    // rmdir removes a folder only while it is empty.
    for (const QString& made : m_made)
        QDir().rmdir(made);
}

QString OutputFolder::filesProblem(const QStringList& names, bool replace) const
{
    QStringList earlier;
    for (const QString& name : names) {
        const QString path = filePath(name);
        // The first unwritable name ends the check with its reason, before earlier files are
        // weighed.
        if (const QString reason = host::unwritableReason(path); !reason.isEmpty())
            return QStringLiteral("%1 cannot be written: %2").arg(path, reason);
        // A link counts as taken even when its target is gone.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            earlier << name;
    }
    if (replace || earlier.isEmpty())
        return {};
    return QStringLiteral("%1 already holds %2 of an earlier run, which would be replaced: --replace replaces "
                          "them, or --out names another folder")
        .arg(m_folder.path(), earlier.join(QStringLiteral(", ")));
}
