#include "ResultFrame.h"

#include <vector>

namespace ZeltorVTI {

namespace {

constexpr char kFrameMarker = '$';
constexpr char kFrameEnd = '\r';
constexpr QByteArrayView kVentilatorRecordTypes = "ABCDMX";
constexpr char kStopRecordType = 'X';
constexpr int kValueCount = 4;
constexpr qsizetype kFirstValueByte = 4;

uint32_t byteAt(const QByteArray& frame, qsizetype i)
{
    return i < frame.size() ? static_cast<uint8_t>(frame.at(i)) : 0u;
}

int32_t decodeInt32BE(const QByteArray& frame, qsizetype i)
{
    const uint32_t bits = (byteAt(frame, i) << 24) | (byteAt(frame, i + 1) << 16) | (byteAt(frame, i + 2) << 8)
                          | byteAt(frame, i + 3);
    return static_cast<int32_t>(bits);
}

// How many of the three bytes that begin every result frame of the stream are right: the marker,
// a record type the stream carries, and the ASCII digit of a sequence number, which a stop signal
// needs not have.
int RightStartBytes(QByteArrayView bytes, ResultStream stream)
{
    if (bytes.size() < 3)
        return 0;
    const char recordType = bytes[1];
    const bool marker = bytes[0] == kFrameMarker;
    const bool carried = stream == ResultStream::Ventilator ? kVentilatorRecordTypes.contains(recordType)
                                                            : recordType != 0;
    const bool sequence = (bytes[2] >= '0' && bytes[2] <= '9') || recordType == kStopRecordType;
    return int{marker} + int{carried} + int{sequence};
}

} // namespace

bool IsGarbledResultFrame(QByteArrayView frame)
{
    // Every record type but 0 passes, as in the readings' stream.
    return !frame.isEmpty() && RightStartBytes(frame, ResultStream::Readings) < 3;
}

bool IsResultFrameStart(QByteArrayView bytes, ResultStream stream, serial::FrameStartTest test)
{
    const bool marker = !bytes.isEmpty() && bytes[0] == kFrameMarker;
    switch (test) {
    case serial::FrameStartTest::InStep:
        return marker;
    case serial::FrameStartTest::OutOfStep: // the marker first: the search for a frame asks at every byte
        return marker && RightStartBytes(bytes, stream) == 3;
    case serial::FrameStartTest::Garbled:
        return RightStartBytes(bytes, stream) == 2;
    case serial::FrameStartTest::Whole: // the frame and the byte behind it
        return marker && bytes.size() >= 5 && bytes[bytes.size() - 2] == kFrameEnd && bytes.back() != kFrameEnd
               && RightStartBytes(bytes, stream) == 3;
    }
    return false;
}

int32_t DecodeInt16BE(const QByteArray& frame, qsizetype i)
{
    if (i < 0 || i + 1 >= frame.size())
        return 0;
    return static_cast<int16_t>(static_cast<uint16_t>((byteAt(frame, i) << 8) | byteAt(frame, i + 1)));
}

void ReadResultFrame(const QByteArray& frame, int32_t firmwareMajor, int32_t& testType, int32_t& seqNo,
                     com::Value& result)
{
    if (frame.isEmpty() || frame.at(0) != kFrameMarker)
        return;
    testType = static_cast<int32_t>(byteAt(frame, 1));
    seqNo = static_cast<int32_t>(byteAt(frame, 2)) - '0';
    const bool sixteenBit = firmwareMajor < 3;
    const qsizetype valueBytes = sixteenBit ? 2 : 4;
    std::vector<com::Value> values;
    values.reserve(kValueCount);
    for (int k = 0; k < kValueCount; ++k) {
        const qsizetype at = kFirstValueByte + valueBytes * k;
        values.emplace_back(sixteenBit ? DecodeInt16BE(frame, at) : decodeInt32BE(frame, at));
    }
    result = com::Value(std::move(values));
}

} // namespace ZeltorVTI
