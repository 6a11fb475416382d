#include "Failure.h"

#include "Error.h"

#include <exception>

namespace com {

Q_LOGGING_CATEGORY(absorbedFailures, "zeltor.failure.absorbed", QtWarningMsg)

namespace detail {

namespace {

QLatin1String outcome(Absorbed how)
{
    switch (how) {
    case Absorbed::Statement: return QLatin1String("statement skipped");
    case Absorbed::Body: return QLatin1String("stopped at its first failure");
    case Absorbed::Number: return QLatin1String("error ignored");
    }
    return {};
}

// The failure being handled as the trace shows it: number, source and description of an error
// (a standard exception as the error it stands for), or that nothing is known of it.
QString failureText()
{
    try {
        throw;
    } catch (const std::exception&) {
        const Error error = currentError();
        return QStringLiteral("%1 in \"%2\": %3").arg(errorNumberText(error.number()), error.source(),
                                                   error.description());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

// The last two parts of a source file's path ("ZeltorPlugin/CZeltorSetup.cpp").
QLatin1String shortPath(const char* file)
{
    const QLatin1String path(file);
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype folder = last > 0 ? path.lastIndexOf(QLatin1Char('/'), last - 1) : -1;
    return path.sliced(folder + 1);
}

} // namespace

void traceAbsorbed(Absorbed how, const CallPlace& where) noexcept
{
    if (!absorbedFailures().isDebugEnabled())
        return;
    try {
        qCDebug(absorbedFailures).noquote().nospace()
            << shortPath(where.file) << ':' << where.line << ": " << outcome(how) << ": " << failureText();
    } catch (...) {
        // The trace is for a reader of the log; a trace that cannot be written is left out.
    }
}

int32_t currentErrorNumber()
{
    return currentError().number();
}

} // namespace detail

} // namespace com
