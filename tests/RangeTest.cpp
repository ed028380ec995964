// The ends of the counters' ranges: the games counter past 2147483647 and the net total past either
// end of its 32 bits (the panel's products past 32 bits are tested with the panel). Long runs are set
// up in the tally rather than played, except where playing them is quick.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/Program.h"
#include "game/State.h"
#include "platform/Console.h"
#include "screen/MainScreen.h"
#include "screen/Panel.h"
#include "tests/TestHost.h"
#include "vga/Bars.h"

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Every game ends at the first toss, with tails.
class TailsOnly : public RandomSource {
public:
    std::uint16_t Below(std::uint16_t) override { return 1; }
};

// Keeps the screen as each pass of the loop left it, and ends the loop after `Passes` passes.
class SnapshotHost : public TestHost {
public:
    struct Snapshot {
        std::int32_t Games = 0;
        std::int32_t NetTotal = 0;
        std::vector<std::string> Rows;  // rows 1 to 25 as code page 437 bytes
    };
    int Passes = 1;
    std::vector<Snapshot> Taken;
    std::int32_t Seen = 0;  // the counter as the last snapshot found it

    void EmptyKeyCheck(Machine& machine, bool idle) override {
        if (Tally.GamesPlayed != Seen) {
            Seen = Tally.GamesPlayed;
            Snapshot snapshot{Tally.GamesPlayed, Tally.NetTotal, {}};
            for (int row = 0; row < 25; ++row) {
                std::string text;
                for (int column = 0; column < 80; ++column) text += static_cast<char>(machine.Vga.CellCharacter(row * 80 + column));
                snapshot.Rows.push_back(text);
            }
            Taken.push_back(snapshot);
            if (static_cast<int>(Taken.size()) == Passes) machine.Keys.PushCharacter(27);
        }
        TestHost::EmptyKeyCheck(machine, idle);
    }
};

struct RangeTest : ::testing::Test {
    SnapshotHost Host;
    Machine Pc{Host};
    InstalledMachine Installed{Pc};
    TailsOnly Tails;

    RangeTest() { ResetProgramState(); }

    // The loop on a freshly built main screen, from the tally as the test set it.
    const std::vector<SnapshotHost::Snapshot>& RunPasses(int passes) {
        Host.Passes = passes;
        Host.Taken.clear();
        Host.Seen = Tally.GamesPlayed;
        Pc.ScriptedDraws = &Tails;
        EXPECT_EQ(Pc.Run([] {
                      BuildMainScreen();
                      GameLoop();
                  }),
                  0);
        return Host.Taken;
    }

    // The whole program with these words, its coin seeded.
    const std::vector<SnapshotHost::Snapshot>& RunProgram(const std::vector<std::string>& words, int passes) {
        Host.Passes = passes;
        Host.Taken.clear();
        Host.Seen = 0;
        Pc.SetCommandLine(words);
        Pc.FixedSeed = 1;
        Pc.Keys.PushCharacter('x');  // leaves the title
        EXPECT_EQ(Pc.Run(ProgramMain), 0);
        return Host.Taken;
    }
};

// A tally that agrees with itself: the games are the histogram's sum and the net total the wins less
// the stakes, wrapped to 32 bits.
void SetTally(const std::vector<std::int64_t>& histogram, std::uint16_t stake) {
    Settings.Stake = stake;
    std::int64_t games = 0;
    std::int64_t net = 0;
    for (std::size_t k = 1; k <= 9; ++k) {
        const std::int64_t cell = k <= histogram.size() ? histogram[k - 1] : 0;
        Tally.Histogram[k] = static_cast<std::int32_t>(cell);
        games += cell;
        net += cell * (100 << (k - 1)) - cell * stake;
    }
    Tally.GamesPlayed = static_cast<std::int32_t>(static_cast<std::uint32_t>(games));
    Tally.NetTotal = static_cast<std::int32_t>(static_cast<std::uint32_t>(net));
}

bool LogShows(const SnapshotHost::Snapshot& shown, const std::string& line) {
    for (int row = 8; row <= 24; ++row)
        if (shown.Rows[static_cast<std::size_t>(row - 1)].substr(0, line.size()) == line) return true;
    return false;
}

// The cells of a text, as the screen shows them.
std::string Cells(const Machine& pc, int column, int row, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>(pc.Vga.CellCharacter((row - 1) * 80 + column - 1 + i));
    return text;
}

// Whether the bar in `column` stands at `height`: drawing that height again changes none of its cells.
bool BarShows(Machine& pc, int column, std::uint16_t height) {
    auto cells = [&pc, column] {
        std::vector<int> out;
        for (int row = 12; row <= 18; ++row) {
            const int cell = (row - 1) * 80 + column - 1;
            out.push_back(pc.Vga.CellCharacter(cell) << 8 | pc.Vga.CellAttribute(cell));
        }
        return out;
    };
    const std::vector<int> before = cells();
    PutBar(static_cast<std::uint8_t>(column), 18, 3, 1, height);
    return cells() == before;
}

// From PRECALC 2147483640 on the counter reaches its top after a few games and wraps to -2147483648;
// the game number and the log show that pattern, while the average and the panel read the counter as
// the unsigned count of games it still is, so their figures stay right.
TEST_F(RangeTest, TheGamesCounterPastItsTop) {
    SetTally({1'073'741'822, 1'073'741'822}, 500);  // the state after PRECALC 2147483645, near enough
    Settings.StatMode = 2;
    const auto& shown = RunPasses(5);  // then five games that end with tails
    ASSERT_EQ(shown.size(), 5u);
    const char* numbers[] = {"2147483645 ", "2147483646 ", "2147483647 ", "-2147483648", "-2147483647"};
    // -751619275400 Pfennig before, then -400 a game: 1000 Pfennig after the first, modulo 2^32.
    const char* totals[] = {"     10.00 DM  ", "      6.00 DM  ", "      2.00 DM  ", "     -2.00 DM  ", "     -6.00 DM  "};
    const char* averages[] = {"      0.00 DM  ", "      0.00 DM  ", "      0.00 DM  ", "     -0.00 DM  ", "     -0.00 DM  "};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::vector<std::string>& rows = shown[i].Rows;
        EXPECT_EQ(rows[1].substr(25, 11), numbers[i]);
        EXPECT_EQ(rows[4].substr(22, 15), totals[i]);
        EXPECT_EQ(rows[5].substr(22, 15), averages[i]);
        EXPECT_EQ(rows[11].substr(68, 10), "0.5000000 ");
        EXPECT_EQ(rows[12].substr(68, 10), "0.5000000 ");
        EXPECT_EQ(rows[13].substr(68, 10), "0.0000000 ");
    }
    EXPECT_TRUE(LogShows(shown[3], "-2147483648: (  1) Zahl  "));
    EXPECT_TRUE(LogShows(shown[4], "-2147483647: (  1) Zahl  "));
}

// 2147483648 games, the counter at -2147483648: every view shows the figures of that many games.
TEST_F(RangeTest, EveryPanelViewPastTheTopOfTheCounter) {
    TestMachine m;
    SetTally({1'000'000'000, 1'000'000'000, 147'483'647, 0, 0, 0, 0, 0, 1}, 500);
    ASSERT_EQ(Tally.GamesPlayed, Min);
    struct Figure {
        std::uint8_t View;
        int Row;
        const char* Text;  // at column 66 (views 1 and 3) or 69 (view 2)
    };
    const Figure figures[] = {
        {1, 12, "1000000000"}, {1, 14, " 147483647"}, {1, 20, "         1"},
        {2, 12, "0.4656613"},  {2, 14, "0.0686774"},  {2, 20, "0.0000000"},
        {3, 12, "      0.47 DM"}, {3, 13, "      0.93 DM"}, {3, 20, "      0.00 DM"},
    };
    for (const Figure& f : figures) {
        Settings.StatMode = f.View;
        DrawPanel();
        UpdatePanel();
        const int column = f.View == 2 ? 69 : 66;
        EXPECT_EQ(Cells(m.Pc, column, f.Row, static_cast<int>(std::string(f.Text).size())), f.Text)
            << "view " << int{f.View} << ", row " << f.Row;
    }
    struct Bar {
        std::uint8_t View;
        int Outcome;
        std::uint16_t Height;
    };
    // 96 x 1000000000 / 2147483648 is 44.7 units, x 2 for the win share of outcome 2.
    const Bar bars[] = {{4, 1, 45}, {4, 3, 7}, {4, 9, 0}, {5, 1, 45}, {5, 2, 89}, {5, 3, 26}, {5, 9, 0}};
    for (const Bar& b : bars) {
        Settings.StatMode = b.View;
        DrawPanel();
        UpdatePanel();
        EXPECT_TRUE(BarShows(m.Pc, 68 + b.Outcome, b.Height)) << "view " << int{b.View} << ", outcome " << b.Outcome;
    }
}

// A value wider than its field runs on to column 37; when a narrower one follows it, nothing of the
// wider one stays behind.
TEST_F(RangeTest, NarrowerHeaderValuesLeaveNothingOfWiderOnes) {
    struct Case {
        const char* Name;
        std::uint16_t Stake;
        std::int32_t Games;
        std::int32_t NetTotal;
        int Row;
        int Column;
        const char* Second;  // the cells from Column to 37 after the second game
    };
    const Case cases[] = {
        // -2147483535 Pfennig after the first game, then 65435 more lost: wrapped to 2147418326.
        {"net total wrapping at the largest stake", 65535, 40'000, -2'147'418'100, 5, 23, "21474183.26 DM "},
        {"net total rising at stake 0", 0, 7'000'000, -1'000'000'150, 5, 23, "-9999999.50 DM "},
        {"wrapped game number rising", 500, -1'000'000'001, 0, 2, 26, "-999999999  "},
    };
    for (const Case& c : cases) {
        ResetProgramState();
        Settings.Stake = c.Stake;
        Tally.GamesPlayed = c.Games;
        Tally.NetTotal = c.NetTotal;
        const auto& shown = RunPasses(2);
        ASSERT_EQ(shown.size(), 2u) << c.Name;
        EXPECT_EQ(shown[1].Rows[static_cast<std::size_t>(c.Row - 1)].substr(static_cast<std::size_t>(c.Column - 1), 38 - c.Column),
                  c.Second)
            << c.Name;
        EXPECT_EQ(shown[0].Rows[static_cast<std::size_t>(c.Row - 1)][36 - (c.Row == 2 ? 1 : 0)] != ' ', true)
            << c.Name << ": the first value is the wider one";
    }
}

// Played, not set: a stake of 65535 takes the net total below -2147483648 after about 33000 games, a
// stake of 0 above 2147483647 after about 4.3 million. The total wraps around in two's complement, as
// the old processor's register did; the screen shows the wrapped value in its usual form.
TEST_F(RangeTest, NetTotalLeavesItsRangeInPlay) {
    struct Case {
        const char* Stake;
        const char* Precalc;
    };
    for (const Case& c : {Case{"65535", "40000"}, Case{"0", "4400000"}}) {
        ResetProgramState();
        const auto& shown = RunProgram({"EINSATZ", c.Stake, "PRECALC", c.Precalc}, 2);
        ASSERT_EQ(shown.size(), 2u);
        std::int64_t wins = 0;
        for (int k = 1; k <= 9; ++k) wins += std::int64_t{Tally.Histogram[static_cast<std::size_t>(k)]} * (100 << (k - 1));
        const std::int64_t exact = wins - std::int64_t{Tally.GamesPlayed} * Settings.Stake;
        EXPECT_TRUE(exact < Min || exact > Max) << "stake " << c.Stake << ": " << exact;
        EXPECT_EQ(static_cast<std::uint32_t>(Tally.NetTotal), static_cast<std::uint32_t>(exact));
        for (const SnapshotHost::Snapshot& s : shown) {
            // The cells of row 5 from column 23 to 37: the total in DM with two decimals, " DM", blanks.
            const std::string cells = s.Rows[4].substr(22, 15);
            const long long magnitude = s.NetTotal < 0 ? -static_cast<long long>(s.NetTotal) : s.NetTotal;
            char number[24];
            std::snprintf(number, sizeof number, "%s%lld.%02lld", s.NetTotal < 0 ? "-" : "", magnitude / 100, magnitude % 100);
            char field[32];
            std::snprintf(field, sizeof field, "%10s DM", number);
            std::string expected = field;
            expected.resize(15, ' ');
            EXPECT_EQ(cells, expected) << "stake " << c.Stake << ", game " << s.Games;
        }
    }
}

}  // namespace
