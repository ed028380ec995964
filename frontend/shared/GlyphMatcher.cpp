#include "frontend/shared/GlyphMatcher.h"

#include <array>
#include <bit>
#include <cstddef>

namespace {

// A glyph as two 64-bit words: scan lines 0-7 and 8-15, eight dots each, the top line in the high byte.
struct DotMap {
    std::uint64_t Top = 0;
    std::uint64_t Bottom = 0;
};

constexpr DotMap Pack(const std::array<std::uint8_t, 16>& rows) {
    DotMap map;
    for (int line = 0; line < 8; ++line) {
        map.Top = (map.Top << 8) | rows[static_cast<std::size_t>(line)];
        map.Bottom = (map.Bottom << 8) | rows[static_cast<std::size_t>(line + 8)];
    }
    return map;
}

// Lights the dots of columns [left, right) on scan lines [top, bottom) of a cell.
constexpr std::array<std::uint8_t, 16> Rectangle(int left, int right, int top, int bottom) {
    std::array<std::uint8_t, 16> rows{};
    for (int line = top; line < bottom; ++line) {
        for (int x = left; x < right; ++x) rows[static_cast<std::size_t>(line)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
    return rows;
}

// The quadrants of a cell, named by the bits of a mask: 1 upper left, 2 upper right, 4 lower left, 8 lower right.
constexpr DotMap Quadrants(int mask) {
    std::array<std::uint8_t, 16> rows{};
    for (int q = 0; q < 4; ++q) {
        if ((mask & (1 << q)) == 0) continue;
        const int left = (q & 1) * 4;
        const int top = (q >> 1) * 8;
        const auto part = Rectangle(left, left + 4, top, top + 8);
        for (std::size_t line = 0; line < 16; ++line) rows[line] |= part[line];
    }
    return Pack(rows);
}

constexpr DotMap Lit(int left, int right, int top, int bottom) { return Pack(Rectangle(left, right, top, bottom)); }

struct BlockShape {
    char32_t Character;
    DotMap Dots;
};

// The block elements a terminal font draws edge to edge, with the dots they light in an 8 x 16 cell.
// An eighth of the height is two scan lines, an eighth of the width one dot column.
constexpr std::array<BlockShape, 30> BlockShapes = {{
    {U' ', Lit(0, 0, 0, 0)},
    {U'\u2588', Lit(0, 8, 0, 16)},  // full block
    {U'\u2581', Lit(0, 8, 14, 16)}, // lower one eighth ... seven eighths
    {U'\u2582', Lit(0, 8, 12, 16)},
    {U'\u2583', Lit(0, 8, 10, 16)},
    {U'\u2584', Lit(0, 8, 8, 16)},
    {U'\u2585', Lit(0, 8, 6, 16)},
    {U'\u2586', Lit(0, 8, 4, 16)},
    {U'\u2587', Lit(0, 8, 2, 16)},
    {U'\u2580', Lit(0, 8, 0, 8)},   // upper half
    {U'\u2594', Lit(0, 8, 0, 2)},   // upper one eighth
    {U'\u2589', Lit(0, 7, 0, 16)},  // left seven eighths ... one eighth
    {U'\u258A', Lit(0, 6, 0, 16)},
    {U'\u258B', Lit(0, 5, 0, 16)},
    {U'\u258C', Lit(0, 4, 0, 16)},
    {U'\u258D', Lit(0, 3, 0, 16)},
    {U'\u258E', Lit(0, 2, 0, 16)},
    {U'\u258F', Lit(0, 1, 0, 16)},
    {U'\u2590', Lit(4, 8, 0, 16)},  // right half
    {U'\u2595', Lit(7, 8, 0, 16)},  // right one eighth
    {U'\u2596', Quadrants(4)},      // lower left
    {U'\u2597', Quadrants(8)},      // lower right
    {U'\u2598', Quadrants(1)},      // upper left
    {U'\u2599', Quadrants(1 | 4 | 8)},
    {U'\u259A', Quadrants(1 | 8)},
    {U'\u259B', Quadrants(1 | 2 | 4)},
    {U'\u259C', Quadrants(1 | 2 | 8)},
    {U'\u259D', Quadrants(2)},      // upper right
    {U'\u259E', Quadrants(2 | 4)},
    {U'\u259F', Quadrants(2 | 4 | 8)},
}};

// Braille splits the cell into 2 x 4 areas of 4 x 4 dots, one braille dot each.
constexpr int BrailleAreaDots = 16;

// A lit dot that a candidate leaves dark weighs as much as the whole area of one braille dot, so a lone
// dot of the glyph is never lost (bars round up to the next eighth); a dark dot that a candidate lights
// counts once.
constexpr int MissedDotWeight = BrailleAreaDots;

int Distance(const DotMap& glyph, const DotMap& shape) {
    const int missed = std::popcount(glyph.Top & ~shape.Top) + std::popcount(glyph.Bottom & ~shape.Bottom);
    const int extra = std::popcount(shape.Top & ~glyph.Top) + std::popcount(shape.Bottom & ~glyph.Bottom);
    return MissedDotWeight * missed + extra;
}

// The pattern bit of the braille area in column c (0, 1) and quarter r (0 top to 3) follows the braille
// dot numbering 1-2-3-7 down the left, 4-5-6-8 down the right.
constexpr std::array<std::array<int, 4>, 2> BrailleBit = {{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};

// Braille draws each lit area as one small dot, however many of the area's dots are lit: it shows
// scattered dots well and solid shapes badly. Each dot it shows costs half an area. Since an area left
// dark costs MissedDotWeight for each of its lit dots, the cheapest pattern lights exactly the areas
// that hold a lit dot.
constexpr int BrailleDotCost = BrailleAreaDots / 2;

struct BrailleChoice {
    char32_t Character;
    int Cost;
};

BrailleChoice BestBraille(const std::uint8_t* rows) {
    int pattern = 0;
    int cost = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int column = 0; column < 2; ++column) {
            bool lit = false;
            for (int line = quarter * 4; line < quarter * 4 + 4; ++line) lit = lit || ((rows[line] >> (4 - 4 * column)) & 0x0F) != 0;
            if (!lit) continue;
            pattern |= BrailleBit[static_cast<std::size_t>(column)][static_cast<std::size_t>(quarter)];
            cost += BrailleDotCost;
        }
    }
    return {static_cast<char32_t>(0x2800 + pattern), cost};
}

}  // namespace

char32_t BestBlockCharacter(const std::uint8_t* rows) {
    std::array<std::uint8_t, 16> copy{};
    for (std::size_t line = 0; line < 16; ++line) copy[line] = rows[line];
    const DotMap glyph = Pack(copy);

    const BlockShape* best = &BlockShapes[0];
    int bestCost = Distance(glyph, best->Dots);
    for (std::size_t i = 1; i < BlockShapes.size(); ++i) {
        const int cost = Distance(glyph, BlockShapes[i].Dots);
        if (cost < bestCost) {
            best = &BlockShapes[i];
            bestCost = cost;
        }
    }
    // A tie goes to the block, which a terminal draws edge to edge.
    const BrailleChoice braille = BestBraille(rows);
    return bestCost <= braille.Cost ? best->Character : braille.Character;
}

char32_t BrailleCharacter(const std::uint8_t* rows) {
    const char32_t pattern = BestBraille(rows).Character;
    return pattern == 0x2800 ? U' ' : pattern;
}
