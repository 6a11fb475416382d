/*
 * Turns a hive number and a backslash path into a normalised RegistryKeyPath. It also supplies the
 * case-blind comparisons RegistryData uses for hives, keys and value names. of() rejects unknown
 * hives and empty paths, and pathAndParents relies on its normalisation.
 */
#include "RegistryKeyPath.h"

#include "HostErrors.h"

#include "com/Error.h"

#include <array>
#include <utility>

namespace host {

namespace {

const QLatin1Char kSeparator('\\');

QString hiveName(int32_t hive)
{
    // Only these five numbers name a hive; any other returns an empty name, which of() reports as
    // an unknown hive.
    static const std::array<std::pair<uint32_t, QLatin1StringView>, 5> hives{{
        {0x80000000u, QLatin1StringView("HKEY_CLASSES_ROOT")},
        {0x80000001u, QLatin1StringView("HKEY_CURRENT_USER")},
        {0x80000002u, QLatin1StringView("HKEY_LOCAL_MACHINE")},
        {0x80000003u, QLatin1StringView("HKEY_USERS")},
        {0x80000005u, QLatin1StringView("HKEY_CURRENT_CONFIG")},
    }};
    for (const auto& [number, name] : hives)
        if (number == static_cast<uint32_t>(hive))
            return name;
    return {};
}

} // namespace

RegistryKeyPath RegistryKeyPath::of(int32_t hive, const QString& path, const QString& source)
{
    const QString name = hiveName(hive);
    if (name.isEmpty())
        errors::raise(errors::kRegistryKeyNotOpen, source,
                      QStringLiteral("unknown hive %1").arg(com::errorNumberText(hive)));
    // Empty parts are dropped and the rest rejoined: "\Software\\Nelvar\" becomes
    // "Software\Nelvar".
    const QStringList parts = path.split(kSeparator, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        errors::raise(errors::kRegistryKeyNotOpen, source, QStringLiteral("the key path is empty"));
    return {name, parts.join(kSeparator)};
}

QStringList RegistryKeyPath::pathAndParents() const
{
    QStringList paths;
    QString prefix;
    // Splits without dropping empties, since of() has already left no empty parts.
    for (const QString& part : path.split(kSeparator)) {
        prefix = prefix.isEmpty() ? part : prefix + kSeparator + part;
        paths.append(prefix);
    }
    return paths;
}

bool sameRegistryName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool RegistryNameOrder::operator()(const QString& a, const QString& b) const
{
    // Uses the same case-blind comparison as sameRegistryName, so the value index finds
    // "TimerInterval" when asked for "timerinterval".
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

bool isRegistryPathWithin(const QString& path, const QString& ancestor)
{
    // Equal lengths need only a case-blind compare. Otherwise the character right after the
    // ancestor must be a separator: "a\b\c" lies within "a\b", while "a\bc" does not.
    if (path.size() == ancestor.size())
        return sameRegistryName(path, ancestor);
    return path.size() > ancestor.size() && path[ancestor.size()] == kSeparator &&
           sameRegistryName(path.left(ancestor.size()), ancestor);
}

} // namespace host
