/*
 * Implements the state and "PlugInData" record that both test configurations share: the parameter
 * list, the host's test-guide options and the duration in minutes. Save and loadRecord handle the
 * shared children and then hand over to the subclass hooks appendOwnChildren and loadOwnChildren.
 * Defaults come from resetSharedDefaults, and readDurationSetting may then override the duration
 * from stored settings. copySharedInto gives another instance clones of the shared parts. Every
 * duration that is read or set from outside passes through setDuration and its range rule.
 */
#include "elements/ConfigurationRecord.h"

#include "data/CParameterList.h"
#include "elements/DurationSeconds.h"
#include "elements/RecordFields.h"
#include "RecordReading.h"
#include "elements/TestErrors.h"
#include "elements/PageDialog.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "Product.h"
#include "RecordNames.h"
#include "Registry.h"
#include "RunContext.h"
#include "SettingsValueNames.h"
#include "StoredSettings.h"
#include "Xml.h"

#include "com/ClassRegistry.h"
#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorTests {

namespace {

constexpr QLatin1String kElementName = Zeltor::RecordNames::kPlugInData;
const QString kPlugInAttribute = QStringLiteral("PlugIn");
using Zeltor::SettingsValues::kDuration; // the record child and the settings value
constexpr QLatin1String kParameterList{"ParameterList"};
constexpr QLatin1String kTestGuideSettings{"TestGuideSettings"};

// The default that resetSharedDefaults applies; the field itself starts at 0, which means a run
// without end.
constexpr int32_t kDefaultDuration = 60;

} // namespace

void ConfigurationRecord::setDuration(int32_t minutes)
{
    // The load, the settings read and the public setter all come here, so the range rule is kept
    // in one place. resetSharedDefaults and copySharedInto assign the field directly, bypassing
    // this check.
    m_duration = heldDurationMinutes(minutes);
}

std::shared_ptr<Nelvar::IXmlElement> ConfigurationRecord::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    // The document must be held; the element made here is returned to the caller, not appended to
    // the document.
    const auto element = com::required(document).CreateElement(kElementName);
    Nelvar::IXmlElement& record = com::required(element);
    record.SetAttribute(kPlugInAttribute, Zeltor::kProduct);
    record.AddChildElement(kDuration, Nelvar::utilityService().ValueToText(m_duration));
    // A null list, or one whose Save yields nothing, writes no "ParameterList" child, and loading
    // that record then keeps whatever list is held.
    if (m_parameters)
        if (const auto parameters = m_parameters->Save(document))
            record.AppendChild(parameters);
    // The subclass places its own children, including the test-guide options through
    // appendTestGuideSettings if it wants them.
    appendOwnChildren(record, document);
    return element;
}

void ConfigurationRecord::setParameters(std::shared_ptr<CParameterList> parameters)
{
    m_parameters = std::move(parameters);
    if (m_parametersReplaced)
        m_parametersReplaced();
}

void ConfigurationRecord::loadRecord(const std::shared_ptr<Nelvar::IXmlElement>& element,
                                     const std::shared_ptr<com::Object>& owner)
{
    const Nelvar::IXmlElement& record = com::required(element);
    // Both the tag and the "PlugIn" attribute must match, so a "PlugInData" written for another
    // plug-in is refused before any field changes.
    if (record.TagName() != kElementName || record.GetAttribute(kPlugInAttribute) != Zeltor::kProduct)
        Zeltor::raiseOwnError(eeConfigWrongElement, m_errorSource, 4);
    // The child is loaded into the list already held rather than replacing it, so this path does
    // not go through setParameters and the replacement listener is not told.
    if (const auto child = record.FindChildElement(kParameterList))
        com::required(m_parameters).Load(child);
    if (const auto duration = record.FindChildElement(kDuration))
        setDuration(Zeltor::durationMinutes(QString(kDuration), duration->Text()));
    loadOwnChildren(record, owner);
}

void ConfigurationRecord::loadTestGuideSettings(const Nelvar::IXmlElement& record,
                                                const std::shared_ptr<com::Object>& owner)
{
    // A "TestGuideSettings" child with no options held fails the load through com::required.
    if (const auto child = record.FindChildElement(kTestGuideSettings))
        com::required(m_testGuideConfig).Load(child, owner);
}

void ConfigurationRecord::appendTestGuideSettings(Nelvar::IXmlElement& record,
                                                  const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    if (m_testGuideConfig)
        if (const auto settings = m_testGuideConfig->Save(document))
            record.AppendChild(settings);
}

void ConfigurationRecord::resetSharedDefaults()
{
    // If the registry cannot make the options, the assignment never happens and the previous
    // options stay held. The duration below is still reset.
    com::ignoreFailure([&] {
        m_testGuideConfig = com::ClassRegistry::instance().createAs<Nelvar::ITestGuideConfig>(
            QString::fromLatin1(Nelvar::kTestGuideConfigProgId));
    });
    m_duration = kDefaultDuration;
}

std::shared_ptr<Nelvar::IRegistry> ConfigurationRecord::openSettingsKey()
{
    return com::madeOrNone(&Zeltor::StoredSettings::openSettingsKey);
}

void ConfigurationRecord::readDurationSetting(const Nelvar::IRegistry& registry)
{
    // An empty optional keeps the current duration, and a read that fails is swallowed the same
    // way.
    com::ignoreFailure([&] {
        if (const std::optional<int32_t> minutes = Zeltor::StoredSettings::read(registry, Zeltor::StoredSettings::kDuration))
            setDuration(*minutes);
    });
}

void ConfigurationRecord::copySharedInto(ConfigurationRecord& copy) const
{
    // Clones are used so the copy never shares the mutable options or list with this
    // configuration; a fresh copy has no listener for setParameters to call.
    if (m_testGuideConfig)
        copy.setTestGuideConfig(m_testGuideConfig->Clone());
    if (m_parameters)
        copy.setParameters(m_parameters->Clone());
    // Copied as is, because this value already passed the range rule when it was set.
    copy.m_duration = m_duration;
}

std::shared_ptr<Nelvar::IDialog> ConfigurationRecord::CreateDialog()
{
    com::Value data;
    // A failure while building the page data gives no dialog; openPageDialog also returns none
    // when the page cannot be made.
    if (!com::ignoreFailure([&] { data = pageData(); }))
        return nullptr;
    return openPageDialog(pageClass(), data);
}

} // namespace ZeltorTests
