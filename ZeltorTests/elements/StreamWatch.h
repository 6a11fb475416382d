#pragma once

#include <cstdint>

namespace ZeltorTests {

// Whether the instrument still streams while a run polls it, judged in time on the event loop's
// clock, alike for every test kind and whatever pace the polls keep. The instrument is silent once
// the line has brought no byte for the run's silence time (stopped, or its cable pulled). Bytes
// that make no frame are line noise, which costs frames but does not silence the instrument: only
// a line that has brought bytes but no frame for kNoisyLineMs is taken as too noisy to go on.
class StreamWatch {
public:
    enum class EStream { Streaming, Silent, Noisy };

    // Twice the longest silence time of a run: the frame cutter finds the stream again within three
    // frames after damage, so even a line that loses or doubles every fiftieth byte brings a frame
    // well within it, while a line that has brought nothing readable this long (a cable spraying
    // noise) does not mend by itself.
    static constexpr int64_t kNoisyLineMs = 10'000;

    // The polls of a run begin now: silent after `silenceMs` without a byte on the line.
    void start(int64_t silenceMs);
    // A poll took a frame.
    void frameTaken();
    // A poll found no frame; `lastArrival` is when the line last brought bytes, on the event
    // loop's clock (0: never).
    EStream afterEmptyPoll(int64_t lastArrival) const;

private:
    int64_t m_silenceMs = 0;
    int64_t m_start = 0;
    int64_t m_lastFrame = 0;
};

} // namespace ZeltorTests
