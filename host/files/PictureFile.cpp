/*
 * Encodes the pixmap as PNG bytes in memory, then hands them to writeWholeFile, so the target is
 * replaced whole or left as it was.
 */
#include "files/PictureFile.h"

#include "files/WholeFile.h"

#include <QBuffer>
#include <QPixmap>

namespace host {

QString writePictureFile(const QPixmap& picture, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return QStringLiteral("the picture could not be encoded as PNG");
    return writeWholeFile(path, png);
}

} // namespace host
