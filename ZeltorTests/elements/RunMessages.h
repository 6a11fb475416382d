#pragma once

#include <QString>

#include <cstdint>

// The messages with which the instrument, its silence or the duration end a test run. They
// report no error.
namespace ZeltorTests::RunMessages {

inline const QString kTestCompleted = QStringLiteral("20393::Test completed.");
inline const QString kStopSignalReceived = QStringLiteral("21005::Stop signal received from the Zeltor");

// The message that the instrument has stopped streaming, with the run's elapsed time.
QString streamingStoppedText(int32_t elapsedSeconds);
// The message that the line has brought nothing but unreadable bytes for long, with the run's
// elapsed time.
QString noisyLineText(int32_t elapsedSeconds);
// The note that line noise cost the run `lostFrames` frames: cut wrong, garbled or holding values
// no reading can have.
QString lineNoiseText(int32_t lostFrames);
// Shows the message of a run cut off (streamingStoppedText, noisyLineText) as a critical message.
void showCutOff(const QString& message);
// The title of the run's notices: "Nelvar Zeltor Ventilator tester".
QString noticeTitle();
// An information notice, `textKey` translated, under the notices' title.
void showRunEnd(const QString& textKey);

} // namespace ZeltorTests::RunMessages
