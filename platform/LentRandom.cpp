#include "platform/LentRandom.h"

#include <algorithm>

#include "platform/counting/GeneratorCounting.h"

ZeroRunPiece LentRandom::ZeroRuns(std::uint32_t count) {
    count = std::min(count, std::max(Owner.TheHost.SilentGamesBeforeStop(), std::uint32_t{1}));
    RandomGenerator& rng = Owner.Rng;
    DrawPosition<RandomGenerator> at{rng, rng.Reservoir, rng.ReservoirBits};
    GeneratorCounting counting(Owner.Pool, Owner.CountingThreads);
    const ZeroRunPiece piece = CountZeroRunPiece(counting, at, count);
    for (int word = 0; word < 4; ++word) rng.State[word] = at.At.State[word];
    rng.Reservoir = at.Word;
    rng.ReservoirBits = at.Left;

    // The turns a refill at a time would have given: one when the count of refills reaches zero, and
    // then one every RefillsPerService words.
    const std::uint64_t before = Owner.RefillsUntilService;
    if (piece.Words < before) {
        Owner.RefillsUntilService = static_cast<std::uint32_t>(before - piece.Words);
    } else {
        const std::uint64_t past = piece.Words - before;
        TurnsDue = static_cast<std::uint32_t>(1 + past / Machine::RefillsPerService);
        Owner.RefillsUntilService = static_cast<std::uint32_t>(Machine::RefillsPerService - past % Machine::RefillsPerService);
    }
    return piece;
}

void LentRandom::GiveBack() {
    for (; TurnsDue > 0; --TurnsDue) Owner.Tick();
}
