#pragma once
// The character the terminal shows for one cell of the emulated page.

#include "platform/Adapter.h"

// The code page 437 character of the cell's code while the adapter shows the standard glyph for it;
// otherwise the block or braille character closest to the glyph the adapter really shows. Never a
// control character.
char32_t CellCharacterShown(const Adapter& adapter, int cell);
