/*
 * Tests drawing by changes. GatherDisplayInputs captures what a picture depends on, FindChanges
 * compares two captures into one span of cells per row, and RenderChanges redraws those spans in a
 * frame and reports their rectangles. The frame must already hold the picture of the earlier
 * capture, so drawing starts from a RenderFrame. The tests check the whole chain against
 * RenderFrame, then the spans alone, then the rectangles alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frontend/render/Render.h"

namespace {

// An adapter whose planes hold varied cells and glyphs, so that any cell drawn wrongly shows.
std::unique_ptr<Adapter> BusyAdapter() {
    auto vga = std::make_unique<Adapter>();
    // The fixed seed gives the same planes on every call, so a failing step can be repeated.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after a few steps;
        // the lowest merely alternates.
        return static_cast<std::uint8_t>(state >> 16);
    };
    // Cell 2000 lies one past the 80 by 25 screen and is filled too, since panning brings it in at
    // the end of the last row.
    for (std::size_t cell = 0; cell <= 2000; ++cell) {
        vga->Planes[0][cell * 2] = next();
        // Bit 7 stays clear, so no cell blinks until a test sets it.
        vga->Planes[1][cell * 2] = static_cast<std::uint8_t>(next() & 0x7F);
    }
    for (int block = 0; block < 8; ++block)
        for (std::size_t i = 0; i < 256 * 32; ++i) vga->Planes[2][Adapter::FontBlockOffset(block) + i] = next();
    vga->Crtc.CursorStart = 0x0D;
    vga->Crtc.CursorLocationLow = 170;  // row 2, column 10
    return vga;
}

void PutCell(Adapter& vga, int cell, std::uint8_t character, std::uint8_t attribute) {
    vga.Planes[0][static_cast<std::size_t>(cell) * 2] = character;
    vga.Planes[1][static_cast<std::size_t>(cell) * 2] = attribute;
}

struct Step {
    const char* What;
    std::function<void(Adapter&)> Change;
    std::int64_t FrameNumber;  // the frame the change is shown in (the first is frame 0)
};

// Drawing only what changed from the previous frame's picture gives, dot for dot, the picture drawn
// whole, through a sequence of changes of every kind the picture depends on.
TEST(RenderChangesTest, DrawingTheChangesGivesThePictureDrawnWhole) {
    auto vga = BusyAdapter();
    auto shown = std::make_unique<DisplayInputs>();
    auto now = std::make_unique<DisplayInputs>();
    Frame partial;
    RenderFrame(*vga, 0, partial);
    GatherDisplayInputs(*vga, 0, *shown);
    // The steps build on one another, keeping earlier cells and registers. Frame numbers matter
    // too: the cursor shows in the first 8 of every 16 frames and blinking text in the first 16 of
    // every 32, so frame 8 hides the cursor, and going from 17 to 32 changes the blinking cells'
    // phase.
    const Step steps[] = {
        {"one character", [](Adapter& a) { PutCell(a, 500, 'x', 0x1E); }, 1},
        {"the first and last cells", [](Adapter& a) { PutCell(a, 0, 1, 0x2F); PutCell(a, 1999, 2, 0x4E); }, 1},
        {"the cursor's blink phase", [](Adapter&) {}, 8},
        {"the cursor moved", [](Adapter& a) { a.Crtc.CursorLocationLow = 80; }, 16},
        {"the cursor shape", [](Adapter& a) { a.Crtc.CursorStart = 0x00; }, 16},
        {"a glyph in use", [](Adapter& a) { a.Planes[2][static_cast<std::size_t>(a.CellCharacter(700)) * 32 + 3] ^= 0x5A; }, 16},
        {"the font block of bit 3", [](Adapter& a) { a.Seq.CharacterMapSelect = 0x05; }, 16},
        {"a colour lookup entry", [](Adapter& a) { a.Dac.Entries[3] = {1, 2, 3}; }, 16},
        {"blinking cells", [](Adapter& a) { PutCell(a, 900, 'b', 0x9C); PutCell(a, 1000, 'c', 0xF1); }, 17},
        {"their blink phase", [](Adapter&) {}, 32},
        {"blink off", [](Adapter& a) { a.Attribute.ModeControl = 0x04; }, 33},
        {"panning by three dots", [](Adapter& a) { a.Attribute.HorizontalPanning = 0x02; }, 33},
        {"a row's first cell while panned", [](Adapter& a) { PutCell(a, 160, 'p', 0x3A); }, 33},
        {"the cell after the last while panned", [](Adapter& a) { PutCell(a, 2000, 'q', 0x5B); }, 33},
        {"8-dot characters", [](Adapter& a) { a.Seq.ClockingMode = 0x01; a.Attribute.HorizontalPanning = 0; }, 34},
        {"one character at 8 dots", [](Adapter& a) { PutCell(a, 1234, 'y', 0x70); }, 35},
        {"back to 9 dots with line graphics", [](Adapter& a) { a.Seq.ClockingMode = 0; a.Attribute.HorizontalPanning = 8; a.Attribute.ModeControl = 0x0C; }, 36},
        {"a line graphics code", [](Adapter& a) { PutCell(a, 321, 0xC4, 0x07); }, 36},
    };
    Frame whole;
    for (const Step& step : steps) {
        step.Change(*vga);
        GatherDisplayInputs(*vga, step.FrameNumber, *now);
        FrameChanges changes;
        FindChanges(*shown, *now, changes);
        DrawnArea drawn;
        // partial is never drawn whole after frame 0, so a dot missed in one step stays wrong and
        // can still show in later ones.
        RenderChanges(*vga, step.FrameNumber, changes, partial, drawn);
        RenderFrame(*vga, step.FrameNumber, whole);
        ASSERT_EQ(partial.Width, whole.Width) << step.What;
        EXPECT_TRUE(partial.Pixels == whole.Pixels) << step.What;
        EXPECT_TRUE(changes.Any()) << step.What;
        // The inputs just drawn become the ones to compare with next; the older set is overwritten
        // by the next gathering.
        std::swap(shown, now);
    }
}

// What a change marks: only the cells whose look it changes, so that a frame with little new costs little.
TEST(RenderChangesTest, ChangesMarkOnlyTheCellsTheyReach) {
    struct Case {
        const char* What;
        std::function<void(Adapter&)> Change;
        std::int64_t FrameNumber;
        std::vector<std::pair<int, CellSpan>> Rows;  // the rows marked; every other one is empty
    };
    const auto everything = [] {
        std::vector<std::pair<int, CellSpan>> rows;
        for (int row = 0; row < 25; ++row) rows.push_back({row, {0, 80}});
        return rows;
    }();
    // Spans include both ends, and a row has just one, so separate changes merge: cells 405 and
    // 470 are columns 5 and 70 of row 5 and mark everything between. Moving the cursor from 170 to
    // 175 marks its old and new places, columns 10 and 15 of row 2, the same way.
    const Case cases[] = {
        {"nothing", [](Adapter&) {}, 0, {}},
        {"a cell written with what it held", [](Adapter& a) { PutCell(a, 85, a.CellCharacter(85), a.CellAttribute(85)); }, 0, {}},
        {"two cells of a row", [](Adapter& a) { PutCell(a, 405, 1, 2); PutCell(a, 470, 3, 4); }, 0, {{5, {5, 70}}}},
        {"a row's first cell is also the row above's cell after its last",
         [](Adapter& a) { PutCell(a, 240, 1, 2); }, 0, {{2, {80, 80}}, {3, {0, 0}}}},
        {"the cursor's blink", [](Adapter&) {}, 8, {{2, {10, 10}}}},
        {"the cursor moved within its phase", [](Adapter& a) { a.Crtc.CursorLocationLow = 175; }, 0, {{2, {10, 15}}}},
        {"the cursor's shape", [](Adapter& a) { a.Crtc.CursorStart = 0x2D; }, 0, everything},
        {"a colour", [](Adapter& a) { a.Attribute.Palette[1] = 9; }, 0, everything},
        {"panning", [](Adapter& a) { a.Attribute.HorizontalPanning = 1; }, 0, everything},
    };
    for (const Case& c : cases) {
        auto vga = BusyAdapter();
        auto before = std::make_unique<DisplayInputs>();
        auto after = std::make_unique<DisplayInputs>();
        GatherDisplayInputs(*vga, 0, *before);
        c.Change(*vga);
        GatherDisplayInputs(*vga, c.FrameNumber, *after);
        FrameChanges changes;
        FindChanges(*before, *after, changes);
        FrameChanges expected;
        for (const auto& [row, span] : c.Rows) expected.Rows[static_cast<std::size_t>(row)] = span;
        for (int row = 0; row < 25; ++row) {
            const CellSpan got = changes.Rows[static_cast<std::size_t>(row)];
            const CellSpan want = expected.Rows[static_cast<std::size_t>(row)];
            // Two empty spans count as equal whatever First and Last they hold.
            EXPECT_TRUE(got.Empty() ? want.Empty() : got == want)
                << c.What << ": row " << row << " marked " << got.First << "-" << got.Last;
        }
    }
}

// The rectangles a partial drawing reports are the dots of the changed cells, where panning put them.
TEST(RenderChangesTest, DrawnAreaIsTheChangedCellsOnScreen) {
    auto vga = BusyAdapter();
    Frame frame;
    RenderFrame(*vga, 0, frame);
    FrameChanges changes;
    changes.Rows[3] = {0, 0};
    changes.Rows[7] = {10, 12};
    changes.Rows[9] = {80, 80};  // not on screen without panning
    DrawnArea drawn;
    RenderChanges(*vga, 0, changes, frame, drawn);
    // Cells are 9 dots wide and 16 high: row 7 gives top 7 * 16 = 112, and cells 10 to 12 give
    // left 90 and width 27.
    ASSERT_EQ(drawn.Count, 2);
    EXPECT_EQ(drawn.Rects[0], (DotRect{0, 48, 9, 16}));
    EXPECT_EQ(drawn.Rects[1], (DotRect{90, 112, 27, 16}));

    vga->Attribute.HorizontalPanning = 0x03;  // four dots to the left
    RenderFrame(*vga, 0, frame);
    RenderChanges(*vga, 0, changes, frame, drawn);
    // Shifted by four, cell 0 keeps 9 - 4 = 5 dots, cell 10 starts at 90 - 4 = 86, and cell 80
    // enters at 720 - 4 = 716. The same DrawnArea is passed again, so its count must start over
    // rather than add to the earlier 2.
    ASSERT_EQ(drawn.Count, 3);
    EXPECT_EQ(drawn.Rects[0], (DotRect{0, 48, 5, 16}));
    EXPECT_EQ(drawn.Rects[1], (DotRect{86, 112, 27, 16}));
    EXPECT_EQ(drawn.Rects[2], (DotRect{716, 144, 4, 16}));
}

}  // namespace
