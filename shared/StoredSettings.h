#pragma once

#include "RecordReading.h"
#include "SettingsValueNames.h"
#include "TestDuration.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace Nelvar {
class IRegistry;
}

// The values of the settings key, each with the one rule its text is read by, whoever reads it:
// the plug-in's global settings when the plug-in starts, the tests, the unit conversion and the
// parameter definitions. A text the rule refuses raises type mismatch (13) or overflow (6), naming
// the value ("Duration in the registry's settings key") and its text.
namespace Zeltor::StoredSettings {

// One value of the settings key and the rule that reads its text.
template <typename T>
struct Value {
    QLatin1String name;
    T (*fromText)(const records::FieldName& field, QStringView text);
};
using AnyValue = std::variant<Value<int32_t>, Value<bool>, Value<float>>;

// The rules: a whole number as records read it (records::wholeNumber), a duration as a record's
// (durationMinutes), a Boolean, a graph scale in hundredths of its unit, and a threshold.
// A Boolean as the platform converts a value to one: "True" or "False" in any case, or a number,
// set unless 0 (com::Value::toBool). Any other text, the empty one included, raises type mismatch
// (13), "not True, False or a number".
bool boolean(const records::FieldName& field, QStringView text);
float hundredths(const records::FieldName& field, QStringView text);
// A threshold: one number with "." or the user's decimal separator as decimal point, the form the
// settings have always been stored in.
float threshold(const records::FieldName& field, QStringView text);

namespace V = SettingsValues;

// The global settings.
inline constexpr Value<int32_t> kFlowUnit{V::kFlowUnit, &records::wholeNumber};
inline constexpr Value<int32_t> kPressureUnit{V::kPressureUnit, &records::wholeNumber};
inline constexpr Value<int32_t> kHighPressureUnit{V::kHighPressureUnit, &records::wholeNumber};
inline constexpr Value<int32_t> kTemperatureUnit{V::kTemperatureUnit, &records::wholeNumber};
inline constexpr Value<int32_t> kVolumeUnit{V::kVolumeUnit, &records::wholeNumber};
inline constexpr Value<bool> kExternalLungAttached{V::kExternalLungAttached, &boolean};
inline constexpr Value<int32_t> kComplianceValue{V::kComplianceValue, &records::wholeNumber};
inline constexpr Value<int32_t> kComplianceUnit{V::kComplianceUnit, &records::wholeNumber};
inline constexpr Value<bool> kExternalResistanceAttached{V::kExternalResistanceAttached, &boolean};
inline constexpr Value<int32_t> kExternalResistanceType{V::kExternalResistanceType, &records::wholeNumber};
inline constexpr Value<int32_t> kResistanceLevel{V::kResistanceLevel, &records::wholeNumber};
inline constexpr Value<int32_t> kGasMixture{V::kGasMixture, &records::wholeNumber};
inline constexpr Value<int32_t> kReferenceUnit{V::kReferenceUnit, &records::wholeNumber};
inline constexpr Value<bool> kCalculateMassFlow{V::kCalculateMassFlow, &boolean};
inline constexpr Value<int32_t> kAtmosphericPressure{V::kAtmosphericPressure, &records::wholeNumber};
inline constexpr Value<int32_t> kBreathsPerCalculation{V::kBreathsPerCalculation, &records::wholeNumber};
inline constexpr Value<int32_t> kDetectLevel{V::kDetectLevel, &records::wholeNumber};
inline constexpr Value<int32_t> kNoiseLevel{V::kNoiseLevel, &records::wholeNumber};
inline constexpr Value<int32_t> kRelativeHumidity{V::kRelativeHumidity, &records::wholeNumber};
inline constexpr Value<int32_t> kSuppressPressurePeakPeriod{V::kSuppressPressurePeakPeriod, &records::wholeNumber};
inline constexpr Value<float> kFlowThreshold{V::kFlowThreshold, &threshold};
inline constexpr Value<float> kPressureThreshold{V::kPressureThreshold, &threshold};
// Kept by the settings' save, read by the tests and the parameter definitions. The results
// timer's interval is a whole number here; a run checks whether it can poll at it.
inline constexpr Value<int32_t> kDuration{V::kDuration, &durationMinutes};
inline constexpr Value<int32_t> kTimerInterval{V::kTimerInterval, &records::wholeNumber};
inline constexpr Value<float> kScaleFlowMin{V::kScaleFlowMin, &hundredths};
inline constexpr Value<float> kScaleFlowSpan{V::kScaleFlowSpan, &hundredths};
inline constexpr Value<float> kScalePressureMin{V::kScalePressureMin, &hundredths};
inline constexpr Value<float> kScalePressureSpan{V::kScalePressureSpan, &hundredths};

// The value as a refusal names it: "Duration in the registry's settings key".
QString fieldName(QLatin1String name);

// The text of the value in the open settings key; none when the key does not hold it.
std::optional<QString> storedText(const Nelvar::IRegistry& settingsKey, QLatin1String name);

// The value's stored text read by its rule.
template <typename T>
T readText(const Value<T>& value, QStringView text)
{
    return value.fromText([&] { return fieldName(value.name); }, text);
}

// The value read from the open settings key by its rule; none when the key does not hold it.
template <typename T>
std::optional<T> read(const Nelvar::IRegistry& settingsKey, const Value<T>& value)
{
    const std::optional<QString> text = storedText(settingsKey, value.name);
    if (!text)
        return std::nullopt;
    return readText(value, *text);
}

// A new registry object with the settings key open; raises what the host raises when it has no
// registry or the registry cannot be read.
std::shared_ptr<Nelvar::IRegistry> openSettingsKey();

// The value read through a new registry object.
template <typename T>
std::optional<T> read(const Value<T>& value)
{
    return read(*openSettingsKey(), value);
}

} // namespace Zeltor::StoredSettings
