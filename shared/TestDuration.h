#pragma once

#include "RecordReading.h"

#include <QStringView>

#include <cstdint>
#include <limits>

namespace Zeltor {

// A test's duration is kept in whole minutes and counted in seconds in a 32-bit count: the
// longest duration whose seconds the count can hold. Longer durations are refused or held to it.
inline constexpr int32_t kMaximumDurationMinutes = std::numeric_limits<int32_t>::max() / 60;

// The minutes of a duration as a record or the settings hold them: a whole number from 0 to the
// longest duration. Raises type mismatch (13) for a text that is no number and overflow (6) for
// one outside, naming `field` and the text.
inline int32_t durationMinutes(const records::FieldName& field, QStringView text)
{
    const int32_t minutes = records::wholeNumber(field, text);
    records::requireWithin(field, text, minutes, 0, kMaximumDurationMinutes);
    return minutes;
}

} // namespace Zeltor
