#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/State.h"
#include "screen/GameLog.h"
#include "screen/MainScreen.h"
#include "screen/Panel.h"
#include "tests/ScreenProbe.h"

namespace {

constexpr std::uint8_t FullCell = 0xEF;
constexpr std::uint8_t EmptyGlyph = 0xF0;

const std::string Box = "┌" + Repeated("─", 18) + "┐";
const std::string BoxFoot = "└" + Repeated("─", 18) + "┘";

std::string Inside(const std::string& text) { return "│" + text + "│"; }

// The seven cells of the bar in `column`, rows 12 (top) to 18 (base), as a bar of `height` shows them.
void ExpectBar(const TestMachine& m, int column, int height) {
    const int drawn = std::min(height, 111);
    for (int i = 0; i <= 6; ++i) {
        const int row = 18 - i;
        const int expected = i < drawn / 16 ? FullCell : i == drawn / 16 ? EmptyGlyph + drawn % 16 : ' ';
        EXPECT_EQ(m.Character(column, row), expected) << "bar in column " << column << ", row " << row << ", height " << height;
        EXPECT_EQ(m.Attribute(column, row), 0x13) << "bar in column " << column << ", row " << row;
    }
}

std::string FigureText(const TestMachine& m, int outcome, int column, int width) {
    return ScreenText(m, column, 11 + outcome, width);
}

void SetTally(std::int32_t games, std::initializer_list<std::pair<int, std::int32_t>> counts) {
    Tally.GamesPlayed = games;
    Tally.Histogram = {};
    for (const auto& [outcome, count] : counts) Tally.Histogram[static_cast<std::size_t>(outcome)] = count;
}

void ShowView(std::uint8_t mode) {
    Settings.StatMode = mode;
    DrawPanel();
    UpdatePanel();
}

const std::string Blank18(18, ' ');

}  // namespace

TEST(PanelTest, TableViewsFrameAndLabels) {
    const struct {
        std::uint8_t Mode;
        std::string Heading;
    } views[] = {{1, "Anzahl der Ereign."}, {2, "Wahrscheinlichkeit"}, {3, "Gewinn bei Ereign."}};
    for (const auto& view : views) {
        TestMachine m;
        Settings.StatMode = view.Mode;
        DrawPanel();
        EXPECT_EQ(ScreenText(m, 61, 9, 20), Box);
        EXPECT_EQ(ScreenText(m, 61, 10, 20), Inside("  » STATISTIK «   "));
        EXPECT_EQ(ScreenText(m, 61, 11, 20), Inside(view.Heading));
        for (int outcome = 1; outcome <= 9; ++outcome)
            EXPECT_EQ(ScreenText(m, 61, 11 + outcome, 20), Inside(" " + std::to_string(outcome) + "x:" + std::string(14, ' ')));
        EXPECT_EQ(ScreenText(m, 61, 21, 20), BoxFoot);
        for (int row = 9; row <= 21; ++row) EXPECT_EQ(ScreenAttributes(m, 61, row, 20), Repeated(0x16, 20)) << "row " << row;
    }
}

TEST(PanelTest, DiagramViewsFrameAndAxes) {
    const struct {
        std::uint8_t Mode;
        std::string Heading;
    } views[] = {{4, "Wahrscheinlichkeit"}, {5, "Gewinn bei Ereign."}};
    for (const auto& view : views) {
        TestMachine m;
        Settings.StatMode = view.Mode;
        DrawPanel();
        const std::string rows[] = {
            Box,
            Inside("   » DIAGRAMM «   "),
            Inside(view.Heading),
            Inside("    ▲             "),
            Inside("   1┤             "),
            Inside("    │             "),
            Inside("    │             "),
            Inside(" 0.5┤             "),
            Inside("    │             "),
            Inside("    │             "),
            Inside("   0┴──┬┬┬┬┬┬┬┬┬─ "),
            Inside("       123456789  "),
            BoxFoot,
        };
        for (int row = 9; row <= 21; ++row) {
            EXPECT_EQ(ScreenText(m, 61, row, 20), rows[row - 9]) << "view " << int(view.Mode) << " row " << row;
            EXPECT_EQ(ScreenAttributes(m, 61, row, 20), Repeated(0x16, 20)) << "row " << row;
        }
        EXPECT_EQ(m.Character(66, 12), 0x1E);
    }
}

TEST(PanelTest, FiguresAfterAFirstGameWithoutHeads) {
    TestMachine m;
    SetTally(1, {{1, 1}});

    ShowView(1);
    for (int outcome = 1; outcome <= 9; ++outcome) {
        EXPECT_EQ(FigureText(m, outcome, 66, 10), std::string(9, ' ') + (outcome == 1 ? "1" : "0"));
        EXPECT_EQ(ScreenAttributes(m, 66, 11 + outcome, 10), Repeated(0x13, 10));
        EXPECT_EQ(FigureText(m, outcome, 76, 4), "    ");
    }
    ShowView(2);
    for (int outcome = 1; outcome <= 9; ++outcome) {
        EXPECT_EQ(FigureText(m, outcome, 66, 14), std::string(3, ' ') + (outcome == 1 ? "1" : "0") + ".0000000  ");
        EXPECT_EQ(ScreenAttributes(m, 69, 11 + outcome, 9), Repeated(0x13, 9));
    }
    ShowView(3);
    for (int outcome = 1; outcome <= 9; ++outcome) {
        EXPECT_EQ(FigureText(m, outcome, 66, 14), std::string(6, ' ') + (outcome == 1 ? "1.00" : "0.00") + " DM ");
        EXPECT_EQ(ScreenAttributes(m, 66, 11 + outcome, 13), Repeated(0x13, 13));
    }
    ShowView(4);
    for (int outcome = 1; outcome <= 9; ++outcome) ExpectBar(m, 68 + outcome, outcome == 1 ? 96 : 0);
}

TEST(PanelTest, FirstGameWithEightHeadsTopsTheScale) {
    TestMachine m;
    SetTally(1, {{9, 1}});
    ShowView(5);
    for (int outcome = 1; outcome <= 9; ++outcome) ExpectBar(m, 68 + outcome, outcome == 9 ? 111 : 0);
    EXPECT_EQ(m.Character(77, 12), 0xFF);
}

TEST(PanelTest, RoundingOfTheFigures) {
    TestMachine m;
    SetTally(64, {{3, 1}});
    ShowView(4);
    ExpectBar(m, 71, 2);  // 1.5 sixteenths

    SetTally(256, {{5, 1}});
    ShowView(2);
    EXPECT_EQ(FigureText(m, 5, 69, 9), "0.0039063");  // from 0.00390625

    SetTally(8, {{1, 1}});
    ShowView(3);
    EXPECT_EQ(FigureText(m, 1, 66, 13), "      0.13 DM");  // 12.5 Pfennig
}

TEST(PanelTest, ExpectedShareOfAFairCoin) {
    // 512 games spread exactly as the coin's odds say: every outcome brings 0.50 DM, eight heads 1.00 DM.
    TestMachine m;
    SetTally(512, {{1, 256}, {2, 128}, {3, 64}, {4, 32}, {5, 16}, {6, 8}, {7, 4}, {8, 2}, {9, 2}});
    ShowView(4);
    ExpectBar(m, 69, 48);
    ExpectBar(m, 77, 0);  // 0.375 sixteenths
    ShowView(5);
    for (int outcome = 1; outcome <= 8; ++outcome) ExpectBar(m, 68 + outcome, 48);
    ExpectBar(m, 77, 96);
    ShowView(3);
    for (int outcome = 1; outcome <= 8; ++outcome) EXPECT_EQ(FigureText(m, outcome, 66, 13), "      0.50 DM");
    EXPECT_EQ(FigureText(m, 9, 66, 13), "      1.00 DM");
}

TEST(PanelTest, HugeCountsKeepTheirFigures) {
    // Products that leave the 32-bit range: 256 x 100 x 100000 and 96 x 10^9 among them.
    const struct {
        std::int32_t Games;
        int Outcome;
        std::int32_t Count;
        std::string Money;
        int Share;  // view 5 bar, sixteenths before the cap of 111
        int Frequency;  // view 4 bar
    } cases[] = {
        {100000, 9, 100000, "    256.00 DM", 24576, 96},
        {2000000000, 9, 100000, "      0.01 DM", 1, 0},
        {2000000000, 9, 20000000, "      2.56 DM", 246, 1},
        {2000000000, 1, 1000000000, "      0.50 DM", 48, 48},
        {2147483647, 1, 2147483647, "      1.00 DM", 96, 96},
    };
    for (const auto& c : cases) {
        TestMachine m;
        SetTally(c.Games, {{c.Outcome, c.Count}});
        ShowView(3);
        EXPECT_EQ(FigureText(m, c.Outcome, 66, 13), c.Money) << c.Count << " of " << c.Games;
        ShowView(5);
        ExpectBar(m, 68 + c.Outcome, c.Share);
        ShowView(4);
        ExpectBar(m, 68 + c.Outcome, c.Frequency);
        ShowView(1);
        EXPECT_EQ(FigureText(m, c.Outcome, 66, 10), std::string(10 - std::to_string(c.Count).size(), ' ') + std::to_string(c.Count));
    }
}

TEST(PanelTest, CountsThatWrappedBelowZeroGiveEmptyBars) {
    TestMachine m;
    SetTally(10, {{1, -5}, {2, -2147483647 - 1}});
    ShowView(4);
    ExpectBar(m, 69, 0);
    ExpectBar(m, 70, 0);
    ShowView(5);
    ExpectBar(m, 69, 0);
    ExpectBar(m, 70, 0);
}

TEST(PanelTest, NoFiguresBeforeTheFirstGame) {
    TestMachine m;
    SetTally(0, {});
    for (std::uint8_t mode = 1; mode <= 5; ++mode) {
        Settings.StatMode = mode;
        DrawPanel();
        const auto drawn = PageCells(m);
        UpdatePanel();
        EXPECT_EQ(PageCells(m), drawn) << "view " << int(mode);
    }
}

TEST(PanelTest, ViewZeroBlanksTheArea) {
    TestMachine m;
    Settings.StatMode = 3;
    BuildMainScreen();
    SetTally(5, {{1, 5}});
    UpdatePanel();
    Settings.StatMode = 0;
    DrawPanel();
    UpdatePanel();
    for (int row = 9; row <= 21; ++row) EXPECT_EQ(ScreenAttributes(m, 61, row, 20), Repeated(0, 20)) << "row " << row;
    EXPECT_EQ(ScreenText(m, 61, 12, 20), Inside(Blank18));
}

TEST(PanelTest, ViewsBeyondFiveLeaveTheAreaAlone) {
    TestMachine m;
    Settings.StatMode = 7;
    BuildMainScreen();
    for (int row = 9; row <= 21; ++row) {
        EXPECT_EQ(ScreenText(m, 61, row, 20), std::string(20, ' ')) << "row " << row;
        EXPECT_EQ(ScreenAttributes(m, 61, row, 20), Repeated(0x07, 20)) << "row " << row;
    }
    Tally.GamesPlayed = 1;
    Tally.LastWin = 100;
    Tally.Histogram[1] = 1;
    const auto before = PageCells(m);
    UpdatePanel();
    Settings.StatMode = 255;
    DrawPanel();
    UpdatePanel();
    EXPECT_EQ(PageCells(m), before);

    Settings.StatMode = 1;  // the key "1"
    DrawPanel();
    EXPECT_EQ(ScreenText(m, 61, 12, 20), Inside(" 1x:" + std::string(14, ' ')));
    Tally.GamesPlayed = 2;
    Tally.Histogram[1] = 2;
    ReportGame();
    EXPECT_EQ(FigureText(m, 1, 66, 10), "         2");
}
