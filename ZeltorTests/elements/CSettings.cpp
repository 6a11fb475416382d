/*
 * Reads, writes and defaults the instrument settings record: Load fills each field from the
 * record's child of the same value name, Save writes one child per whole-number setting plus a
 * mass-flow flag, and LoadDefaults overwrites fields from stored settings. Load and Save are
 * mirror images: the mass-flow flag exists as a child only when true, and its presence alone is
 * what Load reads.
 */
#include "elements/CSettings.h"

#include "elements/RecordFields.h"

#include "HostServices.h"
#include "RecordNames.h"
#include "RecordReading.h"
#include "SettingsValueNames.h"
#include "StoredSettings.h"
#include "Registry.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"

#include <utility>

namespace ZeltorTests {

namespace {

constexpr QLatin1String kElementName = Zeltor::RecordNames::kSettings;
// The record's children carry the names of the settings values they default from.
using namespace Zeltor::SettingsValues;

} // namespace

void CSettings::Load(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    // The six whole-number settings are read by child name, so the order of these calls and of the
    // children in the record does not matter.
    const Nelvar::IXmlElement& record = com::required(element);
    readWholeNumberChild(record, kAtmosphericPressure, m_atmosphericPressure);
    readWholeNumberChild(record, kRelativeHumidity, m_relativeHumidity);
    readWholeNumberChild(record, kDetectLevel, m_detectLevel);
    readWholeNumberChild(record, kBreathsPerCalculation, m_breathsPerCalculation);
    readWholeNumberChild(record, kReferenceUnit, m_referenceUnit);
    readWholeNumberChild(record, kSuppressPressurePeakPeriod, m_suppressPressurePeakPeriod);
    // Mass flow is on exactly when the child exists, whatever its text; Save writes the child only
    // when the flag is set, so false round-trips as absence.
    m_calculateMassFlow = Zeltor::records::hasChild(record, kCalculateMassFlow);
}

std::shared_ptr<Nelvar::IXmlElement> CSettings::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    const auto element = com::required(document).CreateElement(kElementName);
    Nelvar::IXmlElement& record = com::required(element);
    // Each pair holds a pointer to the value name, and the loop dereferences it, because the
    // record's children are named after the settings values; every value is turned to text by the
    // host's utility service.
    for (const auto& [name, value] : {std::pair{&kAtmosphericPressure, m_atmosphericPressure},
                                      std::pair{&kRelativeHumidity, m_relativeHumidity},
                                      std::pair{&kReferenceUnit, m_referenceUnit},
                                      std::pair{&kDetectLevel, m_detectLevel},
                                      std::pair{&kBreathsPerCalculation, m_breathsPerCalculation},
                                      std::pair{&kSuppressPressurePeakPeriod, m_suppressPressurePeakPeriod}})
        record.AddChildElement(*name, Nelvar::utilityService().ValueToText(value));
    if (m_calculateMassFlow)
        record.AddChildElement(kCalculateMassFlow, QStringLiteral("True"));
    return element;
}

// Only reference unit, mass flow, detect level, breaths per calculation and the pressure-peak
// suppression period take defaults; atmospheric pressure and relative humidity keep what they
// hold.
void CSettings::LoadDefaults(const std::shared_ptr<Nelvar::IRegistry>& registry)
{
    if (!registry)
        return;
    namespace Stored = Zeltor::StoredSettings;
    // A stored value that is absent, or whose read fails, leaves its setting unchanged, and each
    // setting is tried on its own, so one bad value does not stop the rest.
    const auto read = [&](const auto& value, auto& setting) {
        com::ignoreFailure([&] {
            if (const auto stored = Stored::read(*registry, value))
                setting = *stored;
        });
    };
    read(Stored::kReferenceUnit, m_referenceUnit);
    read(Stored::kCalculateMassFlow, m_calculateMassFlow);
    read(Stored::kDetectLevel, m_detectLevel);
    read(Stored::kBreathsPerCalculation, m_breathsPerCalculation);
    read(Stored::kSuppressPressurePeakPeriod, m_suppressPressurePeakPeriod);
}

} // namespace ZeltorTests
