#pragma once

#include <QString>

class QWidget;

// Writes a PNG picture of the shown window into the file, whole or not at all; false, after saying
// on the error output why, when it could not be written.
bool writeWindowPicture(QWidget& window, const QString& path);
