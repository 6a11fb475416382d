/*
 * Reads and writes the predefined trend's active flag and interval as children of one trend
 * settings element.
 */
#include "elements/CPreDefinedTrendSettings.h"

#include "elements/RecordFields.h"

#include "HostServices.h"
#include "RecordReading.h"
#include "RecordNames.h"
#include "Xml.h"

#include "com/Required.h"

namespace ZeltorTests {

namespace {

constexpr QLatin1String kElementName = Zeltor::RecordNames::kTrendSettings;
constexpr QLatin1String kActive{"Active"};
constexpr QLatin1String kInterval{"Interval"};

} // namespace

void CPreDefinedTrendSettings::Load(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    const Nelvar::IXmlElement& record = com::required(element);
    // Active is the presence of the child, whatever its text.
    m_active = Zeltor::records::hasChild(record, kActive);
    readWholeNumberChild(record, kInterval, m_interval);
}

std::shared_ptr<Nelvar::IXmlElement> CPreDefinedTrendSettings::Save(
    const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    const auto element = com::required(document).CreateElement(kElementName);
    Nelvar::IXmlElement& record = com::required(element);
    // Only an active trend writes the Active child, and the interval is always written.
    if (m_active)
        record.AddChildElement(kActive, QStringLiteral("True"));
    record.AddChildElement(kInterval, Nelvar::utilityService().ValueToText(m_interval));
    return element;
}

} // namespace ZeltorTests
