/*
 * Builds the translated texts with which a run ends and shows them in message boxes. Each text is
 * looked up by key through the language service for the product. Cut-off messages are shown as
 * critical under the plain translated title. Run-end notices are shown as information under
 * noticeTitle, which puts a fixed word before that title.
 */
#include "elements/RunMessages.h"

#include "GMiscConverters.h"

#include "HostServices.h"
#include "Product.h"

#include "com/Failure.h"
#include "events/MessageBoxes.h"

namespace ZeltorTests::RunMessages {

namespace {

const QString kTitleKey = QStringLiteral("20000::Zeltor Ventilator tester");

// Every key and title in this file goes through this lookup, so all texts come out in the
// operator's language.
QString text(const QString& key) { return Nelvar::languageService().GetText(Zeltor::kProduct, key); }

// The message of a run cut off: the translated reason, then the run's elapsed time on a line of
// its own.
QString cutOffText(const QString& reasonKey, int32_t elapsedSeconds)
{
    QString message;
    // The message starts out empty and is set only inside com::ignoreFailure, so a failing lookup
    // or time conversion can give callers an empty string.
    com::ignoreFailure([&] {
        message = text(reasonKey + QStringLiteral("\r\n") + text(QStringLiteral("20351::Time Elapsed: ")))
                  + ZeltorConverter::GMiscConverters::SecondsToTimeString(elapsedSeconds);
    });
    return message;
}

} // namespace

QString streamingStoppedText(int32_t elapsedSeconds)
{
    return cutOffText(
        QStringLiteral("20004::It appears that the Zeltor unit has stopped streaming results. Test aborted."),
        elapsedSeconds);
}

QString noisyLineText(int32_t elapsedSeconds)
{
    return cutOffText(QStringLiteral("21011::The line from the Zeltor brings only unreadable data: it is noisy or "
                                     "its cable is faulty. Test aborted."),
                      elapsedSeconds);
}

QString lineNoiseText(int32_t lostFrames)
{
    return Nelvar::languageService().GetText(
        Zeltor::kProduct, QStringLiteral("Frames from the Zeltor lost to line noise: %%1"),
        {QString::number(lostFrames)});
}

void showCutOff(const QString& message)
{
    // The title here is the plain translated one, without the prefix that noticeTitle adds to
    // notices.
    com::ignoreFailure([&] { events::MessageBoxes::current().show(message, events::mbCritical, text(kTitleKey)); });
}

QString noticeTitle() { return QStringLiteral("Nelvar ") + text(kTitleKey); }

void showRunEnd(const QString& textKey)
{
    // The key is translated at the moment the notice is shown, inside the same ignoreFailure as
    // the box itself.
    com::ignoreFailure(
        [&] { events::MessageBoxes::current().show(text(textKey), events::mbInformation, noticeTitle()); });
}

} // namespace ZeltorTests::RunMessages
