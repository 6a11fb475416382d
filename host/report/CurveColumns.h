#pragma once

#include <QPolygon>

namespace host {

// The polyline reduced to what a pen draws of it in each column of device units: every run of
// consecutive points in one column becomes its first, lowest, highest and last point (each
// once), so the reduced line passes over exactly the same points of the page and a solid pen
// inks exactly the same area. A curve of many samples to the column keeps at most four. A dotted
// pen's dots follow the shorter line: where a curve runs up and down within a column they fall
// elsewhere in the band it covers there.
QPolygon reducedToColumns(const QPolygon& polyline);

} // namespace host
