/*
 * Holds the running statistics of one measured parameter and shows, reports and persists them
 * through the parameter definition it is bound to. setParameterDef must come before any method
 * that reaches the definition through definition(); that call also fixes whether figures are
 * converted to the display unit. AddSample feeds the current value, the minimum, the maximum and a
 * running average. Value, FormattedValues and ReportRow format those figures with the definition's
 * converter and value format. Save writes a "Measurement" element with four "Value" children and a
 * "Status" child, and Load reads them back into the same fields.
 */
#include "data/CMeasurement.h"

#include "data/CParameterDef.h"
#include "data/DataErrors.h"
#include "RecordReading.h"
#include "data/ParameterTable.h"

#include "Converter.h"
#include "ErrorPassing.h"
#include "HostServices.h"
#include "Product.h"
#include "Report.h"
#include "Xml.h"

#include "com/Required.h"
#include "format/Format.h"

#include <array>
#include <utility>

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("ZeltorTests.CMeasurement");
const QString kElementName = QStringLiteral("Measurement");
const QString kKeyAttribute = QStringLiteral("Key");
constexpr QLatin1String kValueElement{"Value"};
constexpr QLatin1String kStatusElement{"Status"};

QString recordText(const com::Value& value) { return Nelvar::utilityService().ValueToText(value); }

} // namespace

const CParameterDef& CMeasurement::definition() const { return com::required(m_parameterDef); }

QString CMeasurement::Description() const { return definition().Caption(true); }

QString CMeasurement::Key() const { return definition().Key(); }

QString CMeasurement::LimitKey() const { return definition().Key(); }

QString CMeasurement::Unit() const { return definition().DisplayUnitText(); }

QString CMeasurement::ValueFormat() const { return definition().ValueFormat(); }

// A single-reading parameter shows its latest sample; every other kind shows the running average.
com::Value CMeasurement::Value() const
{
    return formatted(definition().Kind() == epkSingleReading ? m_current : m_average);
}

void CMeasurement::setParameterDef(std::shared_ptr<CParameterDef> definition)
{
    // The converter flag is taken once, here, so a definition that gains a converter later still
    // shows its figures unconverted.
    m_parameterDef = std::move(definition);
    m_hasConverter = m_parameterDef && m_parameterDef->Converter();
}

void CMeasurement::AddSample(float value)
{
    // The current value follows every sample, even one that is not counted.
    m_current = value;
    if (m_sampleCount == 0) {
        // While nothing has been counted, a zero only updates the current value, so leading zeros
        // never become the first minimum, maximum or average.
        if (value == 0.0f)
            return;
        m_max = m_min = m_average = value;
        m_sampleCount = 1;
        return;
    }
    if (value > m_max)
        m_max = value;
    if (value < m_min)
        m_min = value;
    // The running mean is kept in double and narrowed once. Example: average 2 over 3 samples plus
    // 6 gives (2*3+6)/4 = 3.
    const double n = m_sampleCount;
    m_average = static_cast<float>((static_cast<double>(m_average) * n + static_cast<double>(value)) / (n + 1.0));
    ++m_sampleCount;
}

void CMeasurement::ResetStatistics()
{
    // Statistics restart from the latest value. A count of 0 stays 0, so the next non-zero sample
    // still seeds them.
    m_max = m_min = m_average = m_current;
    if (m_sampleCount > 1)
        m_sampleCount = 1;
}

QString CMeasurement::formatted(float baseValue) const
{
    const CParameterDef& def = definition();
    float shown = baseValue;
    // Figures are kept in the base unit and converted only for display, and only when both the
    // bound flag and the definition's converter allow it.
    if (m_hasConverter && def.Converter())
        shown = def.Converter()->ConvertFromInternalUnit(baseValue);
    return format::formatNumber(shown, def.ValueFormat(), format::localeDecimalSeparator());
}

QStringList CMeasurement::FormattedValues() const
{
    return {formatted(m_current), formatted(m_min), formatted(m_max), formatted(m_average)};
}

QString CMeasurement::ReportRow(Nelvar::IReport& report) const
{
    // With failed-only printing, a measurement whose status is not a failure yields an empty row.
    if ((report.PrintOptions() & Nelvar::IReport::proFailedResultsOnly) && m_status != emsFail)
        return {};
    const CParameterDef& def = definition();
    // When HasValues is false, each figure prints as "-" instead of a formatted zero.
    const auto figure = [&](float value) { return HasValues() ? formatted(value) : QStringLiteral("-"); };
    // The row is pipe-separated: translated caption, then maximum, minimum and average, then the
    // display unit, ending in ';'.
    return QLatin1Char('|') + report.GetText(Zeltor::kProduct, def.Caption(false)) + QStringLiteral("      |")
        + figure(m_max) + QLatin1Char('|') + figure(m_min) + QLatin1Char('|') + figure(m_average) + QLatin1Char('|')
        + def.DisplayUnitText() + QLatin1Char(';');
}

std::shared_ptr<Nelvar::IXmlElement> CMeasurement::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    return Zeltor::passOwnOrWrap(kSource, [&] {
        const auto element = com::required(document).CreateElement(kElementName);
        if (!element)
            Zeltor::raiseOwnError(eeMeasurementCannotCreateElement, kSource, 4);
        const CParameterDef& def = definition();
        element->SetAttribute(kKeyAttribute, def.Key());
        element->AddChildElement(QStringLiteral("Description"), def.Caption(false));
        // The children are written in this fixed order, and Load finds each one by its Key
        // attribute, not by its position.
        const std::array<std::pair<const char*, float>, 4> values{{
            {"Current", m_current},
            {"Max", m_max},
            {"Min", m_min},
            {"Average", m_average},
        }};
        for (const auto& [key, value] : values) {
            // Without values, each child is written with empty text; Load recognises that case and
            // skips the empty children.
            const auto child = element->AddChildElement(kValueElement, HasValues() ? recordText(value) : QString());
            child->SetAttribute(QStringLiteral("Type"), QStringLiteral("Numeric"));
            child->SetAttribute(kKeyAttribute, QString::fromLatin1(key));
        }
        element->AddChildElement(QStringLiteral("Unit"), def.DisplayUnitText());
        // The status child is appended only when the host's SaveStatus returns an element.
        if (const auto status = Nelvar::xmlService().SaveStatus(document, m_status, recordText(m_statusFlags)))
            element->AppendChild(status);
        return element;
    });
}

void CMeasurement::Load(const std::shared_ptr<Nelvar::IXmlElement>& element, const com::Value&)
{
    Zeltor::passOwnOrWrap(kSource, [&] {
        const Nelvar::IXmlElement& record = com::required(element);
        const QString key = record.GetAttribute(kKeyAttribute);
        // The element must be a "Measurement" whose non-empty Key equals the bound definition's
        // key. An unbound measurement is always refused.
        if (record.TagName() != kElementName || key.isEmpty() || !m_parameterDef || key != m_parameterDef->Key())
            Zeltor::raiseOwnError(eeMeasurementWrongElement, kSource, 4);
        Zeltor::records::readingRecord(QStringLiteral("Measurement \"%1\"").arg(key), [&] {
            const auto children = record.ChildElements();
            // The field a "Value" child sets; none for a key of no field, which is ignored.
            const auto fieldOf = [this](const Nelvar::IXmlElement& child) -> float* {
                const QString field = child.GetAttribute(kKeyAttribute);
                if (field == QLatin1String("Current"))
                    return &m_current;
                if (field == QLatin1String("Max"))
                    return &m_max;
                if (field == QLatin1String("Min"))
                    return &m_min;
                if (field == QLatin1String("Average"))
                    return &m_average;
                return nullptr;
            };
            // A measurement without values is saved with four empty ones; an empty value beside
            // a given one would read as 0 beside the measured figures.
            bool holdsValues = false;
            // The first pass only decides whether any known "Value" child has text; the second
            // pass does the reading.
            for (int32_t i = 0; i < children->Count(); ++i) {
                const auto child = children->Item(i);
                holdsValues = holdsValues
                    || (child->TagName() == kValueElement && fieldOf(*child) && !child->Text().isEmpty());
            }
            for (int32_t i = 0; i < children->Count(); ++i) {
                const auto child = children->Item(i);
                const QString tag = child->TagName();
                if (tag == kValueElement) {
                    float* const field = fieldOf(*child);
                    const QString text = child->Text();
                    // Children with an unknown key are skipped. Empty text is skipped only when no
                    // child holds a value; beside given values, it goes on to the number parser.
                    if (!field || (text.isEmpty() && !holdsValues))
                        continue;
                    *field = Zeltor::records::singleNumber(
                        [&] { return QStringLiteral("Value \"%1\"").arg(child->GetAttribute(kKeyAttribute)); }, text);
                    // The flag is set by each number read, so a record with only empty values
                    // leaves it as it was.
                    m_valuesLoaded = true;
                } else if (tag == kStatusElement) {
                    const Zeltor::records::Status status = Zeltor::records::status(child, emsNotEvaluated, emsFail);
                    // The flags are parsed before either field is assigned, so bad status text
                    // leaves both the status and the flags as they were.
                    const int32_t flags
                        = Zeltor::records::wholeNumber(QStringLiteral("Text of \"Status\""), status.text);
                    m_status = status.value;
                    m_statusFlags = flags;
                }
            }
        });
    });
}

} // namespace ZeltorTests
