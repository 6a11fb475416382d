/*
 * Maps GlobalSettings fields to registry values. Each SettingValue pairs a stored-value descriptor
 * with a member pointer to its field. The same 22 entries appear in two orders, one for writing
 * and one for reading; the read table copies its entries from the write table by name. A separate
 * list names the values that the tests store and that saving must keep. storedValue turns a field
 * into registry data, and loadValue sets a field only when reading succeeds.
 */
#include "SettingsRegistryLayout.h"

#include "format/Format.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace ZeltorPlugin::SettingsRegistryLayout {

namespace {

using S = GlobalSettings;
namespace V = Zeltor::StoredSettings;

// The template type of each entry picks how the field is converted when it is stored and read.
const std::array<SettingValue, 22> kWriteOrder{{
    Setting<int32_t>{V::kFlowUnit, &S::FlowUnit},
    Setting<int32_t>{V::kPressureUnit, &S::PressureUnit},
    Setting<int32_t>{V::kHighPressureUnit, &S::HighPressureUnit},
    Setting<int32_t>{V::kTemperatureUnit, &S::TemperatureUnit},
    Setting<int32_t>{V::kVolumeUnit, &S::VolumeUnit},
    Setting<bool>{V::kExternalLungAttached, &S::ExternalLungAttached},
    Setting<int32_t>{V::kComplianceValue, &S::ComplianceValue},
    Setting<int32_t>{V::kComplianceUnit, &S::ComplianceUnit},
    Setting<bool>{V::kExternalResistanceAttached, &S::ExternalResistanceAttached},
    Setting<int32_t>{V::kExternalResistanceType, &S::ExternalResistanceType},
    Setting<int32_t>{V::kResistanceLevel, &S::ResistanceLevel},
    Setting<int32_t>{V::kGasMixture, &S::GasMixture},
    Setting<int32_t>{V::kReferenceUnit, &S::ReferenceUnit},
    Setting<bool>{V::kCalculateMassFlow, &S::CalculateMassFlow},
    Setting<int32_t>{V::kAtmosphericPressure, &S::AtmosphericPressure},
    Setting<int32_t>{V::kBreathsPerCalculation, &S::BreathsPerCalculation},
    Setting<int32_t>{V::kDetectLevel, &S::DetectLevel},
    Setting<int32_t>{V::kNoiseLevel, &S::NoiseLevel},
    Setting<int32_t>{V::kRelativeHumidity, &S::RelativeHumidity},
    Setting<int32_t>{V::kSuppressPressurePeakPeriod, &S::SuppressPressurePeakPeriod},
    Setting<float>{V::kFlowThreshold, &S::FlowThreshold},
    Setting<float>{V::kPressureThreshold, &S::PressureThreshold},
}};

// Looks entries up by name so the read table reuses the write table's member pointers. This works
// because kWriteOrder is defined, and so initialised, earlier in this file.
const SettingValue& written(QLatin1String name)
{
    return *std::ranges::find_if(kWriteOrder, [&](const SettingValue& value) { return nameOf(value) == name; });
}

// Reading order differs from writing order, for example ComplianceUnit before ComplianceValue and
// GasMixture near the end.
const std::array<SettingValue, 22> kReadOrder{{
    written(V::kFlowUnit.name),
    written(V::kPressureUnit.name),
    written(V::kHighPressureUnit.name),
    written(V::kTemperatureUnit.name),
    written(V::kVolumeUnit.name),
    written(V::kExternalLungAttached.name),
    written(V::kComplianceUnit.name),
    written(V::kComplianceValue.name),
    written(V::kExternalResistanceAttached.name),
    written(V::kExternalResistanceType.name),
    written(V::kResistanceLevel.name),
    written(V::kReferenceUnit.name),
    written(V::kCalculateMassFlow.name),
    written(V::kNoiseLevel.name),
    written(V::kAtmosphericPressure.name),
    written(V::kDetectLevel.name),
    written(V::kRelativeHumidity.name),
    written(V::kBreathsPerCalculation.name),
    written(V::kSuppressPressurePeakPeriod.name),
    written(V::kGasMixture.name),
    written(V::kFlowThreshold.name),
    written(V::kPressureThreshold.name),
}};

// Values that are not GlobalSettings fields; RegSave copies them across its delete of the key.
const std::array<V::AnyValue, 6> kKeptBySave{{
    V::kDuration,
    V::kTimerInterval,
    V::kScaleFlowMin,
    V::kScaleFlowSpan,
    V::kScalePressureMin,
    V::kScalePressureSpan,
}};

} // namespace

std::span<const SettingValue> writeOrder() { return kWriteOrder; }
std::span<const SettingValue> readOrder() { return kReadOrder; }
std::span<const V::AnyValue> valuesKeptBySave() { return kKeptBySave; }

QLatin1String nameOf(const SettingValue& value)
{
    return std::visit([](const auto& setting) { return setting.value.name; }, value);
}

com::Value storedValue(const GlobalSettings& settings, const SettingValue& value)
{
    return std::visit(
        [&](const auto& setting) -> com::Value {
            // Reads the field through the entry's member pointer.
            const auto& stored = settings.*setting.field;
            using Stored = std::decay_t<decltype(stored)>;
            // A bool is stored as the text "True" or "False", a float as format::valueToText's
            // text, and an int as it is.
            if constexpr (std::is_same_v<Stored, bool>)
                return stored ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<Stored, float>)
                return format::valueToText(stored);
            else
                return stored;
        },
        value);
}

void loadValue(GlobalSettings& settings, const SettingValue& value, const Nelvar::IRegistry& settingsKey)
{
    std::visit(
        [&](const auto& setting) {
            // When read yields nothing, the field keeps the value it had.
            if (const auto stored = V::read(settingsKey, setting.value))
                settings.*setting.field = *stored;
        },
        value);
}

} // namespace ZeltorPlugin::SettingsRegistryLayout
