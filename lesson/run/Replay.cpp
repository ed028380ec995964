/*
 * Plays a run again from its code's seed, stake and counts of silent and shown games. Each loop
 * asks CountZeroRunPiece for a piece of games from the current draw position and lets Book add it
 * to a tally whose net total wraps at 32 bits. RunReplay also keeps a 64-bit net total, samples it
 * at the class grid and tells its record at the stops the record names. Silent games must come
 * first, because both phases draw from one continuing position.
 */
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
    // Unsigned arithmetic wraps modulo 2^32 where signed overflow would be undefined. With a stake
    // of 500, three games without heads add 3 · (100 − 500), which reads as −1200 once cast back.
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
            // The largest number is pushed before the loop ends, and nothing else ends it, so
            // NextCurveGame has to arrive at exactly that value.
            if (g == std::numeric_limits<std::uint32_t>::max()) break;
        }
        return games;
    }();
    return grid;
}

RunReplay::RunReplay(const ResultCode& code) : SilentLeft(code.SilentGames), ShownLeft(code.ShownGames) {
    RandomGenerator generator;
    generator.Seed(code.Seed);
    // Taken after seeding, since the position copies the generator's reservoir and its bit count.
    At = {generator, generator.Reservoir, generator.ReservoirBits};
    Tally.Stake = code.Stake;
}

bool RunReplay::Play(std::uint64_t games, CountingPool& pool, unsigned threads) {
    GeneratorCounting counting(pool, threads);
    const std::vector<std::uint32_t>& grid = ClassGridGames();
    // The games, told to the record where the run told its own: silent ones at its silent stops, shown
    // ones at its curve's points, and both at their stretch's end.
    while (games > 0 && !Whole()) {
        const bool silent = SilentLeft > 0;
        std::uint32_t& left = silent ? SilentLeft : ShownLeft;
        if (UntilTold == 0) UntilTold = silent ? Replayed.Record.SilentGamesBeforeStop() : Replayed.Record.GamesBeforeNextPoint();
        std::uint32_t want = std::min(left, UntilTold);
        // The grid's next number is above Played here, because NextGrid moves on as soon as it is
        // reached; the piece therefore ends on the grid point at the latest.
        if (NextGrid < grid.size()) want = std::min(want, grid[NextGrid] - Played);
        if (games < want) want = static_cast<std::uint32_t>(games);
        const ZeroRunPiece piece = CountZeroRunPiece(counting, At, want);
        Book(Tally, piece);
        for (std::size_t heads = 0; heads < piece.Runs.size(); ++heads)
            Net += static_cast<std::int64_t>(piece.Runs[heads]) * (WinOf(static_cast<unsigned>(heads)) - Tally.Stake);
        Played += piece.Made;
        left -= piece.Made;
        games -= piece.Made;
        UntilTold -= piece.Made;
        SinceTold += piece.Made;
        if (NextGrid < grid.size() && Played == grid[NextGrid]) {
            Replayed.GridNet.push_back(Net);
            ++NextGrid;
        }
        // The end of a phase also tells the record, even before its next stop, and clears
        // UntilTold so that the shown phase asks for its own distance. When only the budget runs
        // out, UntilTold and SinceTold stay for the next call.
        if (UntilTold == 0 || left == 0) {
            Tally.Silent = silent;
            if (silent) {
                Replayed.Record.Count(Tally);
            } else {
                Replayed.Record.CountShown(Tally, SinceTold);
            }
            SinceTold = 0;
            UntilTold = 0;
        }
    }
    return Whole();
}

ReplayedRun ReplayRun(const ResultCode& code, CountingPool& pool, unsigned threads) {
    RunReplay replay(code);
    replay.Play(code.Games(), pool, threads);
    return replay.Take();
}

void ReplayShownGames(const ResultCode& code, CountingPool& pool, unsigned threads,
                      const std::function<void(const CountedGames&)>& afterShownGame) {
    RandomGenerator generator;
    generator.Seed(code.Seed);
    DrawPosition<RandomGenerator> at{generator, generator.Reservoir, generator.ReservoirBits};
    GeneratorCounting counting(pool, threads);
    CountedGames tally;
    tally.Stake = code.Stake;
    // One piece may make fewer games than asked for, hence the loop.
    for (std::uint32_t silent = code.SilentGames; silent > 0;) {
        const ZeroRunPiece piece = CountZeroRunPiece(counting, at, silent);
        Book(tally, piece);
        silent -= piece.Made;
    }
    tally.Silent = false;
    for (std::uint32_t shown = 0; shown < code.ShownGames; ++shown) {
        Book(tally, CountZeroRunPiece(counting, at, 1));
        // The callback gets the same tally each time, so it must copy what it wants to keep.
        afterShownGame(tally);
    }
}
