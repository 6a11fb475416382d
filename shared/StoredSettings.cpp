/*
 * Implements the settings key's reading rules and its access. The Boolean and threshold rules turn
 * a stored text into a value or raise a refusal that names the value; storedText reads one text
 * from an open key; openSettingsKey gives the fresh, opened registry object that read uses.
 */
#include "StoredSettings.h"

#include "Product.h"
#include "Registry.h"

#include "com/ClassRegistry.h"
#include "com/Error.h"
#include "com/Failure.h"
#include "com/Value.h"
#include "format/Format.h"

namespace Zeltor::StoredSettings {

bool boolean(const records::FieldName& field, QStringView text)
{
    // A text the platform cannot convert becomes a type-mismatch refusal naming the field and its
    // text.
    return com::passFailureOn([&] { return com::Value(text.toString()).toBool(); },
                              [&] { records::refuse(com::errTypeMismatch, field, text, QStringLiteral("not True, False or a number")); });
}

float hundredths(const records::FieldName& field, QStringView text)
{
    return records::hundredths(field, text);
}

float threshold(const records::FieldName& field, QStringView text)
{
    const QChar separator = format::localeDecimalSeparator();
    // Under a comma locale "1,5" is read as "1.5"; a text still not numeric after replacing falls
    // through, so the refusal shows the text as stored.
    if (separator != QLatin1Char('.') && text.contains(separator)) {
        QString pointed = text.toString();
        pointed.replace(separator, QLatin1Char('.'));
        if (format::isNumeric(pointed))
            return records::singleNumber(field, pointed);
    }
    return records::singleNumber(field, text);
}

QString fieldName(QLatin1String name)
{
    return QStringLiteral("%1 in the registry's settings key").arg(name);
}

std::optional<QString> storedText(const Nelvar::IRegistry& settingsKey, QLatin1String name)
{
    std::optional<QString> text;
    // Only the value-not-found error is swallowed, leaving the result empty; any other registry
    // error propagates.
    com::ignoreError(Nelvar::kRegistryErrValueNotFound, [&] { text = settingsKey.GetValue(name); });
    return text;
}

std::shared_ptr<Nelvar::IRegistry> openSettingsKey()
{
    auto registry =
        com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
    // A missing key opens empty, so its values read as absent rather than failing here.
    registry->OpenKey(Nelvar::kHiveLocalMachine, kSettingsKey);
    return registry;
}

} // namespace Zeltor::StoredSettings
