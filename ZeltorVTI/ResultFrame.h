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

// Whether the line garbled a result frame where the decoder can tell: its record type is 0, which
// no stream carries, or its sequence character is no digit. A stop signal counts as whole all the
// same, since nothing reads its sequence and the run must end on it. A record type that the
// stream does not carry is its consumer's to drop.
bool IsGarbledResultFrame(QByteArrayView frame);

// Whether a result frame of that stream begins with the first of `bytes`, as the link's streaming
// buffer asks it. A frame begins with "$", a record type the stream carries and the ASCII digit of
// its sequence number; a stop signal needs no digit, since nothing reads its sequence and the run
// must end on it. Where the last frame ended (in step) a frame needs only its "$"; out of step,
// after bytes that began no frame (a stray or a lost byte on the line), all three; a frame the
// line garbled where it stands has all but one. A frame whole where it stands, as far as its bytes
// tell, has all three and ends with its carriage return, and the byte behind it is none: a frame
// that a doubled or a stray byte inside it pushed along ends on its last value byte, which then
// had to be a carriage return, with its own right behind it. Its values are its consumer's to
// judge.
bool IsResultFrameStart(QByteArrayView bytes, ResultStream stream, serial::FrameStartTest test);

// The signed 16-bit value of bytes i (high) and i + 1 (low); 0 when either is missing.
int32_t DecodeInt16BE(const QByteArray& frame, qsizetype i);

} // namespace ZeltorVTI
