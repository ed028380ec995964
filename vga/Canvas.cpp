#include "vga/Canvas.h"

#include <algorithm>
#include <cstddef>

#include "platform/Console.h"
#include "platform/Cpu.h"
#include "platform/Text.h"
#include "vga/Palette.h"

std::uint8_t CanvasColumns = 0;
std::int16_t CanvasWidth = 0;
std::int16_t CanvasHeight = 0;
FarPointer CanvasGlyphs;

// Whole attributes of the canvas rows from the top: black background, foreground 11 to 15, so that
// bit 3 picks the canvas block.
const std::array<std::uint8_t, 5> CanvasRowColours = {11, 12, 13, 14, 15};

namespace {

constexpr std::uint16_t MiscOutputWritePort = 0x3C2;
constexpr std::uint16_t MiscOutputReadPort = 0x3CC;
constexpr std::uint16_t SequencerPort = 0x3C4;
constexpr std::uint16_t GraphicsPort = 0x3CE;
constexpr std::uint16_t InputStatus1Port = 0x3DA;

constexpr std::uint8_t VerticalRetrace = 0x08;  // input status 1, bit 3
constexpr std::uint8_t ClockSelectBits = 0x0C;  // misc output bits 3-2
constexpr std::uint8_t NineDotClock = 0x04;     // clock 1, 28.322 MHz; clock 0 (25.175 MHz) serves 8 dots

// Attribute controller register 13h, horizontal panning: the value that means no shift in each width.
constexpr std::uint8_t PanningRegister = 0x13;
constexpr std::uint8_t NoPanningEightDots = 0;
constexpr std::uint8_t NoPanningNineDots = 8;

constexpr std::uint16_t SetBlockSpecifierService = 0x1103;
constexpr std::uint16_t DisplayCombinationService = 0x1A00;
constexpr std::uint8_t VgaDisplayCombination = 0x1A;

constexpr int DotsPerCell = 8;
constexpr int ScanLinesPerGlyph = 16;
constexpr int BytesPerGlyphSlot = 32;
constexpr int GlyphsPerBlock = 256;
constexpr std::uint8_t WholeRowColours = 255;
constexpr std::uint8_t CanvasBlockBit = 0x08;

// Clocking mode register 01h, bit 0 selects 8-dot characters; it is changed under a synchronous reset.
constexpr std::array<RegisterWrite, 3> EightDotClocking = {{
    {SequencerPort, 0x00, 0x01},
    {SequencerPort, 0x01, 0x01},
    {SequencerPort, 0x00, 0x03},
}};
constexpr std::array<RegisterWrite, 3> NineDotClocking = {{
    {SequencerPort, 0x00, 0x01},
    {SequencerPort, 0x01, 0x00},
    {SequencerPort, 0x00, 0x03},
}};

template <std::size_t N>
void WriteRegisters(const std::array<RegisterWrite, N>& writes) {
    for (const RegisterWrite& write : writes)
        PortOutWord(write.Port, static_cast<std::uint16_t>(write.Index | write.Value << 8));
}

// Plane 2 as the processor sees it with the font memory open: byte for byte at A000h, block n at
// (n and 3) x 4000h + (n shr 2) x 2000h.
std::uint16_t FontBlockOffset(std::uint8_t block) {
    return static_cast<std::uint16_t>((block & 3) * 0x4000 + ((block >> 2) & 1) * 0x2000);
}

constexpr std::array<Text, 12> RequirementMessage = {
    Text{},
    Cp437("QEL Mathematik-Software"),
    Cp437("-----------------------"),
    Cp437("Das Wolkenhainer Münz-Spiel"),
    Cp437("Version 2.2"),
    Cp437("-----------------------"),
    Cp437("Dieser Rechner entspricht nicht"),
    Cp437("der erforderlichen Konfiguration!"),
    Cp437("Sie benötigen für dieses Programm"),
    Cp437("mindestens einen 80286-Prozessor"),
    Cp437("und eine VGA-Grafikkarte!"),
    Text{},
};

}  // namespace

// Sequencer first, under a synchronous reset, then the graphics controller.
const std::array<RegisterWrite, 7> FontAccessRegisters = {{
    {SequencerPort, 0x00, 0x01},  // synchronous reset
    {SequencerPort, 0x02, 0x04},  // map mask: processor writes reach plane 2 only
    {SequencerPort, 0x04, 0x07},  // memory mode: sequential addressing, extended memory
    {SequencerPort, 0x00, 0x03},  // reset ends
    {GraphicsPort, 0x04, 0x02},   // read map select: plane 2
    {GraphicsPort, 0x05, 0x00},   // graphics mode: write mode 0, read mode 0, no odd/even
    {GraphicsPort, 0x06, 0x04},   // miscellaneous: A0000h-AFFFFh, no chaining, text mode
}};

const std::array<RegisterWrite, 7> TextAccessRegisters = {{
    {SequencerPort, 0x00, 0x01},  // synchronous reset
    {SequencerPort, 0x02, 0x03},  // map mask: planes 0 and 1
    {SequencerPort, 0x04, 0x03},  // memory mode: odd/even addressing, extended memory
    {SequencerPort, 0x00, 0x03},  // reset ends
    {GraphicsPort, 0x04, 0x00},   // read map select: plane 0
    {GraphicsPort, 0x05, 0x10},   // graphics mode: odd/even
    {GraphicsPort, 0x06, 0x0E},   // miscellaneous: B8000h-BFFFFh, odd/even chaining, text mode
}};

void WaitRetrace() {
    while ((PortIn(InputStatus1Port) & VerticalRetrace) != 0) {
    }
    while ((PortIn(InputStatus1Port) & VerticalRetrace) == 0) {
    }
}

// 25.175 MHz / 8 and 28.322 MHz / 9 give the same character rate, so the display timing stays as it is.
void SetCharWidth(std::uint8_t dots) {
    const bool eightDots = dots == 8;
    std::uint8_t misc = static_cast<std::uint8_t>(PortIn(MiscOutputReadPort) & ~ClockSelectBits);
    if (!eightDots) misc = static_cast<std::uint8_t>(misc | NineDotClock);
    PortOut(MiscOutputWritePort, misc);

    DisableInterrupts();
    if (eightDots)
        WriteRegisters(EightDotClocking);
    else
        WriteRegisters(NineDotClocking);
    EnableInterrupts();

    SetPaletteRegister(PanningRegister, eightDots ? NoPanningEightDots : NoPanningNineDots);
}

// Character map select: bits 1-0 and 4 name the block for attribute bit 3 clear, bits 3-2 and 5 the
// block for bit 3 set.
void SelectFontBlocks(std::uint8_t first, std::uint8_t second) {
    const int selection = (first & 3) + (first & 4) * 4 + (second & 3) * 4 + (second & 4) * 8;
    Registers registers;
    registers.AX = SetBlockSpecifierService;
    registers.BX = static_cast<std::uint16_t>(selection);
    VideoInterrupt(registers);
}

// Both remappings start at a retrace so that they fall into the blanking interval.
void OpenFontMemory() {
    WaitRetrace();
    DisableInterrupts();
    WriteRegisters(FontAccessRegisters);
    EnableInterrupts();
}

void CloseFontMemory() {
    WaitRetrace();
    WriteRegisters(TextAccessRegisters);
}

void ClearFontBlock() {
    for (int glyph = 0; glyph < GlyphsPerBlock; ++glyph)
        for (int line = 0; line < ScanLinesPerGlyph; ++line)
            PokeByte(CanvasGlyphs.Segment,
                     static_cast<std::uint16_t>(CanvasGlyphs.Offset + glyph * BytesPerGlyphSlot + line), 0);
}

void OpenCanvas(std::uint8_t column, std::uint8_t row, std::uint8_t columns, std::uint8_t rows,
                std::uint8_t block, std::uint8_t colour) {
    SetCharWidth(8);
    SelectFontBlocks(0, block);
    CanvasWidth = static_cast<std::int16_t>(columns * DotsPerCell);
    CanvasHeight = static_cast<std::int16_t>(rows * ScanLinesPerGlyph);
    CanvasColumns = columns;
    CanvasGlyphs = {FontSegment, FontBlockOffset(block)};

    OpenFontMemory();
    ClearFontBlock();
    CloseFontMemory();

    // Codes count from the bottom-left cell, left to right, then one row up; a canvas taller than the
    // row colour table gives its further rows the colour of the table's last row.
    std::uint8_t code = 0;
    for (int r = rows - 1; r >= 0; --r) {
        const std::uint8_t attribute =
            colour == WholeRowColours
                ? CanvasRowColours[static_cast<std::size_t>(std::min(r, static_cast<int>(CanvasRowColours.size()) - 1))]
                : static_cast<std::uint8_t>(colour | CanvasBlockBit);
        for (int c = 0; c < columns; ++c) {
            const int cell = (row + r - 1) * 80 + (column + c - 1);
            PokeWord(TextSegment, static_cast<std::uint16_t>(cell * 2), MakeWord(attribute, code));
            code = static_cast<std::uint8_t>(code + 1);
        }
    }
}

void CloseCanvas() {
    CloseFontMemory();
    SelectFontBlocks(0, 0);
    SetCharWidth(9);
}

void PlotPixel(std::int16_t x, std::int16_t y, bool on) {
    if (x < 0 || x >= CanvasWidth || y < 0 || y >= CanvasHeight) return;
    const int glyph = (CanvasColumns * (y / ScanLinesPerGlyph) + x / DotsPerCell) % GlyphsPerBlock;
    const int line = ScanLinesPerGlyph - 1 - y % ScanLinesPerGlyph;
    const auto dot = static_cast<std::uint8_t>(0x80 >> (x % DotsPerCell));
    const auto offset = static_cast<std::uint16_t>(CanvasGlyphs.Offset + glyph * BytesPerGlyphSlot + line);
    const std::uint8_t bits = PeekByte(CanvasGlyphs.Segment, offset);
    PokeByte(CanvasGlyphs.Segment, offset,
             static_cast<std::uint8_t>(on ? bits | dot : bits & ~dot));
}

void CheckRequirements() {
    Registers registers;
    registers.AX = DisplayCombinationService;
    VideoInterrupt(registers);
    if (LowByte(registers.AX) == VgaDisplayCombination && ProcessorClass() >= 1) return;
    for (const Text& line : RequirementMessage) {
        WriteText(line);
        WriteLineBreak();
    }
    ExitProgram(0);
}
