#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
