#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

// The ways a failure is handled. The libraries write no catch block of their own: every failure is
// passed on or absorbed through one of these helpers.
//
// Absorbing, where nothing may escape (a slot, an event handler, an accessor that leaves its value
// unchanged): ignoreFailure, untilFirstFailure, madeOrNone, ignoreError, untilFirstFailureExcept.
// Each writes what it swallows, and where, to the category "zeltor.failure.absorbed", which is off
// unless QT_LOGGING_RULES turns it on ("zeltor.failure.absorbed=true").
//
// Passing on, where the caller is to hear of the failure: passFailureOn.

namespace com {

// The place a helper is called from, for the trace: its default arguments take the caller's file
// and line.
struct CallPlace {
    const char* file = __builtin_FILE();
    int line = __builtin_LINE();
};

namespace detail {

// How an absorbed failure ended the wrapped code, as the trace says it.
enum class Absorbed { Statement, Body, Number };

// Writes the failure being handled to the trace, when the trace is on. Call only while an
// exception is being handled.
void traceAbsorbed(Absorbed how, const CallPlace& where) noexcept;

// The error number of the failure being handled. Call only while an exception is being handled.
int32_t currentErrorNumber();

// Runs `code`; a failure that `absorbs(number)` accepts is absorbed and traced, any other goes on
// as it was. Returns whether `code` completed.
template <typename Absorbs, typename Code>
bool absorbing(Absorbs&& absorbs, Code&& code, Absorbed how, const CallPlace& where)
{
    try {
        std::forward<Code>(code)();
        return true;
    } catch (...) {
        if (!absorbs(currentErrorNumber()))
            throw;
        traceAbsorbed(how, where);
        return false;
    }
}

// Runs `code`; every failure is absorbed and traced. Returns whether `code` completed.
template <typename Code>
bool absorbingAll(Code&& code, Absorbed how, const CallPlace& where) noexcept
{
    try {
        std::forward<Code>(code)();
        return true;
    } catch (...) {
        traceAbsorbed(how, where);
        return false;
    }
}

} // namespace detail

// "Ignore this statement": runs exactly one statement whose failure is absorbed, so that the
// next statement still runs. Wrap each such statement on its own. Returns whether it completed.
template <typename Statement>
bool ignoreFailure(Statement&& statement, CallPlace where = {}) noexcept
{
    return detail::absorbingAll(std::forward<Statement>(statement), detail::Absorbed::Statement, where);
}

// "Stop this handler at its first failure": runs a handler's whole body; the first failing step
// ends the body there, and nothing after it runs. Returns whether the body completed.
template <typename Body>
bool untilFirstFailure(Body&& body, CallPlace where = {}) noexcept
{
    return detail::absorbingAll(std::forward<Body>(body), detail::Absorbed::Body, where);
}

// untilFirstFailure for a body that makes a value: returns what the body returns, or a
// value-initialised one (none) when it fails.
template <typename Body>
auto madeOrNone(Body&& body, CallPlace where = {}) noexcept
{
    std::remove_cvref_t<std::invoke_result_t<Body&>> made{};
    detail::absorbingAll([&] { made = body(); }, detail::Absorbed::Body, where);
    return made;
}

// "Ignore this one error": runs `body`; a failure with error `number` ends it and is absorbed,
// any other failure goes on as it was. Returns whether the body completed.
template <typename Body>
bool ignoreError(int32_t number, Body&& body, CallPlace where = {})
{
    return detail::absorbing([number](int32_t failed) { return failed == number; }, std::forward<Body>(body),
                             detail::Absorbed::Number, where);
}

// untilFirstFailure, except that a failure whose error number `passedOn(number)` accepts goes on
// as it was.
template <typename PassedOn, typename Body>
bool untilFirstFailureExcept(PassedOn&& passedOn, Body&& body, CallPlace where = {})
{
    return detail::absorbing([&passedOn](int32_t failed) { return !passedOn(failed); }, std::forward<Body>(body),
                             detail::Absorbed::Body, where);
}

// Runs `body` and returns what it returns. When it fails, `passOn` runs while the failure is being
// handled (com::currentError() is the failure) and raises it on: as it was, changed, or as
// another error. A `passOn` that returns, a cleanup, lets the failure go on as it was: nothing is
// absorbed here.
template <typename Body, typename PassOn>
decltype(auto) passFailureOn(Body&& body, PassOn&& passOn)
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        std::forward<PassOn>(passOn)();
        throw;
    }
}

} // namespace com
