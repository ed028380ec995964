#pragma once
// The Unicode character that best stands for a glyph of the adapter's font that the terminal's own font
// cannot show: a block, eighth-block or quadrant character, or a braille pattern for scattered dots.

#include <cstdint>

// `rows` are the 16 scan lines of an 8 x 16 glyph, top first, bit 7 the leftmost dot.
char32_t BestBlockCharacter(const std::uint8_t* rows);

// The braille pattern lighting each 4 x 4 area that holds a lit dot; a blank for a glyph without one.
// For glyphs that together draw one picture of dots, so that neighbouring cells look alike.
char32_t BrailleCharacter(const std::uint8_t* rows);
