#pragma once

#include <QStringView>

namespace ZeltorTests {

// Whether a value of the parameter with this key, in its base unit, is one that the instrument can
// have measured. The protocol carries no checksum, so a frame that line noise made or garbled is
// known only by a value that no reading can have; the bounds are generous, well beyond what any
// ventilator delivers, so that a real reading is never refused. A key without bounds takes every
// value.
bool IsPossibleReading(QStringView key, double baseValue);

} // namespace ZeltorTests
