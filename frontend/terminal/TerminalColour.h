#pragma once
// How the adapter's 24-bit colours reach the terminal: as they are, as the nearest of the 256 colours
// most terminals know, or not at all.

#include <cstdint>
#include <string>

#include "frontend/Launch.h"

enum class ColourMode { TrueColour, Palette256, None };

// The mode for the command line's choice; `Auto` asks the environment: a non-empty NO_COLOR means no
// colour, COLORTERM "truecolor" or "24bit" announces 24-bit colour, anything else gets 256 colours.
// Null stands for an unset variable.
ColourMode ChooseColourMode(ColourDepth requested, const char* noColour, const char* colourTerm);

// The colour of the 256-colour palette's 6 x 6 x 6 cube (16-231) or grey ramp (232-255) nearest to
// `rgb` (0xRRGGBB). Colours 0-15 are left out: terminals let their users redefine them.
int NearestPaletteColour(std::uint32_t rgb);

// What a cell looks like in the terminal's terms: two 0xRRGGBB colours, two palette numbers, or
// without colour only whether the cell is shown in reverse video (a background lighter than the
// foreground, so that light bars and status lines still stand out).
struct Pen {
    std::uint32_t Foreground = 0;
    std::uint32_t Background = 0;
    bool Reverse = false;

    bool operator==(const Pen&) const = default;
};

Pen PenFor(ColourMode mode, std::uint32_t foregroundRgb, std::uint32_t backgroundRgb);

// Appends the SGR sequence that changes the terminal's pen from `from` to `to`; a null `from` (an
// unknown pen) sets everything. Appends nothing when the pens are equal.
void AppendPenChange(ColourMode mode, const Pen* from, const Pen& to, std::string& out);
