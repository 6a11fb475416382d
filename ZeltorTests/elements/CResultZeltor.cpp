#include "elements/CResultZeltor.h"

#include "elements/PageDialog.h"

#include "elements/CConfigZeltor.h"
#include "IZeltorConfiguration.h"
#include "elements/ResultReportTable.h"

#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/DataErrors.h"
#include "data/PressureScale.h"
#include "data/ReadingBounds.h"

#include "CZeltorVTI.h"
#include "GMTI.h"

#include "ParameterKeys.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("CResultZeltor");

enum ETestKind : int32_t {
    etkLeakage = 200,
    etkFlow = 300,
    etkPressure = 400,
    etkHighPressure = 500,
};

// Leak rate and flow come in tenths whatever the firmware.
constexpr float kTenth = 0.1f;

// A single reading's parameter: its key and the bounds of its values, looked up once.
struct ReadingParameter {
    explicit ReadingParameter(const QString& parameterKey) : key(parameterKey), bounds(parameterKey) {}

    QString key;
    ReadingBounds bounds;
};

struct Reading {
    const ReadingParameter* parameter = nullptr;
    double value = 0.0;
};

// The readings of one frame, in the order they are taken; a frame carries four values at most.
class FrameReadings {
public:
    void add(const Reading& reading)
    {
        m_readings.at(m_count) = reading;
        ++m_count;
    }
    std::span<const Reading> all() const { return std::span(m_readings).first(m_count); }
    // A frame holding a reading that no instrument can give is line noise.
    bool possible() const
    {
        const auto readings = all();
        return std::all_of(readings.begin(), readings.end(),
                           [](const Reading& reading) { return reading.parameter->bounds.admits(reading.value); });
    }

private:
    std::array<Reading, 4> m_readings;
    size_t m_count = 0;
};

// The readings of a frame of the test (values 2 and then 0, and for the leakage test the leak rates
// in values 3 and then 1) in base units, pressures scaled for the firmware; `deadBand` gives what a
// raw flow reading counts as. A missing value skips only its own reading.
FrameReadings frameReadings(int32_t testId, const com::Value& values, int32_t firmwareMajor,
                            const std::function<int32_t(int32_t raw)>& deadBand)
{
    const float pressureScale = pressureScaleOf(firmwareMajor);
    static const ReadingParameter pressure(Zeltor::Keys::ACPR);
    static const ReadingParameter leakRate(Zeltor::Keys::LERA);
    static const ReadingParameter flow(Zeltor::Keys::ACFL);
    static const ReadingParameter highPressure(Zeltor::Keys::HIPR);
    FrameReadings readings;
    const auto read = [&](const ReadingParameter& parameter, int32_t index, float factor, bool inDeadBand = false) {
        com::untilFirstFailure([&] {
            const int32_t raw = values.at(index).toInt32();
            readings.add({&parameter, static_cast<double>(inDeadBand ? deadBand(raw) : raw) * factor});
        });
    };
    switch (testId) {
    case etkLeakage:
        read(pressure, 2, pressureScale);
        read(pressure, 0, pressureScale);
        read(leakRate, 3, kTenth);
        read(leakRate, 1, kTenth);
        break;
    case etkFlow:
        read(flow, 2, kTenth, true);
        read(flow, 0, kTenth, true);
        break;
    case etkPressure:
        read(pressure, 2, pressureScale);
        read(pressure, 0, pressureScale);
        break;
    case etkHighPressure: {
        // Ten times the pressure scale, rounded to single precision.
        const auto highPressureScale = static_cast<float>(double{pressureScale} * 10.0);
        read(highPressure, 2, highPressureScale);
        read(highPressure, 0, highPressureScale);
        break;
    }
    default:
        break;
    }
    return readings;
}

} // namespace

CResultZeltor::CResultZeltor() : ResultRecord(kSource) {}

void CResultZeltor::InitializeResult(const std::shared_ptr<IZeltorConfiguration>& configuration, int32_t testId)
{
    m_configuration = configuration;
    m_measurements.Clear();
    com::ignoreFailure([&] {
        for (const auto& definition : com::required(com::required(m_configuration).Parameters()))
            com::untilFirstFailure([&] {
                auto measurement = std::make_shared<CMeasurement>();
                measurement->setParameterDef(definition);
                m_measurements.Add(std::move(measurement), definition->Key());
            });
    });
    if (testId == etkFlow)
        com::ignoreFailure([&] { UpdateDeadBand(); });
}

void CResultZeltor::UpdateDeadBand()
{
    const auto configuration = std::dynamic_pointer_cast<CConfigZeltor>(m_configuration);
    const double perSecond = com::required(configuration).NoiseLevel() / 60.0;
    m_deadBand = com::Value(perSecond / double{kTenth}).toFloat();
}

int32_t CResultZeltor::ApplyDeadBand(int32_t raw) const
{
    const auto value = static_cast<double>(raw);
    const auto band = static_cast<double>(m_deadBand);
    return value <= -band || value >= band ? raw : 0;
}

void CResultZeltor::addSample(const QString& key, double value) const
{
    if (m_measurements.Contains(key))
        m_measurements.Item(key)->AddSample(com::Value(value).toFloat());
}

void CResultZeltor::AddInstrumentData(int32_t testId, int32_t, const com::Value& values)
{
    int32_t firmwareMajor = 0;
    com::ignoreFailure([&] { firmwareMajor = ZeltorVTI::GMTI.VTI()->FWVersionMajor(); });
    const FrameReadings readings =
        frameReadings(testId, values, firmwareMajor, [this](int32_t raw) { return ApplyDeadBand(raw); });
    if (!readings.possible()) {
        dropFrame();
        return;
    }
    for (const Reading& reading : readings.all())
        addSample(reading.parameter->key, reading.value);
}

std::shared_ptr<Nelvar::IXmlElement> CResultZeltor::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    return saveRecord(document, {});
}

void CResultZeltor::Load(const std::shared_ptr<Nelvar::IXmlElement>& element,
                         const std::shared_ptr<Nelvar::IProgress>& progress)
{
    loadRecord(
        element, progress, QStringLiteral("20312::Loading test result data"),
        [&] {
            m_measurements.Clear();
            clearRecord();
        },
        [&](const std::shared_ptr<Nelvar::IXmlElement>& child) {
            if (child->TagName() != QLatin1String("Measurement"))
                return;
            if (auto measurement = LoadMeasurement(child)) {
                const QString key = measurement->Key();
                m_measurements.Add(std::move(measurement), key);
            }
        });
}

std::shared_ptr<CMeasurement> CResultZeltor::LoadMeasurement(const std::shared_ptr<Nelvar::IXmlElement>& element) const
{
    // A parameter that the configuration does not hold, and a record that the measurement rejects
    // as not its own, leave the child out; a record that cannot be read is reported.
    const QString key = element->GetAttribute(QStringLiteral("Key"));
    const CParameterList& parameters = com::required(com::required(m_configuration).Parameters());
    if (!parameters.Contains(key))
        return nullptr;
    auto measurement = std::make_shared<CMeasurement>();
    measurement->setParameterDef(parameters.Item(key));
    if (!com::ignoreError(eeMeasurementWrongElement, [&] { measurement->Load(element); }))
        return nullptr;
    return measurement;
}


void CResultZeltor::PrintReport(const std::shared_ptr<Nelvar::IReport>& report, const std::shared_ptr<Nelvar::ITestSequence>&)
{
    if (report)
        com::ignoreFailure([&] { printResultTable(*report, m_measurements); });
}

QString CResultZeltor::pageClass() const
{
    return kDetailedResultZeltorPage;
}

} // namespace ZeltorTests
