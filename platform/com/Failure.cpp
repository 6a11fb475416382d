#include "Failure.h"

#include "Error.h"

#include <QLoggingCategory>

#include <exception>

namespace com {

namespace detail {

namespace {

Q_LOGGING_CATEGORY(absorbedFailures, "zeltor.failure.absorbed", QtWarningMsg)

QLatin1String outcome(Absorbed how)
{
    switch (how) {
    case Absorbed::Statement: return QLatin1String("statement skipped");
    case Absorbed::Body: return QLatin1String("stopped at its first failure");
    case Absorbed::Number: return QLatin1String("error ignored");
    }
    return {};
}

// The failure being handled as the trace shows it: an error's number, source and description; a
// standard exception's text after the number of the error it stands for; or that nothing is
// known of it.
QString failureText()
{
    try {
        throw;
    } catch (const Error& error) {
        const QString source = error.source().isEmpty() ? QString() : QStringLiteral(" in \"%1\"").arg(error.source());
        return errorNumberText(error.number()) + source + QStringLiteral(": ") + error.description();
    } catch (const std::exception& other) {
        return errorNumberText(currentError().number()) + QStringLiteral(": ") + QString::fromLocal8Bit(other.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

// A source file's path from the top of the source tree ("ZeltorPlugin/CZeltorSetup.cpp"), as the
// compiler was given it: whole, or relative to the build folder.
QLatin1String sourcePath(const char* file)
{
    QLatin1String path(file);
    const QLatin1String root(ZELTOR_SOURCE_ROOT "/");
    if (path.startsWith(root))
        return path.sliced(root.size());
    while (path.startsWith(QLatin1String("../")))
        path = path.sliced(3);
    return path;
}

} // namespace

void traceAbsorbed(Absorbed how, const CallPlace& where) noexcept
{
    if (!absorbedFailures().isDebugEnabled())
        return;
    try {
        qCDebug(absorbedFailures).noquote().nospace()
            << sourcePath(where.file) << ':' << where.line << ": " << outcome(how) << ": " << failureText();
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
