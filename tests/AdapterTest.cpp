// The emulated adapter driven through ports and memory, as the program drives it.

#include <gtest/gtest.h>

#include "platform/Cpu.h"
#include "platform/StandardFont.h"
#include "tests/TestHost.h"

namespace {

void WriteIndexed(std::uint16_t port, std::uint8_t index, std::uint8_t value) {
    PortOutWord(port, static_cast<std::uint16_t>(index | (value << 8)));
}

void FontAccess() {
    WriteIndexed(0x3C4, 0x00, 0x01);
    WriteIndexed(0x3C4, 0x02, 0x04);
    WriteIndexed(0x3C4, 0x04, 0x07);
    WriteIndexed(0x3C4, 0x00, 0x03);
    WriteIndexed(0x3CE, 0x04, 0x02);
    WriteIndexed(0x3CE, 0x05, 0x00);
    WriteIndexed(0x3CE, 0x06, 0x04);
}

void TextAccess() {
    WriteIndexed(0x3C4, 0x00, 0x01);
    WriteIndexed(0x3C4, 0x02, 0x03);
    WriteIndexed(0x3C4, 0x04, 0x03);
    WriteIndexed(0x3C4, 0x00, 0x03);
    WriteIndexed(0x3CE, 0x04, 0x00);
    WriteIndexed(0x3CE, 0x05, 0x10);
    WriteIndexed(0x3CE, 0x06, 0x0E);
}

}  // namespace

TEST(AdapterTest, SwitchedOnInTextMode3) {
    TestMachine t;
    const Adapter& vga = t.Pc.Vga;
    EXPECT_EQ(vga.Misc.Value, 0x67);
    EXPECT_EQ(vga.Seq.Reset, 0x03);
    EXPECT_EQ(vga.Seq.ClockingMode, 0x00);
    EXPECT_EQ(vga.Seq.MapMask, 0x03);
    EXPECT_EQ(vga.Seq.CharacterMapSelect, 0x00);
    EXPECT_EQ(vga.Seq.MemoryMode, 0x02);
    EXPECT_EQ(vga.Graphics.ReadMapSelect, 0x00);
    EXPECT_EQ(vga.Graphics.GraphicsMode, 0x10);
    EXPECT_EQ(vga.Graphics.Miscellaneous, 0x0E);
    EXPECT_EQ(vga.Attribute.Palette, AttributeController::DefaultPalette);
    EXPECT_EQ(vga.Attribute.HorizontalPanning, 0x08);
    EXPECT_EQ(vga.Attribute.ModeControl, 0x0C);
    EXPECT_EQ(vga.CharacterWidth(), 9);
    for (int code = 0; code < 256; ++code) {
        for (int line = 0; line < 16; ++line) {
            ASSERT_EQ(vga.Planes[2][static_cast<std::size_t>(code * 32 + line)], StandardFont[static_cast<std::size_t>(code * 16 + line)]);
        }
    }
    EXPECT_EQ(t.Character(1, 1), 0x20);
    EXPECT_EQ(t.Attribute(80, 25), 0x07);
}

TEST(AdapterTest, TextPageIsPlanesZeroAndOneThroughOddEven) {
    TestMachine t;
    PokeWord(0xB800, 2 * 81, 0x1E41);  // column 2, row 2
    EXPECT_EQ(t.Pc.Vga.Planes[0][162], 0x41);
    EXPECT_EQ(t.Pc.Vga.Planes[1][162], 0x1E);
    EXPECT_EQ(t.Character(2, 2), 0x41);
    EXPECT_EQ(t.Attribute(2, 2), 0x1E);
    EXPECT_EQ(PeekWord(0xB800, 162), 0x1E41);
    EXPECT_EQ(t.Pc.Vga.Planes[2][162], StandardFont[0x20 * 0]) << "plane 2 untouched by text writes (map mask 03h)";
}

TEST(AdapterTest, FontAccessMapsPlaneTwoAtA000AndUnmapsTheTextPage) {
    TestMachine t;
    PokeWord(0xB800, 0, 0x0758);
    FontAccess();
    PokeByte(0xA000, 0x4000 + 5, 0xAA);
    EXPECT_EQ(t.Pc.Vga.Planes[2][0x4005], 0xAA);
    EXPECT_EQ(t.Pc.Vga.Planes[0][0x4005], 0x00);
    EXPECT_EQ(PeekByte(0xA000, 0x4005), 0xAA);
    EXPECT_EQ(PeekByte(0xA000, 0x0000), StandardFont[0]);

    PokeWord(0xB800, 0, 0x0741);  // not decoded while the plane is mapped at A000h
    EXPECT_EQ(t.Character(1, 1), 0x58);
    EXPECT_EQ(PeekByte(0xB800, 0), 0xFF);

    TextAccess();
    PokeWord(0xB800, 0, 0x0741);
    EXPECT_EQ(t.Character(1, 1), 0x41);
    PokeByte(0xA000, 0x4005, 0x55);  // A000h is outside the text window again
    EXPECT_EQ(t.Pc.Vga.Planes[2][0x4005], 0xAA);
}

TEST(AdapterTest, MapMaskGatesPlaneWrites) {
    TestMachine t;
    WriteIndexed(0x3C4, 0x02, 0x02);  // only plane 1: attributes change, characters stay
    PokeWord(0xB800, 0, 0x4F41);
    EXPECT_EQ(t.Character(1, 1), 0x20);
    EXPECT_EQ(t.Attribute(1, 1), 0x4F);
}

TEST(AdapterTest, PortReadsGiveRegisterValues) {
    TestMachine t;
    EXPECT_EQ(PortIn(0x3CC), 0x67);
    PortOut(0x3C2, 0x63);
    EXPECT_EQ(PortIn(0x3CC), 0x63);
    PortOut(0x3C4, 0x04);
    EXPECT_EQ(PortIn(0x3C5), 0x02);
    PortOut(0x3CE, 0x06);
    EXPECT_EQ(PortIn(0x3CF), 0x0E);
    EXPECT_EQ(PortIn(0x1234), 0xFF);
}

TEST(AdapterTest, ReadingInputStatusResetsTheAttributeFlipFlop) {
    TestMachine t;
    PortIn(0x3DA);
    PortOut(0x3C0, 0x05);  // index
    PortIn(0x3DA);         // back to index
    PortOut(0x3C0, 0x13);  // index 13h
    PortOut(0x3C0, 0x00);  // value
    EXPECT_EQ(t.Pc.Vga.Attribute.HorizontalPanning, 0x00);
    EXPECT_EQ(t.Pc.Vga.Attribute.Palette[5], 0x05);
}

TEST(AdapterTest, ColoursGoThroughPaletteAndLookup) {
    TestMachine t;
    EXPECT_EQ(t.Pc.Vga.ColourRgb(6), 0xAA5500u);
    EXPECT_EQ(t.Pc.Vga.ColourRgb(14), 0xFFFF55u);
    t.Pc.Vga.Attribute.Palette[3] = 38;  // rgbRGB 100110: red 63, green 42
    EXPECT_EQ(t.Pc.Vga.ColourRgb(3), 0xFFAA00u);
}

TEST(DisplayTimingTest, RetraceBitFollowsTheFrame) {
    constexpr Nanos frame = DisplayTiming::FrameNanos;
    EXPECT_NEAR(1e9 / static_cast<double>(frame), 70.0866, 0.001);
    // Vertical sync on lines 412-413: from 13.092 ms to 13.156 ms after line 0.
    EXPECT_EQ(DisplayTiming::InputStatusAt(13'000'000) & 0x08, 0);
    EXPECT_EQ(DisplayTiming::InputStatusAt(13'100'000) & 0x08, 0x08);
    EXPECT_EQ(DisplayTiming::InputStatusAt(13'100'000) & 0x01, 0x01);
    EXPECT_EQ(DisplayTiming::InputStatusAt(13'200'000) & 0x08, 0);
    EXPECT_EQ(DisplayTiming::InputStatusAt(frame + 13'100'000) & 0x08, 0x08);
    EXPECT_EQ(DisplayTiming::InputStatusAt(1'000) & 0x01, 0x00);

    const Nanos start = DisplayTiming::NextRetraceStart(0);
    EXPECT_NEAR(static_cast<double>(start), 13.092e6, 2e3);
    EXPECT_EQ(DisplayTiming::InputStatusAt(start) & 0x08, 0x08);
    EXPECT_EQ(DisplayTiming::InputStatusAt(start - 1) & 0x08, 0);
    const Nanos end = DisplayTiming::NextRetraceEdge(start);
    EXPECT_NEAR(static_cast<double>(end - start), 63'550, 100);
    EXPECT_EQ(DisplayTiming::InputStatusAt(end) & 0x08, 0);
    EXPECT_EQ(DisplayTiming::NextRetraceEdge(end), start + frame);
    EXPECT_EQ(DisplayTiming::NextRetraceStart(start), start + frame);
}

TEST(DisplayTimingTest, IdlePollsJumpToTheNextEdge) {
    TestMachine t;
    // Wait for the end of a retrace, then for the start of the next, as a program polls for it.
    while (PortIn(0x3DA) & 0x08) {}
    while (!(PortIn(0x3DA) & 0x08)) {}
    const Nanos first = t.Host.Clock;
    EXPECT_EQ(first, DisplayTiming::NextRetraceStart(0));
    while (PortIn(0x3DA) & 0x08) {}
    while (!(PortIn(0x3DA) & 0x08)) {}
    EXPECT_EQ(t.Host.Clock, first + DisplayTiming::FrameNanos);
}
