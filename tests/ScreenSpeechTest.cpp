// What the page's live region says: sentences read from the screen's cells as a pupil sees them, and
// when they are said.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "frontend/web/Narrator.h"
#include "frontend/web/ScreenSpeech.h"

namespace {

// The cells a headless run leaves on the screen, as a pupil sees them.
ShownRows RowsOfRun(const std::vector<std::string>& words, const std::string& script, MachineKind kind = {}) {
    LaunchOptions options;
    options.Seed = 1;
    options.ProgramWords = words;
    options.Kind = kind;
    HeadlessHost host(ParseKeyScript(script));
    Machine machine(host, kind);
    RunProgramOn(machine, options);
    return RowsSeen(machine.Vga);
}

// Writes `text` into the rows from a 1-based column and row, as the program would into the cells.
void Write(ShownRows& rows, int column, int row, std::u32string_view text) {
    rows[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

// Three games, one per key: game 3 with three heads stands, the program waits for the next key.
const ShownRows& ThreeWaitGames() {
    static const ShownRows rows = RowsOfRun({"WAIT"}, "x +50 y +50 z");
    return rows;
}

TEST(ScreenSpeechTest, AGameOfOneKeyIsItsLogLineWinAndAverage) {
    const ScreenSpeech speech = SpeakScreen(ThreeWaitGames());
    EXPECT_EQ(speech.Kind, ScreenKind::Main);
    EXPECT_EQ(speech.Game, 3);
    EXPECT_FALSE(speech.TraceShown);
    EXPECT_EQ(speech.GameLine, "Spiel 3: Kopf, Kopf, Kopf, Zahl. Gewinn 8,00 DM. Durchschnitt minus 1,33 DM.");
    EXPECT_EQ(speech.Summary, "Spiel 3. Durchschnitt minus 1,33 DM.");
    EXPECT_EQ(speech.Figures, "Spiel 3, Würfe 4, Gewinn 8,00 DM, Gesamtgewinn minus 4,00 DM, Durchschnittlicher Gewinn "
                              "minus 1,33 DM. Das letzte Spiel: Kopf, Kopf, Kopf, Zahl.");
}

TEST(ScreenSpeechTest, EveryPanelViewIsReadAsShown) {
    struct Case {
        const char* View;
        std::string Panel;
    };
    const Case cases[] = {
        {"1", "Statistik, Anzahl der Ereignisse: 1 Wurf: 139; 2 Würfe: 73; 3 Würfe: 44; 4 Würfe: 28; 5 Würfe: 11; "
              "6 Würfe: 3; 7 Würfe: 0; 8 Würfe: 0; 9 Würfe: 1."},
        {"2", "Statistik, Wahrscheinlichkeit: 1 Wurf: 0,4648829; 2 Würfe: 0,2441472; 3 Würfe: 0,1471572; "
              "4 Würfe: 0,0936455; 5 Würfe: 0,0367893; 6 Würfe: 0,0100334; 7 Würfe: 0,0000000; 8 Würfe: 0,0000000; "
              "9 Würfe: 0,0033445."},
        {"3", "Statistik, Gewinn bei Ereignis: 1 Wurf: 0,46 DM; 2 Würfe: 0,49 DM; 3 Würfe: 0,59 DM; 4 Würfe: 0,75 DM; "
              "5 Würfe: 0,59 DM; 6 Würfe: 0,32 DM; 7 Würfe: 0,00 DM; 8 Würfe: 0,00 DM; 9 Würfe: 0,86 DM."},
        // The bars' heights in eighths of a cell, against the axis's tick for 1 six cells above its foot.
        {"4", "Diagramm, Wahrscheinlichkeit: 1 Wurf: etwa 0,48; 2 Würfe: etwa 0,25; 3 Würfe: etwa 0,15; "
              "4 Würfe: etwa 0,10; 5 Würfe: etwa 0,04; 6 Würfe: etwa 0,02; 7 Würfe: etwa 0,00; 8 Würfe: etwa 0,00; "
              "9 Würfe: etwa 0,00."},
        {"5", "Diagramm, Gewinn bei Ereignis: 1 Wurf: etwa 0,48 DM; 2 Würfe: etwa 0,50 DM; 3 Würfe: etwa 0,60 DM; "
              "4 Würfe: etwa 0,75 DM; 5 Würfe: etwa 0,60 DM; 6 Würfe: etwa 0,33 DM; 7 Würfe: etwa 0,00 DM; "
              "8 Würfe: etwa 0,00 DM; 9 Würfe: etwa 0,85 DM."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.View);
        const ScreenSpeech speech = SpeakScreen(RowsOfRun({"STAT", c.View}, "x +300 CtrlBreak"));
        ASSERT_EQ(speech.Game, 300);
        EXPECT_EQ(speech.Figures, "Spiel 300, Würfe 1, Gewinn 1,00 DM, Gesamtgewinn minus 286,00 DM, Durchschnittlicher "
                                  "Gewinn minus 0,95 DM. " + c.Panel);
    }
}

TEST(ScreenSpeechTest, TheTraceSaysOnWhichSideOfZeroTheAverageStands) {
    ShownRows rows = RowsOfRun({"SCOPE"}, "x +300 CtrlBreak");
    ScreenSpeech speech = SpeakScreen(rows);
    ASSERT_TRUE(speech.TraceShown);
    EXPECT_NE(speech.Figures.find(" Durchschnittlicher Gewinn minus "), std::string::npos) << speech.Figures;
    EXPECT_TRUE(speech.Figures.ends_with(" Die Kurve des mittleren Gewinns liegt unter null.")) << speech.Figures;
    Write(rows, 23, 6, U"       0.00 DM");
    EXPECT_TRUE(SpeakScreen(rows).Figures.ends_with(" liegt auf null.")) << SpeakScreen(rows).Figures;
    Write(rows, 23, 6, U"       0.07 DM");
    EXPECT_TRUE(SpeakScreen(rows).Figures.ends_with(" liegt über null.")) << SpeakScreen(rows).Figures;
    EXPECT_EQ(SpeakScreen(ThreeWaitGames()).Figures.find("Kurve"), std::string::npos);
}

TEST(ScreenSpeechTest, FiguresOutOfTheOrdinaryAreReadAsTheyStand) {
    struct Case {
        const char* What;
        std::u32string Game;
        std::u32string Average;
        std::vector<std::u32string> LogRows;  // from row 23 down
        std::string GameLine;
    };
    const Case cases[] = {
        {"the counter past its top", U"-2147483648", U"     -0.00 DM", {U"-2147483648: (  1) Zahl "},
         "Spiel minus 2147483648: Zahl. Gewinn 8,00 DM. Durchschnitt minus 0,00 DM."},
        {"a line longer than the log's window goes on below", U"  12345678", U"      0.25 DM",
         {U"12345678: (256) Kopf Kopf Kopf Kopf Kopf Kopf Kopf Kopf Zah", U"l "},
         "Spiel 12345678: Kopf, Kopf, Kopf, Kopf, Kopf, Kopf, Kopf, Kopf. Gewinn 8,00 DM. Durchschnitt 0,25 DM."},
        {"a figure wider than its field", U"        99", U"-21474836.48 DM", {U"99: (  4) Kopf Kopf Zahl "},
         "Spiel 99: Kopf, Kopf, Zahl. Gewinn 8,00 DM. Durchschnitt minus 21474836,48 DM."},
        {"the game's line scrolled away", U"        40", U"      1.00 DM", {},
         "Spiel 40. Gewinn 8,00 DM. Durchschnitt 1,00 DM."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ShownRows rows = ThreeWaitGames();
        for (int row = 8; row <= 24; ++row) Write(rows, 1, row, std::u32string(60, U' '));
        Write(rows, 23, 2, std::u32string(13, U' '));
        Write(rows, 26, 2, c.Game);
        Write(rows, 23, 6, std::u32string(15, U' '));
        Write(rows, 23, 6, c.Average);
        for (std::size_t line = 0; line < c.LogRows.size(); ++line) Write(rows, 1, 23 + static_cast<int>(line), c.LogRows[line]);
        EXPECT_EQ(SpeakScreen(rows).GameLine, c.GameLine);
    }
}

TEST(ScreenSpeechTest, AScreenJustBuiltHasNoGameToTell) {
    ShownRows rows = ThreeWaitGames();
    for (int row = 2; row <= 6; ++row) Write(rows, 22, row, std::u32string(14, U' '));
    const ScreenSpeech speech = SpeakScreen(rows);
    EXPECT_EQ(speech.Kind, ScreenKind::Main);
    EXPECT_FALSE(speech.Game.has_value());
    EXPECT_EQ(speech.GameLine, "");
}

TEST(ScreenSpeechTest, OtherScreensAreTheirWordsWithoutFramesOrPictures) {
    struct Case {
        const char* What;
        std::vector<std::string> Words;
        std::string Script;
        MachineKind Kind;
        ScreenKind Expected;
        std::string Text;
    };
    const Case cases[] = {
        {"the title", {}, "+10", {}, ScreenKind::Title,
         "Das Wolkenhainer Spiel V2.2. Grundkurs Stochastik, Jg. 11. Dank an alle Münzenwerfer!"},
        {"the farewell, its line of hyphens left out", {}, "x +10 Esc", {}, ScreenKind::Text,
         "Das Wolkenhainer Spiel V2.2. Und Tschüß..."},
        // What the requirement message leaves of the main screen's labels is read as it stands.
        {"the requirement message", {"SCOPE"}, "x +10", {true, 0}, ScreenKind::Text,
         "QEL Mathematik-Software. Das Wolkenhainer Münz-Spiel. Version 2.2inn. Dieser Rechner entspricht nicht der "
         "erforderlichen Konfiguration! Sie benötigen für dieses Programm mindestens einen 80286-Prozessor und eine "
         "VGA-Grafikkarte!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const ScreenSpeech speech = SpeakScreen(RowsOfRun(c.Words, c.Script, c.Kind));
        EXPECT_EQ(speech.Kind, c.Expected);
        EXPECT_EQ(speech.Text, c.Text);
        EXPECT_FALSE(speech.Game.has_value());
    }
    ShownRows blank;
    blank.fill(std::u32string(80, U' '));
    EXPECT_EQ(SpeakScreen(blank).Kind, ScreenKind::Blank);
}

TEST(ScreenSpeechTest, SignsAndPointsAreSpokenTheGermanWay) {
    const std::pair<const char*, const char*> cases[] = {
        {"-0.25 DM", "minus 0,25 DM"}, {"-0.00 DM", "minus 0,00 DM"}, {"256.00 DM", "256,00 DM"},
        {"0.0039063", "0,0039063"},    {"-12", "minus 12"},           {"12", "12"},
        {"Jg. 11", "Jg. 11"},          {"0-8", "0-8"},
    };
    for (const auto& [shown, spoken] : cases) EXPECT_EQ(SpokenFigure(shown), spoken) << shown;
}

// A main screen whose sentences name their game.
ScreenSpeech Showing(std::int64_t game) {
    ScreenSpeech speech;
    speech.Kind = ScreenKind::Main;
    speech.Game = game;
    speech.GameLine = "line " + std::to_string(game);
    speech.Summary = "summary " + std::to_string(game);
    speech.Figures = "figures " + std::to_string(game);
    return speech;
}

ScreenSpeech Other(ScreenKind kind, const char* text) {
    ScreenSpeech speech;
    speech.Kind = kind;
    speech.Text = text;
    return speech;
}

TEST(NarratorTest, SaysEachWaitOnceTheFreeRunRarelyAndOtherScreensOnce) {
    using enum ProgramState;
    constexpr Nanos Second = 1'000'000'000;
    struct Step {
        const char* What;
        ScreenSpeech Screen;
        ProgramState State;
        Nanos At;
        std::string Said;
    };
    const Step steps[] = {
        {"the title", Other(ScreenKind::Title, "Das Spiel."), WaitingForKey, 0,
         "Titelbild: Das Spiel. Eine beliebige Taste startet die Spiele."},
        {"the title again", Other(ScreenKind::Title, "Das Spiel."), WaitingForKey, Second / 4, ""},
        {"the screen just built", Other(ScreenKind::Main, ""), Running, Second / 2, ""},
        {"one game per key", Showing(1), WaitingForKey, Second, "line 1"},
        {"the same wait", Showing(1), WaitingForKey, 2 * Second, ""},
        {"its delay after the key", Showing(1), Running, 2 * Second, ""},
        {"the next game", Showing(2), WaitingForKey, 2 * Second, "line 2"},
        {"the next game", Showing(3), WaitingForKey, 3 * Second, "line 3"},
        // Keys faster than the looks, or games so quick that no look saw them run: more than one game.
        {"two games between two looks", Showing(5), WaitingForKey, 3 * Second, "Halt. figures 5"},
        {"the games run on their own", Showing(9), Running, 3 * Second, ""},
        {"a pause after them", Showing(15), WaitingForKey, 3 * Second, "Halt. figures 15"},
        {"running on", Showing(40), Running, 3 * Second, ""},
        {"a summary, a few seconds on", Showing(90), Running, 7 * Second, "summary 90"},
        {"not again so soon", Showing(140), Running, 10 * Second, ""},
        {"only the newest game", Showing(190), Running, 11 * Second, "summary 190"},
        {"a pause", Showing(200), WaitingForKey, 11 * Second + 1, "Halt. figures 200"},
        {"the pause's key let one game run", Showing(201), WaitingForKey, 12 * Second, "line 201"},
        {"the counter's turn", Showing(-2147483647), Running, 20 * Second, "summary -2147483647"},
        {"a pause after it", Showing(-2147483640), WaitingForKey, 21 * Second, "Halt. figures -2147483640"},
        {"Ctrl-Break", Showing(-2147483639), Ended, 22 * Second, "Ende. figures -2147483639"},
        {"the farewell", Other(ScreenKind::Text, "Und Tschüß..."), Ended, 23 * Second, "Und Tschüß..."},
        {"the farewell still", Other(ScreenKind::Text, "Und Tschüß..."), Ended, 24 * Second, ""},
    };
    Narrator narrator;
    for (const Step& step : steps) EXPECT_EQ(narrator.Look(step.Screen, step.State, step.At), step.Said) << step.What;
}

}  // namespace
