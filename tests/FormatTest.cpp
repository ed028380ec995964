/*
 * Pins down how numbers become screen text: fixed-point values, money, counts and plain integers,
 * together with the rounding helper for whole numbers. Tables of values cover signs, carries,
 * widths and extremes. Two long sweeps build their expected text from integers alone, so no
 * floating-point rounding can slip into the expectation. Results pass through one small helper
 * that turns them into ordinary strings for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/Format.h"

namespace {

// Returns a string of its own, so the result does not depend on the temporary Text that callers
// pass in.
std::string Str(const Text& text) { return std::string(text.View()); }

struct FixedCase {
    double Value;
    // A minimum, not a limit: shorter text is filled with blanks on the left, longer text keeps
    // its full length.
    int Width;
    int Decimals;
    const char* Expected;
};

TEST(FormatTest, FixedPointText) {
    // Halves go away from zero: 0.125 is exact in binary and gives 0.13, where rounding half to
    // even would give 0.12.
    const FixedCase cases[] = {
        {0.125, 0, 2, "0.13"},
        {0.00390625, 0, 7, "0.0039063"},
        {0.00390625, 7, 7, "0.0039063"},       // longer than the width, not cut
        {1.0 / 256.0, 9, 7, "0.0039063"},
        {5.0, 10, 2, "      5.00"},
        {-1.0, 10, 2, "     -1.00"},
        {-0.004, 10, 2, "     -0.00"},          // "-" also when the rounded value is zero
        {-0.0, 0, 2, "0.00"},                   // a negative zero is not negative
        {0.0, 0, 2, "0.00"},
        {0.0, 0, 0, "0"},
        {0.4, 0, 0, "0"},
        {0.5, 0, 0, "1"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {-0.125, 0, 2, "-0.13"},
        {999.995, 0, 2, "1000.00"},            // the carry runs into a new digit
        {9.9999999, 0, 2, "10.00"},
        {0.995, 0, 2, "1.00"},
        {0.0049, 0, 2, "0.00"},
        {0.005, 0, 2, "0.01"},
        {123456.789, 3, 2, "123456.79"},
        {1e20, 0, 2, "100000000000000000000.00"},
        {1e-20, 0, 2, "0.00"},
        {-21474836.48, 10, 2, "-21474836.48"},
        {3.0, 6, 3, " 3.000"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(Str(FormatFixed(c.Value, c.Width, c.Decimals)), c.Expected)
            << c.Value << " width " << c.Width << " decimals " << c.Decimals;
}

// Binary floating point holds most decimal halves a little below or above the half; the text must still
// round them up as the decimal value says (1.005 is held as 1.00499999999999989...).
TEST(FormatTest, DecimalHalvesRoundUpWhateverTheirBinaryValue) {
    const FixedCase cases[] = {
        {1.005, 0, 2, "1.01"},   {2.675, 0, 2, "2.68"},   {0.145, 0, 2, "0.15"},   {1.115, 0, 2, "1.12"},
        {-1.005, 0, 2, "-1.01"}, {8.345, 0, 2, "8.35"},   {0.0000005, 0, 6, "0.000001"},
        {12.5 / 100.0, 0, 2, "0.13"},
    };
    for (const FixedCase& c : cases) EXPECT_EQ(Str(FormatFixed(c.Value, c.Width, c.Decimals)), c.Expected) << c.Value;

    // Every amount of the form n.nn5 DM, formed as the game forms its amounts (Pfennig divided by 100).
    for (int n = 0; n < 200000; ++n) {
        // For n = 100 this is 1005 / 1000.0 = 1.005, and the expected text comes from up = 101 as
        // "1.01". The sweep runs from 0.005 to 1999.995.
        const double value = (n * 10 + 5) / 1000.0;
        const int up = n + 1;
        const std::string expected = std::to_string(up / 100) + "." + (up % 100 < 10 ? "0" : "") + std::to_string(up % 100);
        ASSERT_EQ(Str(FormatFixed(value, 0, 2)), expected) << n;
    }
    // The panel's shares: one game among 2^k games, always a half at some decimal beyond the fourth.
    EXPECT_EQ(Str(FormatFixed(1.0 / 128.0, 7, 7)), "0.0078125");
    // 1/512 is 0.001953125, so the digits after the seventh decimal are 25 and it rounds down;
    // 3/1024 is 0.0029296875, where 875 rounds up.
    EXPECT_EQ(Str(FormatFixed(1.0 / 512.0, 7, 7)), "0.0019531");
    EXPECT_EQ(Str(FormatFixed(3.0 / 1024.0, 7, 7)), "0.0029297");
}

TEST(FormatTest, EveryWholePfennigAmountIsExact) {
    // A step of 7 shares no factor with 100, so all hundred Pfennig endings come up without trying
    // each amount.
    for (std::int32_t pfennig = -300000; pfennig <= 300000; pfennig += 7) {
        // The sign is split off first because -50 / 100 is 0 and would lose it, and % would give a
        // negative remainder.
        const std::int32_t magnitude = pfennig < 0 ? -pfennig : pfennig;
        std::string number = std::string(pfennig < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
                             (magnitude % 100 < 10 ? "0" : "") + std::to_string(magnitude % 100);
        // The longest number here is "-3000.00" with 8 characters, so the subtraction cannot wrap
        // below zero.
        number = std::string(10 - number.size(), ' ') + number + " DM";
        ASSERT_EQ(Str(FormatMoney(pfennig)), number);
    }
}

TEST(FormatTest, MoneyExamples) {
    EXPECT_EQ(Str(FormatMoney(500)), "      5.00 DM");
    EXPECT_EQ(Str(FormatMoney(-100)), "     -1.00 DM");
    EXPECT_EQ(Str(FormatMoney(25600)), "    256.00 DM");
    // The argument is in Pfennig: -0.4 becomes -0.004 DM, which rounds to zero but keeps its minus
    // sign.
    EXPECT_EQ(Str(FormatMoney(-0.4)), "     -0.00 DM");
    EXPECT_EQ(Str(FormatMoney(12.5)), "      0.13 DM");
    EXPECT_EQ(Str(FormatMoney(-12.5)), "     -0.13 DM");
    EXPECT_EQ(Str(FormatMoney(-2147483648.0)), "-21474836.48 DM");
}

TEST(FormatTest, ValuesThatAreNoNumbersGiveAWordInsteadOfDigits) {
    EXPECT_EQ(Str(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 5, 2)), "  NaN");
    EXPECT_EQ(Str(FormatFixed(std::numeric_limits<double>::infinity(), 5, 2)), "  Inf");
    EXPECT_EQ(Str(FormatFixed(-std::numeric_limits<double>::infinity(), 0, 2)), "-Inf");
}

TEST(FormatTest, HugeTextsStopAtTheTextCapacity) {
    // In full this would be 301 digits plus ".00". The text is cut on the right, so the leading
    // digit survives.
    const Text text = FormatFixed(1e300, 0, 2);
    EXPECT_EQ(text.Length, Text::Capacity);
    EXPECT_EQ(text[0], '1');
    EXPECT_EQ(Str(FormatFixed(1.0, 300, 2)).size(), Text::Capacity);
}

TEST(FormatTest, Integers) {
    EXPECT_EQ(Str(FormatCount(0)), "         0");
    EXPECT_EQ(Str(FormatCount(1)), "         1");
    EXPECT_EQ(Str(FormatCount(-42)), "       -42");
    EXPECT_EQ(Str(FormatCount(2147483647)), "2147483647");
    EXPECT_EQ(Str(FormatCount(std::numeric_limits<std::int32_t>::min())), "-2147483648");
    EXPECT_EQ(Str(FormatInteger(42, 0)), "42");
    EXPECT_EQ(Str(FormatInteger(-7, 3)), " -7");
    EXPECT_EQ(Str(FormatInteger(12345, 2)), "12345");
    // The magnitude of this value does not fit in a signed 64-bit integer, so plain negation would
    // overflow.
    EXPECT_EQ(Str(FormatInteger(std::numeric_limits<std::int64_t>::min(), 0)), "-9223372036854775808");
}

TEST(FormatTest, RoundingToIntegersTakesHalvesAwayFromZero) {
    EXPECT_EQ(RoundHalfAway(96.0 / 64.0), 2.0);
    EXPECT_EQ(RoundHalfAway(-3.5), -4.0);
    EXPECT_EQ(RoundHalfAway(2.5), 3.0);
    EXPECT_EQ(RoundHalfAway(-2.5), -3.0);
    // The largest double below one half. Adding 0.5 and taking the floor would give 1, because the
    // sum itself rounds up to 1.0.
    EXPECT_EQ(RoundHalfAway(0.49999999999999994), 0.0);
    EXPECT_EQ(RoundHalfAway(-0.4), 0.0);
    EXPECT_EQ(RoundHalfAway(1.4999), 1.0);
}

}  // namespace
