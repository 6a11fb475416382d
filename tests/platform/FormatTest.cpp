/*
 * Tests the format functions: whole-number conversion and decimal rounding with halves to even,
 * the general number text, the record text that must read back to the same bits, the
 * leading-number and whole-text parses, fixed patterns, and the Windows-1252 conversion. Most
 * tests loop over a table of cases and put the input in the failure message. raisedNumber turns an
 * expected com::Error into its number. The GermanLocale fixture checks that neither Qt's default
 * locale nor the C numeric locale changes any text.
 */
#include "format/Format.h"

#include "com/Error.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The error number that `call` raises, or none.
std::optional<int32_t> raisedNumber(const std::function<void()>& call)
{
    // Only com::Error is caught; any other exception escapes and fails the test.
    try {
        call();
    } catch (const com::Error& error) {
        return error.number();
    }
    return std::nullopt;
}

// ---- whole numbers ------------------------------------------------------------------------------

TEST(FormatWholeNumbers, RoundHalvesToEven)
{
    // Ties go to the even neighbour for both signs: 2.5 gives 2 and 3.5 gives 4. -2147483648.5
    // ties to the even -2147483648, which is still in range.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {0.0, 0}, {-0.0, 0},
        {2147483647.4, 2147483647}, {-2147483648.5, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::toInt32(c.value), c.expected) << "value " << c.value;

    EXPECT_EQ(format::toInt16(32766.5), 32766);
    EXPECT_EQ(format::toInt16(-32768.5), -32768);
    // 254.5 ties to the even 254, and -0.5 ties to 0, so both are still bytes.
    EXPECT_EQ(format::toByte(254.5), 254);
    EXPECT_EQ(format::toByte(255.4), 255);
    EXPECT_EQ(format::toByte(-0.5), 0);
}

TEST(FormatWholeNumbers, OutsideRangeRaisesOverflow)
{
    // Each value either rounds outside its type or is not finite: 2147483647.5 ties to 2147483648,
    // 32767.5 ties to 32768, and -0.6 rounds to -1.
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"Long 2147483647.5", [] { format::toInt32(2147483647.5); }},
        {"Long -2147483649.5", [] { format::toInt32(-2147483649.5); }},
        {"Long NaN", [] { format::toInt32(nan); }},
        {"Long Inf", [] { format::toInt32(inf); }},
        {"Long -Inf", [] { format::toInt32(-inf); }},
        {"Integer 32767.5", [] { format::toInt16(32767.5); }},
        {"Integer -32769", [] { format::toInt16(-32769); }},
        {"Integer NaN", [] { format::toInt16(nan); }},
        {"Byte 255.5", [] { format::toByte(255.5); }},
        {"Byte -0.6", [] { format::toByte(-0.6); }},
        {"Byte NaN", [] { format::toByte(nan); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raisedNumber(c.call), com::errOverflow) << c.name;
}

TEST(FormatWholeNumbers, RoundToDigitsRoundsHalvesToEven)
{
    // 0.125 at two digits scales to 12.5, ties to 12 and gives 0.12. 3e9f at zero digits is out of
    // int32_t range and gives 0 rather than raising.
    const struct {
        float value;
        int32_t digits;
        float expected;
    } cases[] = {
        {0.125f, 2, 0.12f}, {7.5f, 0, 8.0f}, {6.5f, 0, 6.0f}, {12.344f, 2, 12.34f},
        {-0.505f, 2, -0.5f}, {1234.5678f, 1, 1234.6f}, {3e9f, 0, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::roundToDigits(c.value, c.digits), c.expected) << c.value << ", " << c.digits;
}

// Rounding to decimals scales by a power of ten taken from a table; it gives exactly what scaling
// by 10^digits computed as a power and rounded to a whole number gave, for every kind of value and
// count of digits, the ones no caller passes included.
TEST(FormatWholeNumbers, RoundToDigitsGivesWhatThePowerOfTenGave)
{
    // The reference rounds the factor 10^digits itself to an int32_t, and any overflow is caught
    // and leaves 0.0f. From 10 digits on the factor overflows, so every value gives 0. For
    // negative digits the factor rounds to 0: a finite value then gives 0/0, which is NaN, while
    // an infinite or NaN value gives 0 because value*0 is NaN and raises.
    const auto byPower = [](float value, int32_t digits) {
        float rounded = 0.0f;
        try {
            const double factor = format::toInt32(std::pow(10.0, digits));
            rounded = static_cast<float>(format::toInt32(static_cast<double>(value) * factor) / factor);
        } catch (const com::Error&) {
        }
        return rounded;
    };
    constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
    constexpr float finf = std::numeric_limits<float>::infinity();
    std::vector<float> values{0.0f,    -0.0f,     0.5f,      -0.5f,        1.5f,         2.5f,     0.125f,
                              0.005f,  -0.015f,   12.345f,   99999.995f,   2147483.5f,   2.147483647e9f,
                              -2.147483648e9f,    214.7483647f,  FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, FLT_MAX,
                              -FLT_MAX, finf,     -finf,     fnan,         1e-7f,        -3.4e5f};
    // A fixed seed keeps the values the same on every run.
    std::mt19937 random(32);
    std::uniform_real_distribution<float> measured(-5000.0f, 5000.0f);
    for (int i = 0; i < 2000; ++i)
        values.push_back(measured(random));
    for (const float value : values)
        for (int32_t digits = -3; digits <= 12; ++digits) {
            const float expected = byPower(value, digits);
            const float rounded = format::roundToDigits(value, digits);
            // NaN is matched by kind, since its bits may differ; every other result is matched bit
            // for bit, so 0 and -0 are told apart.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(rounded)) << value << ", " << digits;
            else
                EXPECT_EQ(std::bit_cast<uint32_t>(rounded), std::bit_cast<uint32_t>(expected))
                    << value << ", " << digits << ": " << rounded << " against " << expected;
        }
}

// ---- general text -------------------------------------------------------------------------------

TEST(FormatGeneralText, DoubleTable)
{
    // Up to 15 significant digits, no zero before the point, "0" for -0, and E notation from 1E+15
    // up and below .0001, with a signed exponent of at least two digits.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.5, ".5"}, {-0.25, "-.25"}, {1.5, "1.5"}, {100, "100"}, {0, "0"}, {-0.0, "0"}, {-1, "-1"},
        {0.1 + 0.2, ".3"}, {1.0 / 3, ".333333333333333"}, {2.0 / 3, ".666666666666667"},
        {123456789012345, "123456789012345"}, {1e15, "1E+15"}, {1e16, "1E+16"},
        {1234567890123456789.0, "1.23456789012346E+18"}, {-1e300, "-1E+300"},
        {0.0001, ".0001"}, {0.00012345, ".00012345"}, {1.5e-5, "1.5E-05"}, {-2.5e-5, "-2.5E-05"},
        {1e-300, "1E-300"}, {99999.9999999999999, "100000"},
        {nan, "NaN"}, {inf, "Inf"}, {-inf, "-Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::generalText(c.value), QString::fromLatin1(c.expected)) << "value " << c.value;
}

// A single shows up to seven significant digits; 16777216 has eight, so it goes to E notation as
// 1.677722E+07.
TEST(FormatGeneralText, SingleShowsSevenDigits)
{
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.1f, ".1"}, {0.5f, ".5"}, {-0.25f, "-.25"}, {1.0f / 3, ".3333333"}, {1234567.0f, "1234567"},
        {16777216.0f, "1.677722E+07"}, {3.4028235e38f, "3.402823E+38"}, {1.5e-5f, "1.5E-05"},
        {21.7f, "21.7"}, {-0.0f, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::generalText(c.value), QString::fromLatin1(c.expected)) << "value " << c.value;
}

// The instrument reads "." whatever the user's locale: a half is sent as ".5" in German too.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is copied because the text setlocale returns may be overwritten by a later
        // call.
        m_savedCLocale = std::setlocale(LC_NUMERIC, nullptr);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        // Both locales are put back even when the test never switched the C one.
        std::setlocale(LC_NUMERIC, m_savedCLocale.c_str());
        QLocale::setDefault(QLocale::c());
    }

    static bool switchCLocaleToGerman()
    {
        // Tries common names for a German locale; when none exists, setlocale fails and leaves the
        // locale as it was.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
                return true;
        return false;
    }

    static void expectPointTexts()
    {
        EXPECT_EQ(format::generalText(0.5), QStringLiteral(".5"));
        EXPECT_EQ(format::generalText(0.5f), QStringLiteral(".5"));
        EXPECT_EQ(format::generalText(-1234.25), QStringLiteral("-1234.25"));
        // The record text keeps its zero before the point, unlike the general text.
        EXPECT_EQ(format::valueToText(com::Value(0.5f)), QStringLiteral("0.5"));
        EXPECT_EQ(format::leadingNumber(QStringLiteral("1.5")), 1.5);
        // The comma is no decimal point to the parse, so it stops at 1.
        EXPECT_EQ(format::leadingNumber(QStringLiteral("1,5")), 1.0);
        EXPECT_EQ(format::formatNumber(1234.5, QStringLiteral("0.00")), QStringLiteral("1234.50"));
    }

private:
    std::string m_savedCLocale;
};

TEST_F(GermanLocale, QtDefaultLocaleDoesNotChangeTheTexts)
{
    // Without a comma as Qt's decimal point the checks would prove nothing.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    expectPointTexts();
}

TEST_F(GermanLocale, CLocaleDoesNotChangeTheTexts)
{
    if (!switchCLocaleToGerman())
        GTEST_SKIP() << "no German C locale installed";
    // The same guard for the C locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    expectPointTexts();
}

// ---- record texts -------------------------------------------------------------------------------

TEST(FormatValueToText, Table)
{
    // Record texts are the shortest that read back: 0.1+0.2 needs 17 digits, while a single is
    // written from its own precision, so 0.1f is "0.1". -0 keeps its sign, booleans are True and
    // False, strings pass unchanged, and empty and null values give an empty text.
    const struct {
        com::Value value;
        const char* expected;
    } cases[] = {
        {com::Value(0.5f), "0.5"}, {com::Value(0.1f), "0.1"}, {com::Value(-21.7f), "-21.7"},
        {com::Value(0.1), "0.1"}, {com::Value(0.1 + 0.2), "0.30000000000000004"}, {com::Value(1e20), "1E+20"},
        {com::Value(1.5e-7), "1.5E-07"}, {com::Value(100.0), "100"}, {com::Value(-0.0f), "-0"},
        {com::Value(int16_t{-3}), "-3"}, {com::Value(int32_t{2147483647}), "2147483647"},
        {com::Value(true), "True"}, {com::Value(false), "False"},
        {com::Value(QStringLiteral(" a,b\\ ")), " a,b\\ "}, {com::Value(), ""}, {com::Value::null(), ""},
        {com::Value(std::numeric_limits<double>::infinity()), "Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::valueToText(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(FormatValueToText, ObjectsAndArraysRaiseTypeMismatch)
{
    const com::Value object(std::make_shared<com::Object>());
    const com::Value array(std::vector<com::Value>{com::Value(1.0)});
    EXPECT_EQ(raisedNumber([&] { format::valueToText(object); }), com::errTypeMismatch);
    EXPECT_EQ(raisedNumber([&] { format::valueToText(array); }), com::errTypeMismatch);
}

// A number's record text read back as the records read it: the whole text is one number.
double readBack(const com::Value& value)
{
    // If the text is not one whole number, the check fails and NaN is returned, which matches no
    // finite value's bits.
    const std::optional<double> number = format::strictNumber(format::valueToText(value));
    EXPECT_TRUE(number.has_value()) << format::valueToText(value).toStdString();
    return number.value_or(std::numeric_limits<double>::quiet_NaN());
}

float readSingleBack(float value)
{
    return static_cast<float>(readBack(com::Value(value)));
}

TEST(FormatValueToText, SingleReadsBackExactly)
{
    std::vector<float> values = {
        0.0f, -0.0f, 0.1f, -0.1f, 1.0f / 3, FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_MIN, FLT_EPSILON,
        std::numeric_limits<float>::denorm_min(), 16777217.0f, 21.7f, 1e-10f, 3e38f,
        // Singles whose shortest text rounds twice when read as a double and then narrowed.
        std::bit_cast<float>(0x15ae43fdu), std::bit_cast<float>(0x95ae43fdu),
    };
    for (uint32_t bits = 1; bits < 1000; ++bits) // denormals, smallest and largest
        values.push_back(std::bit_cast<float>(bits));
    for (uint32_t bits = 0x007fffffu; bits > 0x007fffffu - 1000; --bits)
        values.push_back(std::bit_cast<float>(bits));
    std::mt19937 random(20240611);
    while (values.size() < 6000) {
        // Random bit patterns reach every sign and exponent; only finite ones are kept.
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(value))
            values.push_back(value);
    }
    // ASSERT stops at the first value that does not read back.
    for (const float value : values)
        ASSERT_EQ(std::bit_cast<uint32_t>(readSingleBack(value)), std::bit_cast<uint32_t>(value))
            << "text " << format::valueToText(com::Value(value)).toStdString();
}

TEST(FormatValueToText, DoubleReadsBackExactly)
{
    std::vector<double> values = {-0.0, 0.1, DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 1e23};
    std::mt19937_64 random(7);
    while (values.size() < 3000) {
        const double value = std::bit_cast<double>(static_cast<uint64_t>(random()));
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (const double value : values) {
        const double back = readBack(com::Value(value));
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(value)) << value;
    }
}

// ---- the leading-number parse -------------------------------------------------------------------

TEST(FormatLeadingNumber, Table)
{
    // The parse skips leading blanks and reads the longest number it can. D is an exponent letter
    // like E, and an exponent with no digits is dropped ("1e-" gives 1). A sign counts only when a
    // number follows it. Overflow gives an infinity, underflow gives 0, and text without digits
    // gives 0.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {".5x", 0.5}, {"12abc", 12}, {"abc", 0}, {"-", 0}, {"", 0}, {".", 0}, {"-.", 0}, {"--5", 0},
        {"1e", 1}, {"1e5", 100000}, {"1e-", 1}, {"1e+2x", 100}, {"2.5E-1", 0.25}, {"1D2", 100}, {"1d-1", 0.1},
        {"  -3.25kg", -3.25}, {"\t42", 42}, {"+7", 7}, {"5.", 5}, {"1.2.3", 1.2}, {"- 3", 0},
        {"0012", 12}, {"1 2", 1}, {"1,5", 1}, {"1e400", inf}, {"-1e400", -inf}, {"1e-400", 0},
        {"1e99999999999999999999999", inf}, {"1e-99999999999999999999999", 0}, {"0e99999", 0},
        {"\xd9\xa1", 0}, // a non-Latin digit is no digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::leadingNumber(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(FormatLeadingNumber, OverlongTexts)
{
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // A hundred thousand nines overflow to infinity instead of failing.
    EXPECT_EQ(format::leadingNumber(text(std::string(100000, '9'))), inf);
    EXPECT_EQ(format::leadingNumber(text("-" + std::string(100000, '9') + "x")), -inf);
    EXPECT_EQ(format::leadingNumber(text("0." + std::string(100000, '0') + "1")), 0.0);
    // The exponent applies to all the digits together: a 1 and 100000 zeros times 10^-99990 is
    // 10^10, though the digits alone overflow.
    EXPECT_EQ(format::leadingNumber(text("1" + std::string(100000, '0') + "e-99990")), 1e10);
    // The place of the digits and the exponent cancel: 25 times 10^-5002 times 10^5001 is 2.5.
    EXPECT_EQ(format::leadingNumber(text("0." + std::string(5000, '0') + "25e5001")), 2.5);
}

TEST(FormatIsNumeric, Table)
{
    // Unlike the leading-number parse, the whole text apart from surrounding whitespace must be
    // one number, and an exponent needs digits.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"1", true}, {" 1.5 ", true}, {".5", true}, {"5.", true}, {"-1e5", true}, {"+2E-3", true},
        {"1D3", true}, {"\t-7\r\n", true},
        {"", false}, {"  ", false}, {".", false}, {"+", false}, {"1e", false}, {"1e+", false},
        {"1x", false}, {"1 2", false}, {"1.2.3", false}, {"1,5", false}, {"abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::isNumeric(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

// ---- fixed formats ------------------------------------------------------------------------------

TEST(FormatFixed, Table)
{
    // Halves round away from zero: 1.005 and 0.285 give 1.01 and 0.29 though their doubles lie
    // just below the half, and -2.5 gives -3. A result that rounds to zero drops its sign. In a
    // pattern, 0 is a fixed digit and # an optional one, a space or comma in the whole part groups
    // by three, and the separator replaces the point.
    const struct {
        double value;
        const char* pattern;
        char separator;
        const char* expected;
    } cases[] = {
        {1.005, "0.00", '.', "1.01"}, {0.285, "0.00", '.', "0.29"}, {9.995, "0.00", '.', "10.00"},
        {2.5, "0", '.', "3"}, {-2.5, "0", '.', "-3"}, {0.5, "0", '.', "1"}, {0.49, "0", '.', "0"},
        {-0.04, "0.0", '.', "0.0"}, {-0.05, "0.0", '.', "-0.1"}, {-999.96, "0.0", '.', "-1000.0"},
        {5, "00", '.', "05"}, {123, "00", '.', "123"}, {0, "0.000", '.', "0.000"},
        {0.0004, "0.000", '.', "0.000"}, {-0.0005, "0.000", '.', "-0.001"}, {1.2345, "0.000", ',', "1,235"},
        {0.5, "#0.0", '.', "0.5"}, {0.5, "#.0", '.', ".5"},
        {1.5, "0.0#", '.', "1.5"}, {1.234, "0.0#", '.', "1.23"}, {1, "0.0#", '.', "1.0"}, {7, "0.#", '.', "7"},
        {1234567, "# ##0", '.', "1 234 567"}, {999.5, "# ##0", '.', "1 000"}, {12, "# ##0", '.', "12"},
        {-1234.567, "# ##0.00", ',', "-1 234,57"}, {1234567, "#,##0", '.', "1,234,567"},
        {123456789.123456789, "0.000", '.', "123456789.123"}, {1e20, "0", '.', "100000000000000000000"},
        {nan, "0.0", '.', "NaN"}, {-inf, "0", '.', "-Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::formatNumber(c.value, QString::fromLatin1(c.pattern), QLatin1Char(c.separator)),
                  QString::fromLatin1(c.expected))
            << c.value << " with \"" << c.pattern << '"';
}

TEST(FormatFixed, UnknownPatternCharacterRaisesInvalidCall)
{
    // A character the patterns do not know, or a space after the point, raises invalidCall.
    EXPECT_EQ(raisedNumber([] { format::formatNumber(1, QStringLiteral("0%")); }), com::errInvalidCall);
    EXPECT_EQ(raisedNumber([] { format::formatNumber(1, QStringLiteral("0.0 0")); }), com::errInvalidCall);
}

// ---- Windows-1252 -------------------------------------------------------------------------------

TEST(FormatAnsi, EveryByteRoundTrips)
{
    // All 256 bytes must map to 256 characters and back to the same bytes, so no two bytes share a
    // character.
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(static_cast<char>(byte));
    const QString text = format::fromAnsi(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(format::toAnsi(text), bytes);
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(format::fromAnsi(static_cast<char>(byte)), text[byte]) << byte;
        // Outside 0x80 to 0x9F each byte is its Latin-1 code point.
        if (byte < 0x80 || byte >= 0xA0) {
            EXPECT_EQ(text[byte].unicode(), byte) << byte;
        }
    }
}

TEST(FormatAnsi, HighControlRangeIsTheCodePage)
{
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page and map to the code
    // points of the same value.
    const char16_t expected[32] = {
        u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
        0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ',
    };
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(format::fromAnsi(static_cast<char>(0x80 + i)).unicode(), expected[i]) << 0x80 + i;
}

TEST(FormatAnsi, TextToBytes)
{
    // A character with no byte becomes '?'. U+0080 has none because byte 0x80 is the euro sign,
    // and an emoji, which takes two UTF-16 units, gives a single '?'.
    const struct {
        const char* text;
        QByteArray expected;
    } cases[] = {
        {"€", "\x80"}, {"$IREM\r", "$IREM\r"}, {"Grüße", "Gr\xfc\xdf" "e"}, {"ÿŸ", "\xff\x9f"},
        {"\xc2\x81", "\x81"},  // an undefined byte's own character
        {"\xc2\x80", "?"},     // a control character the code page has no byte for
        {"ĀΩ€", "??\x80"}, {"a😀b", "a?b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::toAnsi(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Bytes from 0x80 up read as the code page's characters, here the euro sign and the curly
    // quotes.
    EXPECT_EQ(format::fromAnsi(QByteArray("\x80 \x93ok\x94")), QString::fromUtf8("€ “ok”"));
}

} // namespace
