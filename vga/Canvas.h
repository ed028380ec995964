#pragma once
// A dot canvas made of the characters of a second font block, while the screen stays in text mode;
// the requirement check ahead of it and the wait for the vertical retrace.

#include <array>
#include <cstdint>

struct FarPointer {
    std::uint16_t Segment = 0;
    std::uint16_t Offset = 0;
};

extern std::uint8_t CanvasColumns;
extern std::int16_t CanvasWidth;
extern std::int16_t CanvasHeight;
extern FarPointer CanvasGlyphs;

extern const std::array<std::uint8_t, 5> CanvasRowColours;

struct RegisterWrite {
    std::uint16_t Port = 0;
    std::uint8_t Index = 0;
    std::uint8_t Value = 0;
};
extern const std::array<RegisterWrite, 7> FontAccessRegisters;
extern const std::array<RegisterWrite, 7> TextAccessRegisters;

void WaitRetrace();
void SetCharWidth(std::uint8_t dots);
void SelectFontBlocks(std::uint8_t first, std::uint8_t second);
void OpenFontMemory();
void CloseFontMemory();
void ClearFontBlock();
void OpenCanvas(std::uint8_t column, std::uint8_t row, std::uint8_t columns, std::uint8_t rows,
                std::uint8_t block, std::uint8_t colour);
void CloseCanvas();
void PlotPixel(std::int16_t x, std::int16_t y, bool on);
void CheckRequirements();
