/*
 * Checks the bitmaps in StandardFont by their properties: blank codes hold no dots, block codes
 * fill their part of the cell, similar characters differ and frame pieces meet. ScanLine reads one
 * row of a glyph, InkDots counts the dots over its rows and EdgeDots gathers those on one border.
 * The tests share nothing but the font table, which they only read, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "platform/StandardFont.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace {

// A glyph is sixteen bytes, one per scan line from the top, so row 2 of code 0xDB is byte 219 * 16
// + 2 = 3506.
std::uint8_t ScanLine(int code, int row) { return StandardFont[static_cast<std::size_t>(code * 16 + row)]; }

int InkDots(int code) {
    int dots = 0;
    for (int row = 0; row < 16; ++row) dots += std::popcount(ScanLine(code, row));
    return dots;
}

enum class Side { Top, Bottom, Left, Right };

// The dots a glyph puts on one edge of its cell: a scan line, or a column read from the top down.
unsigned EdgeDots(int code, Side side) {
    if (side == Side::Top) return ScanLine(code, 0);
    if (side == Side::Bottom) return ScanLine(code, 15);
    unsigned dots = 0;
    for (int row = 0; row < 16; ++row) {
        // Bit 7 is the leftmost dot of a scan line and bit 0 the rightmost.
        unsigned bit = side == Side::Left ? ScanLine(code, row) >> 7 : ScanLine(code, row) & 1u;
        // Row 0 ends up in bit 15 and row 15 in bit 0, so a column lit only on row 7 gives 0x100.
        dots = (dots << 1) | (bit & 1u);
    }
    return dots;
}

}  // namespace

TEST(StandardFontTest, BlankCodesAreEmpty) {
    for (int code : {0x00, 0x20, 0xFF}) EXPECT_EQ(InkDots(code), 0) << "code " << code;
}

TEST(StandardFontTest, SolidBlocksFillTheirPartOfTheCell) {
    struct Case { int Code; std::uint8_t Upper; std::uint8_t Lower; };
    for (Case c : {Case{0xDB, 0xFF, 0xFF}, Case{0xDC, 0x00, 0xFF}, Case{0xDF, 0xFF, 0x00}, Case{0xDD, 0xF0, 0xF0},
                   Case{0xDE, 0x0F, 0x0F}}) {
        for (int row = 0; row < 16; ++row) {
            EXPECT_EQ(ScanLine(c.Code, row), row < 8 ? c.Upper : c.Lower) << "code " << c.Code << " row " << row;
        }
    }
}

TEST(StandardFontTest, CharactersHaveDistinctInk) {
    for (int code : {int{'A'}, int{'W'}, int{'g'}, int{'0'}, 0x81 /* ü */, 0xE1 /* ß */, 0x01 /* face */}) {
        EXPECT_GT(InkDots(code), 8) << "code " << code;
    }
    // Copies the sixteen bytes into a vector so that two glyphs compare by content.
    auto glyph = [](int code) {
        auto first = StandardFont.begin() + code * 16;
        return std::vector<std::uint8_t>(first, first + 16);
    };
    EXPECT_NE(glyph('O'), glyph('Q'));
    EXPECT_NE(glyph('l'), glyph('1'));
    EXPECT_LT(InkDots(0xB0), InkDots(0xB1));
    EXPECT_LT(InkDots(0xB1), InkDots(0xB2));
}

TEST(StandardFontTest, StraightLinesReachBothEdges) {
    for (int code : {0xC4, 0xCD}) {
        EXPECT_NE(EdgeDots(code, Side::Left), 0u) << "code " << code;
        EXPECT_NE(EdgeDots(code, Side::Right), 0u) << "code " << code;
        // The OR is zero only if both edges are empty.
        EXPECT_EQ(EdgeDots(code, Side::Top) | EdgeDots(code, Side::Bottom), 0u) << "code " << code;
    }
    for (int code : {0xB3, 0xBA}) {
        EXPECT_NE(EdgeDots(code, Side::Top), 0u) << "code " << code;
        EXPECT_EQ(EdgeDots(code, Side::Top), EdgeDots(code, Side::Bottom)) << "code " << code;
        EXPECT_EQ(EdgeDots(code, Side::Left) | EdgeDots(code, Side::Right), 0u) << "code " << code;
    }
}

// The frames the program draws: every corner and junction meets its neighbouring line dot for dot.
TEST(StandardFontTest, FramePiecesJoinTheirLines) {
    // Edge and LineEdge must be opposite sides, since those touch when the cells are neighbours. A
    // left or right edge has sixteen bits but a top or bottom edge eight, so mixing the two
    // directions would compare unrelated dots.
    struct Join { int Code; Side Edge; int Line; Side LineEdge; };
    const Join joins[] = {
        {0xDA, Side::Right, 0xC4, Side::Left},   {0xDA, Side::Bottom, 0xB3, Side::Top},
        {0xBF, Side::Left, 0xC4, Side::Right},   {0xBF, Side::Bottom, 0xB3, Side::Top},
        {0xC0, Side::Right, 0xC4, Side::Left},   {0xC0, Side::Top, 0xB3, Side::Bottom},
        {0xD9, Side::Left, 0xC4, Side::Right},   {0xD9, Side::Top, 0xB3, Side::Bottom},
        {0xC9, Side::Right, 0xCD, Side::Left},   {0xC9, Side::Bottom, 0xBA, Side::Top},
        {0xBB, Side::Left, 0xCD, Side::Right},   {0xBC, Side::Top, 0xBA, Side::Bottom},
        {0xC8, Side::Right, 0xCD, Side::Left},   {0xC8, Side::Top, 0xBA, Side::Bottom},
        {0xD1, Side::Left, 0xCD, Side::Right},   {0xD1, Side::Right, 0xCD, Side::Left},
        {0xD1, Side::Bottom, 0xB3, Side::Top},   {0xCF, Side::Top, 0xB3, Side::Bottom},
        {0xC5, Side::Left, 0xC4, Side::Right},   {0xC5, Side::Top, 0xB3, Side::Bottom},
    };
    for (const Join& join : joins) {
        EXPECT_EQ(EdgeDots(join.Code, join.Edge), EdgeDots(join.Line, join.LineEdge))
            << "code " << join.Code << " edge " << static_cast<int>(join.Edge);
    }
}
