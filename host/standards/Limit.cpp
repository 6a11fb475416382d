/*
 * Holds a named limit with two bounds: index 0 is the upper bound and index 1 the lower. Bound
 * values are stored in a base unit. An optional converter translates them to and from the caller's
 * unit in Value and setValue. Fails compares a base-unit value against the enabled bounds. Save
 * writes the stored base values to an XML element and Load reads them back; Load sets no
 * converter, so values read back in base units until SetConversion is called.
 */
#include "Limit.h"

#include "HostErrors.h"
#include "xml/RecordFields.h"

#include "Converter.h"
#include "RecordReading.h"
#include "Xml.h"

#include "com/Error.h"
#include "com/Value.h"
#include "format/Format.h"

#include <cmath>

namespace host {

namespace {

const QString kSource = QStringLiteral("Nelvar.Limit");
const QString kUnitAttribute = QStringLiteral("Unit");
const QString kBaseUnitAttribute = QStringLiteral("BaseUnit");
// Per bound, by index: its value attribute and its enabled flag.
const QString kValueAttributes[] = {QStringLiteral("Upper"), QStringLiteral("Lower")};
const QString kEnabledAttributes[] = {QStringLiteral("UpperEnabled"), QStringLiteral("LowerEnabled")};

} // namespace


void Limit::Initialize(const QString& name, const QString& unit, const QString& upper, const QString& lower)
{
    // Both texts are checked before any member changes, so a refused value leaves the limit as it
    // was.
    std::array<Bound, 2> bounds;
    const QString texts[] = {upper, lower};
    for (size_t i = 0; i < bounds.size(); ++i) {
        // An empty text leaves that bound as a default Bound.
        if (texts[i].isEmpty())
            continue;
        if (!format::isNumeric(texts[i]))
            errors::raise(com::errTypeMismatch, kSource, QStringLiteral("limit value \"%1\"").arg(texts[i]));
        bounds[i] = {true, com::Value(format::leadingNumber(texts[i])).toFloat()};
    }
    m_name = name;
    m_unit = unit;
    // A fresh initialisation drops any earlier conversion, so the new numbers are taken as base
    // values.
    m_baseUnit.clear();
    m_converter.reset();
    m_bounds = bounds;
}

size_t Limit::checkedIndex(int32_t index) const
{
    // Only 0 (upper) and 1 (lower) are accepted; -1 or 2 raise a subscript error.
    if (index < 0 || index >= static_cast<int32_t>(m_bounds.size()))
        errors::raise(com::errSubscript, kSource, QStringLiteral("limit index %1").arg(index));
    return static_cast<size_t>(index);
}

void Limit::Value(int32_t index, float& value) const
{
    const float baseValue = m_bounds[checkedIndex(index)].baseValue;
    value = m_converter ? m_converter->ConvertFromInternalUnit(baseValue) : baseValue;
}

void Limit::Enabled(int32_t index, bool& enabled) const
{
    enabled = m_bounds[checkedIndex(index)].enabled;
}

void Limit::setValue(int32_t index, float value)
{
    Bound& target = m_bounds[checkedIndex(index)];
    // The index is checked first, so a bad index is reported before a bad value. A non-finite
    // value raises and leaves the bound unchanged.
    if (!std::isfinite(value))
        errors::raise(com::errInvalidCall, kSource, QStringLiteral("a limit value must be a finite number"));
    target.baseValue = m_converter ? m_converter->ConvertToInternalUnit(value) : value;
}

void Limit::setEnabled(int32_t index, bool enabled)
{
    m_bounds[checkedIndex(index)].enabled = enabled;
}

// Stored values are not converted here. They stay in the base unit, and only Value and setValue
// pass through the converter.
void Limit::SetConversion(const std::shared_ptr<Nelvar::IConverter>& converter, const QString& baseUnitText)
{
    m_converter = converter;
    m_baseUnit = baseUnitText;
}

bool Limit::Fails(float baseValue) const
{
    // Written so that a value that is not a number compares false and fails.
    const Bound& upper = m_bounds[0];
    const Bound& lower = m_bounds[1];
    // With upper 10 and lower 2 both enabled, 11 fails, while 2 and 10 pass because the limits are
    // inclusive. NaN fails whenever any bound is enabled. With both bounds disabled, nothing
    // fails.
    return (upper.enabled && !(baseValue <= upper.baseValue)) || (lower.enabled && !(baseValue >= lower.baseValue));
}

std::shared_ptr<Nelvar::IXmlElement> Limit::Save(Nelvar::IXmlDocument& document) const
{
    const auto element = records::createElement(document, kElementName, kSource);
    element->SetAttribute(kNameAttribute, m_name);
    element->SetAttribute(kUnitAttribute, m_unit);
    // The base unit attribute is written only when a conversion set one.
    if (!m_baseUnit.isEmpty())
        element->SetAttribute(kBaseUnitAttribute, m_baseUnit);
    for (size_t i = 0; i < m_bounds.size(); ++i) {
        // Values are saved in the base unit, whatever converter is set.
        element->SetAttribute(kValueAttributes[i], m_bounds[i].baseValue);
        records::writeFlag(*element, kEnabledAttributes[i], m_bounds[i].enabled);
    }
    return element;
}

std::shared_ptr<Limit> Limit::Load(const Nelvar::IXmlElement& element)
{
    auto limit = std::make_shared<Limit>();
    limit->m_name = element.GetAttribute(kNameAttribute);
    limit->m_unit = element.GetAttribute(kUnitAttribute);
    limit->m_baseUnit = element.GetAttribute(kBaseUnitAttribute);
    // A bound that is not enabled may leave its number out (templates do); an enabled one is
    // judged by it, so it must be given. What is refused names the limit by its parameter.
    Zeltor::records::readingRecord(QStringLiteral("Limit \"%1\"").arg(limit->m_name), [&] {
        for (size_t i = 0; i < limit->m_bounds.size(); ++i) {
            Bound& bound = limit->m_bounds[i];
            // The flag is read first because it decides whether the number must be present.
            bound.enabled = records::readFlag(element, kEnabledAttributes[i], kSource);
            bound.baseValue = bound.enabled
                ? records::readGivenNumber(element, kValueAttributes[i],
                                           QStringLiteral("%1 is \"True\"").arg(kEnabledAttributes[i]), kSource)
                : records::readNumber(element, kValueAttributes[i], kSource);
        }
    });
    return limit;
}

} // namespace host
