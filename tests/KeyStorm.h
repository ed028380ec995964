#pragma once
// The key storm: the whole program, headless and seeded, run after run with random command lines and
// random keys (every character code and every extended key, never Ctrl-Break), checked as it goes.
//
// After every game: the tally's invariants (the histogram adds up to the games, the net total is the
// sum over the outcomes minus the stakes, modulo 2^32 past its range, exactly within it). At every
// store of the program or the console while the games run: the log stays inside its window, the
// program writes only the header values and the panel on the text page and only the canvas glyphs in
// font memory, and no text outside the canvas takes a colour whose bit 3 would show the canvas font.
// At every exit: code 0 and the farewell (or the requirement message) on a restored screen.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "game/Program.h"
#include "game/State.h"
#include "platform/Machine.h"

struct StormReport {
    std::uint64_t Passes = 0;        // passes of the game loop, over all runs
    std::uint64_t CheckedGames = 0;  // games whose tally was checked as they were counted
    std::uint64_t Runs = 0;
    std::uint64_t Keys = 0;
    std::uint64_t Rebuilds = 0;      // main screen builds after start-up ("s")
    std::uint64_t Refusals = 0;      // runs ended by the requirement message (no VGA, an 8086)
    std::uint64_t TraceStores = 0;   // canvas glyph stores of the trace
    std::uint64_t Findings = 0;
    std::vector<std::string> FirstFindings;  // the first few, in words
};

// Something a test does to the machine from inside the program's key checks while the games run, to
// see the checks bite.
using StormFault = std::function<void(Machine&, std::uint64_t pass)>;

namespace storm {

struct Rect {
    int Left, Top, Right, Bottom;
    bool Holds(int column, int row) const { return column >= Left && column <= Right && row >= Top && row <= Bottom; }
};

inline constexpr Rect LogWindow{1, 8, 60, 24};
inline constexpr Rect HeaderValues{23, 2, 47, 6};  // from the money column to the split at column 48
inline constexpr Rect Panel{61, 9, 80, 21};
inline constexpr Rect Canvas{49, 2, 79, 6};
inline constexpr int CanvasGlyphs = 31 * 5;

inline constexpr std::uint32_t TextPage = 0xB8000;
inline constexpr std::uint32_t TextPageBytes = 4000;

class Checker : public MachineObserver {
public:
    explicit Checker(StormReport& report) : Report(report) {}

    Machine* Pc = nullptr;

    void StartRun(Machine& machine) {
        Pc = &machine;
        Phase = Stage::StartUp;
        LastGames = 0;
        GamesChecked = 0;
        ScanPending = false;
    }
    std::uint64_t GamesCheckedThisRun() const { return GamesChecked; }
    bool GamesRunning() const { return Phase == Stage::Running; }

    void Fail(const std::string& what) {
        ++Report.Findings;
        if (Report.FirstFindings.size() < 20)
            Report.FirstFindings.push_back("run " + std::to_string(Report.Runs) + ", game " +
                                           std::to_string(Tally.GamesPlayed) + ": " + what);
    }

    void PortWritten(std::uint16_t, std::uint16_t, int, bool) override {}
    void InputStatusRead(std::uint8_t, Nanos) override {}
    void VideoInterruptCalled(const Registers& in) override {
        if (HighByte(in.AX) == 0x00) {
            // A mode set starts a build of the main screen, or the farewell: every cell may change.
            if (Phase == Stage::Running) ++Report.Rebuilds;
            Phase = Stage::Building;
            GamesAtBuild = Tally.GamesPlayed;
        }
        if (in.AX == 0x1103) ScanPending = true;
    }

    void MemoryWritten(std::uint32_t linear, std::uint8_t value, MemoryWriter writer) override {
        if (Tally.GamesPlayed != LastGames) GameCounted();
        if (ScanPending) ScanAttributes();
        linear &= Machine::MemorySize - 1;
        if (linear >= TextPage && linear < TextPage + 0x8000) {
            TextStore(linear - TextPage, value, writer);
        } else if (linear >= 0xA0000 && linear < 0xB0000) {
            FontStore(linear - 0xA0000, writer);
        } else if (Phase == Stage::Running) {
            Fail("a store at " + std::to_string(linear) + " while the games run");
        }
    }

    // The tally as the loop has just counted a game.
    void GameCounted() {
        const std::int32_t games = Tally.GamesPlayed;
        const bool first = GamesChecked == 0;
        const std::int32_t firstGame = Settings.Precalc > 1 ? Settings.Precalc : 1;
        if (first ? games != firstGame : games != WrappingAdd(LastGames, 1))
            Fail("the game counter went from " + std::to_string(LastGames) + " to " + std::to_string(games));
        LastGames = games;
        ++GamesChecked;
        ++Report.CheckedGames;
        if (Phase == Stage::StartUp || (Phase == Stage::Building && games != GamesAtBuild)) Phase = Stage::Running;

        std::int64_t sum = 0;
        std::int64_t wins = 0;
        for (int k = 1; k <= 9; ++k) {
            const std::int32_t cell = Tally.Histogram[static_cast<std::size_t>(k)];
            if (cell < 0) Fail("histogram cell " + std::to_string(k) + " is negative");
            sum += cell;
            wins += std::int64_t{cell} * 100 * (std::int64_t{1} << (k - 1));
        }
        if (Tally.Histogram[0] != 0) Fail("histogram cell 0 is used");
        if (sum != games) Fail("the histogram adds up to " + std::to_string(sum));
        const std::int64_t exact = wins - std::int64_t{games} * Settings.Stake;
        const bool inRange = exact >= INT32_MIN && exact <= INT32_MAX;
        if (inRange ? Tally.NetTotal != exact : static_cast<std::uint32_t>(Tally.NetTotal) != static_cast<std::uint32_t>(exact))
            Fail("net total " + std::to_string(Tally.NetTotal) + " where the outcomes give " + std::to_string(exact));
        if (Tally.LastHeads > 8 || Tally.LastWin != (100u << Tally.LastHeads)) Fail("the last game is not a game");
        for (const std::uint8_t flag : {Settings.ScopeOn, Settings.WaitOn, Settings.PageOn, Settings.SmoothOn})
            if (flag > 1) Fail("a flag holds " + std::to_string(flag));
        if (Phase == Stage::Running) CheckLogArea();
    }

private:
    enum class Stage { StartUp, Running, Building };

    bool CanvasFontShown() const {
        return Pc->Vga.Seq.FontBlockForBit3Set() != Pc->Vga.Seq.FontBlockForBit3Clear();
    }

    void TextStore(std::uint32_t offset, std::uint8_t value, MemoryWriter writer) {
        if (offset >= TextPageBytes) {
            Fail("a store past the text page, offset " + std::to_string(offset));
            return;
        }
        if (Pc->Vga.Graphics.MemoryMap() != 3) Fail("a text store while the text page is not mapped");
        const int cell = static_cast<int>(offset / 2);
        const int column = cell % 80 + 1;
        const int row = cell / 80 + 1;
        const bool attribute = (offset & 1) != 0;
        auto where = [column, row] { return " at column " + std::to_string(column) + ", row " + std::to_string(row); };
        if (attribute && (value & 0x80) != 0) Fail("a blinking attribute" + where());
        if (attribute && (value & 0x08) != 0 && CanvasFontShown() && !Canvas.Holds(column, row))
            Fail("colour " + std::to_string(value & 0x0F) + " shows the canvas font" + where());
        if (Phase != Stage::Running) return;
        if (writer == MemoryWriter::Console) {
            const ConsoleState& console = Pc->Console;
            if (!LogWindow.Holds(column, row)) Fail("the log writes outside its window" + where());
            if (console.WindowLeft != LogWindow.Left || console.WindowTop != LogWindow.Top ||
                console.WindowRight != LogWindow.Right || console.WindowBottom != LogWindow.Bottom)
                Fail("the console window is not the log window while the games run");
        } else if (!HeaderValues.Holds(column, row) && !Panel.Holds(column, row)) {
            Fail("the program writes outside the header values and the panel" + where());
        }
    }

    void FontStore(std::uint32_t offset, MemoryWriter writer) {
        if (Phase != Stage::Running) return;
        const Adapter& vga = Pc->Vga;
        if (writer != MemoryWriter::Program || Settings.ScopeOn != 1) {
            Fail("font memory written without the trace");
            return;
        }
        if (vga.Seq.MapMask != 0x04 || vga.Graphics.MemoryMap() != 1 || (vga.Seq.MemoryMode & 0x04) == 0)
            Fail("a canvas store without the font access set up");
        const int block = vga.Seq.FontBlockForBit3Set();
        const int base = (block & 3) * 0x4000 + ((block >> 2) & 1) * 0x2000;
        const int relative = static_cast<int>(offset) - base;
        if (relative < 0 || relative / 32 >= CanvasGlyphs || relative % 32 >= 16)
            Fail("the trace writes outside the canvas glyphs, font offset " + std::to_string(offset));
        ++Report.TraceStores;
    }

    // A change of font blocks: whatever stands on the page outside the canvas must not use bit 3.
    void ScanAttributes() {
        ScanPending = false;
        if (!CanvasFontShown()) return;
        for (int cell = 0; cell < 2000; ++cell) {
            const int column = cell % 80 + 1;
            const int row = cell / 80 + 1;
            if (!Canvas.Holds(column, row) && (Pc->Vga.CellAttribute(cell) & 0x08) != 0)
                Fail("colour bit 3 at column " + std::to_string(column) + ", row " + std::to_string(row) +
                     " with the canvas font shown");
        }
    }

    // The log area holds only what log lines are made of, in the log's colours on black.
    void CheckLogArea() {
        static const std::array<bool, 256> LogCharacters = [] {
            std::array<bool, 256> allowed{};
            for (const char c : std::string("0123456789-:() KopfZahl")) allowed[static_cast<std::uint8_t>(c)] = true;
            return allowed;
        }();
        for (int row = LogWindow.Top; row <= LogWindow.Bottom; ++row) {
            for (int column = LogWindow.Left; column <= LogWindow.Right; ++column) {
                const int cell = (row - 1) * 80 + column - 1;
                const std::uint8_t attribute = Pc->Vga.CellAttribute(cell);
                const std::uint8_t foreground = attribute & 0x0F;
                if (!LogCharacters[Pc->Vga.CellCharacter(cell)] || (attribute & 0xF0) != 0 || foreground < 2 || foreground > 7 ||
                    foreground == 3)
                    Fail("the log area shows character " + std::to_string(Pc->Vga.CellCharacter(cell)) + " in colour " +
                         std::to_string(attribute) + " at column " + std::to_string(column) + ", row " + std::to_string(row));
            }
        }
    }

    StormReport& Report;
    Stage Phase = Stage::StartUp;
    std::int32_t LastGames = 0;
    std::int32_t GamesAtBuild = 0;
    std::uint64_t GamesChecked = 0;
    bool ScanPending = false;
};

// Virtual time, and keys whenever the program looks for one: always when it waits, every other time
// when it only glances, now and then a burst that overfills the keyboard buffer.
class StormHost : public Host {
public:
    StormHost(std::mt19937_64& random, StormReport& report) : Random(random), Report(report) {}

    Machine* Pc = nullptr;
    Checker* Check = nullptr;
    StormFault Fault;
    std::uint64_t PassesWanted = 0;
    std::uint64_t PassesBefore = 0;  // passes of the runs before this one

    Nanos Now() override { return Clock; }
    void Sleep(Nanos until) override {
        if (until == NeverDue) {
            PushKey();  // a waiting read: the keyboard must give something
            return;
        }
        if (until > Clock) Clock = until;
    }
    Nanos NextDue() override { return NeverDue; }
    void Service(Machine&) override {}
    void EmptyKeyCheck(Machine& machine, bool idle) override {
        if (Fault && Check->GamesRunning()) Fault(machine, PassesBefore + Check->GamesCheckedThisRun());
        if (idle || Random() % 2 == 0) PushKey();
        if (Random() % 64 == 0)
            for (int i = static_cast<int>(Random() % 20); i > 0; --i) PushKey();
        machine.WaitUntil(Clock + 1'000'000);
    }

    Nanos Clock = 0;

private:
    void PushKey() {
        ++Report.Keys;
        if (PassesBefore + Check->GamesCheckedThisRun() >= PassesWanted) {
            Pc->Keys.Push({27, 0x01});  // enough games: Esc until the program ends
            return;
        }
        const auto code = static_cast<unsigned>(Random() % 511);
        if (code < 256) {
            Pc->Keys.Push({static_cast<std::uint8_t>(code), 0});
        } else {
            Pc->Keys.Push({0, static_cast<std::uint8_t>(code - 255)});  // scan codes 1 to 255
        }
    }

    std::mt19937_64& Random;
    StormReport& Report;
};

// A command line of the eight keywords with values from the interesting ends of their ranges.
inline std::vector<std::string> RandomWords(std::mt19937_64& random) {
    auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto pick = [&random](std::initializer_list<long long> values) {
        return *(values.begin() + static_cast<std::ptrdiff_t>(random() % values.size()));
    };
    std::vector<std::string> words;
    if (chance(30)) words.push_back(chance(50) ? "SCOPE" : "scope");
    if (chance(60)) {
        words.push_back("STAT");
        words.push_back(std::to_string(chance(80) ? static_cast<long long>(random() % 6) : pick({6, 7, 255, 261, -1})));
    }
    if (chance(50)) {
        words.push_back("EINSATZ");
        words.push_back(std::to_string(pick({0, 1, 500, 25600, 65535, static_cast<long long>(random() % 65536)})));
    }
    if (chance(25)) {
        words.push_back("PRECALC");
        words.push_back(std::to_string(pick({-5, 0, 1, 2, 16, static_cast<long long>(random() % 5000), 100'000})));
    }
    if (chance(15)) {
        words.push_back("DELAY");
        words.push_back(std::to_string(pick({0, 1, 55, 65535})));
    }
    if (chance(10)) words.push_back("WAIT");
    if (chance(20)) words.push_back("PAGE");
    if (chance(20)) words.push_back("SMOOTH");
    if (chance(5)) words.push_back("5.00");
    std::shuffle(words.begin(), words.end(), random);  // values may part from their keywords: that is allowed too
    return words;
}

inline MachineKind RandomMachine(std::mt19937_64& random) {
    if (random() % 10 != 0) return {};
    const std::array<MachineKind, 4> others = {{{true, 1}, {true, 0}, {false, 2}, {false, 0}}};
    return others[random() % others.size()];
}

}  // namespace storm

// Runs runs of the program until `passes` passes of the game loop have been played.
inline StormReport RunKeyStorm(std::uint64_t passes, std::uint64_t seed, const StormFault& fault = {}) {
    StormReport report;
    std::mt19937_64 random(seed);
    storm::Checker checker(report);
    while (report.Passes < passes) {
        storm::StormHost host(random, report);
        LaunchOptions options;
        options.Seed = static_cast<std::uint32_t>(random());
        options.Kind = storm::RandomMachine(random);
        options.ProgramWords = storm::RandomWords(random);
        Machine machine(host, options.Kind);
        host.Pc = &machine;
        host.Check = &checker;
        host.Fault = fault;
        host.PassesWanted = passes;
        host.PassesBefore = report.Passes;
        checker.StartRun(machine);
        machine.Observer = &checker;

        const int code = RunProgramOn(machine, options);
        machine.Observer = nullptr;
        ++report.Runs;

        // A run that ends at start-up (the requirement message for the trace) plays no silent games either.
        const bool started = Tally.GamesPlayed != 0;
        const std::int64_t silent = started && Settings.Precalc > 1 ? Settings.Precalc - 1 : 0;
        const std::int64_t played = std::int64_t{Tally.GamesPlayed} - silent;
        if (played < 0) checker.Fail("fewer games than the silent ones");
        if (static_cast<std::uint64_t>(played) != checker.GamesCheckedThisRun())
            checker.Fail(std::to_string(played) + " passes but " + std::to_string(checker.GamesCheckedThisRun()) + " checked");
        report.Passes += static_cast<std::uint64_t>(played);

        if (code != 0) checker.Fail("exit code " + std::to_string(code));
        auto row = [&machine](int r, int length) {
            std::string text;
            for (int c = 0; c < length; ++c) text += static_cast<char>(machine.Vga.CellCharacter((r - 1) * 80 + c));
            return text;
        };
        if (LastKey == 27) {
            if (row(1, 27) != "Das Wolkenhainer Spiel V2.2" || row(2, 27) != std::string(27, '-'))
                checker.Fail("the farewell is missing");
            if (machine.Vga.Attribute.Palette != AttributeController::DefaultPalette) checker.Fail("the palette stays changed");
            if (machine.Vga.Seq.CharacterMapSelect != 0 || machine.Vga.Seq.EightDotCharacters())
                checker.Fail("the font blocks or the character width stay changed");
            if (!machine.Vga.Crtc.CursorShown()) checker.Fail("the cursor stays hidden");
        } else if (row(2, 23) == "QEL Mathematik-Software") {
            ++report.Refusals;
        } else {
            checker.Fail("the program ended without Esc and without the requirement message");
        }
    }
    return report;
}
