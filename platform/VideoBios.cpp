// The emulated video BIOS. Every service works through the machine's ports and memory.

#include "platform/VideoBios.h"

#include <array>

#include "platform/Machine.h"
#include "platform/StandardFont.h"

namespace {

struct IndexedWrite {
    std::uint16_t Port = 0;  // index port; the value goes to the port after it
    std::uint8_t Index = 0;
    std::uint8_t Value = 0;
};

// Sequencer and graphics controller values of text mode 3.
constexpr std::array<IndexedWrite, 9> Mode3Registers = {{
    {0x3C4, 0x00, 0x01},  // synchronous reset while the clock and modes change
    {0x3C4, 0x01, 0x00},  // 9-dot characters
    {0x3C4, 0x02, 0x03},  // processor writes reach planes 0 and 1
    {0x3C4, 0x03, 0x00},  // font block 0 for every cell
    {0x3C4, 0x04, 0x02},  // odd/even addressing, extended memory
    {0x3C4, 0x00, 0x03},  // reset ends
    {0x3CE, 0x04, 0x00},  // reads from plane 0 (odd/even gives plane 1 at odd addresses)
    {0x3CE, 0x05, 0x10},  // odd/even reads
    {0x3CE, 0x06, 0x0E},  // text memory at B8000h, 32 KiB, odd/even chaining
}};

// Plane 2 mapped byte for byte at A0000h, for loading glyphs; and the text mapping back.
constexpr std::array<IndexedWrite, 7> FontMapping = {{
    {0x3C4, 0x00, 0x01}, {0x3C4, 0x02, 0x04}, {0x3C4, 0x04, 0x07}, {0x3C4, 0x00, 0x03},
    {0x3CE, 0x04, 0x02}, {0x3CE, 0x05, 0x00}, {0x3CE, 0x06, 0x04},
}};
constexpr std::array<IndexedWrite, 7> TextMapping = {{
    {0x3C4, 0x00, 0x01}, {0x3C4, 0x02, 0x03}, {0x3C4, 0x04, 0x03}, {0x3C4, 0x00, 0x03},
    {0x3CE, 0x04, 0x00}, {0x3CE, 0x05, 0x10}, {0x3CE, 0x06, 0x0E},
}};

template <std::size_t N>
void WriteRegisters(Machine& machine, const std::array<IndexedWrite, N>& table) {
    for (const IndexedWrite& write : table) {
        machine.PortOut(write.Port, write.Index);
        machine.PortOut(static_cast<std::uint16_t>(write.Port + 1), write.Value);
    }
}

void WriteAttribute(Machine& machine, std::uint8_t index, std::uint8_t value) {
    machine.PortIn(0x3DA);
    machine.PortOut(0x3C0, index);
    machine.PortOut(0x3C0, value);
    machine.PortOut(0x3C0, 0x20);  // palette address source on: the display shows again
}

std::uint8_t ReadAttribute(Machine& machine, std::uint8_t index) {
    machine.PortIn(0x3DA);
    machine.PortOut(0x3C0, index);
    const std::uint8_t value = machine.PortIn(0x3C1);
    machine.PortIn(0x3DA);
    machine.PortOut(0x3C0, 0x20);
    return value;
}

void WriteCrtc(Machine& machine, std::uint8_t index, std::uint8_t value) {
    machine.PortOut(0x3D4, index);
    machine.PortOut(0x3D5, value);
}

std::uint32_t FontBlockAddress(int block) {
    return 0xA0000 + static_cast<std::uint32_t>((block & 3) * 0x4000 + (block >> 2) * 0x2000);
}

// Cursor emulation: the CGA-style shape of an 8-line cell, moved to the bottom of the 16-line cell
// when it sits in the lower half, as 0607h becomes scan lines 13 to 14.
void SetCursorShape(Machine& machine, std::uint8_t start, std::uint8_t end) {
    if (start & 0x20) {
        WriteCrtc(machine, 0x0A, static_cast<std::uint8_t>(start & 0x3F));
        return;
    }
    start &= 0x1F;
    end &= 0x1F;
    if (start < 8 && end < 8 && end > 3) {
        start = static_cast<std::uint8_t>(start + 7);
        end = static_cast<std::uint8_t>(end + 7);
    }
    WriteCrtc(machine, 0x0A, start);
    WriteCrtc(machine, 0x0B, end);
}

void LoadGlyphs(Machine& machine, std::uint32_t source, int count, int firstCode, int block, int bytesPerGlyph) {
    WriteRegisters(machine, FontMapping);
    const std::uint32_t blockAddress = FontBlockAddress(block & 7);
    for (int k = 0; k < count; ++k) {
        const std::uint32_t slot = blockAddress + static_cast<std::uint32_t>(((firstCode + k) & 0xFF) * 32);
        for (int line = 0; line < bytesPerGlyph && line < 32; ++line) {
            machine.WriteByte(slot + static_cast<std::uint32_t>(line),
                              machine.ReadByte(source + static_cast<std::uint32_t>(k * bytesPerGlyph + line)));
        }
    }
    WriteRegisters(machine, TextMapping);
}

}  // namespace

void SetVideoMode3(Machine& machine) {
    machine.PortOut(0x3C2, 0x67);
    WriteRegisters(machine, Mode3Registers);
    for (std::uint8_t i = 0; i < 16; ++i) WriteAttribute(machine, i, AttributeController::DefaultPalette[i]);
    WriteAttribute(machine, 0x10, 0x0C);
    WriteAttribute(machine, 0x11, 0x00);
    WriteAttribute(machine, 0x12, 0x0F);
    WriteAttribute(machine, 0x13, 0x08);
    WriteAttribute(machine, 0x14, 0x00);
    machine.PortOut(0x3C8, 0);
    for (const ColourLookup::Entry& entry : ColourLookup::Defaults()) {
        if (machine.Vga.Dac.WriteIndex == 64) break;
        machine.PortOut(0x3C9, entry.Red);
        machine.PortOut(0x3C9, entry.Green);
        machine.PortOut(0x3C9, entry.Blue);
    }
    SetCursorShape(machine, 0x06, 0x07);
    WriteCrtc(machine, 0x0E, 0);
    WriteCrtc(machine, 0x0F, 0);

    // The standard glyphs into block 0; the other blocks keep their bytes.
    WriteRegisters(machine, FontMapping);
    for (std::uint32_t code = 0; code < 256; ++code) {
        for (std::uint32_t line = 0; line < 32; ++line) {
            const std::uint8_t byte = line < 16 ? StandardFont[code * 16 + line] : 0;
            machine.WriteByte(FontBlockAddress(0) + code * 32 + line, byte);
        }
    }
    WriteRegisters(machine, TextMapping);

    for (std::uint32_t cell = 0; cell < 80 * 25; ++cell) {
        machine.WriteByte(0xB8000 + cell * 2, 0x20);
        machine.WriteByte(0xB8000 + cell * 2 + 1, 0x07);
    }
}

void RunVideoBios(Machine& machine, Registers& r) {
    const std::uint8_t ah = HighByte(r.AX);
    const std::uint8_t al = LowByte(r.AX);
    switch (ah) {
        case 0x00:
            SetVideoMode3(machine);  // the only mode this adapter is asked for
            break;
        case 0x01:
            SetCursorShape(machine, HighByte(r.CX), LowByte(r.CX));
            break;
        case 0x02: {  // cursor position: DH row, DL column (0-based)
            const int cell = HighByte(r.DX) * 80 + LowByte(r.DX);
            WriteCrtc(machine, 0x0E, static_cast<std::uint8_t>(cell >> 8));
            WriteCrtc(machine, 0x0F, static_cast<std::uint8_t>(cell & 0xFF));
            break;
        }
        case 0x10:
            if (al == 0x00) {
                WriteAttribute(machine, LowByte(r.BX) & 0x1F, HighByte(r.BX));
            } else if (al == 0x07) {
                r.BX = MakeWord(ReadAttribute(machine, LowByte(r.BX) & 0x1F), LowByte(r.BX));
            }
            break;
        case 0x11:
            if (al == 0x00) {
                const std::uint32_t source = (static_cast<std::uint32_t>(r.ES) << 4) + r.BP;
                LoadGlyphs(machine, source, r.CX, r.DX, LowByte(r.BX), HighByte(r.BX));
            } else if (al == 0x03) {
                machine.PortOut(0x3C4, 0x03);
                machine.PortOut(0x3C5, LowByte(r.BX));
            }
            break;
        case 0x1A:
            // Only a VGA knows the display combination service; an older BIOS leaves AL as it was.
            if (al == 0x00 && machine.Kind.HasVga) {
                r.AX = MakeWord(ah, 0x1A);
                r.BX = 0x0008;  // active display: colour VGA; no alternate display
            }
            break;
        default:
            break;
    }
}
