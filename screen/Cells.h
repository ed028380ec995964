#pragma once
// The cell writer: characters with their colours straight into text memory, no clipping, no scrolling.

#include <array>
#include <cstdint>

#include "platform/Text.h"

void PutText(std::uint8_t column, std::uint8_t row, std::uint8_t foreground, std::uint8_t background, const Text& text);
void FillCells(std::uint8_t column, std::uint8_t row, std::uint8_t foreground, std::uint8_t background,
               std::uint8_t character, std::uint16_t count);
void DrawFrame(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
               std::uint8_t foreground, std::uint8_t background, std::uint8_t style);
void ShowTitleScreen();

// Top-left, top-right, bottom-left, bottom-right, horizontal, vertical: style 1 double, style 2 single.
extern const std::array<std::uint8_t, 12> FrameStyle;
