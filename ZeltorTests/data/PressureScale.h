#pragma once

#include <cstdint>

namespace ZeltorTests {

// cmH2O per raw unit of a pressure the instrument sends: tenths below firmware major 3,
// hundredths from 3 on.
inline float pressureScaleOf(int32_t firmwareMajor) { return firmwareMajor < 3 ? 0.1f : 0.01f; }

} // namespace ZeltorTests
