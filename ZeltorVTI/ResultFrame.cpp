/*
 * Recognises and decodes the instrument's binary result frames. ResultFrameFormat answers the
 * streaming buffer's questions about a frame's first three bytes ("$", record type and sequence
 * digit). Through missing, it also counts how many frames were lost between two frame starts.
 * ReadResultFrame then decodes a whole frame into its type, its sequence number and four values.
 * The stream kind given at construction decides which record types count and whether breath blocks
 * form a series of their own.
 */
#include "ResultFrame.h"

#include <vector>

namespace ZeltorVTI {

namespace {

constexpr char kFrameMarker = '$';
constexpr char kFrameEnd = '\r';
constexpr char kStopRecordType = 'X';
constexpr char kWaveformType = 'M';
constexpr char kFirstBlockType = 'A';
constexpr char kLastBlockType = 'D';
constexpr int kValueCount = 4;
constexpr qsizetype kFirstValueByte = 4;

// Bytes past the end read as 0, so a short frame decodes without reading out of range.
uint32_t byteAt(const QByteArray& frame, qsizetype i)
{
    return i < frame.size() ? static_cast<uint8_t>(frame.at(i)) : 0u;
}

// Example: bytes FF FF FF FE give -2.
int32_t decodeInt32BE(const QByteArray& frame, qsizetype i)
{
    const uint32_t bits = (byteAt(frame, i) << 24) | (byteAt(frame, i + 1) << 16) | (byteAt(frame, i + 2) << 8)
                          | byteAt(frame, i + 3);
    return static_cast<int32_t>(bits);
}

bool carriedBy(ResultStream stream, char recordType)
{
    // Readings take any non-zero type byte. The ventilator stream takes only 'A' to 'D', 'M' and
    // 'X'.
    if (stream == ResultStream::Readings)
        return recordType != 0;
    return (recordType >= kFirstBlockType && recordType <= kLastBlockType) || recordType == kWaveformType
           || recordType == kStopRecordType;
}

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

} // namespace

char ResultFrameFormat::marker() const { return kFrameMarker; }

bool ResultFrameFormat::begins(QByteArrayView bytes) const
{
    // Also accepts a partial start: "$" alone, "$" with a carried type, or all three bytes with a
    // digit or the stop type.
    if (bytes.isEmpty() || bytes[0] != kFrameMarker)
        return false;
    if (bytes.size() >= 2 && !carriedBy(m_stream, bytes[1]))
        return false;
    return bytes.size() < 3 || isDigit(bytes[2]) || bytes[1] == kStopRecordType;
}

bool ResultFrameFormat::garbled(QByteArrayView start) const
{
    // Counts how many of the three start checks hold, and is true when exactly two of them do.
    const int right = int{start[0] == kFrameMarker} + int{carriedBy(m_stream, start[1])}
                      + int{isDigit(start[2]) || start[1] == kStopRecordType};
    return right == 2;
}

bool ResultFrameFormat::ends(char byte) const { return byte == kFrameEnd; }

bool ResultFrameFormat::endsStream(QByteArrayView start) const { return start[1] == kStopRecordType; }

// Breath blocks form series 1. Packets, readings and the stop signal form series 0.
int32_t ResultFrameFormat::series(QByteArrayView start) const { return isBlock(start[1]) ? 1 : 0; }

std::optional<serial::FrameFormat::Missing> ResultFrameFormat::missing(QByteArrayView earlier,
                                                                       QByteArrayView later) const
{
    constexpr int32_t kNumbers = 10;
    constexpr int32_t kBlocks = kLastBlockType - kFirstBlockType + 1;
    const auto number = [](QByteArrayView start) { return start[2] - '0'; };
    // Where a block stands among the 40 blocks of ten breaths.
    const auto blockPlace = [&](QByteArrayView start) {
        // Example: block 'B' of breath 3 stands at 3*4+1 = 13.
        return number(start) * kBlocks + (start[1] - kFirstBlockType);
    };
    // An earlier stop signal, or an earlier frame without a digit, gives no count.
    if (!earlier.isEmpty() && (earlier[1] == kStopRecordType || !isDigit(earlier[2])))
        return std::nullopt;
    // A stop after block 'B' shows 'C' and 'D' missing, which is 2. After packet 4, a stop holding
    // 5 gives (5-4-1+10)%10 = 0, and a stop holding 7 gives 2.
    if (later[1] == kStopRecordType) {
        if (earlier.isEmpty())
            return std::nullopt;
        if (isBlock(earlier[1]))
            return Missing{kLastBlockType - earlier[1], 0};
        if (!isDigit(later[2]))
            return std::nullopt;
        return Missing{(number(later) - number(earlier) - 1 + kNumbers) % kNumbers, kNumbers};
    }
    if (!isDigit(later[2]))
        return std::nullopt;
    // Since the stream began: the packets (or readings) counted from 0, the blocks of the first
    // breath taken before it.
    if (earlier.isEmpty())
        return isBlock(later[1]) ? Missing{later[1] - kFirstBlockType, 0} : Missing{number(later), kNumbers};
    // Example: 'B' of breath 3 (13) then 'A' of breath 4 (16) gives (16-13-1+40)%40 = 2. Packet 8
    // then packet 1 gives (1-8-1+10)%10 = 2.
    if (isBlock(earlier[1]) && isBlock(later[1]))
        return Missing{(blockPlace(later) - blockPlace(earlier) - 1 + kNumbers * kBlocks) % (kNumbers * kBlocks), 0};
    if (!isBlock(earlier[1]) && !isBlock(later[1]))
        return Missing{(number(later) - number(earlier) - 1 + kNumbers) % kNumbers, kNumbers};
    // Between a block and a packet, only the blocks left in the earlier breath and those before
    // the later block count. 'B' then a packet gives 2. A packet then 'A' gives 0, which returns
    // no count.
    const int32_t blocksAtLeast = (isBlock(earlier[1]) ? kLastBlockType - earlier[1] : 0)
                                  + (isBlock(later[1]) ? later[1] - kFirstBlockType : 0);
    if (blocksAtLeast == 0)
        return std::nullopt;
    return Missing{blocksAtLeast, 0};
}

int32_t DecodeInt16BE(const QByteArray& frame, qsizetype i)
{
    // Example: bytes FF 38 give -200, because the int16_t cast makes the high bit the sign.
    if (i < 0 || i + 1 >= frame.size())
        return 0;
    return static_cast<int16_t>(static_cast<uint16_t>((byteAt(frame, i) << 8) | byteAt(frame, i + 1)));
}

void ReadResultFrame(const QByteArray& frame, int32_t firmwareMajor, int32_t& testType, int32_t& seqNo,
                     com::Value& result)
{
    // A frame that does not start with "$" returns before any output is written.
    if (frame.isEmpty() || frame.at(0) != kFrameMarker)
        return;
    testType = static_cast<int32_t>(byteAt(frame, 1));
    // Example: '3' gives 3, and a missing byte gives 0 - '0' = -48.
    seqNo = static_cast<int32_t>(byteAt(frame, 2)) - '0';
    const bool sixteenBit = firmwareMajor < 3;
    const qsizetype valueBytes = sixteenBit ? 2 : 4;
    std::vector<com::Value> values;
    values.reserve(kValueCount);
    for (int k = 0; k < kValueCount; ++k) {
        // 16-bit values start at bytes 4, 6, 8 and 10, and 32-bit ones at 4, 8, 12 and 16. Byte 3
        // is not read.
        const qsizetype at = kFirstValueByte + valueBytes * k;
        values.emplace_back(sixteenBit ? DecodeInt16BE(frame, at) : decodeInt32BE(frame, at));
    }
    result = com::Value(std::move(values));
}

} // namespace ZeltorVTI
