#pragma once

#include "com/Value.h"
#include "serial/DataLink.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace ZeltorVTI {

// Decodes one binary result frame: record type (byte 1), sequence number (byte 2 minus '0') and
// four signed big-endian values, 16-bit for firmware major below 3, 32-bit from 3 on. A frame
// that does not start with "$" leaves all three outputs as they are. Missing bytes of a short
// frame read as 0 in a 32-bit value and make a 16-bit value 0. Never raises.
void ReadResultFrame(const QByteArray& frame, int32_t firmwareMajor, int32_t& testType, int32_t& seqNo,
                     com::Value& result);

// The record types a stream of result frames carries: the ventilator test's breath-parameter
// blocks 'A' to 'D', waveform samples 'M' and stop signal 'X', or the single-reading tests'
// readings, for which every record type from 1 up counts.
enum class ResultStream { Ventilator, Readings };

// Where the result frames of a stream begin and end, as the link's streaming buffer asks. A frame
// begins with "$", a record type the stream carries and the ASCII digit of its sequence number; a
// stop signal needs no digit, since nothing reads its sequence and the run must end on it. It ends
// with a carriage return, which the decoding does not read: an instrument that sends another byte there has
// its frames taken only where the next one begins right behind them. The stop signal is the
// stream's last frame.
class ResultFrameFormat final : public serial::FrameFormat {
public:
    explicit ResultFrameFormat(ResultStream stream) : m_stream(stream) {}

    qsizetype startLength() const override { return 3; }
    char marker() const override;
    bool begins(QByteArrayView bytes) const override;
    bool garbled(QByteArrayView start) const override;
    bool ends(char byte) const override;
    bool endsStream(QByteArrayView start) const override;
    // Two series: the waveform packets (or the readings) count 0 to 9 from the stream's start and
    // wrap; the breaths count 0 to 9, each sending its blocks "A" to "D" under its number right
    // after a waveform packet. The stop signal holds the number the next packet (or reading) would
    // have had, and comes after a breath's last block. A packet and a block show the blocks between
    // them missing where those are out of order. The breaths' blocks wrap after 40, more than a line
    // loses in a row: they are taken not to. Of a breath's blocks the stream's start tells only the
    // blocks of its breath before the first one taken, as a stream may begin its breaths anywhere.
    int32_t series(QByteArrayView start) const override;
    std::optional<Missing> missing(QByteArrayView earlier, QByteArrayView later) const override;

private:
    bool isBlock(char recordType) const
    {
        return m_stream == ResultStream::Ventilator && recordType >= 'A' && recordType <= 'D';
    }

    ResultStream m_stream;
};

// The signed 16-bit value of bytes i (high) and i + 1 (low); 0 when either is missing.
int32_t DecodeInt16BE(const QByteArray& frame, qsizetype i);

} // namespace ZeltorVTI
