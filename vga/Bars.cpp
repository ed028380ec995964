#include "vga/Bars.h"

#include <algorithm>

#include "platform/Cpu.h"
#include "screen/Cells.h"

namespace {

constexpr std::uint16_t LoadUserGlyphsService = 0x1100;
constexpr std::uint8_t BytesPerGlyph = 16;
constexpr std::uint8_t BarFontBlock = 0;

// F0h + k is lit from the bottom up by k scan lines; EFh is lit completely.
constexpr std::uint8_t EmptyBarCode = 0xF0;
constexpr std::uint8_t FullCellCode = 0xEF;
constexpr std::uint8_t Space = 0x20;
constexpr std::uint8_t LitScanLine = 0xFF;

// Seven cells of sixteen scan lines, the top scan line of the top cell always dark.
constexpr int ScanLinesPerCell = 16;
constexpr int TopCell = 6;
constexpr std::uint16_t TallestBar = 111;

void SetBufferLine(int line, std::uint8_t bits) {
    PokeByte(ProgramDataSegment, static_cast<std::uint16_t>(GlyphBufferOffset + line), bits);
}

// The BIOS copies the buffer, as it stands, into the slot of `code` in block 0.
void LoadBufferAsGlyph(std::uint8_t code) {
    Registers registers;
    registers.AX = LoadUserGlyphsService;
    registers.BX = MakeWord(BytesPerGlyph, BarFontBlock);
    registers.CX = 1;
    registers.DX = code;
    registers.ES = ProgramDataSegment;
    registers.BP = GlyphBufferOffset;
    VideoInterrupt(registers);
}

}  // namespace

void DefineBarGlyphs() {
    for (int line = 0; line < ScanLinesPerCell; ++line) SetBufferLine(line, 0x00);
    // Each pass lights one more scan line above the ones before, so one buffer serves all heights.
    for (int k = 0; k < ScanLinesPerCell; ++k) {
        if (k > 0) SetBufferLine(ScanLinesPerCell - k, LitScanLine);
        LoadBufferAsGlyph(static_cast<std::uint8_t>(EmptyBarCode + k));
    }
    SetBufferLine(0, LitScanLine);
    LoadBufferAsGlyph(FullCellCode);
}

void PutBar(std::uint8_t column, std::uint8_t baseRow, std::uint8_t foreground, std::uint8_t background,
            std::uint16_t height) {
    const std::uint16_t drawn = std::min(height, TallestBar);
    const int fullCells = drawn / ScanLinesPerCell;
    const int topLines = drawn % ScanLinesPerCell;
    auto put = [&](int cellsUp, std::uint8_t character) {
        FillCells(column, static_cast<std::uint8_t>(baseRow - cellsUp), foreground, background, character, 1);
    };
    for (int i = 0; i < fullCells; ++i) put(i, FullCellCode);
    if (fullCells < TopCell)
        for (int i = TopCell; i >= fullCells; --i) put(i, Space);
    put(fullCells, static_cast<std::uint8_t>(EmptyBarCode + topLines));
}
