/*
 * Exercises the dot canvas on a simulated PC: a block of text cells gets consecutive character
 * codes, so that plotting into their glyphs draws on the screen. A typical test opens a canvas,
 * maps font memory in, plots, maps it out again, and then reads back text cells, plane 2 and
 * adapter registers. Where the order of hardware accesses counts, an AdapterLog supplies the port
 * writes, status reads and BIOS calls to compare. The remaining tests time the retrace wait by the
 * host's clock and run the requirements check on several kinds of machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Cpu.h"
#include "tests/AdapterLog.h"
#include "tests/TestHost.h"
#include "vga/Canvas.h"
#include "vga/Reset.h"

namespace {

using Plane = std::array<std::uint8_t, Adapter::PlaneSize>;

struct CanvasTest : ::testing::Test {
    // As a member, Machine exists before the constructor body runs. The canvas variables live
    // outside the fixture and outlast a test, hence the reset for each new one.
    TestMachine Machine;
    CanvasTest() { ResetGraphicsState(); }

    Adapter& Vga() { return Machine.Pc.Vga; }
    Plane& FontPlane() { return Machine.Pc.Vga.Planes[2]; }
    void FillScreenWithMarks() {
        // 2000 cells are 80 columns by 25 rows. The low byte, 0x2A, is the character and the high
        // byte, 0x5E, the attribute.
        for (std::uint16_t cell = 0; cell < 2000; ++cell) PokeWord(TextSegment, static_cast<std::uint16_t>(cell * 2), 0x5E2A);
    }
    // Covers columns 49 to 79 and rows 2 to 6 and uses font block 1. The 255 selects the colour
    // table, one colour for each row, instead of a single colour.
    void OpenMainCanvas() { OpenCanvas(49, 2, 31, 5, 1, 255); }
};

// Sequencer words come first and graphics words second, because the logs are compared in order.
// The low byte of a word picks the register and the high byte is its value: 0x0402 puts 4 into
// sequencer register 2.
std::vector<PortWrite> WordWrites(bool interruptsEnabled,
                                  const std::vector<std::uint16_t>& sequencer, const std::vector<std::uint16_t>& graphics) {
    std::vector<PortWrite> writes;
    for (std::uint16_t v : sequencer) writes.push_back({0x3C4, v, 16, interruptsEnabled});
    for (std::uint16_t v : graphics) writes.push_back({0x3CE, v, 16, interruptsEnabled});
    return writes;
}

TEST_F(CanvasTest, MainCanvasNumbersItsCellsFromTheBottomLeft) {
    FillScreenWithMarks();
    OpenMainCanvas();
    EXPECT_EQ(CanvasColumns, 31);
    EXPECT_EQ(CanvasWidth, 248);
    EXPECT_EQ(CanvasHeight, 80);
    EXPECT_EQ(CanvasGlyphs.Segment, 0xA000);
    EXPECT_EQ(CanvasGlyphs.Offset, 0x4000);

    struct RowCase {
        int Row, FirstCode, Attribute;
    };
    // Codes run left to right and grow by 31 with each row upwards, so row 4, two above the
    // bottom, starts at 2 * 31 = 62. All five attributes have bit 3 set, which makes the adapter
    // draw these cells from its second font block.
    const RowCase rows[] = {{2, 124, 11}, {3, 93, 12}, {4, 62, 13}, {5, 31, 14}, {6, 0, 15}};
    for (const RowCase& r : rows)
        for (int column = 49; column <= 79; ++column) {
            EXPECT_EQ(Machine.Character(column, r.Row), r.FirstCode + column - 49) << column << "," << r.Row;
            EXPECT_EQ(Machine.Attribute(column, r.Row), r.Attribute) << column << "," << r.Row;
        }
    EXPECT_EQ(Machine.Character(79, 6), 30);
    EXPECT_EQ(Machine.Character(79, 2), 154);
    // The ring around the canvas must keep its marks; rows 1 and 7 are included here for the
    // corners.
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(Machine.Character(48, row), 0x2A) << row;
        EXPECT_EQ(Machine.Character(80, row), 0x2A) << row;
    }
    for (int column = 49; column <= 79; ++column) {
        EXPECT_EQ(Machine.Character(column, 1), 0x2A) << column;
        EXPECT_EQ(Machine.Character(column, 7), 0x2A) << column;
    }
}

TEST_F(CanvasTest, OpeningBlanksTheCanvasBlockAndSwitchesToEightDotsAndTwoBlocks) {
    Plane& font = FontPlane();
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const Plane before = font;
    OpenMainCanvas();
    for (std::size_t i = 0; i < font.size(); ++i) {
        // A block is 256 glyphs of 32 bytes, so block 1 spans 0x4000 to 0x5FFF. Characters are 16
        // scan lines high; the upper 16 bytes of each glyph have to keep their contents, as do the
        // other blocks.
        const bool canvasScanLine = i >= 0x4000 && i < 0x6000 && i % 32 < 16;
        ASSERT_EQ(font[i], canvasScanLine ? 0 : before[i]) << std::hex << i;
    }
    EXPECT_EQ(Vga().Misc.Value, 0x63);
    EXPECT_TRUE(Vga().Seq.EightDotCharacters());
    EXPECT_EQ(Vga().Attribute.HorizontalPanning, 0);
    EXPECT_EQ(Vga().Seq.FontBlockForBit3Clear(), 0);
    EXPECT_EQ(Vga().Seq.FontBlockForBit3Set(), 1);
    // Back in text mapping: B800h round-trips and reaches the text page.
    PokeWord(TextSegment, 0, 0x0741);
    EXPECT_EQ(PeekWord(TextSegment, 0), 0x0741);
    EXPECT_EQ(Machine.Character(1, 1), 0x41);
}

TEST_F(CanvasTest, OneColourGivesEveryCellThatAttributeWithTheCanvasBit) {
    // Colour 1 plus bit 3 gives 0x09. Without that bit the cells would be drawn from the first
    // block, and dots plotted in the second would not show.
    OpenCanvas(10, 10, 6, 3, 1, 1);
    for (int row = 10; row <= 12; ++row)
        for (int column = 10; column <= 15; ++column) EXPECT_EQ(Machine.Attribute(column, row), 0x09);
}

// Rows past the five of the colour table would read beyond it; they take the colour of its bottom row.
TEST_F(CanvasTest, RowsBeyondTheColourTableTakeItsLastColour) {
    OpenCanvas(1, 1, 4, 7, 1, 255);
    const int expected[] = {11, 12, 13, 14, 15, 15, 15};
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(Machine.Attribute(1, row), expected[row - 1]) << row;
    EXPECT_EQ(Machine.Character(1, 7), 0);
    // The numbering carries on through the extra rows: six rows up, fourth column, is 6 * 4 + 3 =
    // 27.
    EXPECT_EQ(Machine.Character(4, 1), 27);
}

// The dot lands in the block that the display draws the canvas cells from.
TEST_F(CanvasTest, CanvasBlockIsTheOneTheDisplayDrawsFrom) {
    // Block 5 catches an offset computed as number times 0x4000: that would be 0x14000, past the
    // end of a 64 KB plane, while a VGA keeps block 5 at 0x6000.
    for (int number : {1, 2, 3, 5}) {
        const auto block = static_cast<std::uint8_t>(number);
        OpenCanvas(1, 1, 4, 2, block, 255);
        EXPECT_EQ(CanvasGlyphs.Offset, Adapter::FontBlockOffset(block)) << int{block};
        EXPECT_EQ(Vga().Seq.FontBlockForBit3Set(), block);
        OpenFontMemory();
        PlotPixel(0, 0, true);
        CloseFontMemory();
        const std::uint8_t* glyph = Vga().GlyphFor(Machine.Character(1, 2), Machine.Attribute(1, 2));
        EXPECT_EQ(glyph[15], 0x80) << int{block};
    }
}

struct DotCase {
    std::int16_t X, Y;
    int Glyph, Line, Bit;
};

TEST_F(CanvasTest, DotsAreAddressedFromTheBottomLeft) {
    OpenMainCanvas();
    const DotCase cases[] = {
        {0, 0, 0, 15, 7},       // bottom-left dot, cell 49,6
        {247, 79, 154, 0, 0},   // top-right dot, cell 79,2
        {0, 40, 62, 7, 7},      // the axis row at the left edge, cell 49,4
        {9, 17, 32, 14, 6},
        {100, 63, 105, 0, 3},
    };
    for (const DotCase& dot : cases) {
        OpenFontMemory();
        // Copies of the whole plane, so that a change to any other byte is caught as well.
        const Plane before = FontPlane();
        PlotPixel(dot.X, dot.Y, true);
        const Plane after = FontPlane();
        PlotPixel(dot.X, dot.Y, false);
        const Plane cleared = FontPlane();
        CloseFontMemory();
        // For (9, 17) this is 0x4000 + 32 * 32 + 14 = 0x440E.
        const std::size_t at = 0x4000 + static_cast<std::size_t>(dot.Glyph) * 32 + static_cast<std::size_t>(dot.Line);
        for (std::size_t i = 0; i < after.size(); ++i)
            ASSERT_EQ(after[i], i == at ? (before[i] | 1 << dot.Bit) : before[i]) << dot.X << "," << dot.Y << " byte " << std::hex << i;
        EXPECT_EQ(cleared, before) << dot.X << "," << dot.Y;
    }
    // Seen on the screen: the glyphs of the corner cells.
    OpenFontMemory();
    PlotPixel(0, 0, true);
    PlotPixel(247, 79, true);
    CloseFontMemory();
    EXPECT_EQ(Vga().GlyphFor(Machine.Character(49, 6), Machine.Attribute(49, 6))[15], 0x80);
    EXPECT_EQ(Vga().GlyphFor(Machine.Character(79, 2), Machine.Attribute(79, 2))[0], 0x01);
}

TEST_F(CanvasTest, DotsOutsideTheCanvasChangeNothing) {
    OpenMainCanvas();
    OpenFontMemory();
    const Plane before = FontPlane();
    // One step past each edge, then extremes of the 16-bit range. Without a range check x = 248
    // would become column 31 and so code 31, which is the left cell of the next row up.
    const std::pair<std::int16_t, std::int16_t> outside[] = {{248, 0}, {0, 80}, {-1, 0}, {0, -1}, {-32768, 40}, {32767, 32767}};
    for (auto [x, y] : outside) {
        PlotPixel(x, y, true);
        EXPECT_EQ(FontPlane(), before) << x << "," << y;
    }
    CloseFontMemory();
}

TEST_F(CanvasTest, SettingASetDotOrClearingAClearOneKeepsTheByte) {
    OpenMainCanvas();
    OpenFontMemory();
    // A reference, not a copy, so each check sees the current byte. Dot 0 is 0x80 and dot 1 is
    // 0x40, together 0xC0.
    const std::uint8_t& line = FontPlane()[0x4000 + 15];
    PlotPixel(0, 0, true);
    PlotPixel(1, 0, true);
    // Repeating the call tells setting from toggling: a toggled bit would be gone again.
    PlotPixel(1, 0, true);
    EXPECT_EQ(line, 0xC0);
    PlotPixel(0, 0, false);
    PlotPixel(0, 0, false);
    EXPECT_EQ(line, 0x40);
    CloseFontMemory();
}

TEST_F(CanvasTest, BlockSpecifierBitsFollowTheBlockNumbers) {
    struct Case {
        std::uint8_t First, Second, Selection;
    };
    // The first number puts its low two bits into bits 0 and 1 and its high bit into bit 4; the
    // second uses bits 2, 3 and 5. Blocks 5 and 6 give 0x11 + 0x28 = 0x39.
    const Case cases[] = {{0, 1, 0x04}, {0, 0, 0x00}, {5, 6, 0x39}, {7, 7, 0x3F}, {3, 4, 0x23}, {4, 0, 0x10}};
    AdapterLog log(Machine.Pc);
    for (const Case& c : cases) {
        log.Clear();
        SelectFontBlocks(c.First, c.Second);
        ASSERT_EQ(log.Calls.size(), 1u);
        EXPECT_EQ(log.Calls[0].In.AX, 0x1103);
        EXPECT_EQ(LowByte(log.Calls[0].In.BX), c.Selection) << int{c.First} << "," << int{c.Second};
        EXPECT_EQ(Vga().Seq.FontBlockForBit3Clear(), c.First);
        EXPECT_EQ(Vga().Seq.FontBlockForBit3Set(), c.Second);
    }
}

TEST_F(CanvasTest, CharacterWidthSwitchesClockSequencerAndPanning) {
    struct Case {
        std::uint8_t Dots, MiscBefore, MiscAfter;
        std::uint16_t Clocking, Panning;
    };
    // Bits 2 and 3 of the miscellaneous output register choose the dot clock, 00 for 8 dots and 01
    // for 9. 0xEB starts with 10 there, so both bits must be replaced. In Panning, 0x13 is the
    // attribute register and the high byte its value.
    const Case cases[] = {
        {8, 0x67, 0x63, 0x0101, 0x0013},
        {9, 0x63, 0x67, 0x0001, 0x0813},
        {8, 0xEB, 0xE3, 0x0101, 0x0013},  // the other bits of the register keep their value
        {9, 0xEB, 0xE7, 0x0001, 0x0813},
    };
    AdapterLog log(Machine.Pc);
    for (const Case& c : cases) {
        Vga().Misc.Value = c.MiscBefore;
        log.Clear();
        SetCharWidth(c.Dots);
        // Writing 1 to sequencer register 0 holds it in reset while the clocking mode changes, and
        // 3 releases it. Interrupts have to be off for these three writes.
        const std::vector<PortWrite> expected = {
            {0x3C2, c.MiscAfter, 8, true},
            {0x3C4, 0x0100, 16, false},
            {0x3C4, c.Clocking, 16, false},
            {0x3C4, 0x0300, 16, false},
        };
        ASSERT_GE(log.Writes.size(), expected.size());
        EXPECT_EQ(std::vector<PortWrite>(log.Writes.begin(), log.Writes.begin() + 4), expected) << int{c.Dots};
        ASSERT_EQ(log.Calls.size(), 1u);
        // The BIOS call that sets the panning comes only after the sequencer is running again.
        EXPECT_EQ(log.Calls[0].PortWritesBefore, 4u);
        EXPECT_EQ(log.Calls[0].In.AX, 0x1000);
        EXPECT_EQ(log.Calls[0].In.BX, c.Panning);
        EXPECT_TRUE(Machine.Pc.InterruptsEnabled);
        EXPECT_EQ(Vga().Misc.Value, c.MiscAfter);
        EXPECT_EQ(Vga().CharacterWidth(), c.Dots);
        EXPECT_EQ(Vga().Attribute.HorizontalPanning, HighByte(c.Panning));
    }
}

TEST_F(CanvasTest, AccessTablesAreWrittenInOrderAsSixteenBitWordsAtARetrace) {
    AdapterLog log(Machine.Pc);
    Machine.Host.Clock = 5'000'000;
    OpenFontMemory();
    // Register 2 limits writes to plane 2 and register 4 turns odd/even addressing off; the
    // graphics words select plane 2 for reading and move the window to A000h.
    EXPECT_EQ(log.Writes, WordWrites(false, {0x0100, 0x0402, 0x0704, 0x0300}, {0x0204, 0x0005, 0x0406}));
    ASSERT_GE(log.StatusReads.size(), 2u);
    // Bit 3 of the status is the vertical retrace flag. Clear and then set in the last two reads
    // means the wait ended at a retrace's start, not somewhere inside one.
    EXPECT_EQ(log.StatusReads.back().Value & 0x08, 0x08);
    EXPECT_EQ(log.StatusReads[log.StatusReads.size() - 2].Value & 0x08, 0);
    EXPECT_TRUE(Machine.Pc.InterruptsEnabled);

    // Plane 2 byte for byte at A000h; B800h is not decoded.
    PokeByte(FontSegment, 0x4005, 0x77);
    EXPECT_EQ(FontPlane()[0x4005], 0x77);
    EXPECT_EQ(PeekByte(FontSegment, 0x4005), 0x77);
    const std::uint8_t textBefore = Machine.Character(1, 1);
    // One more than the present character, so that the write would show if it got through.
    PokeByte(TextSegment, 0, static_cast<std::uint8_t>(textBefore + 1));
    EXPECT_EQ(Machine.Character(1, 1), textBefore);

    log.Clear();
    CloseFontMemory();
    EXPECT_EQ(log.Writes, WordWrites(true, {0x0100, 0x0302, 0x0304, 0x0300}, {0x0004, 0x1005, 0x0E06}));
    ASSERT_FALSE(log.StatusReads.empty());
    EXPECT_EQ(log.StatusReads.back().Value & 0x08, 0x08);
    PokeWord(TextSegment, 2, 0x1F42);
    EXPECT_EQ(Machine.Character(2, 1), 0x42);
    EXPECT_EQ(PeekWord(TextSegment, 2), 0x1F42);
}

TEST(RetraceTest, WaitReturnsAtTheStartOfTheNextRetrace) {
    const Nanos retrace = DisplayTiming::NextRetraceStart(0);
    // Outside a retrace, in the middle of one, just before one.
    for (Nanos start : {Nanos{0}, retrace + 20'000, retrace - 1'000}) {
        TestMachine machine;
        machine.Host.Clock = start;
        // For the start inside a retrace this is the following one, so a wait that returns at once
        // fails the check below.
        const Nanos expected = DisplayTiming::NextRetraceStart(start);
        WaitRetrace();
        const Nanos now = machine.Host.Clock;
        EXPECT_NE(DisplayTiming::InputStatusAt(now) & 0x08, 0) << start;
        EXPECT_GE(now, expected) << start;
        EXPECT_LT(now, expected + 63'550) << start;
    }
}

// A host on a slow, busy machine: every look at the clock finds it 10 µs on, and every sleep wakes a
// millisecond late. A retrace wait that starts inside a retrace sees its end, then the next start, in
// order, however late its polls come.
class LateHost : public TestHost {
public:
    Nanos Now() override {
        Clock += 10'000;
        return Clock;
    }
    void Sleep(Nanos until) override {
        if (++Sleeps > 100) throw ProgramExit{4};  // a wait that would never end
        // The max keeps the clock from stepping back when the requested time has already passed.
        Clock = std::max(Clock, until) + 1'000'000;
    }
    int Sleeps = 0;
};

TEST(RetraceTest, WaitOnASlowMachineSeesTheRetraceEndAndTheNextStart) {
    const Nanos retrace = DisplayTiming::NextRetraceStart(0);
    // Late in a retrace, so that the poll after the one that sees it comes after its end; early in one;
    // outside one.
    for (Nanos start : {retrace + 40'000, retrace + 1'000, Nanos{0}}) {
        LateHost host;
        Machine pc(host);
        InstalledMachine installed(pc);
        host.Clock = start;
        EXPECT_EQ(pc.Run([] { WaitRetrace(); }), 0) << start;
        // Woken late after the next retrace's start, within the frame after it.
        const Nanos wanted = DisplayTiming::NextRetraceStart(start + DisplayTiming::FrameNanos / 2);
        EXPECT_GE(host.Clock, wanted) << start;
        EXPECT_LT(host.Clock, wanted + DisplayTiming::FrameNanos) << start;
    }
}

TEST_F(CanvasTest, ClosingRestoresWidthAndBlocksButKeepsCellsGlyphsAndGeometry) {
    OpenMainCanvas();
    OpenFontMemory();
    PlotPixel(0, 40, true);
    CloseFontMemory();
    CloseCanvas();
    EXPECT_EQ(Vga().Misc.Value, 0x67);
    EXPECT_EQ(Vga().CharacterWidth(), 9);
    EXPECT_EQ(Vga().Attribute.HorizontalPanning, 8);
    EXPECT_EQ(Vga().Seq.CharacterMapSelect, 0);
    EXPECT_EQ(Vga().Graphics.MemoryMap(), 3);
    EXPECT_EQ(FontPlane()[0x4000 + 62 * 32 + 7], 0x80);
    EXPECT_EQ(Machine.Character(49, 4), 62);
    EXPECT_EQ(Machine.Attribute(49, 4), 13);
    EXPECT_EQ(CanvasWidth, 248);
    EXPECT_EQ(CanvasHeight, 80);
    EXPECT_EQ(CanvasGlyphs.Offset, 0x4000);
}

// Entry 0 belongs to screen row 1. The empty first and last entries stand for rows that must keep
// their marks. Umlauts take one byte in code page 437, so Length is also the number of cells.
const Text RequirementLines[12] = {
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

// Code 7 can come out only if CheckRequirements returns; a failed check ends the program before
// that with code 0.
void CheckThenExitSeven() {
    CheckRequirements();
    ExitProgram(7);
}

TEST(RequirementsTest, VgaAndAnEighty286OrLaterPass) {
    for (MachineKind kind : {MachineKind{true, 1}, MachineKind{true, 2}}) {
        TestMachine machine(kind);
        EXPECT_EQ(machine.Pc.Run(CheckThenExitSeven), 7) << kind.ProcessorClass;
    }
}

TEST(RequirementsTest, MissingVgaOrAnEightySixWritesTheMessageAndExitsWithZero) {
    for (MachineKind kind : {MachineKind{false, 2}, MachineKind{true, 0}, MachineKind{false, 0}}) {
        TestMachine machine(kind);
        ResetGraphicsState();
        for (std::uint16_t cell = 0; cell < 2000; ++cell) PokeWord(TextSegment, static_cast<std::uint16_t>(cell * 2), 0x5E2A);
        EXPECT_EQ(machine.Pc.Run(CheckThenExitSeven), 0);
        for (int row = 1; row <= 12; ++row) {
            const Text& line = RequirementLines[row - 1];
            for (int column = 1; column <= 80; ++column) {
                // Past the end of a line the mark must survive: the message goes over the old
                // screen without clearing it.
                const std::uint8_t expected = column <= line.Length ? line[static_cast<std::size_t>(column - 1)] : 0x2A;
                ASSERT_EQ(machine.Character(column, row), expected)
                    << "VGA " << kind.HasVga << ", class " << kind.ProcessorClass << ", at " << column << "," << row;
            }
        }
        EXPECT_EQ(machine.Character(1, 13), 0x2A);
    }
}

}  // namespace
