/*
 * Checks, converts and cleans byte strings so that later code can treat them as UTF-8. The three
 * public functions share no state and leave their input untouched; the conversion looks up 0x80 to
 * 0x9F in the table and encodes through AppendUtf8. The blanking expects UTF-8, so Windows-1252
 * text has to be converted first.
 */
#include "lesson/shared/TextEncoding.h"

#include <array>
#include <cstdint>

namespace {

// The characters of the bytes 0x80 to 0x9F; the rest of the upper half is Latin-1's.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Takes `c` as a whole code point, never as half of a surrogate pair; 0x20AC takes the last branch
// and gives E2 82 AC.
void AppendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 1;
        std::uint32_t least = 0;
        std::uint32_t value = lead;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, least = 0x80, value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, least = 0x800, value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, least = 0x10000, value = lead & 0x07;
        } else {
            return false;
        }
        // Keeps the reads of text[i + k] in bounds; a sequence cut off by the end of the text is
        // malformed.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = value << 6 | (next & 0x3F);
        }
        // `least` catches overlong forms: C0 AF decodes to 0x2F, below 0x80.
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string Utf8FromWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out += c;
        } else if (byte < 0xA0) {
            AppendUtf8(out, Windows1252High[byte - 0x80]);
        } else {
            // Latin-1 bytes equal their code points, so 0xE9 becomes C3 A9.
            AppendUtf8(out, static_cast<char16_t>(byte));
        }
    }
    return out;
}

std::string ControlsBlanked(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            // No byte of a longer UTF-8 sequence is below 0x80, so this cannot split a character.
            out += ' ';
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
                   static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) {
            // Two bytes become one blank, so the result can be shorter than the input.
            out += ' ';  // U+0080 to U+009F
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
