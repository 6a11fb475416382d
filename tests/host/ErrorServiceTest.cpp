/*
 * Checks what a catcher sees when host::ErrorService raises. A non-zero number is thrown as a
 * com::Error with the given source and flags, and a description found from the number rather than
 * from the first argument. Number zero with empty texts, called inside a catch block, rethrows
 * whatever that block caught. caughtError runs a call and returns the com::Error it threw, and
 * passedOn wraps the pass-through form around a failing call. The last test installs the host
 * before calling passOwnOrWrap.
 */
#include "CaughtError.h"

#include "Host.h"
#include "services/ErrorService.h"

#include "ErrorPassing.h"

#include "com/Error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Cast to int32_t so that they compare equal with the values number() returns.
constexpr int32_t kNoInstrument = static_cast<int32_t>(0x8004A469);
constexpr int32_t kTemplateInvalid = static_cast<int32_t>(0x8004A22C);
constexpr int32_t kUnknownApplicationError = static_cast<int32_t>(0x8004A300);

class ErrorServiceTest : public ::testing::Test {
protected:
    // The pass-through form, called from the catch block of `failing`.
    com::Error passedOn(const std::function<void()>& failing)
    {
        // The throw from `failing` lands in catch (...), where number zero with empty texts asks
        // the service to rethrow it, so caughtError sees the original exception.
        return caughtError([&] {
            try {
                failing();
            } catch (...) {
                service.RaiseError(QString(), 0, QString(), 1);
            }
        });
    }

    host::ErrorService service;
};

TEST_F(ErrorServiceTest, RaisedApplicationErrorReachesTheCatcherUnchanged)
{
    // Each flags value must come back exactly as raised.
    for (const int32_t flags : {1, 3, 4, 8}) {
        const com::Error error = caughtError([&] {
            service.RaiseError(QStringLiteral("Zeltor"), kNoInstrument, QStringLiteral("ZeltorVTI.CZeltorVTI"), flags);
        });
        EXPECT_EQ(error.number(), kNoInstrument);
        EXPECT_EQ(error.source(), QStringLiteral("ZeltorVTI.CZeltorVTI"));
        EXPECT_EQ(error.flags(), flags);
        EXPECT_EQ(error.description(), QStringLiteral("No instrument was found"));
    }
    // For a number the service has no text for, the error still carries its number and source, but
    // its description is empty.
    EXPECT_EQ(caughtError([&] { service.RaiseError(QStringLiteral("Zeltor"), kUnknownApplicationError, QStringLiteral("S"), 1); })
                  .description(),
              QString())
        << "a number the system does not raise has no text";
    // A number from com's own set gets its text as well.
    EXPECT_EQ(caughtError([&] { service.RaiseError(QStringLiteral("Zeltor"), com::errFileNotFound, QStringLiteral("S"), 1); })
                  .description(),
              QStringLiteral("File not found"));
}

TEST_F(ErrorServiceTest, PassThroughRethrowsTheHandledErrorUnchanged)
{
    // All four fields come back as thrown, so the description "Template" is kept and not replaced
    // by the text for the number.
    const com::Error error = passedOn([] {
        throw com::Error(kTemplateInvalid, QStringLiteral("DravikZeltor.CZeltorPlugIn"), QStringLiteral("Template"), 4);
    });
    EXPECT_EQ(error.number(), kTemplateInvalid);
    EXPECT_EQ(error.source(), QStringLiteral("DravikZeltor.CZeltorPlugIn"));
    EXPECT_EQ(error.description(), QStringLiteral("Template"));
    EXPECT_EQ(error.flags(), 4);

    // A non-com exception is rethrown as its own type, not wrapped into a com::Error.
    EXPECT_THROW(
        {
            try {
                throw std::out_of_range("index");
            } catch (...) {
                service.RaiseError(QString(), 0, QString(), 1);
            }
        },
        std::out_of_range)
        << "an exception of another kind passes as it is";
}

TEST_F(ErrorServiceTest, PassThroughOutsideAHandlerOrWithOnlyNumberZeroIsAnInvalidCall)
{
    // Outside any catch block there is nothing to rethrow, so the same call becomes
    // errInvalidCall.
    EXPECT_EQ(caughtError([&] { service.RaiseError(QString(), 0, QString(), 1); }).number(), com::errInvalidCall);
    // An error thrown with empty source and description still passes through with its number.
    const com::Error error = passedOn([] { throw com::Error(kTemplateInvalid, {}, {}); });
    EXPECT_EQ(error.number(), kTemplateInvalid);
    // Inside a handler, number zero given with non-empty texts is not the pass-through form and
    // raises errInvalidCall.
    EXPECT_EQ(caughtError([&] {
                  try {
                      throw com::Error(kTemplateInvalid, {}, {});
                  } catch (...) {
                      service.RaiseError(QStringLiteral("Zeltor"), 0, QStringLiteral("Source"), 1);
                  }
              }).number(),
              com::errInvalidCall);
}

TEST_F(ErrorServiceTest, ReportErrorRewrapsTheSource)
{
    const com::Error error = caughtError([&] {
        // ReportError keeps the number, description and flags of the error it is given and
        // replaces only the source with its second argument.
        service.ReportError(com::Error(com::errTypeMismatch, QStringLiteral("inner"), QStringLiteral("Type mismatch"), 2),
                            QStringLiteral("ZeltorTests.CMeasurement"));
    });
    EXPECT_EQ(error.number(), com::errTypeMismatch);
    EXPECT_EQ(error.source(), QStringLiteral("ZeltorTests.CMeasurement"));
    EXPECT_EQ(error.description(), QStringLiteral("Type mismatch"));
    EXPECT_EQ(error.flags(), 2);
}

// The system's own rule for members that load and save, running against this host.
TEST_F(ErrorServiceTest, OwnNumbersPassAndOthersAreWrappedThroughTheInstalledService)
{
    // Installing the host comes before passOwnOrWrap.
    host::installHost();
    const auto passOrWrap = [](const com::Error& raised) {
        return caughtError(
            [&] { Zeltor::passOwnOrWrap(QStringLiteral("ZeltorTests.CResultVentilator"), [&] { throw raised; }); });
    };
    // A kTemplateInvalid error keeps its own source.
    const com::Error own = passOrWrap(com::Error(kTemplateInvalid, QStringLiteral("ZeltorTests.CTrend"), {}, 1));
    EXPECT_EQ(own.number(), kTemplateInvalid);
    EXPECT_EQ(own.source(), QStringLiteral("ZeltorTests.CTrend"));
    // A file-not-found error keeps its number but takes the source given to passOwnOrWrap.
    const com::Error foreign = passOrWrap(com::Error::fileNotFound(QStringLiteral("Nelvar.XmlDocument")));
    EXPECT_EQ(foreign.number(), com::errFileNotFound);
    EXPECT_EQ(foreign.source(), QStringLiteral("ZeltorTests.CResultVentilator"));
}

} // namespace
