#include "WindowPicture.h"

#include "files/PictureFile.h"

#include <QTextStream>
#include <QWidget>

#include <cstdio>

bool writeWindowPicture(QWidget& window, const QString& path)
{
    const QString failure = host::writePictureFile(window.grab(), path);
    if (!failure.isEmpty())
        QTextStream(stderr) << "nelvar: the picture could not be written to " << path << ": " << failure << '\n';
    return failure.isEmpty();
}
