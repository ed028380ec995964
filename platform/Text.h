#pragma once
// A text of the program: up to 255 code page 437 bytes with their length, held by value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Cp437.h"

struct Text {
    static constexpr std::size_t Capacity = 255;

    std::uint8_t Length = 0;
    std::array<std::uint8_t, Capacity> Bytes{};

    constexpr std::uint8_t operator[](std::size_t i) const { return Bytes[i]; }
    constexpr bool Empty() const { return Length == 0; }

    // Appends one byte; a full text stays as it is.
    constexpr void Append(std::uint8_t byte) {
        if (Length < Capacity) Bytes[Length++] = byte;
    }
    constexpr void Append(const Text& other) {
        for (std::size_t i = 0; i < other.Length; ++i) Append(other.Bytes[i]);
    }
    // Appends plain ASCII.
    constexpr void AppendAscii(std::string_view ascii) {
        for (char c : ascii) Append(static_cast<std::uint8_t>(c));
    }
    std::string_view View() const {
        return {reinterpret_cast<const char*>(Bytes.data()), Length};
    }

    friend constexpr bool operator==(const Text& a, const Text& b) {
        if (a.Length != b.Length) return false;
        for (std::size_t i = 0; i < a.Length; ++i)
            if (a.Bytes[i] != b.Bytes[i]) return false;
        return true;
    }
};

// Decodes one UTF-8 sequence starting at s[i]; advances i. Only well-formed input is given at compile time.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : 1;
    char32_t c = b0 & (0x3F >> extra);
    while (extra-- > 0) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

// A program text written in the source as UTF-8 and turned into code page 437 while compiling.
// A character that code page 437 lacks makes the build fail.
consteval Text Cp437(std::string_view utf8) {
    Text t;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const int code = UnicodeToCp437(DecodeUtf8(utf8, i));
        if (code < 0) throw "character not in code page 437";
        t.Append(static_cast<std::uint8_t>(code));
    }
    return t;
}

// A text made of the given bytes (for tests and tools).
constexpr Text TextOfBytes(std::string_view bytes) {
    Text t;
    t.AppendAscii(bytes);
    return t;
}
