#pragma once

#include <QString>

class QPixmap;

namespace host {

// Writes the picture as a PNG file, whole or not at all (see WholeFile); empty when written,
// otherwise the reason it was not.
QString writePictureFile(const QPixmap& picture, const QString& path);

} // namespace host
