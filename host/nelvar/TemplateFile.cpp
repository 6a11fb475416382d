/*
 * Tells the user which test template the plug-in uses, and why it found none. Both texts first
 * read the "Configuration" value of the installation key; an empty or missing value sends them to
 * the plug-in's own template next to its library. That file is named by its full path only when
 * the class store knows the plug-in's library, and by a general description otherwise.
 */
#include "TemplateFile.h"

#include "HostPlugIn.h"

#include "registry/RegistryData.h"
#include "registry/RegistryKeyPath.h"

#include "Product.h"
#include "Registry.h"

#include "com/ClassRegistry.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString kSource = QStringLiteral("nelvar");

// The installation key's value that names the template, for the user.
QString templateValueText()
{
    return QStringLiteral("the registry value \"%1\" of HKEY_LOCAL_MACHINE\\%2")
        .arg(Zeltor::kTemplateFileValue, Zeltor::kRegistryKey);
}

// The path the registry names; empty where it names none.
QString configuredTemplateFile(const host::RegistryData& registry)
{
    const host::RegistryKey* key
        = registry.findKey(host::RegistryKeyPath::of(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey, kSource));
    const host::RegistryValue* path = key ? key->value(Zeltor::kTemplateFileValue) : nullptr;
    // A missing key and a missing value both give an empty path, the same as an empty value.
    return path ? path->toText() : QString();
}

QString ownTemplateText()
{
    return QStringLiteral("%1 next to the plug-in library").arg(Zeltor::kDefaultTemplateName);
}

// The plug-in's own template by its path, where the host knows the plug-in's library.
std::optional<QString> ownTemplateFile()
{
    const auto& store = com::ClassRegistry::instance().store();
    // Without a class store, or with no library known for the plug-in class, no path can be built
    // and the callers fall back to the description.
    const std::optional<QString> library = store ? store->libraryOf(kPlugInClass) : std::nullopt;
    if (!library)
        return std::nullopt;
    return QDir(QFileInfo(*library).absolutePath()).filePath(Zeltor::kDefaultTemplateName);
}

} // namespace

QString templateFileText(const host::RegistryData& registry)
{
    const QString configured = configuredTemplateFile(registry);
    return configured.isEmpty() ? ownTemplateText() : configured;
}

QString missingTemplateText(const host::RegistryData& registry)
{
    const QString configured = configuredTemplateFile(registry);
    if (!configured.isEmpty())
        return QStringLiteral("there is no file \"%1\", which %2 names").arg(configured, templateValueText());
    const std::optional<QString> own = ownTemplateFile();
    // With no configured value and no known library, the file is named as "<default template name>
    // next to the plug-in library", unquoted; with a library it is named as the quoted full path.
    return QStringLiteral("there is no file %1, which the plug-in reads while %2 names none")
        .arg(own ? QStringLiteral("\"%1\"").arg(*own) : ownTemplateText(), templateValueText());
}
