#pragma once

namespace Zeltor {

// How a slider follows a value that falls between its steps: to the whole step below (rounded
// down) or to the nearest step (halves to even).
enum class Rounding { Down, Nearest };

} // namespace Zeltor
