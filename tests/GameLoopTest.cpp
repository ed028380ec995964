/*
 * Drives the game loop and the whole program on a simulated machine, with the coin tosses and the
 * keys both scripted. One script types keys while a given game is being tossed, the other only
 * when the program is found waiting for a key, noting the game number and the header at that
 * moment. The tests then compare settings, tallies, waits and screen cells with what the key rules
 * call for. Settings, Tally and LastKey are globals shared by all tests, so they have to be reset
 * before each run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/Program.h"
#include "game/State.h"
#include "platform/Console.h"
#include "platform/Machine.h"
#include "screen/MainScreen.h"
#include "tests/TestHost.h"

namespace {

KeyEntry Key(char character) { return {static_cast<std::uint8_t>(character), 0}; }
// Character 0 marks an extended key: the program reads the 0 first and the scan code with its next
// read.
KeyEntry Extended(std::uint8_t scan) { return {0, scan}; }
const KeyEntry Esc = Key(27);
const KeyEntry Space = Key(' ');
const KeyEntry Tab = Key(9);

// A host that types keys when the program waits for one, and records the game number at that moment.
// A wait is a read that finds the buffer empty, or a third key check in a row with nothing in between
// (a single check after another is not yet a polling loop).
class WaitingHost : public TestHost {
public:
    // Set by the fixture's constructor, because the host has to exist before the machine that is
    // built on it.
    Machine* Pc = nullptr;
    // One entry is used up per wait, in order. A wait that finds the queue empty ends the program
    // with code 3.
    std::deque<KeyEntry> TypedWhenWaiting;
    std::vector<std::int32_t> WaitedAtGame;
    std::vector<std::string> HeaderAtWait;  // row 2's game number as the screen showed it

    void Sleep(Nanos until) override {
        // With nothing due, only a key could end this sleep, so this is a blocking read on an
        // empty buffer.
        if (until == NeverDue) {
            TypeNext();
            return;
        }
        TestHost::Sleep(until);
    }
    void EmptyKeyCheck(Machine& machine, bool idle) override {
        // Each empty check costs a millisecond of simulated time, so a polling loop still moves
        // the clock forward.
        machine.WaitUntil(Clock + 1'000'000);
        // Of checks with idle false, true, true, the first clears the flag, the second sets it and
        // the third counts as polling. The flag is then cleared, so after a typed key the count
        // starts again.
        const bool polling = idle && PreviousIdle;
        PreviousIdle = idle && !polling;
        if (polling) TypeNext();
    }

private:
    bool PreviousIdle = false;

    void TypeNext() {
        // Ending the run here makes an unexpected wait fail the test's exit code check instead of
        // hanging it.
        if (TypedWhenWaiting.empty()) throw ProgramExit{3};  // the test did not expect this wait
        // Game number and header are noted before the key is pushed, so they show the state in
        // which the program stood waiting.
        WaitedAtGame.push_back(Tally.GamesPlayed);
        std::string number;
        // Row 2 begins at cell 80, so columns 26 to 35 are cells 105 to 114.
        for (int column = 26; column <= 35; ++column)
            number += static_cast<char>(Pc->Vga.CellCharacter(80 + column - 1));
        HeaderAtWait.push_back(number);
        Pc->Keys.Push(TypedWhenWaiting.front());
        TypedWhenWaiting.pop_front();
    }
};

// Tosses the coin as scripted per game (heads before tails, 8 the cap; no script: tails at once) and
// types the keys given for a game while that game is being played.
class GameScript : public RandomSource {
public:
    explicit GameScript(Machine& pc) : Pc(pc) {}

    std::map<std::int32_t, int> HeadsOfGame;
    std::map<std::int32_t, std::vector<KeyEntry>> TypedDuringGame;
    std::map<std::int32_t, std::uint8_t> LastKeyAtGame;  // LastKey as each game began
    // Counts on its own and not from Tally, so scripts keep their numbering when a test presets
    // the games counter. It also runs on through a second run unless a test sets it back.
    std::int32_t Game = 0;                              // games begun, silent ones included

    // 0 is heads and 1 is tails. With two heads scripted, DrawsLeft starts at 3 and the draws
    // return 0, 0, 1.
    std::uint16_t Below(std::uint16_t) override {
        // The previous game's draws are used up, so this is the first toss of a new one. Its keys
        // go in now, ahead of the key read in the same pass.
        if (DrawsLeft == 0) {
            ++Game;
            LastKeyAtGame[Game] = LastKey;
            for (const KeyEntry& key : TypedDuringGame[Game]) Pc.Keys.Push(key);
            // Looking up with count first keeps games without a script from gaining an entry in
            // the map.
            DrawsLeft = HeadsOfGame.count(Game) ? HeadsOfGame[Game] + 1 : 1;
        }
        return --DrawsLeft == 0 ? 1 : 0;
    }

private:
    Machine& Pc;
    int DrawsLeft = 0;
};

// The members are built in the order declared, and each needs an earlier one: the machine takes
// the host, and both the installation and the coin take the machine.
struct GameLoopTest : ::testing::Test {
    WaitingHost Host;
    Machine Pc{Host};
    InstalledMachine Installed{Pc};
    GameScript Coin{Pc};

    GameLoopTest() {
        // Clears the globals left by the previous test. Test bodies run after this, so the
        // settings they make stay in force.
        ResetProgramState();
        Host.Pc = &Pc;
        Pc.ScriptedDraws = &Coin;
    }

    void TypeDuring(std::int32_t game, std::initializer_list<KeyEntry> keys) {
        for (const KeyEntry& key : keys) Coin.TypedDuringGame[game].push_back(key);
    }
    void TypeWhenWaiting(std::initializer_list<KeyEntry> keys) {
        for (const KeyEntry& key : keys) Host.TypedWhenWaiting.push_back(key);
    }
    // Runs the loop on the main screen without the rest of the start-up; the result is the exit code
    // (0: the loop ended).
    int RunLoop() {
        return Pc.Run([] {
            BuildMainScreen();
            GameLoop();
        });
    }

    std::string Cells(int column, int row, int count) const {
        std::string text;
        // Columns and rows count from 1 and cells from 0: column 26 of row 2 is cell 105.
        for (int i = 0; i < count; ++i) text += static_cast<char>(Pc.Vga.CellCharacter((row - 1) * 80 + column - 1 + i));
        return text;
    }
};

TEST_F(GameLoopTest, EscEndsTheLoopAfterThePassThatReadsIt) {
    TypeDuring(3, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    // Esc is typed during game 3 and read in that same pass, so the game is still counted and no
    // fourth begins.
    EXPECT_EQ(Tally.GamesPlayed, 3);
    EXPECT_EQ(Coin.Game, 3);
    EXPECT_EQ(LastKey, 27);
    EXPECT_TRUE(Host.WaitedAtGame.empty());
}

struct CommandCase {
    const char* Name;
    SettingsRecord Before;
    char Key;
    SettingsRecord After;
};

TEST_F(GameLoopTest, KeyCommands) {
    const CommandCase cases[] = {
        {"s on", {}, 's', {.ScopeOn = 1}},
        {"s off", {.ScopeOn = 1}, 's', {}},
        {"1 on", {}, '1', {.StatMode = 1}},
        {"1 off", {.StatMode = 1}, '1', {}},
        {"2 from 1", {.StatMode = 1}, '2', {.StatMode = 2}},
        {"5 on", {.StatMode = 3}, '5', {.StatMode = 5}},
        {"1 from 7", {.StatMode = 7}, '1', {.StatMode = 1}},
        {"m on", {}, 'm', {.SmoothOn = 1}},
        {"m off", {.SmoothOn = 1}, 'm', {}},
        {"Tab on", {}, 9, {.WaitOn = 1}},
        {"S nothing", {}, 'S', {}},
        {"M nothing", {}, 'M', {}},
        {"0 nothing", {.StatMode = 2}, '0', {.StatMode = 2}},
        {"6 nothing", {.StatMode = 2}, '6', {.StatMode = 2}},
        {"Enter nothing", {}, 13, {}},
    };
    for (const CommandCase& c : cases) {
        ResetProgramState();
        // Games must count from 1 again for the keys below to reach their game, and the keys of
        // the case before must go or they would be typed again.
        Coin.Game = 0;
        Coin.TypedDuringGame.clear();
        // Has to follow the reset, which would wipe these settings.
        Settings = c.Before;
        TypeDuring(1, {Key(c.Key)});
        // Esc is already in the buffer at the read of game 2, so even the case that switches WAIT
        // on never waits.
        TypeDuring(2, {Esc});
        EXPECT_EQ(RunLoop(), 0) << c.Name;
        EXPECT_EQ(Settings.ScopeOn, c.After.ScopeOn) << c.Name;
        EXPECT_EQ(Settings.StatMode, c.After.StatMode) << c.Name;
        EXPECT_EQ(Settings.SmoothOn, c.After.SmoothOn) << c.Name;
        EXPECT_EQ(Settings.WaitOn, c.After.WaitOn) << c.Name;
        EXPECT_TRUE(Pc.Keys.Empty()) << c.Name;
        EXPECT_TRUE(Host.WaitedAtGame.empty()) << c.Name;
    }
}

TEST_F(GameLoopTest, ACommandClearsTheKeyAndAnyOtherCharacterStaysUntilTheNextRead) {
    TypeDuring(1, {Key('s')});
    TypeDuring(3, {Key('S')});
    TypeDuring(6, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    // The command s was carried out and its key set to 0 before game 2 began.
    EXPECT_EQ(Coin.LastKeyAtGame[2], 0);
    EXPECT_EQ(Coin.LastKeyAtGame[4], 'S');
    // With no key pending, passes 4 and 5 read nothing, so the S from game 3 is still there.
    EXPECT_EQ(Coin.LastKeyAtGame[6], 'S');
    EXPECT_EQ(Settings.ScopeOn, 1);
}

TEST_F(GameLoopTest, SpacePausesAfterTheGameIsShownAndTheResumingKeyIsDiscarded) {
    // Without WAIT: the key that ends the pause does nothing, even Esc or a command key.
    TypeDuring(2, {Space});
    TypeDuring(4, {Space});
    TypeDuring(6, {Esc});
    // The Esc ends the pause at game 2 and the s the one at game 4. Had either acted, the loop
    // would have stopped early or the trace would be on.
    TypeWhenWaiting({Esc, Key('s')});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Host.WaitedAtGame, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(Tally.GamesPlayed, 6);
    EXPECT_EQ(Settings.ScopeOn, 0);
    EXPECT_EQ(Coin.LastKeyAtGame[3], 0);
}

TEST_F(GameLoopTest, WithWaitEveryPassReadsOneKeyAndSpaceOnlyLetsTheNextGameRun) {
    Settings.WaitOn = 1;
    // Four keys for four games. If Space also paused here, the x would be used up at game 1 and
    // the waits would no longer fall one to a game.
    TypeWhenWaiting({Space, Key('x'), Space, Esc});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Host.WaitedAtGame, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Coin.LastKeyAtGame[2], ' ') << "no Space pause in this mode";
}

TEST_F(GameLoopTest, TabSwitchesWaitingOffFromTheNextPass) {
    Settings.WaitOn = 1;
    TypeWhenWaiting({Key('q'), Tab});
    // Tab is read at game 2, so games 3 to 5 run without a wait until this Esc.
    TypeDuring(5, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Host.WaitedAtGame, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Settings.WaitOn, 0);
    EXPECT_EQ(Tally.GamesPlayed, 5);
}

TEST_F(GameLoopTest, AnExtendedKeyIsReadOverTwoPassesAndItsScanCodeActsAsACharacter) {
    // With WAIT the scan code's read does not wait: it is pending as soon as the 0 has been read.
    Settings.WaitOn = 1;
    // Pass 1 waits and reads the 0, pass 2 finds the s pending and switches the trace on. Pass 3
    // waits and reads the next 0, pass 4 takes 27 as Esc.
    TypeWhenWaiting({Extended('s'), Extended(27)});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Host.WaitedAtGame, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(Coin.LastKeyAtGame[2], 0);
    EXPECT_EQ(Settings.ScopeOn, 1);
    EXPECT_EQ(Tally.GamesPlayed, 4);
}

TEST_F(GameLoopTest, AnExtendedKeyEndsASpacePauseWithItsFirstCharacterOnly) {
    TypeDuring(2, {Space});
    TypeWhenWaiting({Extended(27)});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Host.WaitedAtGame, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Tally.GamesPlayed, 3) << "the scan code 27 is read in the next pass as Esc";
}

TEST_F(GameLoopTest, PagePauseComesAtEveryGameThatLeavesSixteenOverSeventeen) {
    Settings.PageOn = 1;
    // One Space for each pause. A Space that ends a page pause does not start a Space pause as
    // well, or game 16 would be listed twice.
    TypeWhenWaiting({Space, Space, Space});
    // Game 60 lies before the next pause at 67, so three keys are enough.
    TypeDuring(60, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Host.WaitedAtGame, (std::vector<std::int32_t>{16, 33, 50}));
}

TEST_F(GameLoopTest, AKeyThatEndsAPagePauseActsInTheSamePassWithoutWait) {
    Settings.PageOn = 1;
    // Typed at the pause of game 16. The Esc queued further down answers the next pause, at game
    // 33.
    TypeWhenWaiting({Key('s')});
    TypeDuring(17, {Key('1')});
    TypeWhenWaiting({Esc});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Host.WaitedAtGame, (std::vector<std::int32_t>{16, 33}));
    EXPECT_EQ(Settings.ScopeOn, 1);
    EXPECT_EQ(Settings.StatMode, 1);
    EXPECT_EQ(Tally.GamesPlayed, 33) << "Esc from the pause ends the program after that pass";
}

TEST_F(GameLoopTest, OfTheKeysPendingAtAPagePauseTheLastOneActs) {
    Settings.PageOn = 1;
    TypeDuring(16, {Key('m'), Key('2')});  // already waiting when the pause comes: no wait at all
    TypeDuring(20, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_TRUE(Host.WaitedAtGame.empty());
    // The m was read and then overwritten by the 2 before any command was carried out, so smooth
    // stays off.
    EXPECT_EQ(Settings.SmoothOn, 0);
    EXPECT_EQ(Settings.StatMode, 2);
}

TEST_F(GameLoopTest, WithWaitTheKeyOfAPagePauseIsReplacedByTheWaitingRead) {
    Settings.PageOn = 1;
    Settings.WaitOn = 1;
    // Every pass reads a key with WAIT on, so games 1 to 15 need one each before the first page
    // pause.
    for (int game = 1; game < 16; ++game) TypeWhenWaiting({Key('x')});
    TypeWhenWaiting({Esc, Key('x'), Esc});  // the pause at 16, the read of 16, the read of 17
    EXPECT_EQ(RunLoop(), 0);
    // The Esc at the pause is replaced by the x read in the same pass, so only the Esc of game 17
    // ends the loop.
    EXPECT_EQ(Tally.GamesPlayed, 17);
}

TEST_F(GameLoopTest, TheDelayFollowsEveryPassAndEscEndsTheProgramAfterIt) {
    Settings.DelayMs = 5000;
    TypeDuring(1, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    // Nanoseconds: the lower bound shows that the delay runs even in the pass that read Esc, the
    // upper one that it ran only once.
    EXPECT_GE(Host.Clock, 5'000'000'000);
    EXPECT_LT(Host.Clock, 5'100'000'000);

    ResetProgramState();
    Settings.DelayMs = 100;
    Host.Clock = 0;
    // The coin still counts from the first run, so the third game of this run is its current
    // number plus 3. Three delays of 100 ms give the bounds below.
    TypeDuring(Coin.Game + 3, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_GE(Host.Clock, 300'000'000);
    EXPECT_LT(Host.Clock, 400'000'000);
}

// The games counter wraps from 2147483647 to -2147483648. The page pause reads it as unsigned, so the
// pause still comes every 17 games across the wrap.
TEST_F(GameLoopTest, PastTheTopOfTheCounterThePagePauseKeepsItsRhythm) {
    Settings.PageOn = 1;
    // The first pause comes at 2147483638. The second, 17 games on, is 2147483655 as unsigned,
    // which the signed counter holds as -2147483641.
    Tally.GamesPlayed = std::numeric_limits<std::int32_t>::max() - 20;
    TypeWhenWaiting({Space, Space, Space});
    TypeDuring(50, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    ASSERT_EQ(Host.WaitedAtGame.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(Host.WaitedAtGame[i]) % 17, 16u);
    EXPECT_EQ(static_cast<std::uint32_t>(Host.WaitedAtGame[1]) - static_cast<std::uint32_t>(Host.WaitedAtGame[0]), 17u);
    EXPECT_EQ(static_cast<std::uint32_t>(Host.WaitedAtGame[2]) - static_cast<std::uint32_t>(Host.WaitedAtGame[1]), 17u);
    EXPECT_LT(Host.WaitedAtGame[1], 0) << "the second pause lies past the wrap";
    // 50 games after the start is 30 past the highest value. The first of these steps lands on the
    // minimum, leaving 29.
    EXPECT_EQ(Tally.GamesPlayed, std::numeric_limits<std::int32_t>::min() + 29);
}

// The whole program: title wait, silent games, loop and farewell.
struct ProgramCase {
    // The number of the first game to be shown, so one game fewer runs silently. Values of 1 or
    // less, negative ones included, mean no silent games.
    std::int32_t Precalc;
    std::int32_t FirstShownGame;
};

TEST_F(GameLoopTest, SilentGamesComeBeforeTheFirstShownGame) {
    const ProgramCase cases[] = {{0, 1}, {1, 1}, {-7, 1}, {std::numeric_limits<std::int32_t>::min(), 1}, {2, 2}, {1000, 1000}};
    for (const ProgramCase& c : cases) {
        ResetProgramState();
        Coin.Game = 0;
        Coin.TypedDuringGame.clear();
        Host.WaitedAtGame.clear();
        Pc.Keys.PushCharacter('x');  // leaves the title
        Settings.Precalc = c.Precalc;
        Settings.WaitOn = 1;
        Pc.Parameters.clear();
        // With WAIT on, the first shown game is the first to wait, so the recorded wait gives its
        // number. Esc ends the program there.
        TypeWhenWaiting({Esc});
        EXPECT_EQ(Pc.Run(ProgramMain), 0);
        EXPECT_EQ(Host.WaitedAtGame, std::vector<std::int32_t>{c.FirstShownGame}) << "precalc " << c.Precalc;
        EXPECT_EQ(Tally.Histogram[1], c.FirstShownGame) << "the silent games count too";
        // Tails at once wins 100 Pfennig against a stake of 500, a loss of 400 a game.
        EXPECT_EQ(Tally.NetTotal, c.FirstShownGame * -400);
    }
}

TEST_F(GameLoopTest, KeysOfTheTitleWaitGoAndKeysOfTheSilentGamesWaitTheirTurn) {
    // The s ends the title wait and the other keys are dropped with it: no trace, no Esc, and the
    // 1 leaves no mark on the panel mode.
    for (const KeyEntry& key : {Key('s'), Extended(27), Esc, Key('1')}) Pc.Keys.Push(key);
    Settings.Precalc = 10;
    TypeDuring(4, {Key('2'), Key('m'), Esc});
    EXPECT_EQ(Pc.Run(ProgramMain), 0);
    EXPECT_EQ(Settings.ScopeOn, 0);
    EXPECT_EQ(Settings.StatMode, 2);
    EXPECT_EQ(Settings.SmoothOn, 1);
    // Nine silent games leave the keys in the buffer. Then pass 10 reads the 2, pass 11 the m and
    // pass 12 Esc.
    EXPECT_EQ(Tally.GamesPlayed, 12);
    EXPECT_TRUE(Host.WaitedAtGame.empty());
}

TEST_F(GameLoopTest, StartUpClearsTheRunningResults) {
    Tally.GamesPlayed = 99;
    Tally.NetTotal = 12345;
    Tally.Histogram[3] = 7;
    Pc.Keys.PushCharacter(' ');
    Coin.HeadsOfGame[1] = 2;
    TypeDuring(2, {Esc});
    EXPECT_EQ(Pc.Run(ProgramMain), 0);
    EXPECT_EQ(Tally.GamesPlayed, 2);
    EXPECT_EQ(Tally.Histogram[3], 1);
    EXPECT_EQ(Tally.Histogram[1], 1);
    // Two heads win 400 against the stake of 500, which loses 100; tails at once loses 400.
    EXPECT_EQ(Tally.NetTotal, -100 - 400);
}

TEST_F(GameLoopTest, TheProgramEndsWithTheFarewellLinesAndCodeZero) {
    Pc.Keys.PushCharacter('x');
    TypeDuring(1, {Esc});
    EXPECT_EQ(Pc.Run(ProgramMain), 0);
    // The text has 27 characters. The 28th cell is included to show that nothing of the main
    // screen is left behind it.
    EXPECT_EQ(Cells(1, 1, 28), "Das Wolkenhainer Spiel V2.2 ");
    EXPECT_EQ(Cells(1, 2, 28), "--------------------------- ");
    // The cells hold code page 437 bytes, where 0x81 is ü and 0xE1 is ß.
    EXPECT_EQ(Cells(1, 3, 14), "Und Tsch\x81\xE1... ");
    EXPECT_EQ(Pc.Console.CursorRow, 4);
    EXPECT_EQ(Pc.Console.CursorColumn, 1);
}

// Header values: game number, tosses, win, net total and average, in 7 on 1, ending in column 35.
TEST_F(GameLoopTest, HeaderValuesShowTheGameJustPlayed) {
    Coin.HeadsOfGame[2] = 8;
    TypeDuring(2, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Cells(26, 2, 10), "         2");
    EXPECT_EQ(Cells(26, 3, 10), "         9");
    EXPECT_EQ(Cells(23, 4, 13), "    256.00 DM");
    // Game 1 lost 4 DM and game 2 won 256 less the stake of 5, so the total is 251 - 4 = 247 and
    // the average over two games 123.50.
    EXPECT_EQ(Cells(23, 5, 13), "    247.00 DM");
    EXPECT_EQ(Cells(23, 6, 13), "    123.50 DM");
    for (int row = 2; row <= 6; ++row)
        for (int column = row <= 3 ? 26 : 23; column <= 35; ++column)
            EXPECT_EQ(Pc.Vga.CellAttribute((row - 1) * 80 + column - 1), 0x17) << column << "," << row;
}

TEST_F(GameLoopTest, AtAPagePauseTheScreenStillShowsThePreviousGame) {
    Settings.PageOn = 1;
    TypeWhenWaiting({Space});
    TypeDuring(17, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    // Asserted because the lines below index the first recorded wait.
    ASSERT_EQ(Host.HeaderAtWait.size(), 1u);
    EXPECT_EQ(Host.WaitedAtGame[0], 16);
    // The pause comes after game 16 is booked but before its values are written, so the header
    // still shows 15.
    EXPECT_EQ(Host.HeaderAtWait[0], "        15");
}

TEST_F(GameLoopTest, TheAverageKeepsItsSignPastTheTopOfTheCounter) {
    Tally.GamesPlayed = std::numeric_limits<std::int32_t>::max();
    Tally.NetTotal = -2'000'000'000;
    TypeDuring(1, {Esc});
    EXPECT_EQ(RunLoop(), 0);
    // Eleven characters are one more than the field holds. The number starts in column 26 as usual
    // and runs on into column 36.
    EXPECT_EQ(Cells(26, 2, 11), "-2147483648");
    // About -0.93 Pfennig, or -0.0093 DM, which rounds to -0.01. Dividing by the wrapped, negative
    // counter would turn the sign positive.
    EXPECT_EQ(Cells(23, 6, 13), "     -0.01 DM");  // -2000000400 Pfennig over 2147483648 games
}

}  // namespace
