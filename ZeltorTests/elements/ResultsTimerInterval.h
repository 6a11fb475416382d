#pragma once

#include <cstdint>

namespace ZeltorTests {

// The ventilator test's results timer reads one frame of the instrument a tick, every so many
// milliseconds: 5 unless the settings' "TimerInterval" says otherwise.
inline constexpr int32_t kDefaultTimerInterval = 5;
// A timer needs a tick of at least a millisecond. The instrument sends a waveform packet every
// 40 ms and four blocks a breath: 26 frames a second at 15 breaths a minute, 38 at 200. A run
// reads one frame a tick, so a poll slower than the frames come falls ever further behind the
// instrument, hears its stop signal late and notices its silence only once it has read what
// queued (every 30 ms does at 200 breaths a minute). Polled every 20 ms, at most a few frames
// wait at 200 breaths a minute, also with the late ticks of a busy event loop: no accepted
// interval lets the frames queue.
inline constexpr int32_t kMinimumTimerInterval = 1;
inline constexpr int32_t kMaximumTimerInterval = 20;

// The interval a run polls at: `configured` when it lies within the bounds; otherwise the
// default, after telling the operator which setting and value could not be used.
int32_t runTimerInterval(int32_t configured);

} // namespace ZeltorTests
