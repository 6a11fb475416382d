#pragma once

#include <cstdint>

namespace ZeltorTests {

// The ventilator test's results timer reads one frame of the instrument a tick, every so many
// milliseconds: 5 unless the settings' "TimerInterval" says otherwise.
inline constexpr int32_t kDefaultTimerInterval = 5;
// A timer needs a tick of at least a millisecond. The instrument sends a waveform packet every
// 40 ms and four blocks a breath: up to 20 ms the polling keeps pace with it, and a slower one
// lets the frames queue, which the full-screen view eases by drawing less often; beyond 100 ms
// the run falls ever further behind the instrument and notices its silence only once it has read
// what queued, more than ten seconds later.
inline constexpr int32_t kMinimumTimerInterval = 1;
inline constexpr int32_t kMaximumTimerInterval = 100;

// The interval a run polls at: `configured` when it lies within the bounds; otherwise the
// default, after telling the operator which setting and value could not be used.
int32_t runTimerInterval(int32_t configured);

} // namespace ZeltorTests
