#pragma once

#include <QString>

#include <cstdint>

namespace Nelvar {
class IResultData;
}

namespace host {

// The statuses a test's result record reports to the host: 0 while nothing is judged yet, then
// pass, fail or not applicable.
enum ResultStatus : int32_t {
    rstNotJudged = 0,
    rstPassed = 1,
    rstFailed = 2,
    rstNotApplicable = 3,
};

// The status as the user reads it: "passed", "failed", "not applicable", "not judged"; another
// number as "status N".
QString resultStatusText(int32_t status);

// How the result's run ended, in one word for one outcome wherever the user reads it (the test's
// window, the result list, the report, the command line): "aborted" for a run the result says was
// cut off before its end, otherwise its status as resultStatusText gives it.
QString resultOutcomeText(const Nelvar::IResultData& result);

// The text with its first letter in upper case, as a line or a label begins.
QString capitalised(QString text);

} // namespace host
