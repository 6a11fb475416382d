/*
 * Turns result statuses into the words the user reads, and gives a text a capital first letter.
 */
#include "ResultStatus.h"

#include "TestElement.h"

namespace host {

QString resultStatusText(int32_t status)
{
    switch (status) {
    case rstNotJudged: return QStringLiteral("not judged");
    case rstPassed: return QStringLiteral("passed");
    case rstFailed: return QStringLiteral("failed");
    case rstNotApplicable: return QStringLiteral("not applicable");
    // A number outside the four, such as 7, reads "status 7" rather than raising.
    default: return QStringLiteral("status %1").arg(status);
    }
}

QString resultOutcomeText(const Nelvar::IResultData& result)
{
    return result.Aborted() ? QStringLiteral("aborted") : resultStatusText(result.Status());
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace host
