/*
 * Picks the results-timer interval a run polls at. A configured value inside the accepted range is
 * used as it is; any other value is replaced by the default, and the operator is warned first.
 */
#include "elements/ResultsTimerInterval.h"

#include "elements/RunMessages.h"

#include "SettingsValueNames.h"

#include "com/Failure.h"
#include "events/MessageBoxes.h"

#include <QString>

namespace ZeltorTests {

int32_t runTimerInterval(int32_t configured)
{
    // Both bounds are inclusive: 1 and 20 are used as given, while 0 or 21 gives back 5.
    if (configured >= kMinimumTimerInterval && configured <= kMaximumTimerInterval)
        return configured;
    com::ignoreFailure([&] {
        events::MessageBoxes::current().show(
            QStringLiteral("The results-timer interval in the settings (\"%1\" = %2 ms) cannot be used: it must be %3 "
                           "to %4 ms. This run reads the instrument's results every %5 ms, the default.")
                .arg(QLatin1String(Zeltor::SettingsValues::kTimerInterval))
                .arg(configured)
                .arg(kMinimumTimerInterval)
                .arg(kMaximumTimerInterval)
                .arg(kDefaultTimerInterval),
            events::mbExclamation, RunMessages::noticeTitle());
    });
    return kDefaultTimerInterval;
}

} // namespace ZeltorTests
