#pragma once

#include "EUnit.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace Zeltor {

// A parameter of the system: its four-letter key, its caption (a language key with its default
// text) and the unit its values are stored in.
struct ParameterInfo {
    const char* key;
    const char* caption;
    ZeltorConverter::EUnit baseUnit;
};

// The fifteen breath parameters that the instrument can show together on its display, in a
// parameter view; in the order the control panel lists them and a saved parameter view writes them.
inline constexpr std::array<ParameterInfo, 15> kViewParameters{{
    {"BRRA", "20600::Breath rate", ZeltorConverter::eunMisc_BPM},
    {"TIVO", "20601::Tidal volume", ZeltorConverter::eunVolume_Liter},
    {"INPF", "20602::Inspiratory peak flow", ZeltorConverter::eunFlow_MLpSec},
    {"INPP", "20603::Inspiratory peak pressure", ZeltorConverter::eunPressure_CmH20},
    {"PEPR", "20604::Peep pressure", ZeltorConverter::eunPressure_CmH20},
    {"MEIP", "20605::Mean inspiratory pressure", ZeltorConverter::eunPressure_CmH20},
    {"MIVO", "20606::Minute volume", ZeltorConverter::eunVolume_Liter},
    {"IERA", "20607::I/E Ratio", ZeltorConverter::eunMisc_Ratio},
    {"INHO", "20608::Inspiratory hold", ZeltorConverter::eunMisc_Time},
    {"INPE", "20609::Inspiration period", ZeltorConverter::eunMisc_Time},
    {"EXPE", "20610::Expiration period", ZeltorConverter::eunMisc_Time},
    {"EXPF", "20611::Expiratory peak flow", ZeltorConverter::eunFlow_MLpSec},
    {"TEMP", "20612::Temperature", ZeltorConverter::eunTemperature_Celcius},
    {"OXLE", "20613::Oxygen level", ZeltorConverter::eunMisc_Percent},
    {"MEEP", "20614::Mean expiratory pressure", ZeltorConverter::eunPressure_CmH20},
}};

// The position of the key (exact, case-sensitive) in kViewParameters; none for a key that is no
// view parameter.
inline std::optional<std::size_t> viewParameterPosition(QStringView key)
{
    for (std::size_t position = 0; position < kViewParameters.size(); ++position)
        if (key == QLatin1StringView(kViewParameters[position].key))
            return position;
    return std::nullopt;
}

} // namespace Zeltor
