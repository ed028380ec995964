// A class replayed in slices, as the page plays it between its other work, is the class replayed at once:
// the same records, curves and grid; a pooling again plays only what is new, and a stop leaves the runs
// whole so far pooled and names the others.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/class/ClassPool.h"
#include "lesson/class/ClassReport.h"
#include "lesson/run/Replay.h"
#include "lesson/run/ResultCode.h"

namespace {

// The three counts and the stake are plain integers, so a swapped argument still compiles: the
// order is seed, stake, silent games, shown games. Code(7, 1000, 300000, 400) stands for 300400
// games.
ResultCode Code(std::uint32_t seed, std::uint16_t stake, std::uint32_t silent, std::uint32_t shown) {
    ResultCode code;
    code.Seed = seed;
    code.Stake = stake;
    code.SilentGames = silent;
    code.ShownGames = shown;
    return code;
}

// Curve points are compared with no tolerance, so a slice boundary may neither add a point nor
// shift an average.
void ExpectSameRun(const ReplayedRun& sliced, const ReplayedRun& whole) {
    EXPECT_EQ(sliced.Record.Games(), whole.Record.Games());
    EXPECT_EQ(sliced.Record.SilentGames(), whole.Record.SilentGames());
    EXPECT_EQ(sliced.Record.Last().NetTotal, whole.Record.Last().NetTotal);
    EXPECT_EQ(sliced.Record.Last().Histogram, whole.Record.Last().Histogram);
    EXPECT_EQ(sliced.Record.Last().LastHeads, whole.Record.Last().LastHeads);
    EXPECT_EQ(sliced.GridNet, whole.GridNet);
    const std::vector<CurvePoint> a = sliced.Record.Curve();
    const std::vector<CurvePoint> b = whole.Record.Curve();
    // The loop indexes both curves by the length of the first, so unequal lengths must end the
    // comparison here. The assertion leaves only this helper; the calling test carries on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Games, b[i].Games) << i;
        EXPECT_EQ(a[i].Average, b[i].Average) << i;
    }
}

}  // namespace

TEST(SlicedReplayTest, SlicesOfAnySizeGiveTheRunPlayedAtOnce) {
    CountingPool pool;
    const ResultCode codes[] = {Code(1, 500, 0, 1), Code(7, 1000, 300000, 400), Code(4294967295u, 0, 0, 2000000),
                                Code(12, 500, 5000000, 3)};
    for (const ResultCode& code : codes) {
        const ReplayedRun whole = ReplayRun(code, pool);
        // A budget of one game puts a boundary after as few games as possible, 97 lets boundaries
        // fall at uneven places, and 1048576 is more than several of the runs hold.
        for (const std::uint64_t slice : {std::uint64_t{1}, std::uint64_t{97}, std::uint64_t{1} << 20}) {
            RunReplay replay(code);
            std::size_t slices = 0;
            while (!replay.Play(slice, pool)) ++slices;
            // The last call returns true and is not counted in the loop, hence the 1 added.
            // Halving lets a call overshoot its budget somewhat: 300400 games in slices of 97 give
            // 3096, so at least 1548 calls are required. For the single game of the first code the
            // bound is 0.
            EXPECT_GE(slices + 1, code.Games() / slice / 2) << "slices of " << slice;
            EXPECT_EQ(replay.GamesPlayed(), code.Games());
            ExpectSameRun(replay.Run(), whole);
        }
        // No budget, no game.
        RunReplay idle(code);
        EXPECT_FALSE(idle.Play(0, pool));
        EXPECT_EQ(idle.GamesPlayed(), 0u);
    }
}

TEST(SlicedReplayTest, AClassPooledInSlicesIsTheClassPooledAtOnce) {
    std::string lines;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) lines += "P" + std::to_string(seed) + ": " + ResultCodeText(Code(seed, 500, seed * 100000, 50)) + "\n";
    lines += "hallo\n";
    // No Replay call follows for this pool: AddLines has already played its runs when it returns.
    ClassPool atOnce;
    atOnce.AddLines(lines);
    ClassPool sliced(1, ClassPool::Replaying::InSlices);
    sliced.AddLines(lines);
    ASSERT_EQ(sliced.Problems(), atOnce.Problems());  // checked at once, before any game
    EXPECT_EQ(sliced.Progress().Runs, 5u);
    // Silent games add up to 100000 + 200000 + 300000 + 400000 + 500000 = 1500000, and each of the
    // five runs shows 50 more. The line without a code adds nothing.
    EXPECT_EQ(sliced.Progress().Games, 5u * 50 + 1500000u);
    std::uint64_t last = 0;
    while (!sliced.Replay(40000)) {
        const ClassPool::ReplayProgress progress = sliced.Progress();
        // Strict growth proves that every unfinished call plays something; otherwise this loop
        // could spin forever.
        EXPECT_GT(progress.GamesPlayed, last);
        EXPECT_LT(progress.RunsWhole, progress.Runs);
        last = progress.GamesPlayed;
    }
    EXPECT_EQ(sliced.Progress().RunsWhole, 5u);
    EXPECT_EQ(sliced.Progress().GamesPlayed, sliced.Progress().Games);
    EXPECT_EQ(ClassTableCsv(sliced), ClassTableCsv(atOnce));
    EXPECT_EQ(ClassReportHtml(sliced, "heute"), ClassReportHtml(atOnce, "heute"));
}

TEST(SlicedReplayTest, PoolingAgainPlaysOnlyWhatIsNewAndGoesOnWhereItStopped) {
    const std::string first = "A: " + ResultCodeText(Code(1, 500, 2000000, 10)) + "\n";
    const std::string second = first + "B: " + ResultCodeText(Code(2, 500, 2000000, 10)) + "\n";
    ClassPool pool(1, ClassPool::Replaying::InSlices);
    pool.AddLines(first);
    // The budget of 1073741824 games far exceeds A's 2000010, so one call has to finish it.
    ASSERT_TRUE(pool.Replay(1u << 30));
    pool.Clear();
    pool.AddLines(second);
    EXPECT_EQ(pool.Progress().GamesPlayed, 2000010u);  // A's replay kept
    // B needs 2000010 games, so this budget leaves it partly played when the pool is cleared
    // again.
    EXPECT_FALSE(pool.Replay(1000000));
    const std::uint64_t stopped = pool.Progress().GamesPlayed;
    pool.Clear();
    pool.AddLines(second);
    EXPECT_EQ(pool.Progress().GamesPlayed, stopped);  // B's goes on where it stopped
    ASSERT_TRUE(pool.Replay(1u << 30));
    ClassPool atOnce;
    atOnce.AddLines(second);
    EXPECT_EQ(ClassTableCsv(pool), ClassTableCsv(atOnce));
}

TEST(SlicedReplayTest, AStopKeepsTheWholeRunsAndNamesTheOthers) {
    std::string lines = "A: " + ResultCodeText(Code(1, 500, 0, 100)) + "\n";
    lines += "B: " + ResultCodeText(Code(2, 500, 2147483646u, 2147483649u)) + "\n\n";
    lines += "C: " + ResultCodeText(Code(3, 500, 0, 4294967295u)) + "\n";
    ClassPool pool(1, ClassPool::Replaying::InSlices);
    pool.AddLines(lines);
    EXPECT_FALSE(pool.Replay(1000));
    pool.StopReplay();
    ASSERT_EQ(pool.Runs().size(), 1u);
    EXPECT_EQ(pool.Runs().front().Label, "A");
    ASSERT_EQ(pool.Problems().size(), 2u);
    EXPECT_EQ(pool.Problems()[0], "Zeile 2 (B): nicht nachgespielt, das Nachspielen wurde abgebrochen");
    EXPECT_EQ(pool.Problems()[1], "Zeile 4 (C): nicht nachgespielt, das Nachspielen wurde abgebrochen");
    // After the stop nothing is left to play, so even a zero budget reports completion.
    EXPECT_TRUE(pool.Replay(0));
    ClassPool onlyA;
    onlyA.AddLines(lines.substr(0, lines.find('\n') + 1));
    EXPECT_EQ(ClassTableCsv(pool), ClassTableCsv(onlyA));
}
