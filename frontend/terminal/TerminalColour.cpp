#include "frontend/terminal/TerminalColour.h"

#include <array>
#include <cstring>

namespace {

bool Announced(const char* value, const char* word) { return value != nullptr && std::strcmp(value, word) == 0; }

int Red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int Green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

// The channel levels of the 256-colour cube and the grey ramp as xterm defines them.
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int GreyFirst = 8;
constexpr int GreyStep = 10;

int SquaredDistance(int r, int g, int b, std::uint32_t rgb) {
    const int dr = r - Red(rgb);
    const int dg = g - Green(rgb);
    const int db = b - Blue(rgb);
    return dr * dr + dg * dg + db * db;
}

int NearestCubeLevel(int channel) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        const int d = channel - CubeLevels[static_cast<std::size_t>(i)];
        const int bestD = channel - CubeLevels[static_cast<std::size_t>(best)];
        if (d * d < bestD * bestD) best = i;
    }
    return best;
}

// Perceived lightness, weighted as the eye weighs the three primaries.
int Lightness(std::uint32_t rgb) { return 299 * Red(rgb) + 587 * Green(rgb) + 114 * Blue(rgb); }

void AppendNumber(int value, std::string& out) { out += std::to_string(value); }

void AppendColour(ColourMode mode, bool background, std::uint32_t colour, std::string& out) {
    out += background ? "48;" : "38;";
    if (mode == ColourMode::TrueColour) {
        out += "2;";
        AppendNumber(Red(colour), out);
        out += ';';
        AppendNumber(Green(colour), out);
        out += ';';
        AppendNumber(Blue(colour), out);
    } else {
        out += "5;";
        AppendNumber(static_cast<int>(colour), out);
    }
}

}  // namespace

ColourMode ChooseColourMode(ColourDepth requested, const char* noColour, const char* colourTerm) {
    switch (requested) {
    case ColourDepth::TrueColour: return ColourMode::TrueColour;
    case ColourDepth::Palette256: return ColourMode::Palette256;
    case ColourDepth::None: return ColourMode::None;
    case ColourDepth::Auto: break;
    }
    if (noColour != nullptr && noColour[0] != '\0') return ColourMode::None;
    if (Announced(colourTerm, "truecolor") || Announced(colourTerm, "24bit")) return ColourMode::TrueColour;
    return ColourMode::Palette256;
}

int NearestPaletteColour(std::uint32_t rgb) {
    const int r = NearestCubeLevel(Red(rgb));
    const int g = NearestCubeLevel(Green(rgb));
    const int b = NearestCubeLevel(Blue(rgb));
    int best = 16 + 36 * r + 6 * g + b;
    int bestDistance = SquaredDistance(CubeLevels[static_cast<std::size_t>(r)], CubeLevels[static_cast<std::size_t>(g)],
                                       CubeLevels[static_cast<std::size_t>(b)], rgb);
    for (int grey = 0; grey < 24; ++grey) {
        const int level = GreyFirst + GreyStep * grey;
        const int distance = SquaredDistance(level, level, level, rgb);
        if (distance < bestDistance) {
            best = 232 + grey;
            bestDistance = distance;
        }
    }
    return best;
}

Pen PenFor(ColourMode mode, std::uint32_t foregroundRgb, std::uint32_t backgroundRgb) {
    switch (mode) {
    case ColourMode::TrueColour: return {foregroundRgb & 0xFFFFFF, backgroundRgb & 0xFFFFFF, false};
    case ColourMode::Palette256:
        return {static_cast<std::uint32_t>(NearestPaletteColour(foregroundRgb)),
                static_cast<std::uint32_t>(NearestPaletteColour(backgroundRgb)), false};
    case ColourMode::None: break;
    }
    return {0, 0, Lightness(backgroundRgb) > Lightness(foregroundRgb)};
}

void AppendPenChange(ColourMode mode, const Pen* from, const Pen& to, std::string& out) {
    if (from != nullptr && *from == to) return;
    if (mode == ColourMode::None) {
        out += to.Reverse ? "\x1b[0;7m" : "\x1b[0m";
        return;
    }
    out += "\x1b[";
    const bool foreground = from == nullptr || from->Foreground != to.Foreground;
    const bool background = from == nullptr || from->Background != to.Background;
    if (foreground) AppendColour(mode, false, to.Foreground, out);
    if (foreground && background) out += ';';
    if (background) AppendColour(mode, true, to.Background, out);
    out += 'm';
}
