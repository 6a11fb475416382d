/*
 * Turns link and instrument failures into message boxes for the user. HandleError picks a
 * translated text by failure number through messageFor, and adds a port line where the user is
 * asked to check the connection. ShowMtiError unpacks the fields of an ERRM reply and looks up the
 * instrument's number through GetMtiErrorText. Texts go through the host's language service, keyed
 * by their English wording. The steps that build and show a box run inside the com failure
 * helpers.
 */
#include "MErrorhandling.h"

#include "VtiTypes.h"

#include "HostServices.h"
#include "Product.h"
#include "com/Failure.h"
#include "com/Value.h"
#include "events/MessageBoxes.h"
#include "serial/DataLink.h"

namespace ZeltorVTI::MErrorhandling {

namespace {

// The platform's default title for boxes without a caption of their own.
const QString kLibraryTitle = QStringLiteral("ZeltorVTI");
const QString kCrLf = QStringLiteral("\r\n");

// The whole string, prefix included, is passed as the key.
QString translate(const QString& key)
{
    return Nelvar::languageService().GetText(Zeltor::kProduct, key);
}

// The line that tells the user which port the instrument was looked for on.
QString portLine(const QString& port)
{
    // Example: port "COM3" gives "\r\nPort: COM3", and an empty port gives "\r\nPort: none
    // chosen".
    return kCrLf + QStringLiteral("Port: %1").arg(port.isEmpty() ? QStringLiteral("none chosen") : port);
}

QString messageFor(int32_t number, const QString& description, const QString& port)
{
    // Port-open and link failures and the not-found group name the port. Invalid-data failures get
    // no port line.
    switch (number) {
    case serial::kErrPortOpenFailed:
    case serial::kErrLinkFailure:
        return translate(QStringLiteral("21000::Communication error with the Zeltor unit. Please check all cables "
                                        "and check that the Zeltor is turned on."))
               + portLine(port);
    case eeVTI_InvalidMsgReceived:
    case eeVTI_InvalidParametersReceived:
        return translate(QStringLiteral("21001::Invalid data recieved from the Zeltor. Boot the Zeltor and restart "
                                        "test. If the error still occurs, a new firmware upload is required."));
    case eeVTI_NotInitialized:
    case eeVTI_Busy:
    case eeVTI_ReceiveTimeout:
    case eeVTI_NoMtiFound:
        return translate(QStringLiteral("21002::No Zeltor connected. Please check all cables and verify that the "
                                        "Zeltor is turned on."))
               + portLine(port);
    // Example: number 4711 with description "timeout" gives the translated prefix, then "4711", a
    // CRLF and "timeout". An empty description adds nothing.
    default: {
        QString text = translate(QStringLiteral("21006::Unknown error number ")) + QString::number(number);
        if (!description.isEmpty())
            text += kCrLf + description;
        return text;
    }
    }
}

} // namespace

void HandleError(int32_t number, const QString& description, const QString& port)
{
    // The text is built and the box shown inside com::untilFirstFailure.
    com::untilFirstFailure([&] {
        const QString text = messageFor(number, description, port);
        // An empty text shows no box.
        if (text.isEmpty())
            return;
        events::MessageBoxes::current().show(text, events::mbOKOnly,
                                             translate(QStringLiteral("21003::Communication error")));
    });
}

void ShowMtiError(const QString& replyCommand, const QStringList& replyParameters)
{
    // The fields of an ERRM reply are: 0, what was being performed; 1, the instrument's error
    // number; 2, extra text. QStringList::value gives an empty string for a missing field.
    if (replyCommand != QLatin1String("ERRM"))
        return;
    const QString performed = replyParameters.value(0);
    const QString extra = replyParameters.value(2);
    int32_t number = 0;
    // A number that fails to convert stays 0, which GetMtiErrorText reports as "Unknown error".
    // Each step has its own ignoreFailure, so the message is still put together after a failed
    // conversion or lookup.
    com::ignoreFailure([&] { number = com::Value(replyParameters.value(1)).toInt32(); });
    QString errorText;
    com::ignoreFailure([&] { errorText = GetMtiErrorText(number); });
    // This part of the message is built without translation. Only the error text looked up above
    // went through the language service.
    const QString message = QStringLiteral("Error received from MTI:") + QString::number(number) + kCrLf + errorText
                            + kCrLf + QStringLiteral("Occurred when performing ") + performed + kCrLf + extra;
    com::ignoreFailure([&] { events::MessageBoxes::current().show(message, events::mbOKOnly, kLibraryTitle); });
}

QString GetMtiErrorText(int32_t mtiErrorNumber)
{
    // The English text is also the translation key. Numbers not listed keep "Unknown error".
    const char* text = "Unknown error";
    switch (mtiErrorNumber) {
    case 1001: text = "Missing parameter"; break;
    case 1002: text = "Too many parameters"; break;
    case 1003: text = "Invalid parameter"; break;
    case 1101: text = "Uknown message format"; break;
    case 5001: text = "Out of memory"; break;
    case 6000: text = "Uknown command"; break;
    case 6001: text = "Busy"; break;
    case 6002: text = "Test not allowed"; break;
    case 6003: text = "Illegal command"; break;
    case 6004: text = "Command not allowed"; break;
    case 7001: text = "Object not found"; break;
    default: break;
    }
    // This stays empty if the translation step fails.
    QString translated;
    com::ignoreFailure([&] { translated = translate(QString::fromLatin1(text)); });
    return translated;
}

} // namespace ZeltorVTI::MErrorhandling
