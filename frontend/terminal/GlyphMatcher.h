#pragma once
// The Unicode character that best stands for a glyph of the adapter's font that the terminal's own font
// cannot show: a block, eighth-block or quadrant character, or a braille pattern for scattered dots.

#include <cstdint>

// `rows` are the 16 scan lines of an 8 x 16 glyph, top first, bit 7 the leftmost dot.
char32_t BestBlockCharacter(const std::uint8_t* rows);
