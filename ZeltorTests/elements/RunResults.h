#pragma once

#include "elements/RunMessages.h"
#include "elements/StreamWatch.h"
#include "elements/TestGuideSession.h"

#include "CZeltorVTI.h"

#include "com/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace ZeltorTests {

class ResultRecord;

// How a run takes the instrument's results, alike for every test kind: each poll of the stream,
// and its end.

inline constexpr int32_t kStopRecordType = 'X';

// Whether the frames still waiting when a run ends are its own: those behind the instrument's stop
// signal came after it stopped.
enum class QueuedFrames { Read, Dropped };

// One result frame of the instrument, decoded.
using RecordResult = std::function<void(int32_t recordType, int32_t sequence, const com::Value& values)>;

// What one poll of the instrument brought (`recordType` 0: no frame), taken into the run: an empty
// poll cuts the run off when the watch finds the instrument silent or the line too noisy
// (TestGuideSession::cutOffUnlessStreaming, which `stopRun(QueuedFrames::Read)` ends); the
// instrument's stop signal ends the run, the frames behind it dropped, and the operator is told;
// any other frame goes to `record`. Whether a frame came. A poll of an instrument that streams,
// as most empty polls are, builds nothing.
template <typename StopRun, typename Record>
bool takePolledResult(TestGuideSession& session, ZeltorVTI::CZeltorVTI& vti, StreamWatch& watch,
                      const std::shared_ptr<ResultRecord>& result, int32_t elapsedSeconds, int32_t recordType,
                      int32_t sequence, const com::Value& values, StopRun&& stopRun, Record&& record)
{
    if (recordType < 1) {
        session.cutOffUnlessStreaming(watch.afterEmptyPoll(vti.LastArrival()), result, elapsedSeconds,
                                      [&stopRun] { stopRun(QueuedFrames::Read); });
        return false;
    }
    watch.frameTaken();
    if (recordType == kStopRecordType) {
        stopRun(QueuedFrames::Dropped);
        RunMessages::showRunEnd(RunMessages::kStopSignalReceived);
    } else {
        record(recordType, sequence, values);
    }
    return true;
}

// The end of a run's result stream: the frames whole at the stream's end are cut and those the
// line damaged counted, and `record` (when given) is handed each frame that waits, up to the
// instrument's stop signal. Failures pass on.
void endResultStream(ZeltorVTI::CZeltorVTI& vti, const RecordResult& record);

} // namespace ZeltorTests
