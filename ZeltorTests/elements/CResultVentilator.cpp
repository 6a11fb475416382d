/*
 * Collects one ventilator test run, then persists and prints it. InitializeResult must come first,
 * because it stores the configuration that building calculation sets and waveforms reads.
 * Parameter blocks feed the whole-run calculation set. Once breaths are detected and the last
 * trend is active, they also feed a separate trend set that AddTrendSample empties into that
 * trend. Waveform packets fill the live pressure, flow and volume tables until TakeSnapshot
 * freezes them into a snapshot. Save and Load keep trends and snapshots under one plug-in data
 * child.
 */
#include "elements/CResultVentilator.h"

#include "elements/PageDialog.h"

#include "elements/CConfigVentilator.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CSettings.h"
#include "elements/CTestVentilator.h"
#include "elements/CZeltorLimitData.h"
#include "elements/ResultReportTable.h"

#include "data/CMeasurement.h"
#include "data/CParameterList.h"
#include "data/CSnapshotColl.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CWaveformData.h"
#include "data/CZeltorCalculationSet.h"
#include "data/CZeltorMeasurementTable.h"
#include "data/DataErrors.h"
#include "data/PressureScale.h"
#include "data/ReadingBounds.h"

#include "Converters.h"
#include "EUnit.h"
#include "HostServices.h"
#include "ParameterKeys.h"
#include "Product.h"
#include "RecordNames.h"
#include "Report.h"
#include "StoredSettings.h"
#include "SettingsValueNames.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "format/Format.h"

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("ZeltorTests.CResultVentilator");
constexpr QLatin1String kPlugInDataName = Zeltor::RecordNames::kPlugInData;
// Waveform samples arrive at this rate, so each flow sample adds flow / 50 to the volume.
constexpr int32_t kSamplesPerSecond = 50;

// Raw flow in ml/sec, rounded to four decimals as the waveform tables store it.
float flowOfRaw(int32_t raw) { return format::roundToDigits(static_cast<float>(raw * double{0.1f}), 4); }

} // namespace

bool CResultVentilator::IsPossiblePacket(int32_t sequence, const com::Value& packet, int32_t firmwareMajor)
{
    // Built once, on the first call, and shared by all later calls.
    static const ReadingBounds pressureBounds(Zeltor::Keys::PRES);
    static const ReadingBounds flowBounds(Zeltor::Keys::FLOW);
    if (sequence < 0 || sequence > 9)
        return false;
    const float pressureScale = pressureScaleOf(firmwareMajor);
    // Even indices hold pressures, scaled by the firmware's factor, and odd ones hold flows: a raw
    // flow of 1234 is judged as 123.4. A value that cannot be read leaves judged true, so a short
    // packet is not rejected for it.
    const auto possible = [&](int32_t index) {
        bool judged = true;
        com::untilFirstFailure([&] {
            const int32_t raw = packet.at(index).toInt32();
            judged = index % 2 == 0 ? pressureBounds.admits(static_cast<double>(raw) * pressureScale)
                                    : flowBounds.admits(flowOfRaw(raw));
        });
        return judged;
    };
    // Stops at the first value no reading can have.
    return possible(0) && possible(1) && possible(2) && possible(3);
}

CResultVentilator::CResultVentilator() : ResultRecord(kSource) {}

void CResultVentilator::InitializeResult(const std::shared_ptr<CConfigVentilator>& configuration,
                                         const std::shared_ptr<CZeltorLimitData>& limits)
{
    // Stored first, because the waveform and calculation sets below read the configuration.
    m_configuration = configuration;
    m_limits = limits;
    m_breathsDetected = false;
    m_snapshots = std::make_shared<CSnapshotColl>();
    // A waveform that cannot be made leaves the previous one live.
    com::ignoreFailure([&] { m_waveform = newLiveWaveform(m_waveform); });
    m_calculations = newCalculationSet();
    // The trend set and its trend are dropped, and AddParameterResult makes a new set when breaths
    // reach an active trend.
    m_trendCalculations.reset();
    m_trendOfCalculations.reset();
    m_trends = std::make_shared<CTrendCollection>();
    // Only an active predefined trend setting adds a trend. It gets an empty name, the translated
    // title and the configured interval, and starts at once, after which the collection is set
    // locked.
    com::untilFirstFailure([&] {
        const auto& trendSettings = com::required(com::required(m_configuration).TrendSettings());
        if (!trendSettings.Active())
            return;
        const auto added = m_trends->Add(QString(), com::required(m_configuration->Parameters()));
        CTrend& trend = com::required(added);
        trend.Initialize(Nelvar::languageService().GetText(Zeltor::kProduct, QStringLiteral("20376::Predefined trend")),
                         trendSettings.Interval(), 0);
        trend.Start();
        m_trends->setLocked(true);
    });
    readThresholds();
}

std::shared_ptr<CZeltorCalculationSet> CResultVentilator::newCalculationSet() const
{
    auto set = std::make_shared<CZeltorCalculationSet>();
    // The set is returned even when initializing it fails.
    com::ignoreFailure([&] { set->Initialize(com::required(com::required(m_configuration).Parameters())); });
    return set;
}

std::shared_ptr<CWaveformData> CResultVentilator::newLiveWaveform(const std::shared_ptr<CWaveformData>& previous)
{
    auto waveform = CWaveformData::create();
    // Keys count on across runs: the first live waveform is "0S", the next "1S". The counter moves
    // before Initialize, so a waveform whose initializing fails still uses up its number.
    const QString key = QString::number(m_snapshotCounter) + QLatin1Char('S');
    ++m_snapshotCounter;
    waveform->Initialize(key, com::required(com::required(m_configuration).Parameters()),
                         com::required(m_configuration->Settings()).DetectLevel(), previous);
    return waveform;
}

void CResultVentilator::readThresholds()
{
    com::ignoreFailure([&] {
        // Stored in ml per minute and used per second, so 600 becomes 10. An absent or unreadable
        // value keeps the threshold as it was.
        if (const std::optional<float> mlPerMinute = Zeltor::StoredSettings::read(Zeltor::StoredSettings::kFlowThreshold))
            m_flowThreshold = com::Value(static_cast<double>(*mlPerMinute) / 60.0).toFloat();
    });
    com::untilFirstFailure([&] {
        const std::optional<float> mmHg = Zeltor::StoredSettings::read(Zeltor::StoredSettings::kPressureThreshold);
        if (!mmHg)
            return;
        // The stored value is in mmHg and is converted into the converter's internal unit.
        ZeltorConverter::CConvertCmH2O converter;
        converter.Initialize(ZeltorConverter::eunPressure_mmHg, QStringLiteral("mmHg"));
        m_pressureThreshold = converter.ConvertToInternalUnit(*mmHg);
    });
}

void CResultVentilator::AddParameterResult(int32_t blockId, const com::Value& data, int32_t firmwareMajor)
{
    // An impossible block is dropped whole and counted by dropFrame, so it reaches neither set.
    if (!CZeltorCalculationSet::IsPossibleBlock(blockId, data, firmwareMajor)) {
        dropFrame();
        return;
    }
    com::untilFirstFailure([&] {
        com::required(m_calculations).ProcessBlock(blockId, data, firmwareMajor);
        // Latches: once a breath rate has samples, the check is not repeated until
        // InitializeResult.
        if (!m_breathsDetected) {
            const auto breathRate = m_calculations->Item(Zeltor::Keys::BRRA);
            m_breathsDetected = breathRate && breathRate->HasSamples();
        }
        const auto trend = com::required(m_trends).LastTrend();
        if (!m_breathsDetected || !trend || !trend->Active())
            return;
        // The trend set collects the breaths of one trend: a trend that begins recording begins
        // with an empty set, not with the values of the trend before it.
        if (m_trendOfCalculations.lock() != trend) {
            // Also rebuilt when the remembered trend has been destroyed, because the weak pointer
            // then locks to null, which differs from any live trend.
            m_trendCalculations = newCalculationSet();
            m_trendOfCalculations = trend;
        }
        com::required(m_trendCalculations).ProcessBlock(blockId, data, firmwareMajor);
        trend->setBPMHasChanged(true);
    });
}

float CResultVentilator::integratedVolume(int32_t rawFlow, float pressure)
{
    const float flow = flowOfRaw(rawFlow);
    // At rest means both values are at or below their thresholds, and then the volume restarts.
    // Otherwise a raw flow of 5000 (500 ml/sec) adds 10 ml per sample.
    if (pressure <= m_pressureThreshold && flow <= m_flowThreshold) {
        m_integratedVolume = 0.0f;
        return 0.0f;
    }
    m_integratedVolume = static_cast<float>(static_cast<double>(m_integratedVolume) + flow / double{kSamplesPerSecond});
    return m_integratedVolume;
}

void CResultVentilator::AddWaveformData(int32_t sequence, const com::Value& packet, int32_t firmwareMajor)
{
    // A local copy keeps the waveform alive for this call even if the member is replaced.
    const auto waveform = m_waveform;
    if (!waveform)
        return;
    if (!IsPossiblePacket(sequence, packet, firmwareMajor)) {
        dropFrame();
        return;
    }
    const auto raw = [&](int32_t index) { return packet.at(index).toInt32(); };
    com::ignoreFailure([&] {
        // The pressure table is fed first, because the volume below reads its newest value.
        waveform->PressureTable()->AddPacket(sequence, raw(0), raw(2), format::toInt16(firmwareMajor));
    });
    com::ignoreFailure([&] { waveform->FlowTable()->AddPacket(sequence, raw(1), raw(3), 0); });
    com::untilFirstFailure([&] {
        const int32_t flow1 = raw(1);
        const int32_t flow2 = raw(3);
        // Both flow values are judged against the packet's newest pressure.
        const float pressure = waveform->PressureTable()->LastValue();
        // Whole millilitres, which the volume channel takes into litres.
        const int32_t volume1 = format::toInt32(integratedVolume(flow1, pressure));
        // The second sample integrates on from the first, so the two calls must stay in this
        // order.
        const int32_t volume2 = format::toInt32(integratedVolume(flow2, pressure));
        waveform->VolumeTable()->AddPacket(sequence, volume1, volume2, 0);
    });
}

void CResultVentilator::AddTrendSample(int32_t seconds)
{
    com::untilFirstFailure([&] {
        const auto trend = com::required(m_trends).LastTrend();
        if (!trend)
            return;
        // Until the trend set holds a whole breath, the trend's start keeps moving to now. After
        // that, each call turns the set's statistics into one sample and restarts them.
        if (!trendHasWholeBreath(trend)) {
            trend->setStartTime(seconds);
            return;
        }
        trend->AddSample(com::required(m_trendCalculations));
        m_trendCalculations->ResetStatistics();
    });
}

bool CResultVentilator::trendHasWholeBreath(const std::shared_ptr<CTrend>& trend) const
{
    // A trend set belonging to another trend, or no trend set at all, holds no breath of this one.
    if (m_trendOfCalculations.lock() != trend)
        return false;
    const CZeltorCalculationSet& trendSet = com::required(m_trendCalculations);
    // Only parameters the whole run has measured must be present. If the run has pressure and flow
    // samples but the trend set has only pressure, the breath is not whole.
    for (const auto& measured : com::required(m_calculations)) {
        if (!measured->HasSamples())
            continue;
        const auto collected = trendSet.Item(measured->Key());
        if (!collected || !collected->HasSamples())
            return false;
    }
    return true;
}

void CResultVentilator::TakeSnapshot(int32_t currentX)
{
    const auto frozen = m_waveform;
    com::required(frozen);
    // The new live waveform is made, and takes over, before the old one is frozen, and it gets the
    // frozen one as its previous.
    m_waveform = newLiveWaveform(frozen);
    // The elapsed time comes from the owner test, which must be a ventilator test.
    const auto test = std::dynamic_pointer_cast<CTestVentilator>(com::required(m_configuration).OwnerTest());
    frozen->Freeze(com::required(test).ElapsedTime(), currentX);
    com::required(m_snapshots).Add(frozen);
}

void CResultVentilator::SetStatus(int32_t status)
{
    ResultRecord::SetStatus(status);
    // Emptied only for not applicable, and any other status keeps them.
    if (status == ersNotApplicable) {
        com::required(m_trends).Clear();
        com::required(m_snapshots).Clear();
    }
}

QString CResultVentilator::pageClass() const
{
    return kDetailedResultViewPage;
}

const ResultRecord::Measurements* CResultVentilator::measurements() const
{
    // Null when there is no calculation set, as before the first InitializeResult.
    return m_calculations ? &m_calculations->Items() : nullptr;
}

std::shared_ptr<Nelvar::IXmlElement> CResultVentilator::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    return saveRecord(document, [&](Nelvar::IXmlElement& record) {
        // The plug-in data element names the product it belongs to and holds the trends, then the
        // snapshots. It is appended only when one of them wrote something.
        const auto plugInData = com::required(document).CreateElement(kPlugInDataName);
        com::required(plugInData).SetAttribute(QStringLiteral("PlugIn"), Zeltor::kProduct);
        if (const auto trends = com::required(m_trends).Save(document))
            plugInData->AppendChild(trends);
        if (const auto snapshots = com::required(m_snapshots).Save(document))
            plugInData->AppendChild(snapshots);
        if (plugInData->HasChildNodes())
            record.AppendChild(plugInData);
    });
}

void CResultVentilator::Load(const std::shared_ptr<Nelvar::IXmlElement>& element,
                             const std::shared_ptr<Nelvar::IProgress>& progress)
{
    loadRecord(element, progress, QStringLiteral("20311::Loading ventilator test result data"), {},
               [&](const std::shared_ptr<Nelvar::IXmlElement>& child) {
                   const QString tag = child->TagName();
                   // Children other than measurements and plug-in data are passed over by this
                   // callback.
                   if (tag == QLatin1String("Measurement"))
                       loadMeasurement(child);
                   else if (tag == kPlugInDataName)
                       loadPlugInData(*child);
               });
}

void CResultVentilator::loadMeasurement(const std::shared_ptr<Nelvar::IXmlElement>& element) const
{
    // A measurement whose key the calculation set does not have is skipped.
    const auto measurement = com::required(m_calculations).Item(element->GetAttribute(QStringLiteral("Key")));
    if (!measurement)
        return;
    // A measurement that rejects its record is skipped.
    com::ignoreError(eeMeasurementWrongElement, [&] { measurement->Load(element); });
}

void CResultVentilator::loadPlugInData(const Nelvar::IXmlElement& plugInData)
{
    // Needs the configuration from InitializeResult: trends and snapshots are read against its
    // parameters, and snapshots also use its detect level.
    const CConfigVentilator& configuration = com::required(m_configuration);
    const CParameterList& parameters = com::required(configuration.Parameters());
    const auto children = plugInData.ChildElements();
    for (int32_t i = 0; i < children->Count(); ++i) {
        const auto child = children->Item(i);
        if (child->TagName() == Zeltor::RecordNames::kTrends)
            com::required(m_trends).Load(child, parameters);
        else if (child->TagName() == Zeltor::RecordNames::kSnapshots)
            com::required(m_snapshots).Load(child, parameters, com::required(configuration.Settings()).DetectLevel());
    }
}

void CResultVentilator::PrintReport(const std::shared_ptr<Nelvar::IReport>& report,
                                    const std::shared_ptr<Nelvar::ITestSequence>&)
{
    if (!report)
        return;
    // A result table that fails does not stop the graphs.
    com::ignoreFailure([&] { printResultTable(*report, com::required(measurements())); });
    com::untilFirstFailure([&] {
        // Graphs need both the details option and exactly the graph print level.
        if (!(report->PrintOptions() & Nelvar::IReport::proDetails) || report->PrintLevel() != Nelvar::IReport::kPrintLevelGraphs)
            return;
        com::ignoreFailure([&] { com::required(m_trends).PrintReport(*report); });
        // A failing trend printout does not keep the snapshots from printing.
        com::ignoreFailure([&] { com::required(m_snapshots).PrintReport(*report); });
    });
}

} // namespace ZeltorTests
