/*
 * Checks the log of games in the 60-column window on the left of the main screen, rows 8 to 24.
 * The tests put a finished game into the shared Tally, then call either the line writer alone or
 * the full report, and read characters, colours and cursor back from the screen. They cover line
 * layout, wrapping at the window's edge, scrolling beside the panel, a restart after a rebuild and
 * the waits for the retrace.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/State.h"
#include "screen/GameLog.h"
#include "screen/MainScreen.h"
#include "tests/AdapterLog.h"
#include "tests/ScreenProbe.h"

namespace {

// Books a game as the game loop would have done before reporting it.
void SetLastGame(std::int32_t game, int heads) {
    Tally.GamesPlayed = game;
    Tally.LastHeads = static_cast<std::uint8_t>(heads);
    // Pfennig: no heads gives 100, or 1 DM, and 8 heads give 25600, which still fits in 16 bits.
    Tally.LastWin = static_cast<std::uint16_t>(100 << heads);
    // The index is the number of tosses, heads plus the closing tails, so a game without heads
    // counts in slot 1.
    Tally.Histogram[static_cast<std::size_t>(heads + 1)] += 1;
}

// The win is right-aligned in three characters: game 12 with 2 heads gives "12: (  4) Kopf Kopf
// Zahl ", 25 characters with the closing blank.
std::string LineOf(std::int32_t game, int heads) {
    std::string win = std::to_string(1 << heads);
    return std::to_string(game) + ": (" + std::string(3 - win.size(), ' ') + win + ") " + Repeated("Kopf ", heads) + "Zahl ";
}

// The text must not exceed 60 characters, or the unsigned subtraction wraps to a huge count.
std::string Padded(const std::string& text) { return text + std::string(60 - text.size(), ' '); }

struct GameLogTest : ::testing::Test {
    TestMachine M;
    void SetUp() override { BuildMainScreen(); }
};

}  // namespace

TEST_F(GameLogTest, LinePiecesAndTheirColours) {
    struct Case {
        std::int32_t Game;
        int Heads;
        std::string Line;
    };
    const Case cases[] = {
        {1, 0, "1: (  1) Zahl "},
        {12, 2, "12: (  4) Kopf Kopf Zahl "},
        {345, 8, "345: (256) Kopf Kopf Kopf Kopf Kopf Kopf Kopf Kopf Zahl "},
    };
    int row = 9;
    for (const Case& c : cases) {
        SetLastGame(c.Game, c.Heads);
        WriteLogLine();
        EXPECT_EQ(ScreenText(M, 1, row, 60), Padded(c.Line));
        const int number = static_cast<int>(std::to_string(c.Game).size());
        // Each piece colours its trailing blank too: number and ": " in 6, the bracketed win in 2,
        // each "Kopf " in 5, "Zahl " in 4.
        std::vector<int> colours = Repeated(0x06, number + 2);
        for (int a : Repeated(0x02, 6)) colours.push_back(a);
        for (int a : Repeated(0x05, 5 * c.Heads)) colours.push_back(a);
        for (int a : Repeated(0x04, 5)) colours.push_back(a);
        EXPECT_EQ(ScreenAttributes(M, 1, row, static_cast<int>(c.Line.size())), colours) << c.Line;
        EXPECT_EQ(M.Pc.Console.CursorColumn, static_cast<int>(c.Line.size()) + 1);
        EXPECT_EQ(M.Pc.Console.CursorRow, row);
        ++row;
    }
    EXPECT_EQ(ScreenText(M, 1, 8, 60), std::string(60, ' '));  // each line opens with its line break
}

TEST_F(GameLogTest, SevenDigitGameWithEightHeadsFillsTheLineExactly) {
    SetLastGame(1234567, 8);
    WriteLogLine();
    // 7 digits, 2 for ": ", 6 for the win, 40 for the heads and 5 for "Zahl " make exactly 60.
    EXPECT_EQ(LineOf(1234567, 8).size(), 60u);
    EXPECT_EQ(ScreenText(M, 1, 9, 60), LineOf(1234567, 8));
    EXPECT_EQ(M.Pc.Console.CursorColumn, 1);
    EXPECT_EQ(M.Pc.Console.CursorRow, 10);

    SetLastGame(1234568, 0);
    WriteLogLine();
    // The full line had already moved the cursor to row 10, so the next line's opening break skips
    // that row and leaves it blank.
    EXPECT_EQ(ScreenText(M, 1, 10, 60), std::string(60, ' '));
    EXPECT_EQ(ScreenText(M, 1, 11, 60), Padded(LineOf(1234568, 0)));
}

TEST_F(GameLogTest, LongerLinesContinueOnTheNextWindowLine) {
    SetLastGame(123456789, 8);
    WriteLogLine();
    const std::string line = LineOf(123456789, 8);
    EXPECT_EQ(ScreenText(M, 1, 9, 60), line.substr(0, 60));
    // Nine digits make 62 characters, so the last two, "l ", land here in the colour of "Zahl ".
    EXPECT_EQ(ScreenText(M, 1, 10, 60), Padded(line.substr(60)));
    EXPECT_EQ(ScreenAttributes(M, 1, 10, 2), Repeated(0x04, 2));
    EXPECT_EQ(ScreenText(M, 61, 9, 20), "┌" + Repeated("─", 18) + "┐");  // the panel beside it is not touched
}

TEST_F(GameLogTest, WindowScrollsFromGameSeventeenOn) {
    Settings.StatMode = 1;
    BuildMainScreen();
    const std::string header = ScreenText(M, 1, 7, 80);
    for (int game = 1; game <= 16; ++game) {
        SetLastGame(game, game % 9);
        ReportGame();
    }
    EXPECT_EQ(ScreenText(M, 1, 8, 60), std::string(60, ' '));
    EXPECT_EQ(ScreenText(M, 1, 9, 60), Padded(LineOf(1, 1)));
    EXPECT_EQ(ScreenText(M, 1, 24, 60), Padded(LineOf(16, 7)));

    for (int game = 17; game <= 18; ++game) {
        SetLastGame(game, game % 9);
        ReportGame();
        for (int row = 8; row <= 24; ++row) {
            // The newest game is on row 24 and each row above is one game older: after game 17,
            // row 8 shows game 1; after game 18, it shows game 2.
            const int shown = game - 24 + row;
            EXPECT_EQ(ScreenText(M, 1, row, 60), Padded(LineOf(shown, shown % 9))) << "game " << game << " row " << row;
        }
    }
    EXPECT_EQ(ScreenText(M, 1, 7, 80), header);
    EXPECT_EQ(ScreenText(M, 61, 9, 20), "┌" + Repeated("─", 18) + "┐");
    EXPECT_EQ(ScreenText(M, 61, 21, 20), "└" + Repeated("─", 18) + "┘");
    EXPECT_EQ(ScreenText(M, 61, 24, 20), std::string(20, ' '));
    // Nine tosses mean 8 heads, which game % 9 gives for games 8 and 17, hence 2.
    EXPECT_EQ(ScreenText(M, 62, 20, 14), " 9x:         2");  // the panel's figures stay where they were written
}

TEST_F(GameLogTest, RebuildStartsTheLogAgainAtTheTop) {
    for (int game = 1; game <= 20; ++game) {
        SetLastGame(game, 0);
        ReportGame();
    }
    BuildMainScreen();
    // The rebuild puts the cursor back at the window's top, so this line goes to row 9 although
    // the log had already scrolled.
    SetLastGame(21, 3);
    ReportGame();
    EXPECT_EQ(ScreenText(M, 1, 8, 60), std::string(60, ' '));
    EXPECT_EQ(ScreenText(M, 1, 9, 60), Padded(LineOf(21, 3)));
    EXPECT_EQ(ScreenText(M, 1, 10, 60), std::string(60, ' '));
}

TEST(ReportGameTest, RetraceWaitOnlyWithSmoothAndWithoutTrace) {
    auto waitsPerGame = [](std::uint8_t scope, std::uint8_t smooth) {
        TestMachine m;
        Settings.ScopeOn = scope;
        Settings.SmoothOn = smooth;
        BuildMainScreen();
        // Attached after the screen is built, so only waits during the report are counted.
        AdapterLog log(m.Pc);
        SetLastGame(1, 0);
        ReportGame();
        return log.RetraceStarts();
    };
    EXPECT_EQ(waitsPerGame(0, 0), 0);
    EXPECT_EQ(waitsPerGame(0, 1), 1);
    EXPECT_GT(waitsPerGame(1, 0), 0);  // the trace waits on its own
    EXPECT_EQ(waitsPerGame(1, 1), waitsPerGame(1, 0));
}

TEST(ReportGameTest, BlankedPanelStaysBlack) {
    TestMachine m;
    Settings.StatMode = 0;
    BuildMainScreen();
    for (int game = 1; game <= 3; ++game) {
        SetLastGame(game, game);
        ReportGame();
    }
    // Black on black hides whatever characters are there, so the colours are checked and not the
    // text.
    for (int row = 9; row <= 21; ++row) EXPECT_EQ(ScreenAttributes(m, 61, row, 20), Repeated(0, 20)) << "row " << row;
}
