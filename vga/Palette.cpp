// Placeholder until the real implementation lands.
#include "vga/Palette.h"

const std::array<std::uint8_t, 16> ProgramPalette = {};
std::array<std::uint8_t, 16> SavedPalette = {};
void HideCursor() {}
void ShowCursor() {}
std::uint8_t GetPaletteRegister(std::uint8_t) { return 0; }
void SetPaletteRegister(std::uint8_t, std::uint8_t) {}
