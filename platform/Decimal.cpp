// The runtime's conversion of a command-line value to a signed 32-bit integer.
//
// Accepted: an optional "+" or "-", then decimal digits from -2147483648 to 2147483647, or "$" and
// hexadecimal digits of at most 32 bits taken as a two's-complement pattern ("-" negates the pattern,
// so "-$80000000" is -2147483648 and "-$FFFFFFFF" is 1). Leading zeros are allowed in both forms.
//
// A rejected text reports the 1-based position of the first character that cannot belong to a number:
// a foreign character where it stands; the digit whose value no longer fits where it stands; and for a
// text that ends before its first digit (empty, a lone sign, a lone "$") the position just past its
// end, where the digit was looked for. The value of a rejected text is 0.

#include <cstdint>

#include "platform/Console.h"

namespace {

int DigitValue(std::uint8_t c, unsigned base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

DecimalResult Rejected(std::size_t index) { return {0, static_cast<int>(index) + 1}; }

}  // namespace

DecimalResult DecimalToInteger(const Text& text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.Length && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

    unsigned base = 10;
    if (at < text.Length && text[at] == '$') {
        base = 16;
        ++at;
    }
    // Decimal values are limited by their sign; a hexadecimal pattern only by its 32 bits.
    const std::uint64_t limit = base == 16 ? 0xFFFF'FFFFull : negative ? 0x8000'0000ull : 0x7FFF'FFFFull;

    if (at == text.Length) return Rejected(at);
    std::uint64_t magnitude = 0;
    for (; at < text.Length; ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0) return Rejected(at);
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        if (magnitude > limit) return Rejected(at);
    }
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    return {static_cast<std::int32_t>(negative ? 0u - pattern : pattern), 0};
}
