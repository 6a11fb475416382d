#pragma once

#include "HostServices.h"

#include "com/Failure.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Zeltor {

// True for the system's own application error numbers (0x8004A229 to 0x8004A4EE).
bool isOwnErrorNumber(int32_t number);

// Raises one of the system's own application errors through the host's error service, with the
// product key.
[[noreturn]] void raiseOwnError(int32_t number, const QString& source, int32_t flags);

// Raises the error being handled on: unchanged when `passedOn` accepts its number, else wrapped
// with `source`. Call only while an exception is being handled (com::passFailureOn).
[[noreturn]] void raisePassedOrWrapped(const std::function<bool(int32_t number)>& passedOn, const QString& source);

// raisePassedOrWrapped for the system's own error numbers.
[[noreturn]] void raiseOwnOrWrapped(const QString& source);

// Runs the body of a member that loads, saves, starts or stops and returns what it returns; a
// failure is passed on as raiseOwnOrWrapped passes it.
template <typename Body>
decltype(auto) passOwnOrWrap(const QString& source, Body&& body)
{
    return com::passFailureOn(std::forward<Body>(body), [&source] { raiseOwnOrWrapped(source); });
}

} // namespace Zeltor
