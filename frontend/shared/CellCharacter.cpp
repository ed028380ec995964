#include "frontend/shared/CellCharacter.h"

#include <cstring>

#include "frontend/shared/GlyphMatcher.h"
#include "platform/Cp437.h"
#include "platform/StandardFont.h"

namespace {

bool IsStandardGlyph(std::uint8_t code, const std::uint8_t* glyph) {
    return std::memcmp(glyph, &StandardFont[static_cast<std::size_t>(code) * 16], 16) == 0;
}

// A glyph of the second character set: attribute bit 3 set while the character map select gives that
// bit a font block of its own.
bool FromSecondCharacterSet(const Adapter& adapter, std::uint8_t attribute) {
    return (attribute & 0x08) != 0 && adapter.Seq.FontBlockForBit3Set() != adapter.Seq.FontBlockForBit3Clear();
}

char32_t MatchGlyph(const std::uint8_t* glyph, bool braille) {
    return braille ? BrailleCharacter(glyph) : BestBlockCharacter(glyph);
}

}  // namespace

bool InkShows(const Adapter& adapter, std::uint8_t attribute) {
    const bool blink = (adapter.Attribute.ModeControl & 0x08) != 0;
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & (blink ? 0x07 : 0x0F);
    return adapter.ColourRgb(foreground) != adapter.ColourRgb(background);
}

char32_t CellCharacterShown(const Adapter& adapter, int cell) {
    const std::uint8_t code = adapter.CellCharacter(cell);
    const std::uint8_t attribute = adapter.CellAttribute(cell);
    const std::uint8_t* glyph = adapter.GlyphFor(code, attribute);
    if (IsStandardGlyph(code, glyph)) return Cp437ToUnicode[code];
    return MatchGlyph(glyph, FromSecondCharacterSet(adapter, attribute));
}

char32_t CellCharacterReader::Shown(const Adapter& adapter, int cell) {
    const std::uint8_t code = adapter.CellCharacter(cell);
    const std::uint8_t attribute = adapter.CellAttribute(cell);
    const std::uint8_t* glyph = adapter.GlyphFor(code, attribute);
    if (IsStandardGlyph(code, glyph)) return Cp437ToUnicode[code];
    const bool braille = FromSecondCharacterSet(adapter, attribute);
    Match& match = Matches[static_cast<std::size_t>(cell)];
    if (match.Character == 0 || match.Braille != braille || std::memcmp(match.Glyph.data(), glyph, 16) != 0) {
        std::memcpy(match.Glyph.data(), glyph, 16);
        match.Braille = braille;
        match.Character = MatchGlyph(glyph, braille);
    }
    return match.Character;
}
