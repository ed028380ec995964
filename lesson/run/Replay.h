#pragma once
// A run played again from its Ergebniscode, without a screen or the program: the coin's draws from the
// seed counted with the silent games' own exact counting (a word of draws at a time), the silent games
// and the shown ones told to a record as the run told its own (the page's, or one with --report=).

#include <cstdint>
#include <vector>

#include "lesson/run/GameRecorder.h"
#include "lesson/run/ResultCode.h"
#include "platform/counting/CountingPool.h"

struct ReplayedRun {
    GameRecorder Record{0};
    // The net total after each game of the class's common grid (ClassGridGames) the run reached, in
    // Pfennig, beyond the 32 bits the program counts it in.
    std::vector<std::int64_t> GridNet;
};

// The game numbers at which every run of a class is looked at for the class's average: those of the
// curve of a run without silent games (NextCurveGame from game 1).
const std::vector<std::uint32_t>& ClassGridGames();

// On `threads` threads of `pool` (long runs only use more than one, as the silent games do).
ReplayedRun ReplayRun(const ResultCode& code, CountingPool& pool, unsigned threads = 1);
