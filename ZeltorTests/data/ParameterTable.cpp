/*
 * Maps parameter keys to their table rows and kinds. findParameter tries the view parameters
 * before the eight others and returns a pointer into static tables, or null for an unknown key;
 * parameterKind sorts a key by substring search over two fixed texts.
 */
#include "data/ParameterTable.h"

#include "EUnit.h"

#include <array>

namespace ZeltorTests {

namespace {

using namespace ZeltorConverter;

// The parameters beside the fifteen view parameters (Zeltor::kViewParameters): the waveform
// channels, the atmospheric pressure and the single readings.
constexpr std::array<ParameterInfo, 8> kOtherParameters{{
    {"PRES", "20615::Pressure", eunPressure_CmH20},
    {"FLOW", "20616::Flow", eunFlow_MLpSec},
    {"VOLU", "20617::Volume", eunVolume_Liter},
    {"ATPR", "20618::Atmospheric pressure", eunPressure_CmH20},
    {"ACPR", "20620::Actual pressure", eunPressure_CmH20},
    {"LERA", "20621::Leak rate", eunLeakRate_CmH2O_PerSec},
    {"ACFL", "20622::Actual flow", eunFlow_MLpSec},
    {"HIPR", "20623::High-pressure", eunPressure_CmH20},
}};

} // namespace

const ParameterInfo* findParameter(const QString& key)
{
    // A key listed in both tables resolves to its view row.
    if (const auto position = Zeltor::viewParameterPosition(key))
        return &Zeltor::kViewParameters[*position];
    for (const ParameterInfo& info : kOtherParameters)
        if (key == QLatin1String(info.key))
            return &info;
    return nullptr;
}

EParameterKind parameterKind(const QString& key)
{
    // A fragment matches too: "LOW" or "W P" lies inside this text and counts as a waveform
    // channel.
    if (QStringLiteral("FLOW PRES VOLU ").contains(key))
        return epkWaveform;
    if (QStringLiteral("ACPR LERA ACFL HIPR").contains(key))
        return epkSingleReading;
    return epkBreath;
}

} // namespace ZeltorTests
