/*
 * Writes the graph's display settings to a "GraphSettings" XML element and reads them back. The
 * same tables of field names and member pointers drive both directions. A save writes a flag as
 * True or False only when it differs from its default, and always writes the four range ends as
 * text. A load first resets the object, ignores an element with another tag, and reads only the
 * children whose tags match a table entry.
 */
#include "data/CGraphSettings.h"

#include "RecordReading.h"

#include "HostServices.h"
#include "Xml.h"

#include "com/Required.h"

#include <algorithm>
#include <iterator>

namespace ZeltorTests {

// The record's fields and the members they hold.
struct GraphSettingsFields {
    // The flags in the order a save writes them, each with its default, which a save leaves out.
    struct Flag {
        QLatin1String name;
        bool CGraphSettings::*member;
        bool defaultValue;
    };
    // A save leaves out a flag equal to the default given here, and Load starts from a
    // default-constructed object, so a flag is read back correctly only if the constructor gives
    // it this same default.
    static constexpr Flag kFlags[] = {
        {QLatin1String("AutoScaleX"), &CGraphSettings::m_autoScaleX, true},
        {QLatin1String("AutoScaleY"), &CGraphSettings::m_autoScaleY, true},
        {QLatin1String("ShowDetectLevel"), &CGraphSettings::m_showDetectLevel, false},
        {QLatin1String("ShowLimits"), &CGraphSettings::m_showLimits, false},
        {QLatin1String("ShowMax"), &CGraphSettings::m_showMax, true},
        {QLatin1String("ShowMin"), &CGraphSettings::m_showMin, true},
    };
    // The range ends in the order a save writes them, always. The names differ in case from the
    // members'.
    struct RangeEnd {
        QLatin1String name;
        float CGraphSettings::*member;
    };
    static constexpr RangeEnd kRangeEnds[] = {
        {QLatin1String("XMin"), &CGraphSettings::m_xmin},
        {QLatin1String("XMax"), &CGraphSettings::m_xmax},
        {QLatin1String("YMin"), &CGraphSettings::m_ymin},
        {QLatin1String("YMax"), &CGraphSettings::m_ymax},
    };
};

namespace {

using Flag = GraphSettingsFields::Flag;
using RangeEnd = GraphSettingsFields::RangeEnd;
constexpr auto& kFlags = GraphSettingsFields::kFlags;
constexpr auto& kRangeEnds = GraphSettingsFields::kRangeEnds;

const QString kElementName = QStringLiteral("GraphSettings");

} // namespace

std::shared_ptr<Nelvar::IXmlElement> CGraphSettings::Save(const std::shared_ptr<Nelvar::IXmlDocument>& ixdOwner)
{
    // When the document creates no element, Save returns null and writes nothing.
    const auto element = com::required(ixdOwner).CreateElement(kElementName);
    if (!element)
        return nullptr;
    for (const Flag& flag : kFlags)
        if (this->*flag.member != flag.defaultValue)
            element->AddChildElement(flag.name, this->*flag.member ? QStringLiteral("True") : QStringLiteral("False"));
    for (const RangeEnd& end : kRangeEnds)
        element->AddChildElement(end.name, Nelvar::utilityService().ValueToText(this->*end.member));
    return element;
}

void CGraphSettings::Load(const std::shared_ptr<Nelvar::IXmlElement>& ixeIn)
{
    *this = CGraphSettings();
    const Nelvar::IXmlElement& element = com::required(ixeIn);
    if (element.TagName() != kElementName)
        return;
    const auto children = element.ChildElements();
    for (int32_t i = 0; i < children->Count(); ++i) {
        const auto child = children->Item(i);
        const QString tag = child->TagName();
        // Tags must match exactly, case included. A child matching neither table is skipped, and
        // for a repeated tag the last one wins.
        if (const auto flag = std::ranges::find(kFlags, tag, &Flag::name); flag != std::end(kFlags))
            this->*flag->member = Zeltor::records::isTrue(child->Text());
        else if (const auto end = std::ranges::find(kRangeEnds, tag, &RangeEnd::name); end != std::end(kRangeEnds))
            this->*end->member = Zeltor::records::singleNumber(tag, child->Text());
    }
}

} // namespace ZeltorTests
