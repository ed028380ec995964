// What the page's live region says: sentences read from the screen's cells as a pupil sees them, and
// when they are said.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "frontend/web/Narrator.h"
#include "frontend/web/ScreenSpeech.h"
#include "frontend/web/TextView.h"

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
        std::string Brief;  // said when the view is chosen
    };
    const Case cases[] = {
        {"1", "Statistik, Anzahl der Ereignisse: 1 Wurf: 139; 2 Würfe: 73; 3 Würfe: 44; 4 Würfe: 28; 5 Würfe: 11; "
              "6 Würfe: 3; 7 Würfe: 0; 8 Würfe: 0; 9 Würfe: 1.",
         "1 bis 9 Würfe: 139, 73, 44, 28, 11, 3, 0, 0, 1."},
        {"2", "Statistik, Wahrscheinlichkeit: 1 Wurf: 0,4648829; 2 Würfe: 0,2441472; 3 Würfe: 0,1471572; "
              "4 Würfe: 0,0936455; 5 Würfe: 0,0367893; 6 Würfe: 0,0100334; 7 Würfe: 0,0000000; 8 Würfe: 0,0000000; "
              "9 Würfe: 0,0033445.",
         "1 bis 9 Würfe, etwa: 0,46, 0,24, 0,15, 0,09, 0,04, 0,01, 0,00, 0,00, 0,00."},
        {"3", "Statistik, Gewinn bei Ereignis: 1 Wurf: 0,46 DM; 2 Würfe: 0,49 DM; 3 Würfe: 0,59 DM; 4 Würfe: 0,75 DM; "
              "5 Würfe: 0,59 DM; 6 Würfe: 0,32 DM; 7 Würfe: 0,00 DM; 8 Würfe: 0,00 DM; 9 Würfe: 0,86 DM.",
         "1 bis 9 Würfe: 0,46 DM, 0,49 DM, 0,59 DM, 0,75 DM, 0,59 DM, 0,32 DM, 0,00 DM, 0,00 DM, 0,86 DM."},
        // The bars' heights in eighths of a cell, against the axis's tick for 1 six cells above its foot.
        {"4", "Diagramm, Wahrscheinlichkeit: 1 Wurf: etwa 0,48; 2 Würfe: etwa 0,25; 3 Würfe: etwa 0,15; "
              "4 Würfe: etwa 0,10; 5 Würfe: etwa 0,04; 6 Würfe: etwa 0,02; 7 Würfe: etwa 0,00; 8 Würfe: etwa 0,00; "
              "9 Würfe: etwa 0,00.",
         "1 bis 9 Würfe, etwa: 0,48, 0,25, 0,15, 0,10, 0,04, 0,02, 0,00, 0,00, 0,00."},
        {"5", "Diagramm, Gewinn bei Ereignis: 1 Wurf: etwa 0,48 DM; 2 Würfe: etwa 0,50 DM; 3 Würfe: etwa 0,60 DM; "
              "4 Würfe: etwa 0,75 DM; 5 Würfe: etwa 0,60 DM; 6 Würfe: etwa 0,33 DM; 7 Würfe: etwa 0,00 DM; "
              "8 Würfe: etwa 0,00 DM; 9 Würfe: etwa 0,85 DM.",
         "1 bis 9 Würfe, etwa: 0,48, 0,50, 0,60, 0,75, 0,60, 0,33, 0,00, 0,00, 0,85 DM."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.View);
        const ScreenSpeech speech = SpeakScreen(RowsOfRun({"STAT", c.View}, "x +300 CtrlBreak"));
        ASSERT_EQ(speech.Game, 300);
        EXPECT_EQ(speech.Figures, "Spiel 300, Würfe 1, Gewinn 1,00 DM, Gesamtgewinn minus 286,00 DM, Durchschnittlicher "
                                  "Gewinn minus 0,95 DM. " + c.Panel);
        ASSERT_TRUE(speech.Panel);
        EXPECT_EQ(PanelBrief(*speech.Panel), c.Brief);
    }
}

TEST(ScreenSpeechTest, TheTraceIsToldByItsCourseAsItStands) {
    std::array<std::int8_t, 249> history{};
    history[0] = 2;
    history[100] = -12;
    history[200] = 7;
    history[247] = -4;
    history[248] = -39;  // the source of the next column, not yet shown
    const TraceCourse course = CourseOf(history);
    EXPECT_EQ(course.First, 2);
    EXPECT_EQ(course.Lowest, -12);
    EXPECT_EQ(course.Highest, 7);
    EXPECT_EQ(course.Last, -4);
    EXPECT_EQ(CourseSpoken(course), "Die Kurve des mittleren Gewinns beginnt links bei 0,20 DM, reicht von minus 1,20 DM "
                                    "bis 0,70 DM und steht jetzt bei minus 0,40 DM, unter null.");
    EXPECT_TRUE(CourseSpoken({0, -39, 39, 39}).ends_with("bis 3,90 DM und steht jetzt bei 3,90 DM, über null."));
    EXPECT_TRUE(CourseSpoken({}).ends_with("steht jetzt bei 0,00 DM, auf null."));
    EXPECT_TRUE(SpeakScreen(RowsOfRun({"SCOPE"}, "x +300 CtrlBreak")).TraceShown);
    EXPECT_FALSE(SpeakScreen(ThreeWaitGames()).TraceShown);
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
         "Spiel minus 2147483648: Zahl. Gewinn 8,00 DM. Durchschnitt 0,00 DM."},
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
        {"-0.25 DM", "minus 0,25 DM"}, {"-0.00 DM", "0,00 DM"}, {"-0.01 DM", "minus 0,01 DM"}, {"256.00 DM", "256,00 DM"},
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
    speech.Header = {{"Spiel", std::to_string(game)}, {}, {}, {}, {"Durchschn. Gewinn", "-0.25 DM"}};
    return speech;
}

ScreenSpeech Other(ScreenKind kind, const char* text) {
    ScreenSpeech speech;
    speech.Kind = kind;
    speech.Text = text;
    return speech;
}

constexpr Nanos Second = 1'000'000'000;

struct Step {
    const char* What;
    ScreenSpeech Screen;
    ProgramState State;
    Nanos At;
    std::string Said;
    ProgramModes Modes = {};
    bool Listening = true;
};

void Follow(Narrator& narrator, std::initializer_list<Step> steps) {
    for (const Step& step : steps) EXPECT_EQ(narrator.Look(step.Screen, step.Modes, step.State, step.Listening, {}, step.At), step.Said) << step.What;
}

TEST(NarratorTest, SaysEachWaitOnceTheFreeRunRarelyAndOtherScreensOnce) {
    using enum ProgramState;
    Narrator narrator;
    Follow(narrator, {
        {"the title", Other(ScreenKind::Title, "Das Spiel."), WaitingForKey, 0,
         "Titelbild: Das Spiel. Eine beliebige Taste startet die Spiele."},
        {"the title again", Other(ScreenKind::Title, "Das Spiel."), WaitingForKey, Second / 4, ""},
        {"the title left", Other(ScreenKind::Main, ""), Running, Second / 2, "Die Spiele beginnen und laufen von selbst."},
        {"running on", Showing(40), Running, Second, ""},
        {"a pause", Showing(50), WaitingForKey, 3 * Second, "Halt. figures 50"},
        {"the same pause", Showing(50), WaitingForKey, 4 * Second, ""},
        {"its key lets the games run on", Showing(52), Running, 5 * Second, "Weiter."},
        {"no summary so soon", Showing(900), Running, 14 * Second, ""},
        {"a summary ten seconds on", Showing(1000), Running, 15 * Second, "summary 1000"},
        {"not again so soon", Showing(1400), Running, 24 * Second, ""},
        {"fast: the game's number in thousands", Showing(106418), Running, 25 * Second,
         "Rund 106000 Spiele. Durchschnitt minus 0,25 DM."},
        {"silent while the pupil is elsewhere", Showing(206418), Running, 40 * Second, "", {}, false},
        {"the counter's turn", Showing(-2147483647), Running, 50 * Second, "summary -2147483647"},
        {"a pause after it", Showing(-2147483640), WaitingForKey, 51 * Second, "Halt. figures -2147483640"},
        {"Ctrl-Break", Showing(-2147483639), Ended, 52 * Second, "Ende. figures -2147483639"},
        {"the farewell", Other(ScreenKind::Text, "Und Tschüß..."), Ended, 53 * Second, "Und Tschüß..."},
        {"the farewell still", Other(ScreenKind::Text, "Und Tschüß..."), Ended, 54 * Second, ""},
    });
}

TEST(NarratorTest, EveryKeyThatChangesTheProgramIsAnsweredAtOnce) {
    using enum ProgramState;
    const ProgramModes wait{.WaitOn = true};
    const ProgramModes view3{.WaitOn = true, .StatMode = 3};
    const ProgramModes free3{.StatMode = 3};
    const ProgramModes scope{.ScopeOn = true, .StatMode = 3};
    const ProgramModes smooth{.ScopeOn = true, .SmoothOn = true, .StatMode = 3};
    Narrator narrator;
    Follow(narrator, {
        {"the title", Other(ScreenKind::Title, "Das Spiel."), WaitingForKey, 0, "Titelbild: Das Spiel. Eine beliebige Taste startet die Spiele.", wait},
        {"the first game", Showing(1), WaitingForKey, Second, "Die Spiele beginnen, ein Spiel je Taste. line 1", wait},
        {"3: its view with the next game", Showing(2), WaitingForKey, 5 * Second, "Statistik 3: Gewinnanteile. line 2", view3},
        {"Tab: WAIT off", Showing(3), Running, 9 * Second, "Warten aus: die Spiele laufen von selbst.", free3},
        {"s: the trace", Other(ScreenKind::Main, ""), Running, 10 * Second, "Kurve an.", scope},
        {"m: the pace, for later", Showing(30), Running, 11 * Second, "Takt des Bildschirms an, er wirkt, sobald die Kurve aus ist.", smooth},
        {"3 again: the panel off", Showing(40), Running, 12 * Second, "Statistik aus.", {.ScopeOn = true, .SmoothOn = true}},
        {"Tab: WAIT on, where the games ran on their own", Showing(50), WaitingForKey, 13 * Second,
         "Warten an: ein Spiel je Taste. Halt. figures 50", {.WaitOn = true, .ScopeOn = true, .SmoothOn = true}},
    });
}

// A screen reader stops speaking at every key: a key pressed before a game's text could have been spoken
// to its end takes that game into the next text, so that every game shown is heard, alone or in a stretch.
TEST(NarratorTest, AGameCutOffByTheNextKeyIsToldWithTheNext) {
    using enum ProgramState;
    const ProgramModes wait{.WaitOn = true};
    ScreenSpeech first = Showing(1);
    first.GameLine = "Spiel 1: Zahl. Gewinn 1,00 DM. Durchschnitt minus 4,00 DM.";
    const auto logged = [](std::int64_t game) {
        ScreenSpeech shown = Showing(game);
        for (std::int64_t g = 1; g <= game; ++g) shown.Log.push_back({std::to_string(g), g == 8 ? "4" : "1", g == game ? "Kopf, Zahl" : "Zahl"});
        return shown;
    };
    const std::string opening = "Die Spiele beginnen, ein Spiel je Taste. " + first.GameLine;
    const Nanos heard = Narrator::SpeakingTime(opening);
    Narrator narrator;
    Follow(narrator, {{"the first game", first, WaitingForKey, 0, opening, wait}});
    narrator.KeyPressed(heard / 2);  // cuts it off
    Follow(narrator, {{"the next key's game takes the first along", logged(2), WaitingForKey, heard / 2 + Second / 4,
                       "Spiele 1 bis 2, Gewinne 1 und 1 DM. Zuletzt Kopf, Zahl. Durchschnitt minus 0,25 DM.", wait}});
    // Keys at 100 ms, each cutting off the text before: the games since the last heard in one text.
    Nanos at = heard / 2 + Second / 4;
    for (std::int64_t game = 3; game <= 12; ++game) {
        at += Second / 10;
        narrator.KeyPressed(at);
        narrator.Look(logged(game), wait, WaitingForKey, true, {}, at + Second / 20);
    }
    const std::string stretch = "Spiele 1 bis 13. Zuletzt Kopf, Zahl. Durchschnitt minus 0,25 DM.";
    narrator.KeyPressed(at + Second / 10);
    Follow(narrator, {{"more than a dozen: their number without the wins", logged(13), WaitingForKey, at + Second / 5, stretch, wait}});
    // Heard to its end: the next key's game alone.
    at += Second / 5 + Narrator::SpeakingTime(stretch);
    narrator.KeyPressed(at);
    Follow(narrator, {{"a key once it was heard", logged(14), WaitingForKey, at + Second / 4, "line 14", wait}});
    // A key of the page's (the read-out, Ctrl+M) plays no game: nothing is said, and the game it cut off
    // goes with the next.
    narrator.KeyPressed(at + Second);
    Follow(narrator, {{"no game played", logged(14), WaitingForKey, at + Second + Second / 4, "", wait},
                      {"the next game", logged(15), WaitingForKey, at + 2 * Second,
                       "Spiele 14 bis 15, Gewinne 1 und 1 DM. Zuletzt Kopf, Zahl. Durchschnitt minus 0,25 DM.", wait}});
}

// The time a text takes to hear, against the length of espeak-ng's sound at 170 words a minute in German
// (measured once, in ms), with the key's echo before it: never short of it, and not far beyond.
TEST(NarratorTest, TheSpeakingTimeCoversTheVoicesSound) {
    const std::pair<const char*, Nanos> measured[] = {
        {"Spiel 19: Kopf, Kopf, Zahl. Gewinn 4,00 DM. Durchschnitt minus 0,25 DM.", 7915},
        {"Spiel 2: Kopf, Zahl. Gewinn 2,00 DM. Durchschnitt minus 3,00 DM.", 7318},
        {"Spiel 1234567: Zahl. Gewinn 1,00 DM. Durchschnitt minus 0,01 DM.", 10606},
        {"Spiele 14 bis 16, Gewinne 1, 2 und 4 DM. Zuletzt Kopf, Kopf, Zahl. Durchschnitt minus 1,25 DM.", 9675},
        {"Die Spiele beginnen, ein Spiel je Taste. Spiel 1: Kopf, Zahl. Gewinn 2,00 DM. Durchschnitt minus 3,00 DM.", 9498},
        {"Statistik 3: Gewinnanteile. 1 bis 9 Würfe: 0,46 DM, 0,49 DM, 0,59 DM, 0,75 DM, 0,59 DM, 0,32 DM, 0,00 DM, "
         "0,00 DM, 0,86 DM. Spiel 2: Zahl. Gewinn 1,00 DM. Durchschnitt minus 4,00 DM.", 25101},
    };
    constexpr Nanos Echo = 750'000'000;
    for (const auto& [text, millis] : measured) {
        const Nanos sound = millis * 1'000'000;
        EXPECT_GE(Narrator::SpeakingTime(text), Echo + sound) << text;
        EXPECT_LE(Narrator::SpeakingTime(text), Echo + sound + 3 * Second) << text;
    }
}

// Choosing a view says its nine figures in a breath, where the screen shows it already.
TEST(NarratorTest, AViewChosenIsSaidWithItsFigures) {
    using enum ProgramState;
    ScreenSpeech shown = SpeakScreen(RowsOfRun({"STAT", "1"}, "x +300 CtrlBreak"));
    Narrator narrator;
    Follow(narrator, {{"running", Showing(5), Running, 0, "Die Spiele beginnen und laufen von selbst."},
                      {"1", shown, Running, Second, "Statistik 1: Anzahlen. " + PanelBrief(*shown.Panel), {.StatMode = 1}},
                      {"not yet drawn", Showing(400), Running, 2 * Second, "Statistik 2: Häufigkeiten.", {.StatMode = 2}},
                      {"off", Showing(500), Running, 3 * Second, "Statistik aus.", {}}});
}

TEST(NarratorTest, SummariesComeAsOftenAsChosen) {
    using enum ProgramState;
    for (const auto& [pace, interval] : {std::pair{SummaryPace::Often, 5}, std::pair{SummaryPace::Normal, 10}, std::pair{SummaryPace::Rarely, 30}}) {
        Narrator narrator(pace);
        Follow(narrator, {{"a pause", Showing(5), WaitingForKey, 0, "Die Spiele beginnen und laufen von selbst. Halt. figures 5"},
                          {"resumed", Showing(6), Running, Second, "Weiter."},
                          {"just too soon", Showing(7), Running, (interval + 1) * Second - 1, ""},
                          {"then", Showing(8), Running, (interval + 1) * Second, "summary 8"}});
    }
    Narrator pauses(SummaryPace::PausesOnly);
    Follow(pauses, {{"running", Showing(5), Running, 0, "Die Spiele beginnen und laufen von selbst."},
                    {"a minute on", Showing(500), Running, 60 * Second, ""},
                    {"a pause", Showing(600), WaitingForKey, 61 * Second, "Halt. figures 600"}});
}

TEST(NarratorTest, TheDescriptionAndTheReadOutFollowTheMode) {
    using enum ProgramState;
    EXPECT_EQ(DescribeScreen(ScreenKind::Title, {}, WaitingForKey), "Das Titelbild: eine beliebige Taste startet die Spiele.");
    EXPECT_TRUE(DescribeScreen(ScreenKind::Main, {}, Running).starts_with("Die Spiele laufen von selbst: die Leertaste hält an, Tab"));
    EXPECT_TRUE(DescribeScreen(ScreenKind::Main, {.WaitOn = true}, WaitingForKey).starts_with("Ein Spiel je Taste: jede Taste spielt"));
    EXPECT_TRUE(DescribeScreen(ScreenKind::Main, {}, WaitingForKey).starts_with("Angehalten: die nächste Taste setzt fort"));
    EXPECT_TRUE(DescribeScreen(ScreenKind::Main, {.PageOn = true, .PagePause = true}, WaitingForKey).starts_with("Halt nach 17 Spielen"));
    EXPECT_NE(DescribeScreen(ScreenKind::Main, {.ScopeOn = true}, Running).find("s schaltet die Kurve aus"), std::string::npos);
    EXPECT_TRUE(DescribeScreen(ScreenKind::Text, {}, Ended).starts_with("Das Programm ist beendet"));

    const ShownRows rows = RowsOfRun({"SCOPE", "STAT", "1"}, "x +300 CtrlBreak");
    const ScreenSpeech screen = SpeakScreen(rows);
    const TraceCourse course{0, -30, 0, -9};
    EXPECT_EQ(ReadOut(screen, {.ScopeOn = true, .StatMode = 1}, Running, course),
              "Die Spiele laufen von selbst. " + screen.Figures + " " + CourseSpoken(course));
    EXPECT_TRUE(ReadOut(screen, {.PageOn = true, .PagePause = true}, WaitingForKey, course).starts_with("Halt nach 17 Spielen. Spiel "));
    EXPECT_TRUE(ReadOut(SpeakScreen(RowsOfRun({}, "+10")), {}, WaitingForKey, {}).starts_with("Titelbild: Das Wolkenhainer Spiel"));
}

// The text view's items for the page: the state, the header as terms and values with a decimal comma, the
// panel's caption and heads and its nine rows, the newest log lines, the trace's course.
TEST(TextViewTest, TheScreenAsItemsForThePage) {
    const ShownRows rows = RowsOfRun({"STAT", "3"}, "x +300 CtrlBreak");
    const std::string view = TextViewOf(SpeakScreen(rows), {.StatMode = 3}, ProgramState::WaitingForKey, {});
    std::vector<std::string> items;
    for (std::size_t at = 0; at < view.size();) {
        const std::size_t end = view.find('\n', at);
        items.push_back(view.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(items.size(), 1u + 5u + 1u + 9u + 8u);
    EXPECT_EQ(items[0], "S\tAngehalten bei Spiel 300.");
    EXPECT_EQ(items[1], "H\tSpiel\t300");
    EXPECT_EQ(items[4], "H\tGesamtgewinn\t-286,00 DM");
    EXPECT_EQ(items[5], "H\tDurchschnittlicher Gewinn\t-0,95 DM");
    EXPECT_EQ(items[6], "P\tStatistik: Gewinn bei Ereignis\tWürfe\tGewinn bei Ereignis");
    EXPECT_EQ(items[7], "R\t1x\t0,46 DM");
    EXPECT_EQ(items[15], "R\t9x\t0,86 DM");
    EXPECT_EQ(items[23], "L\tSpiel 299: 16 DM, Kopf, Kopf, Kopf, Kopf, Zahl");  // Ctrl-Break came before 300's line
    EXPECT_EQ(TextViewOf(SpeakScreen(RowsOfRun({}, "+10")), {}, ProgramState::WaitingForKey, {}).substr(0, 13), "X\tTitelbild: ");
    const std::string trace = TextViewOf(SpeakScreen(RowsOfRun({"SCOPE"}, "x +300 CtrlBreak")), {.ScopeOn = true}, ProgramState::Ended, {});
    EXPECT_NE(trace.find("\nT\tDie Kurve des mittleren Gewinns beginnt links"), std::string::npos) << trace;
    EXPECT_TRUE(trace.starts_with("S\tDas Programm ist beendet bei Spiel ")) << trace;
}

}  // namespace
