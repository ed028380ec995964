// The video BIOS services, called with a register record as the program calls them.

#include <gtest/gtest.h>

#include "platform/Cpu.h"
#include "tests/TestHost.h"

TEST(VideoBiosTest, PaletteRegistersWriteAndRead) {
    TestMachine t;
    Registers set;
    set.AX = 0x1000;
    set.BX = 0x3205;  // register 5 := 32h
    VideoInterrupt(set);
    EXPECT_EQ(t.Pc.Vga.Attribute.Palette[5], 0x32);
    Registers get;
    get.AX = 0x1007;
    get.BX = 0x0005;
    VideoInterrupt(get);
    EXPECT_EQ(HighByte(get.BX), 0x32);
    // Index 13h lies beyond the sixteen palette entries and selects the panning register; the high
    // byte of BX is again the value.
    Registers panning;
    panning.AX = 0x1000;
    panning.BX = 0x0013;
    VideoInterrupt(panning);
    EXPECT_EQ(t.Pc.Vga.Attribute.HorizontalPanning, 0x00);
}

TEST(VideoBiosTest, UserGlyphsComeFromEsBpIntoTheNamedBlock) {
    TestMachine t;
    // Source byte i holds i + 1, so a byte found in the plane tells where it was read from.
    for (std::uint16_t i = 0; i < 32; ++i) PokeByte(0x1000, static_cast<std::uint16_t>(0x40 + i), static_cast<std::uint8_t>(i + 1));
    Registers r;
    r.AX = 0x1100;
    r.ES = 0x1000;
    r.BP = 0x0040;
    r.CX = 2;
    r.DX = 0x00F0;
    r.BX = 0x1001;  // 16 bytes a glyph, block 1
    VideoInterrupt(r);
    const auto& plane = t.Pc.Vga.Planes[2];
    // Block 1 starts at 4000h and a glyph slot is 32 bytes long, whatever the glyph's height. The
    // source is packed by 16, so the second glyph begins with the 17th byte.
    EXPECT_EQ(plane[0x4000 + 0xF0 * 32], 1);
    EXPECT_EQ(plane[0x4000 + 0xF0 * 32 + 15], 16);
    EXPECT_EQ(plane[0x4000 + 0xF1 * 32], 17);
    EXPECT_EQ(plane[0x4000 + 0xF1 * 32 + 16], 0) << "the rest of a slot is untouched";
    EXPECT_EQ(t.Pc.Vga.Graphics.Miscellaneous, 0x0E) << "text mapping back afterwards";

    r.BX = 0x1004;  // block 4 starts at 2000h
    r.CX = 1;
    // Only BX and CX are set anew; the call relies on AX, DX, ES and BP still holding their
    // values.
    VideoInterrupt(r);
    EXPECT_EQ(plane[0x2000 + 0xF0 * 32], 1);
}

TEST(VideoBiosTest, ModeSetRestoresGlyphsPaletteAndMapping) {
    TestMachine t;
    const std::uint8_t standard = t.Pc.Vga.Planes[2][0x41 * 32 + 5];
    // From here to the PokeWord call the state is disturbed on purpose, so that each check
    // afterwards can tell a restored value from one that was never changed.
    t.Pc.Vga.Planes[2][0x41 * 32 + 5] = 0x99;
    t.Pc.Vga.Planes[2][0x4000] = 0x77;
    t.Pc.Vga.Attribute.Palette[3] = 38;
    t.Pc.Vga.Seq.CharacterMapSelect = 0x04;
    t.Pc.Vga.Seq.ClockingMode = 0x01;
    PokeWord(0xB800, 0, 0x1F41);
    Registers r;
    r.AX = 0x0003;
    VideoInterrupt(r);
    EXPECT_EQ(t.Pc.Vga.Planes[2][0x41 * 32 + 5], standard);
    EXPECT_EQ(t.Pc.Vga.Planes[2][0x4000], 0x77) << "other blocks keep their bytes";
    EXPECT_EQ(t.Pc.Vga.Attribute.Palette[3], 3);
    EXPECT_EQ(t.Pc.Vga.Seq.CharacterMapSelect, 0);
    // Bit 0 of the clocking mode, set above, means characters 8 dots wide; a width of 9 shows it
    // was cleared.
    EXPECT_EQ(t.Pc.Vga.CharacterWidth(), 9);
    EXPECT_EQ(t.Character(1, 1), 0x20);
    EXPECT_EQ(t.Attribute(1, 1), 0x07);
    EXPECT_EQ(t.Pc.Vga.Crtc.CursorStart, 13);
    EXPECT_EQ(t.Pc.Vga.Crtc.CursorEnd, 14);
}

TEST(VideoBiosTest, CursorShapeAndBlockSpecifier) {
    TestMachine t;
    Registers hide;
    hide.AX = 0x0100;
    // Bit 5 of the start line, 20h in CH, switches the cursor off.
    hide.CX = 0x2020;
    VideoInterrupt(hide);
    EXPECT_FALSE(t.Pc.Vga.Crtc.CursorShown());
    Registers show;
    show.AX = 0x0100;
    show.CX = 0x0607;
    VideoInterrupt(show);
    EXPECT_TRUE(t.Pc.Vga.Crtc.CursorShown());
    Registers blocks;
    blocks.AX = 0x1103;
    // 39h is 111001 in binary. Bits 4, 1 and 0 give 101, block 5; bits 5, 3 and 2 give 110, block
    // 6.
    blocks.BX = 0x0039;
    VideoInterrupt(blocks);
    EXPECT_EQ(t.Pc.Vga.Seq.FontBlockForBit3Clear(), 5);
    EXPECT_EQ(t.Pc.Vga.Seq.FontBlockForBit3Set(), 6);
}

TEST(VideoBiosTest, DisplayCombinationOnlyOnAVga) {
    {
        TestMachine t;
        Registers r;
        r.AX = 0x1A00;
        VideoInterrupt(r);
        EXPECT_EQ(LowByte(r.AX), 0x1A);
        EXPECT_EQ(LowByte(r.BX), 0x08);
    }
    {
        TestMachine t(MachineKind{false, 2});
        Registers r;
        r.AX = 0x1A00;
        VideoInterrupt(r);
        // The service reports that it exists by returning 1Ah in AL, so any other value means no
        // such service.
        EXPECT_NE(LowByte(r.AX), 0x1A);
    }
}
