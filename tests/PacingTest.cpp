// How the games are paced to the display: the trace's font brackets and SMOOTH's retrace wait,
// measured in virtual time with a player who presses a key the moment the program asks for one.

#include <gtest/gtest.h>

#include "game/Program.h"
#include "game/State.h"
#include "platform/Console.h"
#include "tests/AdapterLog.h"
#include "tests/TestHost.h"

namespace {

// A key the moment the program waits for one, without letting time pass: `keys` times x, then Esc.
class EagerPlayer : public TestHost {
public:
    explicit EagerPlayer(int keys) : KeysLeft(keys) {}
    int KeysLeft = 0;

    void Press(Machine& machine) { machine.Keys.PushCharacter(KeysLeft-- > 0 ? 'x' : 27); }
    void Sleep(Nanos until) override {
        if (until == NeverDue) {
            Press(CurrentMachine());
            return;
        }
        TestHost::Sleep(until);
    }
    void EmptyKeyCheck(Machine& machine, bool idle) override {
        if (idle) {
            Press(machine);
        } else {
            TestHost::EmptyKeyCheck(machine, idle);
        }
    }
};

struct PacedRun {
    Nanos Clock = 0;
    int RetraceStarts = 0;
    std::int32_t Games = 0;
};

PacedRun Play(const std::vector<std::string>& words, int games) {
    EagerPlayer host(games);  // the title's key, then one per game but the last, which gets Esc
    Machine machine(host);
    AdapterLog log(machine);
    machine.FixedSeed = 5;
    machine.SetCommandLine(words);
    ResetProgramState();
    InstalledMachine installed(machine);
    const Nanos start = host.Clock;
    EXPECT_EQ(machine.Run(ProgramMain), 0);
    return {host.Clock - start, log.RetraceStarts(), Tally.GamesPlayed};
}

}  // namespace

TEST(PacingTest, TheTraceRunsAtMostOneGamePerTwoFrames) {
    // WAIT makes one game per key; the first key leaves the title, the last is Esc.
    const PacedRun run = Play({"SCOPE", "WAIT"}, 100);
    ASSERT_EQ(run.Games, 100);
    EXPECT_GE(run.Clock, 200 * DisplayTiming::FrameNanos);
}

TEST(PacingTest, SmoothWaitsForOneRetracePerGame) {
    const PacedRun smooth = Play({"SMOOTH", "WAIT"}, 100);
    ASSERT_EQ(smooth.Games, 100);
    EXPECT_EQ(smooth.RetraceStarts, 100);
    const PacedRun plain = Play({"WAIT"}, 100);
    EXPECT_EQ(plain.RetraceStarts, 0);
    EXPECT_LT(plain.Clock, DisplayTiming::FrameNanos);
    const PacedRun scope = Play({"SCOPE", "WAIT"}, 100);
    const PacedRun both = Play({"SMOOTH", "SCOPE", "WAIT"}, 100);
    EXPECT_GE(scope.RetraceStarts, 200);
    EXPECT_EQ(both.RetraceStarts, scope.RetraceStarts) << "with the trace on, SMOOTH adds no wait of its own";
}
