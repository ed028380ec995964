#include "vga/Trace.h"

#include <algorithm>

#include "game/Format.h"
#include "game/State.h"
#include "vga/Canvas.h"

std::array<std::int8_t, 249> TraceHistory = {};

namespace {

constexpr std::size_t NewestEntry = 248;
constexpr int ShownColumns = 248;
// One dot row is 10 Pfennig of average gain per game; the axis lies in the middle of the 80 dot rows.
constexpr std::int32_t PfennigPerDotRow = 10;
constexpr int AxisRow = 40;
constexpr double Reach = 39;

// The average net gain per game in dot rows, rounded and kept within the canvas. The counter is
// multiplied as a 32-bit register would; when that product is 0 (no games, or a counter that has
// wrapped to -2^31) there is no average to show and the dot stays on the axis.
std::int8_t AverageInDotRows() {
    const std::int32_t divisor = WrappingMultiply(Tally.GamesPlayed, PfennigPerDotRow);
    if (divisor == 0) return 0;
    const double rows = RoundHalfAway(static_cast<double>(Tally.NetTotal) / static_cast<double>(divisor));
    return static_cast<std::int8_t>(std::clamp(rows, -Reach, Reach));
}

std::int16_t DotRowOf(std::int8_t value) { return static_cast<std::int16_t>(value + AxisRow); }

}  // namespace

void UpdateTrace() {
    TraceHistory[NewestEntry] = AverageInDotRows();
    OpenFontMemory();
    for (int x = 0; x < ShownColumns; ++x) {
        const auto column = static_cast<std::int16_t>(x);
        const auto entry = static_cast<std::size_t>(x);
        PlotPixel(column, DotRowOf(TraceHistory[entry]), false);
        TraceHistory[entry] = TraceHistory[entry + 1];
        PlotPixel(column, DotRowOf(TraceHistory[entry]), true);
        // The axis dot may just have been cleared with the column's old value.
        PlotPixel(column, AxisRow, true);
    }
    CloseFontMemory();
}
