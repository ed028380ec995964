#pragma once
// The emulated page as the terminal is to show it: a character and a pen for each of the 80 x 25
// cells, and the cursor.

#include <array>

#include "frontend/shared/CellCharacter.h"
#include "frontend/terminal/TerminalColour.h"
#include "platform/Adapter.h"

struct TerminalCell {
    char32_t Character = U' ';
    Pen Look;

    bool operator==(const TerminalCell&) const = default;
};

struct TerminalPage {
    static constexpr int Columns = Adapter::Columns;
    static constexpr int Rows = Adapter::Rows;

    std::array<TerminalCell, Columns * Rows> Cells{};
    bool CursorShown = false;
    int CursorCell = 0;

    bool operator==(const TerminalPage&) const = default;
};

// Reads what the adapter shows: each cell's character (CellCharacterShown, a blank where the ink does
// not show) in its foreground and background colour through the palette registers and the colour lookup. With blink enabled the
// background takes attribute bits 4-6 only, as the adapter does.
class TerminalPageReader {
public:
    explicit TerminalPageReader(ColourMode mode) : Mode(mode) {}
    void Read(const Adapter& adapter, TerminalPage& page);

private:
    ColourMode Mode;
    CellCharacterReader Characters;
};
