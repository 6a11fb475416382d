#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace host {

// Reads a whole regular file of at most largestMiB MiB. A folder, a device, a pipe or a larger
// file is refused before anything is read: a device may never end and a pipe never begin. A
// refusal, or a failing read, raises errorNumber from source with "<path>: <reason>". The file
// must exist; callers decide what a missing file means.
QByteArray readRegularFile(const QString& path, qint64 largestMiB, int32_t errorNumber, const QString& source);

} // namespace host
