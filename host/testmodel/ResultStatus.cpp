#include "ResultStatus.h"

#include "Measurement.h"
#include "TestElement.h"

namespace host {

namespace {

bool anyMeasurementFailed(const Nelvar::IResultData& result)
{
    for (int32_t index = 1; index <= result.MeasurementCount(); ++index) {
        const auto measurement = result.Measurement(index);
        if (measurement && measurement->Status() == rstFailed)
            return true;
    }
    return false;
}

} // namespace

QString resultStatusText(int32_t status)
{
    switch (status) {
    case rstNotJudged: return QStringLiteral("not judged");
    case rstPassed: return QStringLiteral("passed");
    case rstFailed: return QStringLiteral("failed");
    case rstNotApplicable: return QStringLiteral("not applicable");
    default: return QStringLiteral("status %1").arg(status);
    }
}

bool resultAborted(const Nelvar::IResultData& result)
{
    return result.Status() == rstFailed && !result.Comment().isEmpty() && !anyMeasurementFailed(result);
}

QString resultOutcomeText(const Nelvar::IResultData& result)
{
    return resultAborted(result) ? QStringLiteral("aborted") : resultStatusText(result.Status());
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace host
