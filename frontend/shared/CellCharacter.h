#pragma once
// The character that stands for one cell of the emulated page wherever the page is shown as text: in the
// terminal, and in the rows printed when the program ends.

#include <array>
#include <cstdint>

#include "platform/Adapter.h"

// Whether a cell of this attribute shows its character at all: a foreground of the same colour as the
// background (after the palette and the colour lookup, with the blink bit's effect on the background)
// leaves the cell a plain area of colour on the monitor.
bool InkShows(const Adapter& adapter, std::uint8_t attribute);

// The code page 437 character of the cell's code while the adapter shows the standard glyph for it;
// otherwise the character closest to the glyph the adapter really shows: for a glyph of the character
// set that attribute bit 3 switches to (a picture drawn into font memory) a braille pattern, so that
// the picture's cells look alike; for any other a block, eighth-block or quadrant character, or braille
// for scattered dots. Never a control character. The cell's colours are not looked at (InkShows).
char32_t CellCharacterShown(const Adapter& adapter, int cell);

// What a reader of the cell sees: its character as above, a blank where its ink does not show.
inline char32_t CellSeen(const Adapter& adapter, int cell) {
    return InkShows(adapter, adapter.CellAttribute(cell)) ? CellCharacterShown(adapter, cell) : U' ';
}

// The same, remembering each cell's last redefined glyph and its match, so that a frame matches only
// the glyphs that changed since the one before.
class CellCharacterReader {
public:
    char32_t Shown(const Adapter& adapter, int cell);

private:
    struct Match {
        std::array<std::uint8_t, 16> Glyph{};
        bool Braille = false;
        char32_t Character = 0;  // 0 while nothing is remembered
    };
    std::array<Match, Adapter::Columns * Adapter::Rows> Matches{};
};
