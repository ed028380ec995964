#pragma once
// The picture a VGA monitor shows for the adapter's text-mode state: 80 x 25 cells of 9 or 8 dots by
// 16 scan lines, drawn from the glyphs that font plane 2 holds, coloured through the attribute
// controller and the colour lookup. A pure function of the adapter state and the blink phase.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Adapter.h"

// 24-bit RGB dots, three bytes each, row after row without gaps, top left first.
struct Frame {
    static constexpr int MaxWidth = 720;  // 80 cells of 9 dots
    static constexpr int TextHeight = 400;  // 25 rows of 16 scan lines

    int Width = MaxWidth;
    int Height = TextHeight;
    std::vector<std::uint8_t> Pixels = std::vector<std::uint8_t>(MaxWidth * TextHeight * 3);

    int Pitch() const { return Width * 3; }
    // The dot at (x, y) as 0xRRGGBB.
    std::uint32_t RgbAt(int x, int y) const {
        const std::uint8_t* dot = &Pixels[static_cast<std::size_t>(y * Pitch() + x * 3)];
        return (std::uint32_t{dot[0]} << 16) | (std::uint32_t{dot[1]} << 8) | dot[2];
    }
};

// The text cursor blinks with a period of 16 frames and blinking characters with one of 32, each shown
// for the first half of its period.
inline constexpr int CursorBlinkFrames = 16;
inline constexpr int CharacterBlinkFrames = 32;

// The number of the frame the beam draws at `now`.
inline std::int64_t FrameNumberAt(Nanos now) { return now / DisplayTiming::FrameNanos; }

// Draws the whole screen into `frame` (720 x 400 with 9-dot characters, 640 x 400 with 8-dot ones).
// The frame keeps its storage; drawing allocates nothing once the frame has held a 720-dot picture.
void RenderFrame(const Adapter& adapter, std::int64_t frameNumber, Frame& frame);

// Everything of the adapter and the blink phase that the picture depends on, gathered in one value, so
// that a front end can tell cheaply whether the screen has changed since it last drew it.
struct DisplayInputs {
    std::array<std::uint32_t, 16> Colours{};
    // Character and attribute of every cell, and of the one after the last that panning brings in.
    std::array<std::uint8_t, 2 * (Adapter::Columns * Adapter::Rows + 1)> Cells{};
    std::array<std::uint8_t, 256 * 32> LowBlock{};   // the font block of attribute bit 3 clear
    std::array<std::uint8_t, 256 * 32> HighBlock{};  // the one of bit 3 set
    std::uint8_t ClockingMode = 0;
    std::uint8_t ModeControl = 0;
    std::uint8_t HorizontalPanning = 0;
    std::uint8_t CursorStart = 0;
    std::uint8_t CursorEnd = 0;
    int CursorCell = 0;
    bool CursorOn = false;      // the cursor's blink phase, where a cursor is shown
    bool CharactersOn = false;  // the characters' blink phase, where blinking is enabled

    bool operator==(const DisplayInputs&) const = default;
};

void GatherDisplayInputs(const Adapter& adapter, std::int64_t frameNumber, DisplayInputs& inputs);

// The columns First..Last of one text row whose dots may differ from the picture last shown. Column 80
// is the next row's first cell, which horizontal panning brings in at the right edge.
struct CellSpan {
    int First = 0;
    int Last = -1;

    bool Empty() const { return Last < First; }
    bool operator==(const CellSpan&) const = default;
};

// The cells whose look has changed between two frames, row by row.
struct FrameChanges {
    std::array<CellSpan, Adapter::Rows> Rows{};

    bool Any() const;
    // Every cell of every row: a picture drawn anew.
    static FrameChanges Everything();
    bool operator==(const FrameChanges&) const = default;
};

// The cells whose look differs between the inputs of the frame last shown and those of this one. A
// change that reaches every cell (colours, character width, panning, line graphics, blink enable,
// cursor shape) marks them all; a glyph that changed marks the cells that show it; a blink phase the
// cells that blink; a cursor that moved or blinked its old and its new cell.
void FindChanges(const DisplayInputs& shown, const DisplayInputs& now, FrameChanges& changes);

// A rectangle of the picture, in dots.
struct DotRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const DotRect&) const = default;
};

// The parts of the picture a partial drawing has touched: one rectangle per changed row, top first.
struct DrawnArea {
    std::array<DotRect, Adapter::Rows> Rects{};
    int Count = 0;
};

// Draws only the cells in `changes` into `frame`, which holds the picture of the frame those changes
// are counted from; the rest of it stays. The dots that result are those RenderFrame would draw. A
// frame of another character width than the adapter's is drawn whole. `drawn` receives what changed.
void RenderChanges(const Adapter& adapter, std::int64_t frameNumber, const FrameChanges& changes, Frame& frame,
                   DrawnArea& drawn);
