/*
 * Holds the configuration of one Zeltor test, whose kind decides which readings it lists and
 * whether its record carries a noise level. setTestKind must come before LoadDefaultSettings,
 * which builds the parameter list from that kind. It then takes the duration and the noise level
 * from the settings key when the key holds values. Clone, Load and the record children keep the
 * kind, the noise level and the shared fields, and Clone and Load go through passOwnOrWrap with
 * this class's source.
 */
#include "elements/CConfigZeltor.h"

#include "data/CParameterList.h"
#include "elements/RecordFields.h"
#include "elements/PageDialog.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "ParameterKeys.h"
#include "Registry.h"
#include "SettingsValueNames.h"
#include "StoredSettings.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"

#include <QStringList>

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("ZeltorTests.CConfigZeltor");
using Zeltor::SettingsValues::kNoiseLevel; // the record child and the settings value

constexpr int32_t kDefaultNoiseLevel = 500;
constexpr int32_t kFlowTest = 300;

// The readings a test kind reports, in report order.
QStringList readingsOf(int32_t testKind)
{
    using namespace Zeltor::Keys;
    // A kind not listed gives no readings, so its parameter list stays empty.
    switch (testKind) {
    case 200:
        return {ACPR, LERA};
    case 300:
        return {ACFL};
    case 400:
        return {ACPR};
    case 500:
        return {HIPR};
    default:
        return {};
    }
}

} // namespace

CConfigZeltor::CConfigZeltor() : ConfigurationRecord(kSource) {}

void CConfigZeltor::setTestKind(int32_t testKind)
{
    // Only the first non-zero kind sticks: after setTestKind(300), setTestKind(400) leaves 300.
    if (m_testKind == 0)
        m_testKind = testKind;
}

void CConfigZeltor::LoadDefaultSettings()
{
    com::untilFirstFailure([&] {
        auto parameters = std::make_shared<CParameterList>();
        for (const QString& key : readingsOf(m_testKind))
            parameters->Add(key);
        setParameters(std::move(parameters));
    });
    m_noiseLevel = kDefaultNoiseLevel;
    resetSharedDefaults();
    const auto registry = openSettingsKey();
    bool keyHasValues = false;
    // A key that cannot be opened or read counts as empty, and then the defaults above stay.
    com::ignoreFailure([&] { keyHasValues = com::required(registry).ValueCount() > 0; });
    if (!keyHasValues)
        return;
    readDurationSetting(*registry);
    com::ignoreFailure([&] {
        if (const std::optional<int32_t> noiseLevel = Zeltor::StoredSettings::read(*registry, Zeltor::StoredSettings::kNoiseLevel))
            m_noiseLevel = *noiseLevel;
    });
}

std::shared_ptr<Nelvar::IConfigData> CConfigZeltor::Clone() const
{
    return Zeltor::passOwnOrWrap(kSource, [&] {
        auto copy = std::make_shared<CConfigZeltor>();
        // The kind is set through setTestKind, which takes it only while the copy has none.
        copy->setTestKind(m_testKind);
        copySharedInto(*copy);
        copy->m_noiseLevel = m_noiseLevel;
        return copy;
    });
}

void CConfigZeltor::Load(const std::shared_ptr<Nelvar::IXmlElement>& element, const std::shared_ptr<com::Object>& owner)
{
    Zeltor::passOwnOrWrap(kSource, [&] {
        loadRecord(element, owner);
    });
}

void CConfigZeltor::loadOwnChildren(const Nelvar::IXmlElement& record, const std::shared_ptr<com::Object>& owner)
{
    // The noise level is read whatever the kind, though only a flow test writes it.
    readWholeNumberChild(record, kNoiseLevel, m_noiseLevel);
    loadTestGuideSettings(record, owner);
}

void CConfigZeltor::appendOwnChildren(Nelvar::IXmlElement& record, const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    if (m_testKind == kFlowTest)
        record.AddChildElement(kNoiseLevel, Nelvar::utilityService().ValueToText(m_noiseLevel));
    appendTestGuideSettings(record, document);
}

QString CConfigZeltor::pageClass() const { return kConfigDialogPage; }

// The page gets this record itself, so the record must be owned by a shared_ptr.
com::Value CConfigZeltor::pageData() { return com::Value(std::static_pointer_cast<CConfigZeltor>(shared_from_this())); }

} // namespace ZeltorTests
