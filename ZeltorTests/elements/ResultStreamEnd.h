#pragma once

#include "com/Value.h"

#include <cstdint>
#include <functional>

namespace ZeltorVTI {
class CZeltorVTI;
}

namespace ZeltorTests {

// Whether the frames still waiting when a run ends are its own: those behind the instrument's stop
// signal came after it stopped.
enum class QueuedFrames { Read, Dropped };

// One result frame of the instrument, decoded.
using RecordResult = std::function<void(int32_t recordType, int32_t sequence, const com::Value& values)>;

// The end of a run's result stream, alike for every test kind: the frames whole at the stream's
// end are cut and those the line damaged counted, and `record` (when given) is handed each frame
// that waits, up to the instrument's stop signal. Failures pass on.
void endResultStream(ZeltorVTI::CZeltorVTI& vti, const RecordResult& record);

} // namespace ZeltorTests
