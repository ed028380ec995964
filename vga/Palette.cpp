#include "vga/Palette.h"

#include "platform/Cpu.h"

// Palette values are rgbRGB: bits 5-3 add a third of full intensity to red, green and blue, bits 2-0
// two thirds. Registers 11 to 15 colour the canvas rows from the top, symmetric about the middle one.
const std::array<std::uint8_t, 16> ProgramPalette = {
    0,   // black
    1,   // blue
    50,  // yellow-green
    38,  // orange
    52,  // orange-red
    57,  // light blue
    54,  // yellow
    55,  // pale yellow
    57,  // light blue
    50,  // yellow-green
    12,  // crimson
    52,  // orange-red
    54,  // yellow
    50,  // yellow-green
    54,  // yellow
    52,  // orange-red
};

std::array<std::uint8_t, 16> SavedPalette = {};

namespace {

constexpr std::uint16_t SetCursorShapeService = 0x0100;
constexpr std::uint16_t SetPaletteRegisterService = 0x1000;
constexpr std::uint16_t ReadPaletteRegisterService = 0x1007;

// Start line in the high byte, end line in the low byte. Bit 5 of the start line switches the cursor off.
constexpr std::uint16_t HiddenCursor = 0x2020;
constexpr std::uint16_t UnderlineCursor = 0x0607;

void SetCursorShape(std::uint16_t shape) {
    Registers registers;
    registers.AX = SetCursorShapeService;
    registers.CX = shape;
    VideoInterrupt(registers);
}

}  // namespace

void HideCursor() { SetCursorShape(HiddenCursor); }

void ShowCursor() { SetCursorShape(UnderlineCursor); }

std::uint8_t GetPaletteRegister(std::uint8_t index) {
    Registers registers;
    registers.AX = ReadPaletteRegisterService;
    registers.BX = index;
    VideoInterrupt(registers);
    return HighByte(registers.BX);
}

void SetPaletteRegister(std::uint8_t index, std::uint8_t value) {
    Registers registers;
    registers.AX = SetPaletteRegisterService;
    registers.BX = MakeWord(value, index);
    VideoInterrupt(registers);
}
