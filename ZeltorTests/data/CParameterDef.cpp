/*
 * Describes one test parameter: its key, caption, base and display unit, unit converter, graph
 * scale, value format and whether it is selected. setKey fills most of this from the parameter
 * table and the stored graph scales. Clone and CopyFrom rebuild a copy from its key, giving the
 * copy its own converter. Save and Load persist only the selection and the display unit, as a
 * "Parameter" element whose key must already match.
 */
#include "data/CParameterDef.h"

#include "data/DataErrors.h"
#include "data/ParameterTable.h"
#include "RecordReading.h"

#include "Converter.h"
#include "Converters.h"
#include "ErrorPassing.h"
#include "GConverters.h"
#include "HostServices.h"
#include "ParameterKeys.h"
#include "Product.h"
#include "StoredSettings.h"
#include "SettingsValueNames.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "com/Value.h"

namespace ZeltorTests {

namespace {

using namespace ZeltorConverter;

const QString kSource = QStringLiteral("CParameterDef");
const QString kElementName = QStringLiteral("Parameter");
const QString kKeyAttribute = QStringLiteral("Key");
const QString kDisplayUnitAttribute = QStringLiteral("DisplayUnit");

// Registry values of the graph scales, in hundredths of the base unit.
struct ScaleValues {
    const QString& key;
    Zeltor::StoredSettings::Value<float> min;
    Zeltor::StoredSettings::Value<float> span;
};

// Only the flow and pressure parameters have stored graph scales; every other key gets null and
// keeps its own scale.
const ScaleValues* scaleValuesOf(const QString& key)
{
    static const ScaleValues flow{Zeltor::Keys::FLOW, Zeltor::StoredSettings::kScaleFlowMin,
                                  Zeltor::StoredSettings::kScaleFlowSpan};
    static const ScaleValues pressure{Zeltor::Keys::PRES, Zeltor::StoredSettings::kScalePressureMin,
                                      Zeltor::StoredSettings::kScalePressureSpan};
    if (key == flow.key)
        return &flow;
    if (key == pressure.key)
        return &pressure;
    return nullptr;
}

// A pressure unit (0 to 4) as the leak rate per second of the same unit (20 to 24).
bool leakRateOfPressureUnit(int32_t pressureUnit, int32_t& leakRateUnit)
{
    // Any unit outside the pressure range returns false and leaves the out-parameter untouched.
    // Example: pressure unit 3 gives 20 + 3 = 23.
    if (pressureUnit < eunPressure_CmH20 || pressureUnit > eunPressure_PSI)
        return false;
    leakRateUnit = eunLeakRate_CmH2O_PerSec + pressureUnit;
    return true;
}

} // namespace

QString CParameterDef::Caption(bool fTranslate) const
{
    if (!fTranslate)
        return m_caption;
    return Nelvar::languageService().GetText(Zeltor::kProduct, m_caption);
}

QString CParameterDef::DisplayUnitText() const { return GConverters::ParseUnitIDToString(m_displayUnit); }

QString CParameterDef::BaseUnitText() const { return GConverters::ParseUnitIDToString(m_baseUnit); }

// The four physical base units offer their whole unit list. Any other parameter offers only its
// own display unit text.
QString CParameterDef::UnitList() const
{
    switch (m_baseUnit) {
    case eunPressure_CmH20: return GConverters::GetUnitList(eulUnitList_Pressure);
    case eunLeakRate_CmH2O_PerSec: return GConverters::GetUnitList(eulUnitList_LeakRate);
    case eunFlow_MLpSec: return GConverters::GetUnitList(eulUnitList_Flow);
    case eunTemperature_Celcius: return GConverters::GetUnitList(eulUnitList_Temperature);
    default: return DisplayUnitText();
    }
}

int32_t CParameterDef::Kind() const { return parameterKind(m_key); }

// The key is set first because both helpers read it. A newly keyed definition starts out selected.
void CParameterDef::setKey(const QString& key)
{
    m_key = key;
    m_selected = true;
    applyTableEntry();
    readScaleFromRegistry();
    // The total-volume parameter shows three decimals; every other parameter shows two.
    m_valueFormat = key == Zeltor::Keys::TIVO ? QStringLiteral("0.000") : QStringLiteral("0.00");
}

void CParameterDef::applyTableEntry()
{
    const ParameterInfo* info = findParameter(m_key);
    // A key not in the table leaves the caption, the units and the converter as they were.
    if (!info)
        return;
    m_caption = QString::fromLatin1(info->caption);
    m_baseUnit = info->baseUnit;
    switch (m_baseUnit) {
    case eunPressure_CmH20:
        // Pressure parameters take the default pressure unit, except the two high-pressure keys,
        // which take the default high-pressure unit.
        m_displayUnit = m_key == Zeltor::Keys::ATPR || m_key == Zeltor::Keys::HIPR ? GConverters::DefaultHighPressureUnit()
                                                                                   : GConverters::DefaultPressureUnit();
        m_converter = std::make_shared<CConvertCmH2O>();
        break;
    case eunLeakRate_CmH2O_PerSec:
        // Leak rate is shown per second of the default pressure unit. If that unit is outside the
        // pressure range, the previous display unit stays.
        leakRateOfPressureUnit(GConverters::DefaultPressureUnit(), m_displayUnit);
        m_converter = std::make_shared<CConvertCmH2O>();
        break;
    case eunFlow_MLpSec:
        m_displayUnit = GConverters::DefaultFlowUnit();
        m_converter = std::make_shared<CConvertMLpSec>();
        break;
    case eunTemperature_Celcius:
        m_displayUnit = GConverters::DefaultTemperatureUnit();
        m_converter = std::make_shared<CConvertCelsius>();
        break;
    default:
        m_displayUnit = m_baseUnit;
        m_converter.reset();
        // A unit without a converter leaves no converter and returns before the Initialize below,
        // which needs one.
        return;
    }
    m_converter->Initialize(m_displayUnit, GConverters::ParseUnitIDToString(m_displayUnit));
}

void CParameterDef::readScaleFromRegistry()
{
    if (const ScaleValues* values = scaleValuesOf(m_key)) {
        // A half that is missing or cannot be read (which the plug-in's start refuses) keeps its
        // value.
        const auto readHundredths = [](const Zeltor::StoredSettings::Value<float>& value, float& half) {
            com::untilFirstFailure([&] {
                if (const std::optional<float> stored = Zeltor::StoredSettings::read(value))
                    half = *stored;
            });
        };
        readHundredths(values->min, m_scale.Min);
        readHundredths(values->span, m_scale.Span);
    }
    // Equal halves, such as both 0 when nothing is stored, fall back to a minimum of -1 and a span
    // of 2.
    if (m_scale.Min == m_scale.Span)
        m_scale = {-1.0f, 2.0f};
}

void CParameterDef::setDisplayUnit(int32_t unit)
{
    m_displayUnit = unit;
    // Without a converter, only the unit id changes.
    if (m_converter)
        m_converter->Initialize(unit, GConverters::ParseUnitIDToString(unit));
}

void CParameterDef::setDisplayUnitText(const QString& unitText)
{
    setDisplayUnit(GConverters::ParseUnitStringToID(unitText));
}

std::shared_ptr<CParameterDef> CParameterDef::Clone() const
{
    auto copy = std::make_shared<CParameterDef>();
    copy->CopyFrom(*this);
    return copy;
}

void CParameterDef::CopyFrom(const CParameterDef& source)
{
    m_key = source.m_key;
    // Rebuilding from the key gives the copy its own converter rather than sharing the source's.
    // The scale is then copied, not read again from storage.
    applyTableEntry();
    m_selected = source.m_selected;
    m_scale = source.m_scale;
    m_valueFormat = source.m_valueFormat;
    // The display unit is taken from the source's converter. A source without a converter leaves
    // the table default.
    if (source.m_converter)
        setDisplayUnit(source.m_converter->SelectedConversion());
}

void CParameterDef::Load(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    Zeltor::passOwnOrWrap(kSource, [&] {
        Nelvar::IXmlElement& record = com::required(element);
        // Load never changes which parameter this is; a tag or key that does not match is refused
        // with the definition's wrong-element error.
        if (record.TagName() != kElementName || record.GetAttribute(kKeyAttribute) != m_key)
            Zeltor::raiseOwnError(eeParameterDefWrongElement, kSource, 4);
        m_selected = true;
        const QString displayUnit = record.GetAttribute(kDisplayUnitAttribute);
        const auto field = [&] { return QStringLiteral("DisplayUnit of \"Parameter\" \"%1\"").arg(m_key); };
        // A missing attribute means the base unit, which mirrors Save writing the attribute only
        // for a different unit.
        setDisplayUnit(displayUnit.isEmpty() ? m_baseUnit : Zeltor::records::wholeNumber(field, displayUnit));
    });
}

std::shared_ptr<Nelvar::IXmlElement> CParameterDef::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    // An unselected definition writes nothing, and the list's Save skips the null.
    if (!m_selected)
        return nullptr;
    return Zeltor::passOwnOrWrap(kSource, [&] {
        const auto element = com::required(document).CreateElement(kElementName);
        if (!element)
            Zeltor::raiseOwnError(eeParameterDefCannotCreateElement, kSource, 4);
        element->SetAttribute(kKeyAttribute, m_key);
        if (m_displayUnit != m_baseUnit)
            element->SetAttribute(kDisplayUnitAttribute, m_displayUnit);
        return element;
    });
}

} // namespace ZeltorTests
