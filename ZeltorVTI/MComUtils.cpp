/*
 * Builds and reads the instrument's text frames. BuildMessage puts the command after a "$" and
 * then each parameter after a comma, passing each one through EscapeParameter, and ends the frame
 * with a carriage return as ANSI bytes. ParseMessage undoes that escaping to split a reply back
 * into its command and fields. FromMarker trims any bytes in front of a reply's "$", since
 * ParseMessage passes over the first byte without reading it. CheckReply then accepts the parsed
 * command or raises. No state is kept between calls.
 */
#include "MComUtils.h"

#include "MErrorhandling.h"
#include "VtiTypes.h"

#include "HostServices.h"
#include "Product.h"
#include "format/Format.h"

namespace ZeltorVTI::MComUtils {

namespace {

constexpr char kMarker = '$';
constexpr char kCarriageReturn = '\r';

// Callers rely on [[noreturn]]: CheckReply reaches its second check only when the first did not
// raise.
[[noreturn]] void raiseFromComUtils(int32_t number)
{
    Nelvar::errorService().RaiseError(Zeltor::kProduct, number, kSourceComUtils, 1);
    throw com::Error(number, kSourceComUtils, {}, 1); // not reached: the error service does not return
}

} // namespace

QString EscapeParameter(const com::Value& value)
{
    // Single values go to the float overload of generalText and other floating values to the
    // double one.
    const QString text = value.isFloating() ? (value.type() == com::Value::Type::Single
                                                   ? format::generalText(value.toFloat())
                                                   : format::generalText(value.toDouble()))
                                            : value.toString();
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(kCarriageReturn))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QByteArray BuildMessage(const QString& command, const com::Value& parameters)
{
    QString frame = QLatin1Char(kMarker) + command;
    // Example: command "SET" with the array ["x", "a,b"] gives "$SET,x,a\,b\r". An Empty value
    // gives "$SET\r" with no comma.
    if (parameters.isArray()) {
        for (const com::Value& parameter : parameters.array().items)
            frame += QLatin1Char(',') + EscapeParameter(parameter);
    } else if (!parameters.isEmpty()) {
        frame += QLatin1Char(',') + EscapeParameter(parameters);
    }
    frame += QLatin1Char(kCarriageReturn);
    return format::toAnsi(frame);
}

QByteArray FromMarker(const QByteArray& frame)
{
    // indexOf gives -1 when there is no marker and 0 when the frame already starts with one, and
    // both keep the frame whole. "ab$OK\r" becomes "$OK\r".
    const qsizetype marker = frame.indexOf(kMarker);
    return marker > 0 ? frame.sliced(marker) : frame;
}

int32_t ParseMessage(const QByteArray& reply, QString& command, QStringList& parameters)
{
    // Outputs are cleared first, so a reply with no closed field leaves them empty rather than
    // holding an earlier reply's values.
    command.clear();
    parameters.clear();
    bool haveCommand = false;
    bool escaped = false;
    QString field;
    // Starting at 1 passes over the "$" without checking it. Example: "$ACK,1\,2\r" gives command
    // "ACK" and parameters ["1,2"], and returns 1.
    for (qsizetype i = 1; i < reply.size(); ++i) {
        const char byte = reply.at(i);
        // An escaped comma or carriage return is field text. Unescaped, it closes the field, and
        // the first field closed is the command.
        if (byte == kCarriageReturn || byte == ',') {
            if (escaped) {
                field += QLatin1Char(byte);
                escaped = false;
                continue;
            }
            if (haveCommand)
                parameters.append(field);
            else
                command = field;
            haveCommand = true;
            field.clear();
            if (byte == kCarriageReturn)
                break;
        } else if (byte == '\\') {
            // Two backslashes give one literal backslash and clear the escape. A backslash before
            // an ordinary byte is simply dropped, because the ordinary-byte branch clears the
            // escape.
            if (escaped)
                field += QLatin1Char('\\');
            escaped = !escaped;
        } else {
            escaped = false;
            field += format::fromAnsi(byte);
        }
    }
    return static_cast<int32_t>(parameters.size());
}

void CheckReply(const QString& replyCommand, const QStringList& replyParameters, const QString& expected)
{
    // ERRM is tested before the expected command, so it is never accepted, even when it is the
    // command expected.
    if (replyCommand == QLatin1String("ERRM")) {
        MErrorhandling::ShowMtiError(replyCommand, replyParameters);
        raiseFromComUtils(eeVTI_MTIError);
    }
    // An empty command, which ParseMessage leaves for a frame without a closed field, is rejected
    // even when `expected` is empty.
    if (replyCommand != expected || replyCommand.isEmpty())
        raiseFromComUtils(eeVTI_InvalidMsgReceived);
}

} // namespace ZeltorVTI::MComUtils
