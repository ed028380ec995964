// The statistics panel beside the log: a single-line box over the nine outcomes, 0 to 8 heads.
// It keeps nothing of its own; what it shows follows from StatMode and the tally.
#include "screen/Panel.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/Format.h"
#include "game/State.h"
#include "screen/Cells.h"
#include "vga/Bars.h"

namespace {

constexpr std::uint8_t FrameColour = 6;
constexpr std::uint8_t FigureColour = 3;
constexpr std::uint8_t PanelBackground = 1;
constexpr std::uint8_t FirstOutcomeRow = 12;
constexpr int Outcomes = 9;
constexpr std::uint8_t BarBaseRow = 18;
// A bar of 96 sixteenths (six cells) stands for the value 1, or for 1.00 DM.
constexpr std::int64_t UnitsPerOne = 96;

enum class Labels { Table, Diagram };

struct View {
    Text Title;
    std::uint8_t TitleColumn;
    Text Heading;
    Labels RowLabels;
};

constexpr std::array<View, 5> Views = {{
    {Cp437("» STATISTIK «"), 64, Cp437("Anzahl der Ereign."), Labels::Table},
    {Cp437("» STATISTIK «"), 64, Cp437("Wahrscheinlichkeit"), Labels::Table},
    {Cp437("» STATISTIK «"), 64, Cp437("Gewinn bei Ereign."), Labels::Table},
    {Cp437("» DIAGRAMM «"), 65, Cp437("Wahrscheinlichkeit"), Labels::Diagram},
    {Cp437("» DIAGRAMM «"), 65, Cp437("Gewinn bei Ereign."), Labels::Diagram},
}};

constexpr std::array<Text, Outcomes> TableLabels = {
    Cp437("1x:"), Cp437("2x:"), Cp437("3x:"), Cp437("4x:"), Cp437("5x:"),
    Cp437("6x:"), Cp437("7x:"), Cp437("8x:"), Cp437("9x:"),
};

struct PlacedText {
    std::uint8_t Column;
    Text Content;
};

// The axes of both diagrams: the arrow head on row 12, then rows 13 to 20.
constexpr std::array<PlacedText, Outcomes> DiagramLabels = {{
    {66, Cp437("▲")},
    {63, Cp437("  1┤")},
    {63, Cp437("   │")},
    {63, Cp437("   │")},
    {63, Cp437("0.5┤")},
    {63, Cp437("   │")},
    {63, Cp437("   │")},
    {63, Cp437("  0┴──┬┬┬┬┬┬┬┬┬─")},
    {63, Cp437("      123456789")},
}};

const View* CurrentView() {
    const std::uint8_t mode = Settings.StatMode;
    if (mode < 1 || mode > Views.size()) return nullptr;
    return &Views[mode - 1u];
}

std::uint8_t OutcomeRow(int outcome) { return static_cast<std::uint8_t>(FirstOutcomeRow + outcome - 1); }

// The win of outcome r is 2^(r-1) DM; the products are formed wide so that they stay exact however
// many games have been counted.
std::int64_t WinFactor(int outcome) { return std::int64_t{1} << (outcome - 1); }

// Past 2147483647 games the counter holds the pattern of the wrapped register; read as unsigned, as
// the header's average reads it, it is still the number of games, and the shares stay shares.
double Share(std::int64_t product) {
    return static_cast<double>(product) / static_cast<double>(static_cast<std::uint32_t>(Tally.GamesPlayed));
}

// Bar heights above 111 all look alike; a height below zero cannot be drawn at all.
std::uint16_t BarHeight(double units) {
    const double rounded = RoundHalfAway(units);
    if (!(rounded > 0.0)) return 0;
    if (rounded >= 65535.0) return 65535;
    return static_cast<std::uint16_t>(rounded);
}

}  // namespace

void DrawPanel() {
    if (Settings.StatMode == 0) {
        DrawFrame(61, 9, 80, 21, 0, 0, 2);
        return;
    }
    const View* view = CurrentView();
    if (view == nullptr) return;

    DrawFrame(61, 9, 80, 21, FrameColour, PanelBackground, 2);
    PutText(view->TitleColumn, 10, FrameColour, PanelBackground, view->Title);
    PutText(62, 11, FrameColour, PanelBackground, view->Heading);
    for (int outcome = 1; outcome <= Outcomes; ++outcome) {
        const auto index = static_cast<std::size_t>(outcome - 1);
        if (view->RowLabels == Labels::Table) {
            PutText(63, OutcomeRow(outcome), FrameColour, PanelBackground, TableLabels[index]);
        } else {
            PutText(DiagramLabels[index].Column, OutcomeRow(outcome), FrameColour, PanelBackground,
                    DiagramLabels[index].Content);
        }
    }
}

// Without a game counted there is nothing to divide by, and nothing is shown.
void UpdatePanel() {
    if (CurrentView() == nullptr || Tally.GamesPlayed == 0) return;

    for (int outcome = 1; outcome <= Outcomes; ++outcome) {
        const std::int32_t count = Tally.Histogram[static_cast<std::size_t>(outcome)];
        const std::uint8_t row = OutcomeRow(outcome);
        switch (Settings.StatMode) {
            case 1:
                PutText(66, row, FigureColour, PanelBackground, FormatCount(count));
                break;
            case 2:
                PutText(69, row, FigureColour, PanelBackground, FormatFixed(Share(count), 7, 7));
                break;
            case 3:
                PutText(66, row, FigureColour, PanelBackground, FormatMoney(Share(WinFactor(outcome) * count * 100)));
                break;
            case 4:
                PutBar(static_cast<std::uint8_t>(68 + outcome), BarBaseRow, FigureColour, PanelBackground,
                       BarHeight(Share(count * UnitsPerOne)));
                break;
            case 5:
                PutBar(static_cast<std::uint8_t>(68 + outcome), BarBaseRow, FigureColour, PanelBackground,
                       BarHeight(Share(WinFactor(outcome) * count * UnitsPerOne)));
                break;
            default:
                break;
        }
    }
}
