/*
 * Tests the helpers that absorb or pass on failures: ignoreFailure, untilFirstFailure,
 * ignoreError, untilFirstFailureExcept, madeOrNone and passFailureOn. Each is checked for what it
 * returns and for what escapes it. TraceCapture installs a Qt message handler so the lines written
 * under the "zeltor.failure.absorbed" category can be compared, file and line of each call
 * included. absorbOneFailureEach is the shared workload, and it returns the line of each call so
 * the expected trace can be built from it.
 */
#include "com/Error.h"
#include "com/Failure.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace {

constexpr int32_t kTrendFull = static_cast<int32_t>(0x8004A469);

// What the absorbed-failure trace writes while it lives, under the logging rules it is made with;
// the previous message handler comes back when it goes, and the logging rules are cleared.
class TraceCapture {
public:
    // Lines are cleared before the handler goes in. s_lines is static because a Qt message handler
    // is a plain function, so two captures alive at once would share one list, and the second
    // would clear it.
    explicit TraceCapture(const QString& rules)
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(rules);
        m_previous = qInstallMessageHandler(&TraceCapture::record);
    }
    ~TraceCapture()
    {
        // Puts back the handler that was installed before and clears the rules, so neither
        // outlives the capture.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const QStringList& lines() const { return s_lines; }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // A message may carry no category, hence the null check; messages of every other category
        // are dropped.
        if (context.category && QLatin1String(context.category) == QLatin1String("zeltor.failure.absorbed"))
            s_lines << message;
    }

    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// One failure swallowed by each absorbing helper; returns the line each call stands on.
std::vector<int> absorbOneFailureEach()
{
    std::vector<int> lines;
    const com::Error full(kTrendFull, QStringLiteral("ZeltorTests.CTrend"), QStringLiteral("full"));
    // Records the line of the call below, which the trace is expected to name.
    lines.push_back(__LINE__ + 1);
    com::ignoreFailure([&] { throw full; });
    lines.push_back(__LINE__ + 1);
    // An int is no exception type, so the trace reads "unknown exception".
    com::untilFirstFailure([] { throw 42; });
    lines.push_back(__LINE__ + 1);
    com::ignoreError(com::errFileNotFound, [] { throw com::Error::fileNotFound(QStringLiteral("Nelvar.XmlFile")); });
    lines.push_back(__LINE__ + 1);
    // The predicate passes no number, so the out_of_range is absorbed and traced under the
    // subscript number.
    com::untilFirstFailureExcept([](int32_t) { return false; }, [] { throw std::out_of_range("slot 9"); });
    return lines;
}

TEST(Failure, IgnoreFailureSwallowsAndTellsWhetherItCompleted)
{
    int ran = 0;
    // True when the callable finished and false when it threw; ran shows that it ran both times.
    EXPECT_TRUE(com::ignoreFailure([&] { ++ran; }));
    EXPECT_FALSE(com::ignoreFailure([&] {
        ++ran;
        throw com::Error::invalidCall();
    }));
    EXPECT_FALSE(com::ignoreFailure([] { throw std::runtime_error("any"); }));
    EXPECT_EQ(ran, 2);
}

TEST(Failure, WhatIsAbsorbedIsWrittenOnlyWhenTheTraceIsTurnedOn)
{
    {
        const TraceCapture off{QString()};
        absorbOneFailureEach();
        EXPECT_TRUE(off.lines().isEmpty()) << off.lines().join(QLatin1Char('\n')).toStdString();
    }
    {
        const TraceCapture turnedOff{QStringLiteral("zeltor.failure.absorbed=false")};
        absorbOneFailureEach();
        EXPECT_TRUE(turnedOff.lines().isEmpty());
    }
    const TraceCapture on{QStringLiteral("zeltor.failure.absorbed=true")};
    const std::vector<int> lines = absorbOneFailureEach();
    // Stops here if the count is wrong, so the loop below never indexes past the captured lines.
    ASSERT_EQ(on.lines().size(), 4) << on.lines().join(QLatin1Char('\n')).toStdString();
    // The trace quotes the source, which what() does not; a standard exception shows its mapped
    // number and its own text with no source.
    const QStringList expected{
        QStringLiteral("statement skipped: 0x8004A469 in \"ZeltorTests.CTrend\": full"),
        QStringLiteral("stopped at its first failure: unknown exception"),
        QStringLiteral("error ignored: 0x00000035 in \"Nelvar.XmlFile\": File not found"),
        QStringLiteral("stopped at its first failure: 0x00000009: slot 9"),
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Each line begins with this file's path and the line that absorbOneFailureEach recorded
        // for that call.
        const QString place = QStringLiteral("tests/platform/FailureTest.cpp:%1: ").arg(lines[static_cast<size_t>(i)]);
        EXPECT_EQ(on.lines()[i].toStdString(), (place + expected[i]).toStdString());
    }
}

TEST(Failure, MadeOrNoneGivesTheMadeValueOrNoneAndTracesTheFailure)
{
    const TraceCapture on{QStringLiteral("zeltor.failure.absorbed=true")};
    EXPECT_EQ(com::madeOrNone([] { return QStringLiteral("made"); }), QStringLiteral("made"));
    EXPECT_TRUE(on.lines().isEmpty());

    const int line = __LINE__ + 1;
    // A throwing maker gives an empty value, here a null shared_ptr, and writes one trace line.
    const auto none = com::madeOrNone([]() -> std::shared_ptr<int> { throw com::Error::invalidCall(); });
    EXPECT_EQ(none, nullptr);
    ASSERT_EQ(on.lines().size(), 1);
    EXPECT_TRUE(on.lines().front().startsWith(
        QStringLiteral("tests/platform/FailureTest.cpp:%1: stopped at its first failure: ").arg(line)))
        << on.lines().front().toStdString();
}

TEST(Failure, IgnoringByNumberAbsorbsOnlyTheNumbersItIsGiven)
{
    EXPECT_TRUE(com::ignoreError(com::errFileNotFound, [] {}));
    // False when the listed error was thrown and absorbed.
    EXPECT_FALSE(com::ignoreError(com::errFileNotFound, [] { throw com::Error::fileNotFound(); }));
    // Any other failure goes on as it was raised, not as the error it stands for.
    EXPECT_THROW(com::ignoreError(com::errFileNotFound, [] { throw std::out_of_range("other"); }), std::out_of_range);

    const auto passesSubscript = [](int32_t number) { return number == com::errSubscript; };
    // fileNotFound is not passed by the predicate, so it is absorbed. out_of_range maps to
    // errSubscript, which the predicate passes, so it escapes as the out_of_range it was.
    EXPECT_FALSE(com::untilFirstFailureExcept(passesSubscript, [] { throw com::Error::fileNotFound(); }));
    EXPECT_THROW(com::untilFirstFailureExcept(passesSubscript, [] { throw std::out_of_range("passed"); }),
                 std::out_of_range);
}

TEST(Failure, PassingOnRaisesWhatTheHandlerRaisesOrTheFailureAsItWas)
{
    int handled = 0;
    EXPECT_EQ(com::passFailureOn([] { return 7; }, [&] { ++handled; }), 7);
    EXPECT_EQ(handled, 0);

    // A handler that returns is a cleanup: the failure goes on unchanged.
    EXPECT_THROW(com::passFailureOn([]() -> int { throw std::overflow_error("big"); }, [&] { ++handled; }),
                 std::overflow_error);
    EXPECT_EQ(handled, 1);

    try {
        // The handler reads the failure with currentError, so it runs while that failure is
        // current; what it throws replaces the inner error.
        com::passFailureOn([] { throw com::Error::subscript(QStringLiteral("Inner")); },
                           [] {
                               const com::Error failure = com::currentError();
                               throw com::Error(failure.number(), QStringLiteral("Outer"), failure.description());
                           });
        ADD_FAILURE() << "nothing was raised";
    } catch (const com::Error& raised) {
        EXPECT_EQ(raised.number(), com::errSubscript);
        EXPECT_EQ(raised.source(), QStringLiteral("Outer"));
    }
}

} // namespace
