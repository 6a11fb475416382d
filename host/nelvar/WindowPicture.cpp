/*
 * Hands the picture to the host's picture-file writer, which reports failure as a non-empty text;
 * that text is printed with the path and becomes false.
 */
#include "WindowPicture.h"

#include "files/PictureFile.h"

#include <QPixmap>
#include <QTextStream>

#include <cstdio>

bool writeWindowPicture(const QPixmap& picture, const QString& path)
{
    const QString failure = host::writePictureFile(picture, path);
    if (!failure.isEmpty())
        QTextStream(stderr) << "nelvar: the picture could not be written to " << path << ": " << failure << '\n';
    return failure.isEmpty();
}
