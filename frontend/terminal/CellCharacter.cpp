#include "frontend/terminal/CellCharacter.h"

#include <cstring>

#include "frontend/terminal/GlyphMatcher.h"
#include "platform/Cp437.h"
#include "platform/StandardFont.h"

char32_t CellCharacterShown(const Adapter& adapter, int cell) {
    const std::uint8_t code = adapter.CellCharacter(cell);
    const std::uint8_t* glyph = adapter.GlyphFor(code, adapter.CellAttribute(cell));
    const std::uint8_t* standard = &StandardFont[static_cast<std::size_t>(code) * 16];
    if (std::memcmp(glyph, standard, 16) == 0) return Cp437ToUnicode[code];
    return BestBlockCharacter(glyph);
}
