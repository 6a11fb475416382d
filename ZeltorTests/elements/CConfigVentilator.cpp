/*
 * Holds the configuration of a ventilator test: the parameter list, the general settings and the
 * predefined trend settings, on top of what ConfigurationRecord shares. LoadDefaultSettings
 * rebuilds all three from fixed defaults and the settings key. Clone copies them into a new
 * record. loadOwnChildren and appendOwnChildren read and write the two settings as children of the
 * record, after the test guide settings. The settings page gets the owner test as its data.
 */
#include "elements/CConfigVentilator.h"

#include "data/CParameterList.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CSettings.h"
#include "elements/PageDialog.h"

#include "ParameterKeys.h"
#include "RecordNames.h"
#include "Registry.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorTests {

namespace {

constexpr QLatin1String kTrendSettings = Zeltor::RecordNames::kTrendSettings;
constexpr QLatin1String kSettings = Zeltor::RecordNames::kSettings;

// The nineteen readings a new ventilator configuration lists, in this order, shown with the
// template view.
std::shared_ptr<CParameterList> defaultParameters()
{
    using namespace Zeltor::Keys;
    auto parameters = std::make_shared<CParameterList>();
    for (const QString& key : {FLOW, PRES, VOLU, BRRA, TIVO, INPF, INPP, PEPR, MEIP, MIVO, IERA, INHO, INPE, EXPE,
                               EXPF, TEMP, OXLE, MEEP, ATPR})
        parameters->Add(key);
    parameters->SetPredefinedView(epvTemplate);
    return parameters;
}

} // namespace

CConfigVentilator::CConfigVentilator() : ConfigurationRecord(QStringLiteral("CConfigVentilator")) {}

void CConfigVentilator::LoadDefaultSettings()
{
    // A parameter list that cannot be set leaves the one before, and the rest of the defaults
    // still load.
    com::ignoreFailure([&] { setParameters(defaultParameters()); });
    m_settings = std::make_shared<CSettings>();
    m_trendSettings = std::make_shared<CPreDefinedTrendSettings>();
    resetSharedDefaults();
    // Without a settings key no duration is read, and the settings still get LoadDefaults, with
    // the null key.
    const auto registry = openSettingsKey();
    if (registry)
        readDurationSetting(*registry);
    m_settings->LoadDefaults(registry);
}

void CConfigVentilator::setOwnerTest(const std::shared_ptr<Nelvar::ITestElement>& owner)
{
    // A null owner keeps the one set before.
    if (owner)
        m_ownerTest = owner;
}

std::shared_ptr<Nelvar::IConfigData> CConfigVentilator::Clone() const
{
    // A copy that cannot be made is none.
    return com::madeOrNone([&] {
        auto copy = std::make_shared<CConfigVentilator>();
        copySharedInto(*copy);
        // A null member is left as the new record's constructor makes it.
        if (m_trendSettings)
            copy->m_trendSettings = m_trendSettings->Clone();
        if (m_settings)
            copy->m_settings = m_settings->Clone();
        return copy;
    });
}

void CConfigVentilator::Load(const std::shared_ptr<Nelvar::IXmlElement>& element,
                             const std::shared_ptr<com::Object>& owner)
{
    loadRecord(element, owner);
}

void CConfigVentilator::loadOwnChildren(const Nelvar::IXmlElement& record, const std::shared_ptr<com::Object>& owner)
{
    loadTestGuideSettings(record, owner);
    // An absent child leaves its member as LoadDefaultSettings or an earlier load left it.
    if (const auto child = record.FindChildElement(kTrendSettings))
        com::required(m_trendSettings).Load(child);
    if (const auto child = record.FindChildElement(kSettings))
        com::required(m_settings).Load(child);
}

void CConfigVentilator::appendOwnChildren(Nelvar::IXmlElement& record,
                                          const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    appendTestGuideSettings(record, document);
    if (m_trendSettings)
        if (const auto trend = m_trendSettings->Save(document))
            record.AppendChild(trend);
    if (m_settings)
        if (const auto settings = m_settings->Save(document))
            record.AppendChild(settings);
}

QString CConfigVentilator::pageClass() const { return kConfigVentilatorDialogPage; }

com::Value CConfigVentilator::pageData() { return com::Value(OwnerTest()); }

} // namespace ZeltorTests
