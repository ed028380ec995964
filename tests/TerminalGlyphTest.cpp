#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "frontend/shared/CellCharacter.h"
#include "frontend/shared/GlyphMatcher.h"
#include "platform/Cp437.h"
#include "platform/StandardFont.h"

namespace {

using Glyph = std::array<std::uint8_t, 16>;

// Scan lines [top, bottom) with the given dots lit.
Glyph Lines(int top, int bottom, std::uint8_t dots = 0xFF) {
    Glyph glyph{};
    for (int line = top; line < bottom; ++line) glyph[static_cast<std::size_t>(line)] = dots;
    return glyph;
}

Glyph Dots(std::initializer_list<std::pair<int, int>> xy) {
    Glyph glyph{};
    for (const auto& [x, line] : xy) glyph[static_cast<std::size_t>(line)] |= static_cast<std::uint8_t>(0x80 >> x);
    return glyph;
}

Glyph Union(Glyph a, const Glyph& b) {
    for (std::size_t i = 0; i < 16; ++i) a[i] |= b[i];
    return a;
}

struct GlyphCase {
    std::string Name;
    Glyph Bitmap;
    char32_t Expected;
};

}  // namespace

TEST(TerminalGlyphTest, BitmapsBecomeTheClosestBlockOrBraille) {
    const GlyphCase cases[] = {
        {"empty", Lines(0, 0), U' '},
        {"full", Lines(0, 16), U'\u2588'},
        // Bars lit from the bottom, sixteen steps a cell: even heights are exact eighths, odd ones
        // round up, so that no lit scan line disappears.
        {"bar 1 line", Lines(15, 16), U'\u2581'},
        {"bar 2 lines", Lines(14, 16), U'\u2581'},
        {"bar 3 lines", Lines(13, 16), U'\u2582'},
        {"bar 8 lines", Lines(8, 16), U'\u2584'},
        {"bar 12 lines", Lines(4, 16), U'\u2586'},
        {"bar 14 lines", Lines(2, 16), U'\u2587'},
        {"bar 15 lines", Lines(1, 16), U'\u2588'},
        {"upper half", Lines(0, 8), U'\u2580'},
        {"upper eighth", Lines(0, 2), U'\u2594'},
        {"left column", Lines(0, 16, 0x80), U'\u258F'},
        {"left half", Lines(0, 16, 0xF0), U'\u258C'},
        {"left seven eighths", Lines(0, 16, 0xFE), U'\u2589'},
        {"right half", Lines(0, 16, 0x0F), U'\u2590'},
        {"right column", Lines(0, 16, 0x01), U'\u2595'},
        {"upper left quadrant", Lines(0, 8, 0xF0), U'\u2598'},
        {"lower right quadrant", Lines(8, 16, 0x0F), U'\u2597'},
        {"diagonal quadrants", Union(Lines(0, 8, 0xF0), Lines(8, 16, 0x0F)), U'\u259A'},
        {"three quadrants", Union(Lines(0, 8, 0xF0), Lines(8, 16)), U'\u2599'},
        // Trace dots keep their place as braille dots (dots 1-2-3-7 left, 4-5-6-8 right).
        {"dot top left", Dots({{1, 2}}), U'\u2801'},
        {"dot bottom right", Dots({{6, 14}}), U'\u2880'},
        {"dot bottom left corner", Dots({{0, 15}}), U'\u2840'},
        {"two corner dots", Dots({{0, 0}, {7, 15}}), U'\u2881'},
        {"axis on scan line 7", Lines(7, 8), U'\u2812'},
        {"axis and a dot above it", Union(Lines(7, 8), Dots({{5, 1}})), U'\u281A'},
        // A full line of dots along the top or bottom edge is the edge's eighth block, half a line a dot.
        {"top line", Lines(0, 1), U'\u2594'},
        {"half a bottom line", Lines(15, 16, 0xF0), U'\u2840'},
        {"line of dots on scan line 2", Lines(2, 3), U'\u2809'},
        // A steep run of trace dots, one a column, is braille, not the block that would cover it.
        {"descending dots", Dots({{0, 8}, {1, 9}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {6, 14}, {7, 15}}), U'\u2884'},
        {"dot in the left column", Dots({{0, 6}}), U'\u2802'},
    };
    for (const GlyphCase& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(BestBlockCharacter(c.Bitmap.data())), static_cast<std::uint32_t>(c.Expected)) << c.Name;
    }
}

TEST(TerminalGlyphTest, StandardGlyphsShowTheirCodePage437CharacterAndOthersTheMatch) {
    Adapter adapter;
    for (int code = 0; code < 256; ++code) {
        for (int line = 0; line < 16; ++line) {
            adapter.Planes[2][static_cast<std::size_t>(code) * 32 + static_cast<std::size_t>(line)] =
                StandardFont[static_cast<std::size_t>(code) * 16 + static_cast<std::size_t>(line)];
        }
    }
    for (int code = 0; code < 256; ++code) {
        adapter.Planes[0][static_cast<std::size_t>(code) * 2] = static_cast<std::uint8_t>(code);
        adapter.Planes[1][static_cast<std::size_t>(code) * 2] = 0x07;
    }
    for (int code = 0; code < 256; ++code) {
        const char32_t shown = CellCharacterShown(adapter, code);
        EXPECT_EQ(static_cast<std::uint32_t>(shown), static_cast<std::uint32_t>(Cp437ToUnicode[static_cast<std::size_t>(code)])) << code;
        // Nothing the terminal could take for a control character, C0 or C1.
        EXPECT_FALSE(shown < 0x20 || (shown >= 0x7F && shown < 0xA0)) << code;
    }

    // A redefined glyph in block 0 (the bar glyph of code F3h: bottom three lines) is matched.
    const Glyph bar = Lines(13, 16);
    for (std::size_t line = 0; line < 16; ++line) adapter.Planes[2][0xF3 * 32 + line] = bar[line];
    EXPECT_EQ(static_cast<std::uint32_t>(CellCharacterShown(adapter, 0xF3)), 0x2582u);

    // A cell with attribute bit 3 set takes its glyph from the block the character map select names
    // for it: block 1 (plane offset 4000h) here, holding a single dot for code 41h.
    adapter.Seq.CharacterMapSelect = 0x04;
    adapter.Planes[2][0x4000 + 0x41 * 32 + 2] = 0x40;
    adapter.Planes[0][0x41 * 2] = 0x41;
    adapter.Planes[1][0x41 * 2] = 0x0B;
    EXPECT_EQ(static_cast<std::uint32_t>(CellCharacterShown(adapter, 0x41)), 0x2801u);
    adapter.Planes[1][0x41 * 2] = 0x03;
    EXPECT_EQ(static_cast<std::uint32_t>(CellCharacterShown(adapter, 0x41)), static_cast<std::uint32_t>(U'A'));

    // A picture in that second character set is drawn in braille alone, also where one of its cells
    // would match a block better (a row of dots along the cell's foot), so that its cells look alike;
    // the same glyph in the first set stays the block. A cell of the picture without a dot is a blank.
    const Glyph foot = Lines(15, 16);
    for (std::size_t line = 0; line < 16; ++line) {
        adapter.Planes[2][0x4000 + 0x42 * 32 + line] = foot[line];
        adapter.Planes[2][0x42 * 32 + line] = foot[line];
    }
    adapter.Planes[0][0x42 * 2] = 0x42;
    adapter.Planes[1][0x42 * 2] = 0x0B;
    EXPECT_EQ(static_cast<std::uint32_t>(CellCharacterShown(adapter, 0x42)), 0x28C0u);
    adapter.Planes[1][0x42 * 2] = 0x03;
    EXPECT_EQ(static_cast<std::uint32_t>(CellCharacterShown(adapter, 0x42)), 0x2581u);
    adapter.Planes[0][0x43 * 2] = 0x43;
    adapter.Planes[1][0x43 * 2] = 0x0B;
    EXPECT_EQ(static_cast<std::uint32_t>(CellCharacterShown(adapter, 0x43)), static_cast<std::uint32_t>(U' '));
}
