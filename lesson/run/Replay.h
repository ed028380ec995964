#pragma once
// A run played again from its Ergebniscode, without a screen or the program: the coin's draws from the
// seed counted with the silent games' own exact counting (a word of draws at a time), the silent games
// and the shown ones told to a record as the run told its own (the page's, or one with --report=).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "lesson/run/GameRecorder.h"
#include "lesson/run/ResultCode.h"
#include "platform/Random.h"
#include "platform/counting/CountingPool.h"
#include "platform/counting/ZeroRunPiece.h"

struct ReplayedRun {
    GameRecorder Record{0};
    // The net total after each game of the class's common grid (ClassGridGames) the run reached, in
    // Pfennig, beyond the 32 bits the program counts it in.
    std::vector<std::int64_t> GridNet;
};

// The game numbers at which every run of a class is looked at for the class's average: those of the
// curve of a run without silent games (NextCurveGame from game 1).
const std::vector<std::uint32_t>& ClassGridGames();

// A replay that can stop after any number of games and go on later where it stopped, for a page that
// must answer its keys while billions of games are played: played in slices or at once, the run is the
// same.
class RunReplay {
public:
    explicit RunReplay(const ResultCode& code);

    // Plays on for about `games` games at most (a piece of the counting is never cut, so a little more
    // where a piece began before the budget ran out); whether the run is whole. On `threads` threads of
    // `pool` (long runs only use more than one, as the silent games do).
    bool Play(std::uint64_t games, CountingPool& pool, unsigned threads = 1);
    bool Whole() const { return SilentLeft == 0 && ShownLeft == 0; }
    std::uint32_t GamesPlayed() const { return Played; }
    const ReplayedRun& Run() const { return Replayed; }
    // The run, no longer kept here.
    ReplayedRun Take() { return std::move(Replayed); }

private:
    ReplayedRun Replayed;
    DrawPosition<RandomGenerator> At;
    CountedGames Tally;
    std::uint32_t SilentLeft = 0;
    std::uint32_t ShownLeft = 0;
    std::uint32_t UntilTold = 0;  // games before the record is told next, 0 when not yet asked
    std::uint32_t SinceTold = 0;
    std::size_t NextGrid = 0;
    std::uint32_t Played = 0;
    std::int64_t Net = 0;
};

// On `threads` threads of `pool` (long runs only use more than one, as the silent games do).
ReplayedRun ReplayRun(const ResultCode& code, CountingPool& pool, unsigned threads = 1);

// The same run game by game: its silent games counted at once, then the tally after each shown game
// told to `afterShownGame` (the running results as the run's own header and table show them).
void ReplayShownGames(const ResultCode& code, CountingPool& pool, unsigned threads,
                      const std::function<void(const CountedGames&)>& afterShownGame);
