#include "PlugInErrors.h"

#include "ErrorPassing.h"

#include "com/Error.h"
#include "com/Failure.h"

#include <algorithm>

namespace ZeltorPlugin {

namespace {

// Raises `number` with the description that `describe` makes of the host's text for it.
template <typename Describe>
[[noreturn]] void raiseDescribed(int32_t number, Describe describe)
{
    // The host's error service knows application numbers by their number alone; the description
    // is added to the error it raises.
    com::passFailureOn([number] { Zeltor::raiseOwnError(number, kPlugInSource, 4); },
                       [&describe] {
                           const com::Error raised = com::currentError();
                           throw com::Error(raised.number(), raised.source(), describe(raised.description()),
                                            raised.flags());
                       });
    throw com::Error(number, kPlugInSource, {}, 4); // not reached: raiseOwnError does not return
}

} // namespace

void raiseTemplateInvalid(const QString& templatePath, const QString& reason)
{
    raiseDescribed(eeTemplateInvalid, [&](const QString&) {
        return QStringLiteral("The test template \"%1\" is invalid: %2").arg(templatePath, reason);
    });
}

void raiseTemplateUnreadable(const QString& reason)
{
    raiseDescribed(eeTemplateFileError, [&](const QString& text) { return text + QStringLiteral(": ") + reason; });
}

void raiseListedOrWrapped(std::initializer_list<int32_t> passedNumbers, const QString& source)
{
    Zeltor::raisePassedOrWrapped(
        [passedNumbers](int32_t number) { return std::ranges::find(passedNumbers, number) != passedNumbers.end(); },
        source);
}

} // namespace ZeltorPlugin
