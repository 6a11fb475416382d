/*
 * Computes the readings of the single-value tests as a function of time and packs them, two
 * instants per frame, into 'R' frames that fall due every 100 ms.
 */
#include "ReadingStream.h"

#include "Scales.h"

#include <algorithm>

namespace simulator {

using namespace scales;

ReadingStream::ReadingStream(int32_t testId, const ReadingSettings& readings, int32_t firmwareMajor)
    : m_testId(testId), m_readings(readings), m_encoder(FrameLayout::readings(firmwareMajor)),
      m_pressureScale(pressureScale(firmwareMajor))
{
}

QByteArray ReadingStream::framesUntil(int64_t elapsedMs)
{
    QByteArray frames;
    // Integer division gives the frames due by now. For example, a first call at 250 ms yields
    // frames 0 and 1, and the next call continues from frame 2.
    const int64_t due = elapsedMs / kFrameIntervalMs;
    while (m_framesSent < due) {
        // Frame n carries the readings at (n + 1) × 0.1 s and 50 ms before that: frame 0 uses 0.1
        // s and 0.05 s.
        const double laterS = static_cast<double>(m_framesSent + 1) * kFrameIntervalMs / 1000.0;
        const Reading earlier = readingAt(laterS - kFrameIntervalMs / 2000.0);
        const Reading later = readingAt(laterS);
        // The sequence digit cycles 0 to 9.
        frames += m_encoder.encode('R', static_cast<int32_t>(m_framesSent % 10),
                                   {later.main, later.leak, earlier.main, earlier.leak});
        ++m_framesSent;
    }
    return frames;
}

QByteArray ReadingStream::stopSignal()
{
    return m_encoder.encode('X', static_cast<int32_t>(m_framesSent % 10), {0, 0, 0, 0});
}

ReadingStream::Reading ReadingStream::readingAt(double seconds) const
{
    const auto raw = FrameEncoder::toRaw;
    switch (m_testId) {
    case 200: {
        // From 50 cmH2O at 0.2 per second, the pressure is 48 after 10 s and reaches 0 at 250 s,
        // after which the leak rate reads 0.
        const double pressure = std::max(0.0, m_readings.pressureCmH2O - m_readings.leakRateCmH2OPerS * seconds);
        const double leakRate = pressure > 0.0 ? m_readings.leakRateCmH2OPerS : 0.0;
        return {raw(pressure, m_pressureScale), raw(leakRate, kTenth)};
    }
    case 300:
        return {raw(m_readings.flowMlPerS, kTenth), 0};
    case 400:
        return {raw(m_readings.pressureCmH2O, m_pressureScale), 0};
    case 500:
        return {raw(m_readings.highPressureCmH2O, 10.0 * m_pressureScale), 0};
    default:
        // Any other test id streams zeros.
        return {};
    }
}

} // namespace simulator
