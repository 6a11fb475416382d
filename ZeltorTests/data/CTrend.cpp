/*
 * Holds one trend recording: a keyed set of CTrendParameter objects, one per selected breath
 * parameter, along with the start time, interval, sample count, title and comment.
 * CreateParameters has to run first, because addPair and loadChild look up the parameters it
 * builds by key, and a measurement or stored parameter without a match is skipped. During a run,
 * AddSample feeds each parameter's minimum and maximum and then completeSample counts the sample
 * and raises SampleAdded. After Load the count is taken from the first parameter, and
 * requireTimesOnTheClock refuses a record whose last sample would pass the 32-bit range of
 * seconds. Save and Print walk the parameters in collection order.
 */
#include "data/CTrend.h"

#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/CTrendParameter.h"
#include "data/DataErrors.h"
#include "data/ParameterTable.h"
#include "RecordReading.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "Product.h"
#include "RecordNames.h"
#include "Xml.h"

#include "com/Error.h"
#include "com/Required.h"
#include "format/Format.h"

#include <algorithm>
#include <limits>

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("CTrend");
constexpr QLatin1String kElementName = Zeltor::RecordNames::kTrend;
const QString kKeyAttribute = QStringLiteral("Key");
const QString kStartTimeAttribute = QStringLiteral("StartTime");
const QString kIntervalAttribute = QStringLiteral("Interval");
constexpr QLatin1String kTitleElement{"Title"};
constexpr QLatin1String kCommentElement{"Comment"};

// Integers are written to the record as the host's utility service renders them.
QString recordText(int32_t value) { return Nelvar::utilityService().ValueToText(value); }

// Seconds on the run's clock from an attribute: its number rounded halves to even, not below 0.
// An absent attribute gives 0; an empty one is no number and refused.
int32_t secondsFrom(const Nelvar::IXmlElement& element, const QString& attribute)
{
    // Only an absent attribute gives 0. A present one, even an empty one, goes through runSeconds
    // and its checks.
    if (!element.HasAttribute(attribute))
        return 0;
    return Zeltor::records::runSeconds(attribute, element.GetAttribute(attribute));
}

// Why the times of `samples` samples of `interval` seconds from `startTime` do not fit the
// clock: where the last one ends.
QString beyondTheClock(int64_t samples, int32_t interval, int32_t startTime, int64_t end)
{
    // Example of the text: "out of range: 3 samples of 10 s from second 2147483640 end at second
    // 2147483670, past 2147483647".
    const QString times = samples == 1 ? QStringLiteral("%1 sample of %2 s from second %3 ends")
                                       : QStringLiteral("%1 samples of %2 s from second %3 end");
    return QStringLiteral("out of range: ") + times.arg(samples).arg(interval).arg(startTime)
           + QStringLiteral(" at second %1, past %2").arg(end).arg(std::numeric_limits<int32_t>::max());
}

} // namespace

void CTrend::CreateParameters(const QString& key, const CParameterList& parameters)
{
    m_key = key;
    for (const auto& definition : parameters) {
        // Parameters of other kinds, and unselected breath parameters, get no trend parameter.
        // Measurements and stored parameters under their keys are then ignored.
        if (definition->Kind() != epkBreath || !definition->Selected())
            continue;
        auto parameter = std::make_shared<CTrendParameter>();
        // weak_from_this is empty unless a shared_ptr owns the trend at this point. Without an
        // owner, the parameter's later parent lookups fail. CTrendCollection creates trends with
        // make_shared before calling this.
        parameter->Initialize(weak_from_this(), definition);
        m_parameters.Add(std::move(parameter), definition->Key());
    }
}

void CTrend::Initialize(const QString& title, int32_t interval, int32_t startTime)
{
    m_title = title;
    m_interval = interval;
    m_startTime = startTime;
}

void CTrend::addPair(const CMeasurement& measurement)
{
    const QString key = measurement.Key();
    // A measurement whose key has no trend parameter adds nothing, but the sample is still counted
    // by completeSample.
    if (m_parameters.Contains(key))
        m_parameters.Item(key)->AddSample(measurement.MinValue(), measurement.MaxValue());
}

void CTrend::completeSample()
{
    // The increment is done through toInt32 on a double. At 2147483647 samples the conversion
    // fails, and the guard leaves the count unchanged instead of letting it wrap. The signal is
    // still emitted.
    com::ignoreFailure([&] { m_sampleCount = format::toInt32(static_cast<double>(m_sampleCount) + 1.0); });
    com::ignoreFailure([this] { emit SampleAdded(); });
}

int32_t CTrend::EndTime() const
{
    // The sum is computed in doubles so the product cannot wrap before toInt32 checks the range.
    // For example, start 100 with 20 samples at 30 s gives 700.
    return format::toInt32(static_cast<double>(m_startTime)
                           + static_cast<double>(m_sampleCount) * static_cast<double>(m_interval));
}

QString CTrend::DisplayTitle() const
{
    return QLatin1Char('[') + Nelvar::languageService().GetText(Zeltor::kProduct, QStringLiteral("20510::Trend"))
           + QStringLiteral(": ") + m_title + QLatin1Char(']');
}

std::shared_ptr<Nelvar::IXmlElement> CTrend::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    // A trend without parameters writes no element, and CTrendCollection then leaves it out.
    if (m_parameters.Count() == 0)
        return nullptr;
    const auto element = com::required(document).CreateElement(kElementName);
    if (!element)
        Zeltor::raiseOwnError(eeTrendCannotCreateElement, kSource, 4);
    element->SetAttribute(kKeyAttribute, m_key);
    element->SetAttribute(kStartTimeAttribute, recordText(m_startTime));
    element->SetAttribute(kIntervalAttribute, recordText(m_interval));
    // An empty title or comment gets no child element, and a reload leaves it empty.
    if (!m_title.isEmpty())
        element->AddChildElement(kTitleElement, m_title);
    if (!m_comment.isEmpty())
        element->AddChildElement(kCommentElement, m_comment);
    element->AddChildElement(QStringLiteral("SampleCount"), recordText(m_sampleCount));
    for (const auto& parameter : m_parameters)
        if (const auto saved = parameter->Save(document))
            element->AppendChild(saved);
    return element;
}

void CTrend::Print(CTrendPrinter& printer, Nelvar::IReport& report) const
{
    for (const auto& parameter : m_parameters)
        if (parameter->PrintOnReport())
            parameter->Print(printer, m_title, m_startTime, m_interval, report);
}

void CTrend::Load(const std::shared_ptr<Nelvar::IXmlElement>& element, const CParameterList& parameters)
{
    if (!element || element->TagName() != kElementName)
        return;
    const Nelvar::IXmlElement& record = *element;
    // The parameters come from the list's current selection under the stored key, and they are
    // built before any child is read, so loadChild can find them.
    CreateParameters(record.GetAttribute(kKeyAttribute), parameters);
    Zeltor::records::readingRecord(QStringLiteral("Trend \"%1\"").arg(m_key), [&] {
        m_startTime = secondsFrom(record, kStartTimeAttribute);
        m_interval = secondsFrom(record, kIntervalAttribute);
        // This set gathers the case-folded keys of every stored TrendParameter seen in this
        // record, for the duplicate check in loadChild.
        QSet<QString> parameterKeys;
        const auto children = record.ChildElements();
        for (int32_t i = 0; i < children->Count(); ++i)
            loadChild(children->Item(i), parameterKeys);
        // The clock check runs after all children are read, because it needs every parameter's
        // sample count.
        requireTimesOnTheClock(record);
    });
    // The stored SampleCount element is not read back. The count is taken from the first parameter
    // in list order, and the other parameters' counts are not compared with it. A trend with no
    // parameters gets 0.
    m_sampleCount = m_parameters.Count() > 0 ? m_parameters.Item(1)->SampleCount() : 0;
    m_bpmHasChanged = true;
}

void CTrend::requireTimesOnTheClock(const Nelvar::IXmlElement& record) const
{
    int64_t samples = 0;
    // The largest sample count among the parameters is used, because that parameter's last sample
    // lies furthest along the clock.
    for (const auto& parameter : m_parameters)
        samples = std::max<int64_t>(samples, parameter->SampleCount());
    // The values are 64-bit so the check itself cannot wrap. For example, 100000 samples of 30000
    // s give 3000000000, which is beyond int32.
    const int64_t span = samples * m_interval;
    const int64_t end = m_startTime + span;
    if (end <= std::numeric_limits<int32_t>::max())
        return;
    // The interval when it alone reaches beyond the clock, else the start time that pushes it there.
    const QString& field = span > std::numeric_limits<int32_t>::max() ? kIntervalAttribute : kStartTimeAttribute;
    Zeltor::records::refuse(com::errOverflow, field, record.GetAttribute(field),
                            beyondTheClock(samples, m_interval, m_startTime, end));
}

void CTrend::loadChild(const std::shared_ptr<Nelvar::IXmlElement>& child, QSet<QString>& parameterKeys)
{
    const QString tag = child->TagName();
    // Children with any other tag, including SampleCount, are ignored.
    if (tag == QLatin1String("TrendParameter")) {
        // A second parameter under one key would add its samples to the first; the record is
        // damaged. Keys compare without case, as the trend's parameters are found.
        const QString key = child->GetAttribute(kKeyAttribute);
        const QString foldedKey = key.toCaseFolded();
        if (Q_UNLIKELY(parameterKeys.contains(foldedKey)))
            Zeltor::records::refuseDuplicateKey(kSource, {}, QStringLiteral("trend parameters"), key);
        // The key is recorded before the selection check, so two stored parameters under one
        // unselected key are still refused.
        parameterKeys.insert(foldedKey);
        // A parameter that the list does not select now has no place in the trend.
        if (!m_parameters.Contains(key))
            return;
        // A failure inside the parameter is reported under the parameter's key, inside the trend's
        // own record label.
        Zeltor::records::readingRecord(QStringLiteral("TrendParameter \"%1\"").arg(key),
                                       [&] { m_parameters.Item(key)->Load(child); });
    } else if (tag == kTitleElement) {
        m_title = child->Text();
    } else if (tag == kCommentElement) {
        m_comment = child->Text();
    }
}

} // namespace ZeltorTests
