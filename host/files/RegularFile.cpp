#include "RegularFile.h"

#include "HostErrors.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace host {

namespace {

constexpr qint64 kBytesPerMiB = 1024 * 1024;
constexpr qint64 kReadPiece = kBytesPerMiB;

struct Refusal {
    const QString& path;
    int32_t number;
    const QString& source;

    [[noreturn]] void operator()(const QString& reason) const
    {
        errors::raise(number, source, path + QStringLiteral(": ") + reason);
    }
};

} // namespace

QByteArray readRegularFile(const QString& path, const qint64 largestMiB, const int32_t errorNumber,
                           const QString& source)
{
    const Refusal refuse{path, errorNumber, source};
    const QFileInfo info(path);
    if (info.isDir())
        refuse(QStringLiteral("is a folder"));
    if (!info.isFile())
        refuse(QStringLiteral("is not a regular file"));
    const qint64 largest = largestMiB * kBytesPerMiB;
    const QString tooLarge = QStringLiteral("is larger than %1 MiB").arg(largestMiB);
    if (info.size() > largest)
        refuse(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(file.errorString());
    // The file may have grown since it was looked at, so it is read in pieces up to one byte
    // beyond the limit; one read of the limit would take a buffer of that size for any file.
    QByteArray bytes;
    bytes.reserve(info.size());
    while (bytes.size() <= largest) {
        const QByteArray piece = file.read(std::min(kReadPiece, largest + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError)
        refuse(file.errorString());
    if (bytes.size() > largest)
        refuse(tooLarge);
    return bytes;
}

} // namespace host
