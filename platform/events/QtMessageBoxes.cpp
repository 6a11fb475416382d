/*
 * Shows a message box for a style number and maps the pressed button back to an answer, either in
 * a window or as text on standard error with no one to answer. The low three bits of the style
 * pick the buttons, a table both paths share, and the bits under 0x70 pick the window's icon.
 */
#include "QtMessageBoxes.h"

#include "PlacedMessageBox.h"


#include <cstdio>
#include <utility>
#include <vector>

namespace events {

namespace {

using Button = std::pair<QMessageBox::StandardButton, MessageAnswer>;

// Buttons are listed in the order the default answers below rely on. A button style not listed
// gets OK alone.
std::vector<Button> buttonsOf(int32_t style)
{
    switch (style & 7) {
    case mbOKCancel: return {{QMessageBox::Ok, mbrOK}, {QMessageBox::Cancel, mbrCancel}};
    case mbAbortRetryIgnore:
        return {{QMessageBox::Abort, mbrAbort}, {QMessageBox::Retry, mbrRetry}, {QMessageBox::Ignore, mbrIgnore}};
    case mbYesNoCancel:
        return {{QMessageBox::Yes, mbrYes}, {QMessageBox::No, mbrNo}, {QMessageBox::Cancel, mbrCancel}};
    case mbYesNo: return {{QMessageBox::Yes, mbrYes}, {QMessageBox::No, mbrNo}};
    case mbRetryCancel: return {{QMessageBox::Retry, mbrRetry}, {QMessageBox::Cancel, mbrCancel}};
    default: return {{QMessageBox::Ok, mbrOK}};
    }
}

QMessageBox::Icon iconOf(int32_t style)
{
    switch (style & 0x70) {
    case mbCritical: return QMessageBox::Critical;
    case mbQuestion: return QMessageBox::Question;
    case mbExclamation: return QMessageBox::Warning;
    case mbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString shownTitle(const QString& title)
{
    return title.isEmpty() ? MessageBoxes::defaultTitle() : title;
}

} // namespace

MessageAnswer QtMessageBoxes::show(const QString& text, int32_t style, const QString& title)
{
    PlacedMessageBox box(iconOf(style), shownTitle(title), text);
    const auto buttons = buttonsOf(style);
    QMessageBox::StandardButtons standard;
    // setStandardButtons takes one set, so the listed buttons' flags are joined first.
    for (const auto& [button, answer] : buttons)
        standard |= button;
    box.setStandardButtons(standard);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [button, answer] : buttons)
        if (button == pressed)
            return answer;
    return buttons.back().second; // closed without a button: the last one, as Escape does
}

// Nobody can answer here, so the first button is taken: Yes for Yes/No/Cancel, OK for OK/Cancel.
MessageAnswer TerminalMessageBoxes::show(const QString& text, int32_t style, const QString& title)
{
    std::fprintf(stderr, "[%s]\n%s\n", qPrintable(shownTitle(title)), qPrintable(text));
    std::fflush(stderr);
    return buttonsOf(style).front().second;
}

} // namespace events
