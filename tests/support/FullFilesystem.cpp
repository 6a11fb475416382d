/*
 * Mounts a 1 MiB tmpfs on a temporary folder and unmounts it on destruction, but only when the
 * mount succeeded. Files under the mount point are written and read with QFile. fill() writes a
 * filler file until statvfs reports no more free space than the room asked for, and makeRoom()
 * deletes that file again. A test writes its earlier files first, then fills, runs the code under
 * test, and may then make room.
 */
#include "FullFilesystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Room for a saved result, a report and a picture, and little more.
constexpr const char* kMountOptions = "size=1m,mode=0777";
// The file that takes the free space.
const QString kFiller = QStringLiteral(".filler");

} // namespace

FullFilesystem::FullFilesystem()
{
    if (!m_mountPoint.isValid()) {
        m_skipReason = QStringLiteral("no temporary folder to mount a filesystem on");
        return;
    }
    const QByteArray target = QFile::encodeName(m_mountPoint.path());
    // Mounting needs privileges; errno is read straight away, before any other call can change it.
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, kMountOptions) != 0)
        m_skipReason = QStringLiteral("a full filesystem is tried on a small tmpfs, which cannot be mounted here "
                                      "(mounting needs root): %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

FullFilesystem::~FullFilesystem()
{
    // Detaching lazily succeeds even if files are still open; the body runs before m_mountPoint is
    // destroyed, so the folder is unmounted before it is removed.
    if (m_skipReason.isEmpty())
        ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
}

QString FullFilesystem::filePath(const QString& name) const
{
    return m_mountPoint.filePath(name);
}

bool FullFilesystem::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(filePath(name));
    // On a full disk write() takes only part of the bytes, so the size check turns a short write
    // into false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray FullFilesystem::contents(const QString& name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FullFilesystem::fill(const qint64 room) const
{
    const QByteArray path = QFile::encodeName(filePath(kFiller));
    // O_TRUNC lets a second fill start from an empty filler, freeing what the first one took.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0)
        return false;
    // Whole pages first, then single bytes for what a page left.
    const QByteArray page(4096, 'x');
    const auto roomLeft = [&] {
        const qint64 free = freeBytes();
        // When statvfs fails, free is -1 and this stays false, so the page loop runs until a write
        // is refused and fill() returns false.
        return free >= 0 && free <= room;
    };
    // With room 8192 and 12288 bytes free, one page brings free down to 8192 and the loop stops; a
    // short or refused write also ends it.
    while (!roomLeft()
           && ::write(descriptor, page.constData(), static_cast<size_t>(page.size())) == page.size()) {
    }
    // Only with room 0: single bytes keep going until the filesystem refuses one, taking what a
    // cut-short page left.
    while (room == 0 && ::write(descriptor, page.constData(), 1) == 1) {
    }
    ::close(descriptor);
    return roomLeft();
}

qint64 FullFilesystem::freeBytes() const
{
    struct statvfs state {};
    if (::statvfs(QFile::encodeName(m_mountPoint.path()).constData(), &state) != 0)
        return -1;
    // f_bavail counts the blocks available to unprivileged users, in units of f_bsize.
    return static_cast<qint64>(state.f_bavail * state.f_bsize);
}

void FullFilesystem::makeRoom() const
{
    // Only the filler goes; files written before fill() stay.
    QFile::remove(filePath(kFiller));
}
