/*
 * Stores one breath parameter's trend as a list of minimum/maximum samples in internal units,
 * keeps running overall extremes, and converts values to the display unit through the definition's
 * converter on the way out. Initialize ties the object to its definition and, through a weak
 * pointer, to the owning trend, which Title and HookPipeline need. While a graph pipeline is
 * hooked, each new sample is drawn as it arrives. Hooking a pipeline replays the samples already
 * stored, and ReleasePipeline detaches it and can keep its settings first. Load passes the stored
 * values through AddSample, so the extremes are rebuilt the same way as during a run.
 */
#include "data/CTrendParameter.h"

#include "data/CGraphSettings.h"
#include "data/CParameterDef.h"
#include "data/CTrend.h"
#include "data/CTrendPrinter.h"

#include "Converter.h"
#include "RecordReading.h"
#include "Standards.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"

#include <utility>

namespace ZeltorTests {

namespace {

const QString kElementName = QStringLiteral("TrendParameter");
constexpr QLatin1String kPrintOnReportElement{"PrintOnReport"};
constexpr QLatin1String kGraphSettingsElement{"GraphSettings"};
constexpr QLatin1String kValuesElement{"Values"};

} // namespace

CTrendParameter::CTrendParameter()
    : m_settings(std::make_shared<CGraphSettings>())
{
}

void CTrendParameter::Initialize(std::weak_ptr<CTrend> parent, std::shared_ptr<CParameterDef> definition)
{
    m_parent = std::move(parent);
    m_definition = std::move(definition);
    // Whether a converter exists is cached here. A converter given to the definition later is not
    // used by displayValue.
    m_hasConverter = m_definition && m_definition->Converter();
}

const CParameterDef& CTrendParameter::definition() const { return com::required(m_definition); }

// This fails if the trend is gone or was never owned by a shared_ptr.
const CTrend& CTrendParameter::parent() const { return com::required(m_parent.lock()); }

float CTrendParameter::displayValue(float baseValue) const
{
    if (!m_hasConverter)
        return baseValue;
    return com::required(definition().Converter()).ConvertFromInternalUnit(baseValue);
}

void CTrendParameter::AddSample(float min, float max)
{
    // m_minMaxChange reports only whether this latest sample moved an overall extreme.
    m_minMaxChange = false;
    const bool first = m_samples.empty();
    m_samples.push_back({min, max});
    // The first sample sets both extremes. After (5, 8) and then (3, 7), the minimum becomes 3 and
    // the flag is set, while the maximum stays 8.
    if (first || min < m_overallMin) {
        m_overallMin = min;
        m_minMaxChange = true;
    }
    if (first || max > m_overallMax) {
        m_overallMax = max;
        m_minMaxChange = true;
    }
    draw(m_samples.back());
}

void CTrendParameter::draw(const TrendSample& sample) const
{
    if (!m_pipeline)
        return;
    // A drawing failure is dropped, and the sample stays stored.
    com::ignoreFailure([&] { m_pipeline->DrawValue(displayValue(sample.min), displayValue(sample.max)); });
}

float CTrendParameter::MinValue() const { return displayValue(m_overallMin); }

float CTrendParameter::MaxValue() const { return displayValue(m_overallMax); }

std::vector<float> CTrendParameter::Values(int32_t which, bool fConvert) const
{
    std::vector<float> values;
    values.reserve(m_samples.size());
    for (const TrendSample& sample : m_samples) {
        // which = 2 selects the maxima. Any other value gives the minima.
        const float value = which == 2 ? sample.max : sample.min;
        values.push_back(fConvert ? displayValue(value) : value);
    }
    return values;
}

QString CTrendParameter::Key() const { return definition().Key(); }

QString CTrendParameter::Caption(bool fTranslate) const { return definition().Caption(fTranslate); }

QString CTrendParameter::ValueFormat() const { return definition().ValueFormat(); }

void CTrendParameter::ApplyLimits(const std::shared_ptr<Nelvar::IStandard>& standard)
{
    // The limit is cleared first, so with no standard, or no matching limit, the parameter has
    // none.
    m_limit = nullptr;
    com::untilFirstFailure([&] {
        if (standard) {
            const QString key = Key();
            for (const auto& limit : com::required(standard->Limits())) {
                // Limit names are compared with the parameter key exactly, including case.
                if (com::required(limit).Name() == key) {
                    m_limit = limit;
                    break;
                }
            }
        }
        // The pipeline receives the result, even a null limit. A failure in the search skips this
        // step.
        if (m_pipeline)
            m_pipeline->SetLimit(m_limit);
    });
}

std::shared_ptr<ZeltorGraph::IGraphDataParent> CTrendParameter::Parent() const { return m_parent.lock(); }

// For example: the translated caption, a space, then "[Trend: title]".
QString CTrendParameter::Title() const { return Caption(true) + QLatin1Char(' ') + parent().DisplayTitle(); }

QString CTrendParameter::Unit() const { return definition().DisplayUnitText(); }

std::shared_ptr<ZeltorGraph::IGraphSettings> CTrendParameter::Settings() const { return m_settings; }

void CTrendParameter::HookPipeline(const std::shared_ptr<ZeltorGraph::IGraphPipeline>& igpPipeline)
{
    m_pipeline = igpPipeline;
    // Order: the limit, then the time base (start, sample count, interval), then all stored
    // samples replayed, and finally the Y scale.
    com::untilFirstFailure([&] {
        ZeltorGraph::IGraphPipeline& pipeline = com::required(m_pipeline);
        pipeline.SetLimit(m_limit);
        const CTrend& trend = parent();
        pipeline.SetGraphSettings(trend.StartTime(), SampleCount(), trend.Interval());
        for (const TrendSample& sample : m_samples)
            draw(sample);
        const float ymin = m_settings->Ymin();
        // The span is Ymax - Ymin, computed in double and then narrowed to float.
        const auto span = static_cast<float>(static_cast<double>(m_settings->Ymax()) - ymin);
        pipeline.SetYScale(ymin, span, m_settings->AutoScaleY());
    });
}

void CTrendParameter::ReleasePipeline(bool fStoreSettings)
{
    // m_pipeline is cleared before StoreSettings, so no further samples are drawn even if storing
    // fails.
    const auto pipeline = std::exchange(m_pipeline, nullptr);
    if (pipeline && fStoreSettings)
        com::ignoreFailure([&] { pipeline->StoreSettings(m_settings); });
}

void CTrendParameter::Print(CTrendPrinter& printer, const QString& title, int32_t startTime, int32_t interval,
                            Nelvar::IReport& report) const
{
    printer.PrintTrend(*this, title, startTime, interval, report);
}

void CTrendParameter::Load(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    const Nelvar::IXmlElement& record = com::required(element);
    // A null element fails through required. An element with another tag is ignored.
    if (record.TagName() != kElementName)
        return;
    if (const auto settings = record.FindChildElement(kGraphSettingsElement))
        m_settings->Load(settings);
    const auto printOnReport = record.FindChildElement(kPrintOnReportElement);
    // An absent PrintOnReport reads as false. Save writes it only when true, so the flag survives
    // a save and reload.
    m_printOnReport = printOnReport && Zeltor::records::isTrue(printOnReport->Text());
    if (const auto values = record.FindChildElement(kValuesElement))
        readTrendValues(*values, [this](const TrendSample& sample) { AddSample(sample.min, sample.max); });
}

std::shared_ptr<Nelvar::IXmlElement> CTrendParameter::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    return com::madeOrNone([&]() -> std::shared_ptr<Nelvar::IXmlElement> {
        const auto element = com::required(document).CreateElement(kElementName);
        // A document that gives no element produces no element here and raises nothing, unlike
        // CTrend::Save.
        if (!element)
            return nullptr;
        element->SetAttribute(QStringLiteral("Key"), Key());
        if (const auto settings = m_settings->Save(document))
            element->AppendChild(settings);
        if (m_printOnReport)
            element->AddChildElement(kPrintOnReportElement, QStringLiteral("True"));
        // The Values child is left out when saveTrendValues gives no element.
        if (const auto values = saveTrendValues(document, m_samples))
            element->AppendChild(values);
        return element;
    });
}

} // namespace ZeltorTests
