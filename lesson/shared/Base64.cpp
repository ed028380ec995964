/*
 * Encodes bytes as Base64 text, three bytes to four digits, padding the last group with '='.
 */
#include "lesson/shared/Base64.h"

#include <cstdint>

std::string Base64(std::string_view bytes) {
    static constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        // One byte yields two digits and two bytes three: "M" becomes "TQ==", "Ma" becomes "TWE=".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= count ? Digits[group >> (18 - 6 * k) & 0x3F] : '=';
    }
    return out;
}
