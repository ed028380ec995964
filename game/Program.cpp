#include "game/Program.h"

#include <array>

#include "game/Format.h"
#include "game/Options.h"
#include "game/State.h"
#include "platform/Console.h"
#include "screen/Cells.h"
#include "screen/GameLog.h"
#include "screen/MainScreen.h"
#include "screen/Panel.h"
#include "vga/Palette.h"
#include "vga/Reset.h"

std::uint8_t LastKey = 0;

namespace {

constexpr std::uint8_t KeyTab = 9;
constexpr std::uint8_t KeyEsc = 27;
constexpr std::uint8_t KeySpace = 32;

void SwitchPanel(std::uint8_t view) {
    Settings.StatMode = Settings.StatMode == view ? 0 : view;
    DrawPanel();
}

// The keys that act while the games run, looked up in this order. Upper-case letters are no commands.
struct KeyCommand {
    std::uint8_t Code;
    void (*Work)();
};

const std::array<KeyCommand, 8> KeyCommands = {{
    {'s',
     [] {
         Settings.ScopeOn = static_cast<std::uint8_t>(1 - Settings.ScopeOn);
         BuildMainScreen();
     }},
    {'1', [] { SwitchPanel(1); }},
    {'2', [] { SwitchPanel(2); }},
    {'3', [] { SwitchPanel(3); }},
    {'4', [] { SwitchPanel(4); }},
    {'5', [] { SwitchPanel(5); }},
    {'m', [] { Settings.SmoothOn = static_cast<std::uint8_t>(1 - Settings.SmoothOn); }},
    {KeyTab, [] { Settings.WaitOn = static_cast<std::uint8_t>(1 - Settings.WaitOn); }},
}};

const std::array<Text, 3> FarewellLines = {
    Cp437("Das Wolkenhainer Spiel V2.2"),
    Cp437("---------------------------"),
    Cp437("Und Tschüß..."),
};

// The games counter wraps from 2147483647 to -2147483648 like the old processor's register, and the game
// number shows that pattern. The page rhythm and the average read the counter as unsigned, so that past
// the wrap the pause still comes every 17 games and the average keeps its sign.
std::uint32_t GamesCounted() { return static_cast<std::uint32_t>(Tally.GamesPlayed); }

// A value wider than its field (a wrapped game number, a total beyond ten million DM) runs on to
// column 37 at most. The cells after each value are blanked up to there in the frame's colours, so a
// narrower value leaves nothing of a wider one before it.
void PutHeaderValue(std::uint8_t column, std::uint8_t row, const Text& value) {
    PutText(column, row, 7, 1, value);
    const int next = column + value.Length;
    if (next <= 37) FillCells(static_cast<std::uint8_t>(next), row, 6, 1, ' ', static_cast<std::uint16_t>(38 - next));
}

void WriteHeaderValues() {
    const std::uint32_t games = GamesCounted();
    const double average = games == 0 ? 0.0 : static_cast<double>(Tally.NetTotal) / static_cast<double>(games);
    PutHeaderValue(26, 2, FormatCount(Tally.GamesPlayed));
    PutHeaderValue(26, 3, FormatCount(Tally.LastHeads + 1));
    PutHeaderValue(23, 4, FormatMoney(Tally.LastWin));
    PutHeaderValue(23, 5, FormatMoney(Tally.NetTotal));
    PutHeaderValue(23, 6, FormatMoney(average));
}

void WaitForKey() {
    while (!KeyPending()) {
    }
}

// Waits for a key and keeps the last of the keys then pending; Space only continues.
void PagePause() {
    WaitForKey();
    while (KeyPending()) LastKey = ReadKey();
    if (LastKey == KeySpace) LastKey = 0;
}

void ReadKeys() {
    if (Settings.WaitOn != 0) {
        LastKey = ReadKey();
        return;
    }
    if (KeyPending()) LastKey = ReadKey();
    if (LastKey == KeySpace) {
        ReadKey();  // the key that ends the pause does nothing else, Esc included
        LastKey = 0;
    }
}

void ApplyKeyCommand() {
    for (const KeyCommand& command : KeyCommands) {
        if (LastKey != command.Code) continue;
        command.Work();
        LastKey = 0;
        return;
    }
}

void PlaySilentGames() {
    // The counter stops at Precalc - 1, so even a Precalc of 2147483647 never steps past the top.
    if (Settings.Precalc > 1) PlayCountedRounds(static_cast<std::uint32_t>(Settings.Precalc - 1));
}

}  // namespace

void GameLoop() {
    do {
        PlayRound();
        Tally.GamesPlayed = WrappingAdd(Tally.GamesPlayed, 1);
        if (Settings.PageOn == 1 && GamesCounted() % 17 == 16) PagePause();
        WriteHeaderValues();
        // The host hears of the game as soon as its figures stand in the header: a Ctrl-Break during
        // the log line that follows ends the program with this game on the screen.
        TellTally(false);
        ReportGame();
        ReadKeys();
        ApplyKeyCommand();
        Delay(Settings.DelayMs);
    } while (LastKey != KeyEsc);
}

void ProgramMain() {
    ParseOptions();
    HideCursor();
    ShowTitleScreen();
    WaitForKey();
    while (KeyPending()) ReadKey();  // both characters of an extended key go too
    SeedRandomFromClock();
    Tally.Histogram.fill(0);
    BuildMainScreen();
    Tally.NetTotal = 0;
    Tally.GamesPlayed = 0;
    PlaySilentGames();

    GameLoop();

    RestoreScreen();
    for (const Text& line : FarewellLines) {
        WriteText(line);
        WriteLineBreak();
    }
    ExitProgram(0);
}

void ResetProgramState() {
    ResetGameState();
    LastKey = 0;
    ResetGraphicsState();
}
