/*
 * Loads and saves the plug-in's settings in the local-machine registry. The template path is read
 * from kRegistryKey and the global settings from kSettingsKey, laid out by SettingsRegistryLayout.
 * RegLoad and RegSave ignore their hive and key arguments and always use these fixed keys. Saving
 * deletes the settings key, writes every setting in write order and puts back the values the tests
 * store themselves. Both settings page dialogs are created with this object as their data.
 */
#include "CZeltorSetup.h"

#include "LibraryFolder.h"
#include "PlugInDialogWrapper.h"
#include "PlugInErrors.h"
#include "SettingsRegistryLayout.h"
#include "XZeltorSettings.h"

#include "HostServices.h"
#include "Product.h"
#include "Registry.h"

#include "com/ClassRegistry.h"
#include "com/Error.h"
#include "com/Failure.h"

#include <optional>
#include <variant>
#include <utility>
#include <vector>

namespace ZeltorPlugin {

namespace {

namespace Layout = SettingsRegistryLayout;

std::shared_ptr<Nelvar::IRegistry> newRegistry()
{
    // A new registry object is created from the class registry on each call.
    return com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
}

QString defaultTemplatePath()
{
    // The default template lies in the library folder and is used when no path is stored.
    return Nelvar::utilityService().AppendPathSeparator(libraryFolder()) + Zeltor::kDefaultTemplateName;
}

} // namespace

void CZeltorSetup::Load()
{
    RegLoad(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
}

void CZeltorSetup::setBreathsPerCalculation(int32_t breaths)
{
    // Only powers of two from 1 to 32 are taken; any other value, such as 3, is ignored and the
    // old value stays.
    switch (breaths) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
        m_settings.BreathsPerCalculation = breaths;
        break;
    default:
        break;
    }
}

void CZeltorSetup::RegLoad(int32_t, const QString&)
{
    // A registry that cannot be opened or read is reported, and so is a value that does not
    // convert, naming it and its text, rather than being taken for a default that a later save
    // would write over it. Any other fault ends the loading quietly.
    const auto passedOn = [](int32_t number) {
        return number == Nelvar::kRegistryErrKeyNotOpen || number == Nelvar::kRegistryErrFile
            || number == com::errTypeMismatch || number == com::errOverflow;
    };
    com::passFailureOn(
        [&] {
            // Other failures end the block quietly, while the numbers passedOn accepts reach the
            // outer handler. That handler raises registry errors unchanged and wraps conversion
            // errors with kSetupSource.
            com::untilFirstFailureExcept(passedOn, [&] {
                const auto registry = newRegistry();
                registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
                const QString templatePath
                    = Zeltor::StoredSettings::storedText(*registry, Zeltor::kTemplateFileValue).value_or(QString());
                // A missing or empty stored path falls back to the default path.
                m_templatePath = templatePath.isEmpty() ? defaultTemplatePath() : templatePath;

                registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
                // An empty settings key, such as on a first run, keeps the settings held in
                // memory.
                if (registry->ValueCount() == 0)
                    return;
                for (const Layout::SettingValue& value : Layout::readOrder())
                    Layout::loadValue(m_settings, value, *registry);
                // The values the tests read themselves, read here by their readers' rules: refused
                // here too, rather than replaced by their readers' defaults.
                for (const Zeltor::StoredSettings::AnyValue& kept : Layout::valuesKeptBySave())
                    std::visit([&](const auto& value) { Zeltor::StoredSettings::read(*registry, value); }, kept);
            });
        },
        [] { raiseListedOrWrapped({Nelvar::kRegistryErrKeyNotOpen, Nelvar::kRegistryErrFile}, kSetupSource); });
}

void CZeltorSetup::RegSave(int32_t, const QString&)
{
    com::passFailureOn(
        [&] {
            const auto registry = newRegistry();
            registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
            // Collected before the key is deleted, because DeleteKey removes these values too.
            std::vector<std::pair<QString, QString>> kept;
            for (const Zeltor::StoredSettings::AnyValue& value : Layout::valuesKeptBySave()) {
                const QLatin1String name = std::visit([](const auto& stored) { return stored.name; }, value);
                // Only values that are present are carried over; absent ones stay absent.
                if (const std::optional<QString> text = Zeltor::StoredSettings::storedText(*registry, name))
                    kept.emplace_back(name, *text);
            }

            // Deleting first drops any value whose name is no longer written.
            registry->DeleteKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
            registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
            for (const Layout::SettingValue& value : Layout::writeOrder())
                registry->SetValue(Layout::nameOf(value), Layout::storedValue(m_settings, value));
            for (const auto& [name, text] : kept)
                registry->SetValue(name, text);
        },
        [] { raiseListedOrWrapped({}, kSetupSource); });
}

std::shared_ptr<Nelvar::IDialog> CZeltorSetup::CreateDialog()
{
    // The lock yields null when no shared pointer owns this object, and then no dialog is made.
    const std::shared_ptr<CZeltorSetup> self = weak_from_this().lock();
    return self ? createPageDialog(kSettingsPageProgId, com::Value(self)) : nullptr;
}

} // namespace ZeltorPlugin
