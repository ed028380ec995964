// The ends of the counters' ranges: the games counter past 2147483647 and the net total past either
// end of its 32 bits. Long runs are set up in the tally rather than played.

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
