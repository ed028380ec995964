#include "lesson/run/Replay.h"

#include <algorithm>
#include <limits>

#include "lesson/run/GameRecorder.h"
#include "game/State.h"
#include "platform/counting/GeneratorCounting.h"
#include "platform/counting/ZeroRunPiece.h"

namespace {

// Books a piece of games into the running results as the program's tally books silent games: the
// counts and the net total wrap as its signed sums do, game by game.
void Book(CountedGames& tally, const ZeroRunPiece& piece) {
    auto net = static_cast<std::uint32_t>(tally.NetTotal);
    for (std::size_t heads = 0; heads < tally.Histogram.size(); ++heads) {
        const auto played = static_cast<std::uint32_t>(piece.Runs[heads]);
        net += played * ((100u << heads) - tally.Stake);
        tally.Histogram[heads] = WrappingAdd(tally.Histogram[heads], static_cast<std::int32_t>(played));
    }
    tally.NetTotal = static_cast<std::int32_t>(net);
    tally.LastHeads = static_cast<std::uint8_t>(piece.LastZeros);
    tally.GamesPlayed = WrappingAdd(tally.GamesPlayed, static_cast<std::int32_t>(piece.Made));
}

}  // namespace

const std::vector<std::uint32_t>& ClassGridGames() {
    static const std::vector<std::uint32_t> grid = [] {
        std::vector<std::uint32_t> games;
        for (std::uint32_t g = 1;; g = NextCurveGame(g)) {
            games.push_back(g);
            if (g == std::numeric_limits<std::uint32_t>::max()) break;
        }
        return games;
    }();
    return grid;
}

ReplayedRun ReplayRun(const ResultCode& code, CountingPool& pool, unsigned threads) {
    ReplayedRun run;
    RandomGenerator generator;
    generator.Seed(code.Seed);
    DrawPosition<RandomGenerator> at{generator, generator.Reservoir, generator.ReservoirBits};
    GeneratorCounting counting(pool, threads);
    CountedGames tally;
    tally.Stake = code.Stake;
    const std::vector<std::uint32_t>& grid = ClassGridGames();
    std::size_t nextGrid = 0;
    std::uint32_t played = 0;
    std::int64_t net = 0;

    // `games` games, told to the record where the run told its own: silent ones at its silent stops,
    // shown ones at its curve's points, and both at their stretch's end.
    auto play = [&](std::uint32_t games, bool silent) {
        std::uint32_t untilTold = 0;
        std::uint32_t sinceTold = 0;
        while (games > 0) {
            if (untilTold == 0) untilTold = silent ? run.Record.SilentGamesBeforeStop() : run.Record.GamesBeforeNextPoint();
            std::uint32_t want = std::min(games, untilTold);
            if (nextGrid < grid.size()) want = std::min(want, grid[nextGrid] - played);
            const ZeroRunPiece piece = CountZeroRunPiece(counting, at, want);
            Book(tally, piece);
            for (std::size_t heads = 0; heads < piece.Runs.size(); ++heads)
                net += static_cast<std::int64_t>(piece.Runs[heads]) * (WinOf(static_cast<unsigned>(heads)) - tally.Stake);
            played += piece.Made;
            games -= piece.Made;
            untilTold -= piece.Made;
            sinceTold += piece.Made;
            if (nextGrid < grid.size() && played == grid[nextGrid]) {
                run.GridNet.push_back(net);
                ++nextGrid;
            }
            if (untilTold == 0 || games == 0) {
                tally.Silent = silent;
                if (silent) {
                    run.Record.Count(tally);
                } else {
                    run.Record.CountShown(tally, sinceTold);
                }
                sinceTold = 0;
                untilTold = 0;
            }
        }
    };
    play(code.SilentGames, true);
    play(code.ShownGames, false);
    return run;
}
