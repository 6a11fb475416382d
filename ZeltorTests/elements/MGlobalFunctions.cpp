/*
 * Small helpers for the plug-in's forms. They create a high-resolution timer from the current
 * event loop, trying twice and showing a permission message if both attempts fail. They also let
 * only digit and backspace key codes through, and select the whole text of a line edit.
 */
#include "elements/MGlobalFunctions.h"

#include "elements/HighResTimer.h"

#include "HostServices.h"
#include "Product.h"

#include "events/MessageBoxes.h"

#include <QLineEdit>

#include "com/Failure.h"

namespace ZeltorTests::MGlobalFunctions {

std::shared_ptr<HighResTimer> CreateHighResTimer()
{
    // Each attempt swallows its own failure and yields null instead of raising.
    const auto create = [] {
        std::shared_ptr<HighResTimer> timer;
        com::ignoreFailure([&] { timer = std::make_shared<HighResTimer>(events::EventLoop::current().createTimer()); });
        return timer;
    };
    auto timer = create();
    if (!timer)
        timer = create();
    // The critical message appears only after both attempts fail, and the caller still receives
    // null. A failure while showing the message is dropped.
    if (!timer)
        com::untilFirstFailure([] {
            auto& language = Nelvar::languageService();
            events::MessageBoxes::current().show(
                language.GetText(Zeltor::kProduct,
                                 QStringLiteral("21007::You do not have sufficient access privileges to perform this "
                                                "operation.Please contact the system administrator.")),
                events::mbCritical, language.GetText(Zeltor::kProduct, QStringLiteral("21008::Permission denied.")));
        });
    return timer;
}

int16_t FilterDigitKey(int16_t keyCode)
{
    constexpr int16_t kBackspace = 8;
    // For example, '7' (55) and backspace (8) come back unchanged, while 'a' or '-' come back as
    // 0.
    return (keyCode >= '0' && keyCode <= '9') || keyCode == kBackspace ? keyCode : int16_t{0};
}

void SelectAllText(QLineEdit& textBox)
{
    // Selects from position 0 over the full length; an empty text gives an empty selection.
    textBox.setSelection(0, static_cast<int>(textBox.text().size()));
}

} // namespace ZeltorTests::MGlobalFunctions
