#include <gtest/gtest.h>

#include "tests/AdapterLog.h"
#include "tests/TestHost.h"
#include "vga/Palette.h"
#include "vga/Reset.h"

namespace {

struct PaletteTest : ::testing::Test {
    TestMachine Machine;
    AdapterLog Log{Machine.Pc};
    PaletteTest() { ResetGraphicsState(); }
};

// What BuildMainScreen does with the palette after a mode set, and RestoreScreen at the end.
void SaveAndLoadProgramPalette() {
    for (std::uint8_t r = 0; r < 16; ++r) SavedPalette[r] = GetPaletteRegister(r);
    for (std::uint8_t r = 0; r < 16; ++r) SetPaletteRegister(r, ProgramPalette[r]);
}
void RestoreSavedPalette() {
    for (std::uint8_t r = 0; r < 16; ++r) SetPaletteRegister(r, SavedPalette[r]);
}

TEST_F(PaletteTest, ProgramPaletteShowsItsColoursThroughTheDefaultLookup) {
    // Red, green, blue of 63 as 00h, 55h, AAh, FFh: black, blue, yellow-green, orange, orange-red,
    // light blue, yellow, pale yellow, light blue, yellow-green, crimson, then the canvas rows.
    const std::array<std::uint32_t, 16> shown = {
        0x000000, 0x0000AA, 0x55FF00, 0xFFAA00, 0xFF5500, 0x5555FF, 0xFFFF00, 0xFFFFAA,
        0x5555FF, 0x55FF00, 0xAA0055, 0xFF5500, 0xFFFF00, 0x55FF00, 0xFFFF00, 0xFF5500};
    SaveAndLoadProgramPalette();
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(Machine.Pc.Vga.Attribute.Palette[static_cast<std::size_t>(r)], ProgramPalette[static_cast<std::size_t>(r)]) << r;
        EXPECT_EQ(Machine.Pc.Vga.ColourRgb(r), shown[static_cast<std::size_t>(r)]) << "text colour " << r;
    }
}

TEST_F(PaletteTest, PaletteServicesCarryRegisterAndValue) {
    SetPaletteRegister(9, 0x2A);
    EXPECT_EQ(Machine.Pc.Vga.Attribute.Palette[9], 0x2A);
    EXPECT_EQ(GetPaletteRegister(9), 0x2A);
    EXPECT_EQ(GetPaletteRegister(6), 0x14);
    ASSERT_EQ(Log.Calls.size(), 3u);
    EXPECT_EQ(Log.Calls[0].In.AX, 0x1000);
    EXPECT_EQ(Log.Calls[0].In.BX, 0x2A09);  // BH value, BL register
    EXPECT_EQ(Log.Calls[1].In.AX, 0x1007);
    EXPECT_EQ(LowByte(Log.Calls[1].In.BX), 9);
}

TEST_F(PaletteTest, SavingReadsAllBeforeWritingAndRestoringPutsTheSavedValuesBack) {
    EXPECT_EQ(SavedPalette, (std::array<std::uint8_t, 16>{}));
    // A palette that differs from both the default and the program's own in every register.
    std::array<std::uint8_t, 16> found{};
    for (std::uint8_t r = 0; r < 16; ++r) {
        found[r] = static_cast<std::uint8_t>(0x30 - r);
        Machine.Pc.Vga.Attribute.Palette[r] = found[r];
    }
    SaveAndLoadProgramPalette();
    EXPECT_EQ(SavedPalette, found);
    EXPECT_EQ(Machine.Pc.Vga.Attribute.Palette, ProgramPalette);
    ASSERT_EQ(Log.Calls.size(), 32u);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(Log.Calls[i].In.AX, 0x1007) << i;
    for (std::size_t i = 16; i < 32; ++i) EXPECT_EQ(Log.Calls[i].In.AX, 0x1000) << i;

    RestoreSavedPalette();
    EXPECT_EQ(Machine.Pc.Vga.Attribute.Palette, found);
}

TEST_F(PaletteTest, RebuildsAfterModeSetsAlwaysSaveTheDefaultPalette) {
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        SetTextMode(3);
        SaveAndLoadProgramPalette();
        EXPECT_EQ(SavedPalette, AttributeController::DefaultPalette);
    }
    SetTextMode(3);
    RestoreSavedPalette();
    EXPECT_EQ(Machine.Pc.Vga.Attribute.Palette, AttributeController::DefaultPalette);
}

TEST_F(PaletteTest, CursorIsHiddenAndShownAsTheModesUnderline) {
    SetTextMode(3);
    const CrtController modeCursor = Machine.Pc.Vga.Crtc;
    Log.Clear();
    HideCursor();
    EXPECT_FALSE(Machine.Pc.Vga.Crtc.CursorShown());
    ShowCursor();
    EXPECT_TRUE(Machine.Pc.Vga.Crtc.CursorShown());
    EXPECT_EQ(Machine.Pc.Vga.Crtc.CursorStart, modeCursor.CursorStart);
    EXPECT_EQ(Machine.Pc.Vga.Crtc.CursorEnd, modeCursor.CursorEnd);
    ASSERT_EQ(Log.Calls.size(), 2u);
    EXPECT_EQ(HighByte(Log.Calls[0].In.AX), 0x01);
    EXPECT_EQ(Log.Calls[0].In.CX, 0x2020);
    EXPECT_EQ(HighByte(Log.Calls[1].In.AX), 0x01);
    EXPECT_EQ(Log.Calls[1].In.CX, 0x0607);
}

}  // namespace
