#include "game/Format.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Reals are shown from their first 15 significant decimal digits, correctly rounded from the binary
// value. That is more than the 11 digits the game's arithmetic needs, and it lets a value meant as a
// decimal half (1.005 is held as 1.00499999999999989...) round up as it does on paper.
constexpr int SignificantDigits = 15;

struct LeadingDigits {
    std::array<char, SignificantDigits> Digits{};
    int Exponent = 0;  // the power of ten of the first digit
};

LeadingDigits DigitsOf(double magnitude) {
    // "d.dddddddddddddde+XXX": at most 22 characters.
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*e", SignificantDigits - 1, magnitude);
    LeadingDigits result;
    result.Digits[0] = buffer[0];
    for (std::size_t i = 1; i < SignificantDigits; ++i) result.Digits[i] = buffer[i + 1];
    std::size_t at = SignificantDigits + 2;  // past the digits and the 'e'
    const bool negativeExponent = buffer[at++] == '-';
    int exponent = 0;
    while (buffer[at] >= '0' && buffer[at] <= '9') exponent = exponent * 10 + (buffer[at++] - '0');
    result.Exponent = negativeExponent ? -exponent : exponent;
    return result;
}

void AppendBlanks(Text& text, int count) {
    for (int i = 0; i < count; ++i) text.Append(' ');
}

}  // namespace

Text FormatFixed(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > static_cast<int>(Text::Capacity)) decimals = static_cast<int>(Text::Capacity);
    const bool negative = value < 0;
    Text text;

    if (!std::isfinite(value)) {
        const std::string_view word = std::isnan(value) ? "NaN" : negative ? "-Inf" : "Inf";
        AppendBlanks(text, width - static_cast<int>(word.size()));
        text.AppendAscii(word);
        return text;
    }

    // The value times 10^decimals, rounded half up, as the digits `kept` followed by `trailingZeros`
    // zeros. The 15 digits stand for Digits x 10^(Exponent - 14).
    const LeadingDigits leading = DigitsOf(std::fabs(value));
    const int shift = leading.Exponent - (SignificantDigits - 1) + decimals;
    std::array<char, SignificantDigits + 1> kept{};
    int keptCount = 0;
    int trailingZeros = 0;
    if (shift >= 0) {
        for (char digit : leading.Digits) kept[keptCount++] = digit;
        trailingZeros = shift;
    } else if (SignificantDigits + shift >= 0) {
        const int keep = SignificantDigits + shift;
        for (int i = 0; i < keep; ++i) kept[keptCount++] = leading.Digits[i];
        if (leading.Digits[keep] >= '5') {
            int i = keptCount - 1;
            while (i >= 0 && kept[i] == '9') kept[i--] = '0';
            if (i >= 0) {
                ++kept[i];
            } else {
                for (int j = keptCount; j > 0; --j) kept[j] = kept[j - 1];
                kept[0] = '1';
                ++keptCount;
            }
        }
    }
    // A zero value has zero digits; the integer part gets its single "0" from the padding below.
    int first = 0;
    while (first < keptCount && kept[first] == '0') ++first;
    const int significant = keptCount - first + (first < keptCount ? trailingZeros : 0);
    const int field = significant > decimals ? significant : decimals + 1;
    const int leadingZeros = field - significant;

    const int length = (negative ? 1 : 0) + field + (decimals > 0 ? 1 : 0);
    AppendBlanks(text, width - length);
    if (negative) text.Append('-');
    for (int p = 0; p < field && text.Length < Text::Capacity; ++p) {
        if (p == field - decimals) text.Append('.');
        const int d = p - leadingZeros;
        const int keptIndex = first + d;
        text.Append(d < 0 || keptIndex >= keptCount ? '0' : static_cast<std::uint8_t>(kept[keptIndex]));
    }
    return text;
}

Text FormatInteger(std::int64_t value, int width) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::array<std::uint8_t, 20> digits{};
    int count = 0;
    do {
        digits[count++] = static_cast<std::uint8_t>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    Text text;
    AppendBlanks(text, width - count - (value < 0 ? 1 : 0));
    if (value < 0) text.Append('-');
    while (count > 0) text.Append(digits[--count]);
    return text;
}

Text FormatCount(std::int32_t value) { return FormatInteger(value, 10); }

Text FormatMoney(double pfennig) {
    Text text = FormatFixed(pfennig / 100.0, 10, 2);
    text.AppendAscii(" DM");
    return text;
}

double RoundHalfAway(double value) { return std::round(value); }
