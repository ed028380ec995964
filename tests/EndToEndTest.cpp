// The whole program, headless, from the title to the farewell.

#include <gtest/gtest.h>

#include "tests/HeadlessRun.h"

TEST(EndToEndTest, TitleThenGamesThenFarewell) {
    const auto folder = TestFolder("title-games-farewell");
    const std::string t = (folder / "t.bin").string();
    const std::string m = (folder / "m.bin").string();
    // The first dump is taken before the x that leaves the title, the second while games are
    // running on the main screen.
    const HeadlessResult run = RunHeadlessProgram({}, "+10 dump=" + t + " x +100 dump=" + m + " Esc");
    EXPECT_EQ(run.ExitCode, 0);

    const PageDump title{ReadBytes(t)};
    // 80 columns by 25 rows at two bytes a cell, character and attribute, make 4000. The size is
    // asserted because the checks below would otherwise read past the end of a short dump.
    ASSERT_EQ(title.Bytes.size(), 4000u);
    for (int row = 23; row <= 25; ++row) {
        // Only non-blank cells have their colour checked, so without this flag an entirely blank
        // row would pass.
        bool text = false;
        for (int column = 51; column <= 80; ++column) {
            if (title.Character(column, row) != 0x20) {
                text = true;
                EXPECT_EQ(title.Attribute(column, row), 0x0E) << column << "," << row;
            }
        }
        EXPECT_TRUE(text) << "identification line on row " << row;
    }

    const PageDump main{ReadBytes(m)};
    ASSERT_EQ(main.Bytes.size(), 4000u);
    for (int row = 2; row <= 6; ++row) {
        EXPECT_NE(main.Character(35, row), 0x20) << "a value ends in column 35 on row " << row;
        const int first = row <= 3 ? 26 : 23;  // counts take 10 characters, amounts 13
        for (int column = first; column <= 35; ++column) EXPECT_EQ(main.Attribute(column, row), 0x17) << column << "," << row;
    }

    EXPECT_EQ(run.ScreenText, "Das Wolkenhainer Spiel V2.2\n---------------------------\nUnd Tschüß...\n");
    EXPECT_TRUE(run.CursorShown);
    EXPECT_EQ(run.Palette, AttributeController::DefaultPalette);
}

TEST(EndToEndTest, PrecalcShowsItsGameFirstAndTheTraceSurvivesARebuild) {
    const auto folder = TestFolder("precalc-rebuild");
    const std::string first = (folder / "first.bin").string();
    // 999 silent games run first, so game 1000 is the first one shown, and WAIT holds the screen
    // there for the dump. Each s then switches the trace and rebuilds the screen.
    const HeadlessResult run = RunHeadlessProgram({"PRECALC", "1000", "WAIT"}, "x +5 dump=" + first + " s +1 s +1 Esc");
    EXPECT_EQ(run.ExitCode, 0);
    const PageDump page{ReadBytes(first)};
    std::string number;
    for (int column = 26; column <= 35; ++column) number += static_cast<char>(page.Character(column, 2));
    EXPECT_EQ(number, "      1000");
    std::string log;
    for (int column = 1; column <= 5; ++column) log += static_cast<char>(page.Character(column, 9));
    EXPECT_EQ(log, "1000:");
    EXPECT_EQ(run.Palette, AttributeController::DefaultPalette) << "after two rebuilds the mode's palette comes back";
}

TEST(EndToEndTest, SameSeedSameRun) {
    const auto folder = TestFolder("same-seed");
    const std::string script = "x +500 dump=" + (folder / "a.bin").string() + " Esc";
    RunHeadlessProgram({"STAT", "1"}, script, 42);
    // Both runs write the same a.bin, so the first result must be read before the second run
    // replaces it.
    const auto first = ReadBytes(folder / "a.bin");
    RunHeadlessProgram({"STAT", "1"}, script, 42);
    EXPECT_EQ(ReadBytes(folder / "a.bin"), first);
}

TEST(EndToEndTest, RunningOutOfKeysEndsWithCode3) {
    EXPECT_EQ(RunHeadlessProgram({}, "").ExitCode, 3);
    // The first x leaves the title and the second answers the wait after game 1, so the keys run
    // out at the wait of game 2.
    EXPECT_EQ(RunHeadlessProgram({"WAIT"}, "x x").ExitCode, 3);
}

// A spent script ends the run only once the keys it gave have taken their effect: Esc read at the page
// pause ends the games with the farewell, a key that lets them go on is followed by the end at the next
// key check.
TEST(EndToEndTest, KeysReadTakeTheirEffectBeforeASpentScriptEndsTheRun) {
    struct Case {
        std::vector<std::string> Words;
        std::string Script;
        int ExitCode;
        bool Farewell;
    };
    const std::vector<Case> cases = {
        {{"PAGE"}, "x +100 Esc", 0, true},           // Esc at the pause, the script's last key
        {{"PAGE"}, "x +100 Space +100 Esc", 0, true},  // Esc at the second pause
        {{"PAGE"}, "x +100 Space", 3, false},         // the pause continued: the games go on by themselves
        {{"PAGE"}, "x +100 1", 3, false},             // a view chosen at the pause, and the games go on
        {{}, "x +100 Esc", 0, true},                  // Esc while the games run
        {{}, "x +100", 3, false},                     // spent while the games run
        {{}, "x", 3, false},                          // the title's key starts the games, which go on
    };
    for (const Case& c : cases) {
        const HeadlessResult run = RunHeadlessProgram(c.Words, c.Script);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Script;
        EXPECT_EQ(run.ScreenText.find("Und Tschüß") != std::string::npos, c.Farewell) << c.Script;
        if (!c.Farewell) EXPECT_NE(run.ScreenText.find("Spiel             :"), std::string::npos) << c.Script;
    }
}

TEST(EndToEndTest, CtrlBreakEndsWith255AndLeavesTheScreen) {
    const HeadlessResult run = RunHeadlessProgram({}, "x +50 CtrlBreak");
    EXPECT_EQ(run.ExitCode, 255);
    EXPECT_NE(run.ScreenText.find("^C"), std::string::npos);
    // The frame's corner is still in place, so the break skipped the clearing that comes before
    // the farewell.
    EXPECT_EQ(run.Character(1, 1), 0xC9) << "no clean-up of the main screen";
}
