/*
 * Turns the lung model's 50 Hz samples into the frames of the ventilator test as time passes. Each
 * call to framesUntil appends every 40 ms packet now due, and after each packet appends the four
 * parameter blocks of any breath that its samples finish. m_packetsSent and m_breathsReported
 * persist between calls, so a later call carries on where the last one stopped and nothing is sent
 * twice. The flow remainder is also carried from one sample to the next, so packets must be built
 * strictly in number order.
 */
#include "VentilatorStream.h"

#include "Scales.h"

#include <cmath>

namespace simulator {

using namespace scales;

VentilatorStream::VentilatorStream(const LungModel& lung, int32_t firmwareMajor)
    : m_lung(lung), m_encoder(FrameLayout::ventilator(firmwareMajor)), m_pressureScale(pressureScale(firmwareMajor))
{
}

QByteArray VentilatorStream::framesUntil(int64_t elapsedMs)
{
    QByteArray frames;
    // Integer division: at 100 ms two packets (0 and 1) are due, and the third only at 120 ms.
    const int64_t due = elapsedMs / kPacketIntervalMs;
    while (m_packetsSent < due) {
        frames += packet(m_packetsSent++);
        // The packets sent so far cover the samples up to index 2 x packets - 1.
        const double coveredS = static_cast<double>(2 * m_packetsSent - 1) / LungModel::kSamplesPerSecond;
        // A breath counts as ended once the covered time reaches a whole multiple of the period.
        // With a 5 s period, packet 125 covers samples up to 251, which is 5.02 s, so one breath
        // has ended and breath 0's blocks follow that packet.
        const auto breathsEnded = static_cast<int64_t>(std::floor(coveredS / m_lung.breathPeriodS()));
        while (m_breathsReported < breathsEnded)
            frames += breathBlocks(m_breathsReported++);
    }
    return frames;
}

QByteArray VentilatorStream::stopSignal()
{
    // The stop frame takes the next digit of the packet count as its sequence and carries four
    // zero values.
    return m_encoder.encode('X', static_cast<int32_t>(m_packetsSent % 10), {0, 0, 0, 0});
}

QByteArray VentilatorStream::packet(int64_t number)
{
    // Packet n carries samples 2n and 2n+1, so consecutive packets never overlap or skip a sample.
    const WaveformSample first = m_lung.sample(2 * number);
    const WaveformSample second = m_lung.sample(2 * number + 1);
    const int64_t pressure1 = FrameEncoder::toRaw(first.pressureCmH2O, m_pressureScale);
    // The flows are converted first then second, and this order matters because flowRaw carries
    // its remainder from one call to the next.
    const int64_t flow1 = flowRaw(first.flowMlPerS);
    const int64_t pressure2 = FrameEncoder::toRaw(second.pressureCmH2O, m_pressureScale);
    const int64_t flow2 = flowRaw(second.flowMlPerS);
    return m_encoder.encode('M', static_cast<int32_t>(number % 10), {pressure1, flow1, pressure2, flow2});
}

int64_t VentilatorStream::flowRaw(double flowMlPerS)
{
    // Adds what the previous sample lost to rounding. For example, if 123.4 tenths became 123,
    // then 0.4 is added to this sample's exact value.
    const double exact = flowMlPerS / kTenth + m_flowRemainder;
    const int64_t raw = FrameEncoder::toRaw(exact, 1.0);
    m_flowRemainder = exact - static_cast<double>(raw);
    return raw;
}

QByteArray VentilatorStream::breathBlocks(int64_t breath) const
{
    const BreathParameters& b = m_lung.breath();
    const double p = m_pressureScale;
    // The blocks' sequence counts breaths, independently of the packets' sequence digit.
    const auto sequence = static_cast<int32_t>(breath % 10);
    const auto raw = FrameEncoder::toRaw;
    return m_encoder.encode('A', sequence, {raw(b.BRRA, kTenth), raw(b.TIVO, kMilli), raw(b.INPF, kTenth), raw(b.INPP, p)})
         + m_encoder.encode('B', sequence, {raw(b.PEPR, p), raw(b.MEIP, p), raw(b.MIVO, kMilli), raw(b.IERA, kHundredth)})
         + m_encoder.encode('C', sequence, {raw(b.INHO, kHundredth), raw(b.INPE, kHundredth), raw(b.EXPE, kHundredth), raw(b.EXPF, kTenth)})
         + m_encoder.encode('D', sequence, {raw(b.TEMP, kTenth), raw(b.OXLE, kTenth), raw(b.MEEP, p), raw(b.ATPR, kAtmosphericFactor * p)});
}

} // namespace simulator
