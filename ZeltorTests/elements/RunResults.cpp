#include "elements/RunResults.h"

#include "CZeltorVTI.h"

namespace ZeltorTests {

void endResultStream(ZeltorVTI::CZeltorVTI& vti, const RecordResult& record)
{
    vti.EndResultStream();
    if (!record)
        return;
    // Counted first: what arrives meanwhile came after the end.
    for (int32_t waiting = vti.BufferCount(); waiting > 0; --waiting) {
        int32_t recordType = 0;
        int32_t sequence = 0;
        com::Value values;
        vti.GetTestResult(recordType, sequence, values);
        // The instrument sends nothing after its stop signal.
        if (recordType == kStopRecordType)
            return;
        if (recordType >= 1)
            record(recordType, sequence, values);
    }
}

} // namespace ZeltorTests
