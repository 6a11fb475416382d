#pragma once

#include <QString>

class QPixmap;

// Writes a window's picture (QWidget::grab) as a PNG file, whole or not at all; false, after saying
// on the error output why, when it could not be written.
bool writeWindowPicture(const QPixmap& picture, const QString& path);
