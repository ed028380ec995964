/*
 * Picks the character for a cell by comparing the glyph the adapter shows with the standard one,
 * and falls back to glyph matching, with or without a memory per cell, when they differ.
 */
#include "frontend/terminal/CellCharacter.h"

#include <cstring>

#include "frontend/terminal/GlyphMatcher.h"
#include "platform/Cp437.h"
#include "platform/StandardFont.h"

namespace {

bool IsStandardGlyph(std::uint8_t code, const std::uint8_t* glyph) {
    return std::memcmp(glyph, &StandardFont[static_cast<std::size_t>(code) * 16], 16) == 0;
}

}  // namespace

char32_t CellCharacterShown(const Adapter& adapter, int cell) {
    const std::uint8_t code = adapter.CellCharacter(cell);
    const std::uint8_t* glyph = adapter.GlyphFor(code, adapter.CellAttribute(cell));
    return IsStandardGlyph(code, glyph) ? Cp437ToUnicode[code] : BestBlockCharacter(glyph);
}

char32_t CellCharacterReader::Shown(const Adapter& adapter, int cell) {
    const std::uint8_t code = adapter.CellCharacter(cell);
    const std::uint8_t* glyph = adapter.GlyphFor(code, adapter.CellAttribute(cell));
    if (IsStandardGlyph(code, glyph)) return Cp437ToUnicode[code];
    Match& match = Matches[static_cast<std::size_t>(cell)];
    // A new entry holds an all-zero glyph, so without the test for 0 an empty redefined glyph
    // would seem remembered and 0 would be returned.
    if (match.Character == 0 || std::memcmp(match.Glyph.data(), glyph, 16) != 0) {
        std::memcpy(match.Glyph.data(), glyph, 16);
        match.Character = BestBlockCharacter(glyph);
    }
    return match.Character;
}
