/*
 * Checks that com::Error keeps the number, source, description and flags it is built with, and
 * that what() is composed from them. It also checks that the named factories fill in a fixed
 * number and description, that errorNumberText writes any 32-bit number as eight hex digits, and
 * that currentError, called inside a catch, turns the exception in flight into an error.
 */
#include "com/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

TEST(Error, KeepsWhatItWasRaisedWith)
{
    // The literal is larger than int32_t can hold, so the cast gives a negative number with the
    // same bits.
    const com::Error error(static_cast<int32_t>(0x8004A469), QStringLiteral("ZeltorVTI"),
                           QStringLiteral("No instrument"), 3);
    EXPECT_EQ(error.number(), static_cast<int32_t>(0x8004A469));
    EXPECT_EQ(error.source(), QStringLiteral("ZeltorVTI"));
    EXPECT_EQ(error.description(), QStringLiteral("No instrument"));
    EXPECT_EQ(error.flags(), 3);
    // what() is the number text, " in ", the source, ": " and the description.
    EXPECT_STREQ(error.what(), "0x8004A469 in ZeltorVTI: No instrument");

    const com::Error subscript = com::Error::subscript(QStringLiteral("Table"));
    EXPECT_EQ(subscript.number(), com::errSubscript);
    EXPECT_EQ(subscript.source(), QStringLiteral("Table"));
    EXPECT_EQ(subscript.description(), QStringLiteral("Subscript out of range"));
    // A factory given no flags leaves them at 0.
    EXPECT_EQ(subscript.flags(), 0);
    EXPECT_TRUE(com::Error::cannotCreateObject(QStringLiteral("A.B")).description().endsWith(QStringLiteral(": A.B")));
}

TEST(Error, NumberText)
{
    EXPECT_EQ(com::errorNumberText(static_cast<int32_t>(0x8004A469)), QStringLiteral("0x8004A469"));
    // 429 is 0x1AD, padded with zeros to eight digits.
    EXPECT_EQ(com::errorNumberText(429), QStringLiteral("0x000001AD"));
    // A negative number shows its 32 bits as they are, so -1 gives all F's.
    EXPECT_EQ(com::errorNumberText(-1), QStringLiteral("0xFFFFFFFF"));
}

TEST(Error, CurrentErrorMapsStandardExceptions)
{
    // currentError must run inside the catch, while the exception is still current. A call that
    // throws nothing yields a number-0 error, which matches no case.
    const auto mapped = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (...) {
            return com::currentError();
        }
        return com::Error(0, {}, QStringLiteral("nothing raised"));
    };
    const struct {
        const char* name;
        std::function<void()> raise;
        int32_t number;
    } cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, com::errOutOfMemory},
        {"out_of_range", [] { throw std::out_of_range("index"); }, com::errSubscript},
        {"overflow_error", [] { throw std::overflow_error("big"); }, com::errOverflow},
        {"runtime_error", [] { throw std::runtime_error("broken pipe"); }, com::errInvalidCall},
        {"not an exception", [] { throw 42; }, com::errInvalidCall},
        {"com::Error", [] { throw com::Error(1234, QStringLiteral("Own"), QStringLiteral("mine"), 2); }, 1234},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapped(c.raise).number(), c.number) << c.name;

    EXPECT_EQ(mapped([] { throw std::runtime_error("broken pipe"); }).description(), QStringLiteral("broken pipe"));
    const com::Error own = mapped([] { throw com::Error(1234, QStringLiteral("Own"), QStringLiteral("mine"), 2); });
    EXPECT_EQ(own.source(), QStringLiteral("Own"));
    EXPECT_EQ(own.description(), QStringLiteral("mine"));
    EXPECT_EQ(own.flags(), 2);
}

} // namespace
