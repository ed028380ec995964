// The main screen. Every build starts from the mode set, which by itself takes down whatever the
// previous build set up: screen, log, glyphs, palette and an open trace canvas.
#include "screen/MainScreen.h"

#include <cstddef>

#include "game/State.h"
#include "platform/Console.h"
#include "screen/Cells.h"
#include "screen/Panel.h"
#include "vga/Bars.h"
#include "vga/Canvas.h"
#include "vga/Palette.h"

constexpr std::array<Text, 5> IdentificationLines = {
    Cp437("Das Wolkenhainer Spiel V2.2  "),
    Cp437("---------------------------  "),
    Cp437("Grundkurs Stochastik, Jg. 11 "),
    Cp437("Programm: AG Informatik      "),
    Cp437("Dank an alle Münzenwerfer!   "),
};

namespace {

constexpr bool AllOfLength(const std::array<Text, 5>& lines, std::size_t length) {
    for (const Text& line : lines)
        if (line.Length != length) return false;
    return true;
}
static_assert(AllOfLength(IdentificationLines, 29), "the identification panel holds 29 characters a line");

constexpr std::uint16_t ColourText80x25 = 3;
constexpr std::uint8_t PaletteRegisters = 16;

// Rows 2 to 6 of the info panel; the header values follow in column 23.
constexpr std::array<Text, 5> InfoLabels = {
    Cp437("Spiel             :"),
    Cp437("Würfe             :"),
    Cp437("Gewinn            :"),
    Cp437("Gesamtgewinn      :"),
    Cp437("Durchschn. Gewinn :"),
};

// Column 48 from row 1 to row 7: the line that splits the header frame, joined to it at both ends.
constexpr std::array<std::uint8_t, 7> SeparatorColumn = {0xD1, 0xB3, 0xB3, 0xB3, 0xB3, 0xB3, 0xCF};

}  // namespace

void BuildMainScreen() {
    SetTextMode(ColourText80x25);
    SetTextBackground(0);
    ClearWindow();
    DefineBarGlyphs();
    HideCursor();
    // The palette is read back after the mode set, so it is always the mode's own, never ours.
    for (std::uint8_t i = 0; i < PaletteRegisters; ++i) SavedPalette[i] = GetPaletteRegister(i);
    for (std::uint8_t i = 0; i < PaletteRegisters; ++i) SetPaletteRegister(i, ProgramPalette[i]);

    DrawFrame(1, 1, 80, 7, 6, 1, 1);
    for (std::size_t i = 0; i < SeparatorColumn.size(); ++i)
        FillCells(48, static_cast<std::uint8_t>(1 + i), 6, 1, SeparatorColumn[i], 1);
    for (std::size_t i = 0; i < InfoLabels.size(); ++i)
        PutText(3, static_cast<std::uint8_t>(2 + i), 7, 1, InfoLabels[i]);

    if (Settings.ScopeOn == 0) {
        for (std::size_t i = 0; i < IdentificationLines.size(); ++i)
            PutText(50, static_cast<std::uint8_t>(2 + i), 5, 1, IdentificationLines[i]);
    } else {
        CheckRequirements();
        OpenCanvas(49, 2, 31, 5, 1, 255);
    }

    // The status line: the tag's closing block gives way to the title's leading blank in column 13.
    FillCells(1, 25, 1, 3, ' ', 80);
    PutText(1, 25, 3, 6, Cp437("█▓▒░ QEL ░▒▓█"));
    PutText(13, 25, 6, 3, Cp437(" » Das Wolkenhainer Spiel «"));

    SetWindow(1, 8, 60, 24);
    DrawPanel();
}

void RestoreScreen() {
    ClearWindow();
    if (Settings.ScopeOn == 1) CloseCanvas();
    SetTextMode(LastMode());
    ShowCursor();
    for (std::uint8_t i = 0; i < PaletteRegisters; ++i) SetPaletteRegister(i, SavedPalette[i]);
}
