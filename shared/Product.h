#pragma once

#include <QString>

#include <cstdint>

namespace Zeltor {

// The product key passed with every text, error and report-text call of the system.
inline const QString kProduct = QStringLiteral("Zeltor");

// The registry key of the installation and its settings subkey (local machine hive).
inline const QString kRegistryKey = QStringLiteral("Software\\Corvane\\Nelvar\\Zeltor");
inline const QString kSettingsKey = QStringLiteral("Software\\Corvane\\Nelvar\\Zeltor\\Settings");

// The value of the installation key that names the test template file, and the template that the
// plug-in reads in its library's folder when that value is missing or empty.
inline constexpr QLatin1String kTemplateFileValue{"Configuration"};
inline const QString kDefaultTemplateName = QStringLiteral("ZeltorPlugin.mpc");
// The error the plug-in's initialisation raises when the test template file is not there.
inline constexpr int32_t kTemplateNotFound = static_cast<int32_t>(0x8004A22A);

} // namespace Zeltor
