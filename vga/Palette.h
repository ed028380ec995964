#pragma once
// The program's palette and the saved one, and the text cursor.

#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 16> ProgramPalette;
extern std::array<std::uint8_t, 16> SavedPalette;

void HideCursor();
void ShowCursor();
std::uint8_t GetPaletteRegister(std::uint8_t index);
void SetPaletteRegister(std::uint8_t index, std::uint8_t value);
