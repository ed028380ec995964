#pragma once
// The console generator's words for the counting of a piece (ZeroRunPiece.h): stretches counted in four
// lanes on this thread, and units of UnitWords() words counted on the machine's counting threads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/counting/CountingPool.h"
#include "platform/counting/GeneratorJump.h"
#include "platform/Random.h"
#include "platform/counting/WordCounters.h"
#include "platform/counting/ZeroRunStretch.h"

class GeneratorCounting {
public:
    using Source = RandomGenerator;

    // `unitWords` other than UnitLength: for tests of the joins.
    GeneratorCounting(CountingPool& pool, unsigned threads, const WordCounters& counters = ChosenWordCounters(),
                      std::uint64_t unitWords = UnitLength);

    static std::uint64_t Next(RandomGenerator& at) { return at.Next(); }
    // About half a millisecond of counting on one thread. A piece on one thread takes two units' words;
    // on several, up to three units a thread, handed out as the threads come free, so that a thread
    // held up by other work on the machine holds up little.
    static constexpr std::uint64_t UnitLength = std::uint64_t{1} << 17;
    std::uint64_t UnitWords() const { return UnitJump.Words(); }
    std::uint64_t PieceWords() const { return 2 * UnitWords(); }
    unsigned Threads() const { return ThreadCount; }
    std::uint64_t PieceUnits() const { return 3 * std::uint64_t{ThreadCount}; }

    // The next `words` words of `at` as one stretch, on this thread; `at` is moved on by them.
    Stretch Count(RandomGenerator& at, std::uint64_t words);
    // `units` stretches of UnitWords() words, one after another from `start`, on the counting threads.
    void CountUnits(const RandomGenerator& start, std::size_t units);
    const Stretch& Unit(std::size_t unit) const { return Units[unit]; }
    // Where unit `unit` begins (for `units`: where the last one ends).
    const RandomGenerator& UnitStart(std::size_t unit) const { return Starts[unit]; }

private:
    CountingPool& Pool;
    unsigned ThreadCount = 1;
    const WordCounters& Counters;
    std::optional<GeneratorJump> OtherUnitJump;      // made for a unit of another length (before the two below)
    std::optional<GeneratorJump> OtherUnitLaneJump;
    const GeneratorJump& UnitJump;
    const GeneratorJump& UnitLaneJump;
    std::vector<Stretch> Units;
    std::vector<RandomGenerator> Starts;
};
