/*
 * Holds the run's trends in a vector in insertion order and finds them by key without regard to
 * case. append is the one way into the vector, and it refuses a second trend under a key already
 * held. Add uses it unless the collection is locked, and Load uses it too. Load replaces the whole
 * set from a "Trends" record and clears the lock. Save writes a TrendCount and then each trend's
 * element. PrintReport prints every trend through one CTrendPrinter, so the section heading is
 * shared.
 */
#include "data/CTrendCollection.h"

#include "data/CTrend.h"
#include "data/CTrendPrinter.h"
#include "data/DataErrors.h"
#include "data/ReportHeading.h"

#include "ErrorPassing.h"
#include "RecordNames.h"
#include "RecordReading.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"

#include <algorithm>

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("ZeltorTests.CTrendCollection");
constexpr QLatin1String kElementName = Zeltor::RecordNames::kTrends;

} // namespace

CTrendCollection::Trends::const_iterator CTrendCollection::find(const QString& key) const
{
    return std::find_if(m_trends.begin(), m_trends.end(), [&](const std::shared_ptr<CTrend>& trend) {
        // Case is ignored, so "Pump" and "pump" find the same trend. This is also what the
        // duplicate check in append relies on.
        return trend->Key().compare(key, Qt::CaseInsensitive) == 0;
    });
}

std::shared_ptr<CTrend> CTrendCollection::Item(const QString& key) const
{
    const auto found = find(key);
    return found == m_trends.end() ? nullptr : *found;
}

std::shared_ptr<CTrend> CTrendCollection::LastTrend() const
{
    return m_trends.empty() ? nullptr : m_trends.back();
}

void CTrendCollection::append(std::shared_ptr<CTrend> trend)
{
    // The check happens before push_back, so a refused key never enters the vector.
    if (find(trend->Key()) != m_trends.end())
        Zeltor::records::refuseDuplicateKey(kSource, kElementName, QStringLiteral("trends"), trend->Key());
    m_trends.push_back(std::move(trend));
}

std::shared_ptr<CTrend> CTrendCollection::Add(const QString& key, const CParameterList& parameters)
{
    // A locked collection adds nothing and gives nullptr.
    if (m_locked)
        return nullptr;
    // The trend is created with make_shared before CreateParameters, so weak_from_this works and
    // each parameter can reach its trend.
    auto trend = std::make_shared<CTrend>();
    trend->CreateParameters(key, parameters);
    append(trend);
    return trend;
}

void CTrendCollection::Remove(int32_t position)
{
    // Positions are 1-based. Any position outside 1..Count() is ignored.
    if (position >= 1 && position <= Count())
        m_trends.erase(m_trends.begin() + (position - 1));
}

void CTrendCollection::Remove(const QString& key)
{
    const auto found = find(key);
    if (found != m_trends.end())
        m_trends.erase(found);
}

void CTrendCollection::Load(const std::shared_ptr<Nelvar::IXmlElement>& element, const CParameterList& parameters)
{
    Zeltor::passOwnOrWrap(kSource, [&] {
        // A null element fails here, before anything is cleared.
        const Nelvar::IXmlElement& record = com::required(element);
        if (record.TagName() != kElementName)
            Zeltor::raiseOwnError(eeTrendsWrongElement, kSource, 4);
        // The trends are cleared only after the tag check passes, so a wrong element leaves the
        // loaded set as it was.
        m_trends.clear();
        m_locked = false;
        // Only "Trend" children are read. TrendCount and any other child are not.
        const auto trends = record.ElementsNamed(Zeltor::RecordNames::kTrend);
        for (int32_t i = 0; i < trends->Count(); ++i) {
            auto trend = std::make_shared<CTrend>();
            trend->Load(trends->Item(i), parameters);
            append(std::move(trend));
        }
    });
}

std::shared_ptr<Nelvar::IXmlElement> CTrendCollection::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    if (m_trends.empty())
        return nullptr;
    const auto element = com::required(document).CreateElement(kElementName);
    // TrendCount counts every trend, including those whose Save writes nothing, so it can be
    // larger than the number of Trend elements that follow.
    com::required(element).AddChildElement(QStringLiteral("TrendCount"), QString::number(Count()));
    for (const auto& trend : m_trends)
        if (const auto saved = trend->Save(document))
            element->AppendChild(saved);
    return element;
}

void CTrendCollection::PrintReport(Nelvar::IReport& report) const
{
    if (m_trends.empty())
        return;
    // The heading text is fixed and is not looked up through the report.
    CTrendPrinter printer{ReportHeading(QStringLiteral("Trend waveforms"))};
    for (const auto& trend : m_trends)
        com::ignoreFailure([&] { trend->Print(printer, report); });
    printer.FinishSection(report);
}

} // namespace ZeltorTests
