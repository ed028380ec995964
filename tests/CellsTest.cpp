/*
 * Checks the routines that write text, runs of one character, frames and the title picture
 * straight into text memory at 1-based columns and rows. Most tests first cover the page with a
 * pattern, draw, and then compare characters and attributes or a snapshot of the whole page, so
 * stray writes show as well as missing ones. The edges matter most: runs continue into the next
 * row, while cells off the page are dropped.
 */
#include <gtest/gtest.h>

#include "platform/Cpu.h"
#include "screen/Cells.h"
#include "screen/TitleImage.h"
#include "tests/ScreenProbe.h"

namespace {

int PatternLetter(int cell) { return 'a' + cell % 26; }
// Turns a 1-based position into a cell number first: column 2, row 2 is cell 81, and 81 % 26 = 3
// gives 'd'.
std::string PatternAt(int column, int row) { return std::string(1, static_cast<char>(PatternLetter((row - 1) * 80 + column - 1))); }

// A page where every cell differs from a blank, so that any stray write shows.
void FillPageWithPattern() {
    for (std::uint16_t cell = 0; cell < 2000; ++cell)
        PokeWord(TextSegment, static_cast<std::uint16_t>(2 * cell), static_cast<std::uint16_t>(PatternLetter(cell) | 0x4E << 8));
}

}  // namespace

TEST(CellsTest, AttributeIsBackgroundTimesSixteenPlusForeground) {
    struct Case {
        std::uint8_t Foreground, Background;
        int Attribute;
    };
    // Foreground 7 on background 1 is 1 * 16 + 7 = 0x17. Both writing routines are held to the
    // same rule.
    const Case cases[] = {{7, 1, 0x17}, {3, 6, 0x63}, {15, 7, 0x7F}, {0, 0, 0x00}, {6, 1, 0x16}};
    for (const Case& c : cases) {
        TestMachine m;
        PutText(10, 5, c.Foreground, c.Background, Cp437("Ab"));
        FillCells(10, 6, c.Foreground, c.Background, 0xDB, 2);
        EXPECT_EQ(ScreenText(m, 10, 5, 2), "Ab");
        EXPECT_EQ(ScreenText(m, 10, 6, 2), "██");
        EXPECT_EQ(ScreenAttributes(m, 10, 5, 2), Repeated(c.Attribute, 2)) << int(c.Foreground) << " on " << int(c.Background);
        EXPECT_EQ(ScreenAttributes(m, 10, 6, 2), Repeated(c.Attribute, 2)) << int(c.Foreground) << " on " << int(c.Background);
    }
}

TEST(CellsTest, EmptyTextAndZeroCountWriteNothing) {
    TestMachine m;
    FillPageWithPattern();
    const auto before = PageCells(m);
    PutText(1, 1, 7, 1, Text{});
    FillCells(1, 1, 7, 1, 'x', 0);
    EXPECT_EQ(PageCells(m), before);
}

TEST(CellsTest, TextRunsOnIntoTheNextRowPastColumn80) {
    TestMachine m;
    FillPageWithPattern();
    // Column 80 of row 1 is cell 79, so the second character falls on cell 80, the first of row 2.
    // The ä is a single byte in code page 437.
    PutText(80, 1, 7, 1, Cp437("Zä"));
    EXPECT_EQ(ScreenText(m, 80, 1, 1), "Z");
    EXPECT_EQ(ScreenText(m, 1, 2, 1), "ä");
    EXPECT_EQ(m.Attribute(80, 1), 0x17);
    EXPECT_EQ(m.Attribute(1, 2), 0x17);
    EXPECT_EQ(ScreenText(m, 2, 2, 1), PatternAt(2, 2));
}

TEST(CellsTest, CellsOutsideThePageAreDropped) {
    TestMachine m;
    FillPageWithPattern();
    // Offset 4000 is the first word after the 2000 cells and 0x7FFE the last word of the 32 KB
    // text window. Both lie outside the page snapshot and are checked separately at the end.
    PokeWord(TextSegment, 4000, 0x1234);
    PokeWord(TextSegment, 0x7FFE, 0x5678);
    auto expected = PageCells(m);

    // A run long enough that a 16-bit offset would come round to the top of the page again.
    FillCells(1, 25, 1, 3, '#', 65535);
    // Row 25 starts at cell 24 * 80 = 1920; of the 65535 cells asked for, only these 80 may
    // change. 0x31 is background 3, foreground 1.
    for (int i = 1920; i < 2000; ++i) expected[static_cast<std::size_t>(i)] = '#' | 0x31 << 8;
    // From the last cell on: only that cell is on the page.
    PutText(80, 25, 2, 0, Cp437("AB"));
    expected[1999] = 'A' | 0x02 << 8;
    // Rows 0 and beyond 25 and a column left of the first lie outside, as does everything they run on to.
    PutText(1, 0, 7, 1, Cp437("row zero"));
    PutText(1, 26, 7, 1, Cp437("row 26"));
    PutText(255, 255, 7, 1, Cp437("far away"));
    // Column 0 of row 1 would be cell -1, just before the page.
    FillCells(0, 1, 7, 1, '!', 1);

    EXPECT_EQ(PageCells(m), expected);
    EXPECT_EQ(PeekWord(TextSegment, 4000), 0x1234);
    EXPECT_EQ(PeekWord(TextSegment, 0x7FFE), 0x5678);
}

TEST(CellsTest, HeaderFrameCoversItsRectangle) {
    TestMachine m;
    // The arguments run left, top, right, bottom, foreground, background, style. Style 1 draws
    // double lines and style 2 single ones; the inside is filled with blanks in the frame's
    // colours.
    DrawFrame(1, 1, 80, 7, 6, 1, 1);
    EXPECT_EQ(ScreenText(m, 1, 1, 80), "╔" + Repeated("═", 78) + "╗");
    for (int row = 2; row <= 6; ++row)
        EXPECT_EQ(ScreenText(m, 1, row, 80), "║" + std::string(78, ' ') + "║") << "row " << row;
    EXPECT_EQ(ScreenText(m, 1, 7, 80), "╚" + Repeated("═", 78) + "╝");
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(ScreenAttributes(m, 1, row, 80), Repeated(0x16, 80)) << "row " << row;
}

TEST(CellsTest, NarrowAndFlatFrames) {
    TestMachine m;
    FillPageWithPattern();
    const auto before = PageCells(m);

    DrawFrame(10, 5, 11, 8, 3, 0, 2);  // no room inside: corners and sides only
    EXPECT_EQ(ScreenText(m, 10, 5, 2), "┌┐");
    EXPECT_EQ(ScreenText(m, 10, 6, 2), "││");
    EXPECT_EQ(ScreenText(m, 10, 7, 2), "││");
    EXPECT_EQ(ScreenText(m, 10, 8, 2), "└┘");

    DrawFrame(20, 12, 25, 13, 3, 0, 1);  // no rows between top and bottom
    EXPECT_EQ(ScreenText(m, 20, 12, 6), "╔════╗");
    EXPECT_EQ(ScreenText(m, 20, 13, 6), "╚════╝");

    auto after = PageCells(m);
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        ++changed;
        // The pattern's attribute is 0x4E, so a changed cell with another value than 0x03 was not
        // drawn by either frame.
        EXPECT_EQ(after[i] >> 8, 0x03) << "cell " << i;
    }
    // Two columns by four rows for the first frame, six columns by two rows for the second.
    EXPECT_EQ(changed, 8 + 12);
}

TEST(CellsTest, BlackFrameErasesThePanelArea) {
    TestMachine m;
    FillPageWithPattern();
    // Black on black hides the frame although its characters are still in memory. The cells just
    // left of it and just below it must keep the pattern's attribute.
    DrawFrame(61, 9, 80, 21, 0, 0, 2);
    EXPECT_EQ(ScreenText(m, 61, 9, 20), "┌" + Repeated("─", 18) + "┐");
    EXPECT_EQ(ScreenText(m, 61, 15, 20), "│" + std::string(18, ' ') + "│");
    EXPECT_EQ(ScreenText(m, 61, 21, 20), "└" + Repeated("─", 18) + "┘");
    for (int row = 9; row <= 21; ++row) EXPECT_EQ(ScreenAttributes(m, 61, row, 20), Repeated(0, 20)) << "row " << row;
    EXPECT_EQ(m.Attribute(60, 15), 0x4E);
    EXPECT_EQ(m.Attribute(80, 22), 0x4E);
}

TEST(CellsTest, UnsoundFramesDrawNothing) {
    TestMachine m;
    FillPageWithPattern();
    // One snapshot serves all five calls, since none of them may change a cell.
    const auto before = PageCells(m);
    DrawFrame(10, 5, 20, 9, 7, 1, 0);   // no style 0
    DrawFrame(10, 5, 20, 9, 7, 1, 3);   // nor 3
    DrawFrame(20, 5, 20, 9, 7, 1, 1);   // left = right
    DrawFrame(30, 5, 20, 9, 7, 1, 1);   // left > right
    DrawFrame(10, 9, 20, 5, 7, 1, 2);   // top > bottom
    EXPECT_EQ(PageCells(m), before);
}

TEST(CellsTest, TitleScreenIsTheStoredImageCellForCell) {
    TestMachine m;
    FillPageWithPattern();
    // A position away from the corner, so that a picture written through the console, which moves
    // the cursor, would be noticed.
    m.Pc.Console.CursorColumn = 17;
    m.Pc.Console.CursorRow = 9;
    const int hardwareCursor = m.Pc.Vga.Crtc.CursorCell();
    ShowTitleScreen();
    for (int cell = 0; cell < 2000; ++cell) {
        const int column = cell % 80 + 1, row = cell / 80 + 1;
        // The image alternates character and attribute bytes: cell 81, at column 2 of row 2, is
        // bytes 162 and 163.
        ASSERT_EQ(m.Character(column, row), TitleImage[2 * static_cast<std::size_t>(cell)]) << column << "," << row;
        ASSERT_EQ(m.Attribute(column, row), TitleImage[2 * static_cast<std::size_t>(cell) + 1]) << column << "," << row;
    }
    EXPECT_EQ(m.Pc.Console.CursorColumn, 17);
    EXPECT_EQ(m.Pc.Console.CursorRow, 9);
    EXPECT_EQ(m.Pc.Vga.Crtc.CursorCell(), hardwareCursor);
}
