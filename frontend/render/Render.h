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
