// Placeholder until the real implementation lands.
#include "vga/Canvas.h"

std::uint8_t CanvasColumns = 0;
std::int16_t CanvasWidth = 0;
std::int16_t CanvasHeight = 0;
FarPointer CanvasGlyphs;
const std::array<std::uint8_t, 5> CanvasRowColours = {};
const std::array<RegisterWrite, 7> FontAccessRegisters = {};
const std::array<RegisterWrite, 7> TextAccessRegisters = {};
void WaitRetrace() {}
void SetCharWidth(std::uint8_t) {}
void SelectFontBlocks(std::uint8_t, std::uint8_t) {}
void OpenFontMemory() {}
void CloseFontMemory() {}
void ClearFontBlock() {}
void OpenCanvas(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}
void CloseCanvas() {}
void PlotPixel(std::int16_t, std::int16_t, bool) {}
void CheckRequirements() {}
