// Placeholder until the real implementation lands.
#include "screen/Cells.h"

const std::array<std::uint8_t, 12> FrameStyle = {};
void PutText(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, const Text&) {}
void FillCells(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint16_t) {}
void DrawFrame(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}
void ShowTitleScreen() {}
