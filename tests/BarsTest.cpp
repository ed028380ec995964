#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Cpu.h"
#include "platform/StandardFont.h"
#include "tests/AdapterLog.h"
#include "tests/TestHost.h"
#include "vga/Bars.h"
#include "vga/Reset.h"

namespace {

struct BarsTest : ::testing::Test {
    TestMachine Machine;
    BarsTest() { ResetGraphicsState(); }

    const std::uint8_t* Block0Glyph(std::uint8_t code) const {
        return &Machine.Pc.Vga.Planes[2][Adapter::FontBlockOffset(0) + code * 32u];
    }
    // A recognisable cell everywhere, so that a write outside the bar's column shows.
    void FillScreenWithMarks() {
        for (std::uint16_t cell = 0; cell < 2000; ++cell) PokeWord(TextSegment, static_cast<std::uint16_t>(cell * 2), 0x5E2A);
    }
};

// Bottom `lit` of 16 scan lines set.
std::array<std::uint8_t, 16> LitFromBottom(int lit) {
    std::array<std::uint8_t, 16> lines{};
    for (int l = 16 - lit; l < 16; ++l) lines[static_cast<std::size_t>(l)] = 0xFF;
    return lines;
}

TEST_F(BarsTest, GlyphsAreLoadedOneByOneFromTheGrowingBuffer) {
    AdapterLog log(Machine.Pc);
    DefineBarGlyphs();
    ASSERT_EQ(log.Calls.size(), 17u);
    for (std::size_t i = 0; i < 17; ++i) {
        const Registers& in = log.Calls[i].In;
        const bool fullCell = i == 16;
        EXPECT_EQ(in.AX, 0x1100) << i;
        EXPECT_EQ(in.BX, 0x1000) << i;  // 16 bytes a glyph, block 0
        EXPECT_EQ(in.CX, 1) << i;
        EXPECT_EQ(in.DX, fullCell ? 0xEF : 0xF0 + i) << i;
        EXPECT_EQ(in.ES, ProgramDataSegment) << i;
        EXPECT_EQ(in.BP, GlyphBufferOffset) << i;
        EXPECT_EQ(log.Calls[i].Bitmap, LitFromBottom(fullCell ? 16 : static_cast<int>(i))) << i;
    }
}

TEST_F(BarsTest, GlyphShapesLandInBlockZeroAndAModeSetTakesThemAway) {
    const std::uint8_t* standardBefore = &StandardFont[0xEE * 16];
    DefineBarGlyphs();
    auto lines = [&](std::uint8_t code) {
        std::array<std::uint8_t, 16> l{};
        std::copy_n(Block0Glyph(code), 16, l.begin());
        return l;
    };
    EXPECT_EQ(lines(0xF0), LitFromBottom(0));
    EXPECT_EQ(lines(0xF3), LitFromBottom(3));  // scan lines 13 to 15
    EXPECT_EQ(lines(0xFF), LitFromBottom(15));
    EXPECT_EQ(lines(0xEF), LitFromBottom(16));
    EXPECT_TRUE(std::equal(standardBefore, standardBefore + 16, Block0Glyph(0xEE)));

    SetTextMode(3);
    for (int code = 0xEF; code <= 0xFF; ++code)
        EXPECT_TRUE(std::equal(&StandardFont[code * 16u], &StandardFont[code * 16u] + 16,
                               Block0Glyph(static_cast<std::uint8_t>(code))))
            << std::hex << code;
}

struct BarCase {
    std::uint16_t Height;
    std::array<std::uint8_t, 7> Codes;  // from base row - 6 (top) down to the base row
};

const std::vector<BarCase> BarCases = {
    {0, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0xF0}},
    {15, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0xFF}},
    {16, {0x20, 0x20, 0x20, 0x20, 0x20, 0xF0, 0xEF}},
    {50, {0x20, 0x20, 0x20, 0xF2, 0xEF, 0xEF, 0xEF}},
    {95, {0x20, 0xFF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},
    {96, {0xF0, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},
    {111, {0xFF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},
    {112, {0xFF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},
    {256, {0xFF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},
    {24576, {0xFF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},
    {65535, {0xFF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},
};

// Every bar is drawn over the one before in the same column, going up through the heights and
// back down, so each leaves nothing of a taller or a shorter predecessor.
TEST_F(BarsTest, BarsRewriteExactlyTheirSevenCells) {
    FillScreenWithMarks();
    std::vector<BarCase> order = BarCases;
    order.insert(order.end(), BarCases.rbegin(), BarCases.rend());
    for (const BarCase& bar : order) {
        PutBar(68, 18, 3, 1, bar.Height);
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                const bool inBar = column == 68 && row >= 12 && row <= 18;
                const std::uint8_t code = inBar ? bar.Codes[static_cast<std::size_t>(row - 12)] : 0x2A;
                const std::uint8_t attribute = inBar ? 0x13 : 0x5E;
                ASSERT_EQ(Machine.Character(column, row), code)
                    << "height " << bar.Height << " at " << column << "," << row;
                ASSERT_EQ(Machine.Attribute(column, row), attribute)
                    << "height " << bar.Height << " at " << column << "," << row;
            }
    }
}

// What the display shows: the lit part of the column, counted in scan lines from the bottom of the
// base row, is exactly the height (at most 111) tall and solid.
TEST_F(BarsTest, LitPartOfTheColumnIsExactlyTheHeight) {
    DefineBarGlyphs();
    for (int height = 0; height <= 130; ++height) {
        PutBar(1, 25, 3, 1, static_cast<std::uint16_t>(height));
        std::vector<std::uint8_t> fromBottom;
        for (int row = 25; row >= 19; --row) {
            const std::uint8_t* glyph = Machine.Pc.Vga.GlyphFor(Machine.Character(1, row), Machine.Attribute(1, row));
            for (int line = 15; line >= 0; --line) fromBottom.push_back(glyph[line]);
        }
        const auto lit = static_cast<std::size_t>(std::min(height, 111));
        for (std::size_t i = 0; i < fromBottom.size(); ++i)
            ASSERT_EQ(fromBottom[i], i < lit ? 0xFF : 0x00) << "height " << height << ", scan line " << i << " from the bottom";
    }
}

}  // namespace
