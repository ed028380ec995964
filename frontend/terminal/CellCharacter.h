#pragma once
// The character the terminal shows for one cell of the emulated page.

#include <array>
#include <cstdint>

#include "platform/Adapter.h"

// The code page 437 character of the cell's code while the adapter shows the standard glyph for it;
// otherwise the block or braille character closest to the glyph the adapter really shows. Never a
// control character.
char32_t CellCharacterShown(const Adapter& adapter, int cell);

// The same, remembering each cell's last redefined glyph and its match, so that a frame matches only
// the glyphs that changed since the one before.
class CellCharacterReader {
public:
    char32_t Shown(const Adapter& adapter, int cell);

private:
    struct Match {
        std::array<std::uint8_t, 16> Glyph{};
        char32_t Character = 0;  // 0 while nothing is remembered
    };
    std::array<Match, Adapter::Columns * Adapter::Rows> Matches{};
};
