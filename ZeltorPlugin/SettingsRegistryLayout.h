#pragma once

#include "GlobalSettings.h"
#include "StoredSettings.h"

#include "com/Value.h"

#include <QString>

#include <span>
#include <variant>

// How the global settings lie in the settings key of the registry: one value per setting, the
// orders in which they are written and read, and their text forms. Each value's text is read by
// its rule in StoredSettings.h, as every other reader of the key reads it.
namespace ZeltorPlugin::SettingsRegistryLayout {

// One value of the settings key and the setting it holds.
template <typename T>
struct Setting {
    Zeltor::StoredSettings::Value<T> value;
    T GlobalSettings::*field;
};
using SettingValue = std::variant<Setting<int32_t>, Setting<bool>, Setting<float>>;

// The 22 values in the order a save writes them, and in the order a load reads them.
std::span<const SettingValue> writeOrder();
std::span<const SettingValue> readOrder();

// The value's name in the settings key.
QLatin1String nameOf(const SettingValue& value);

// The values of the settings key that other readers own ("Duration", "TimerInterval" and the
// graph scales); a save keeps them.
std::span<const Zeltor::StoredSettings::AnyValue> valuesKeptBySave();

// What a save writes: whole numbers as numbers, flags as the text "True" or "False", thresholds
// as their text with "." as decimal point.
com::Value storedValue(const GlobalSettings& settings, const SettingValue& value);

// Sets the setting from the open settings key when the key holds its value, read by the value's
// rule. A text that does not convert raises type mismatch (13) or overflow (6), naming the value
// and the text, and leaves the setting as it was.
void loadValue(GlobalSettings& settings, const SettingValue& value, const Nelvar::IRegistry& settingsKey);

} // namespace ZeltorPlugin::SettingsRegistryLayout
