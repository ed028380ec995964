#pragma once
// The console generator's words for the counting of a piece (ZeroRunPiece.h): stretches counted in four
// lanes on this thread, and units of UnitWords() words counted on the machine's counting threads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CountingPool.h"
#include "platform/GeneratorJump.h"
#include "platform/Random.h"
#include "platform/WordCounters.h"
#include "platform/ZeroRunStretch.h"

class GeneratorCounting {
public:
    using Source = RandomGenerator;

    GeneratorCounting(CountingPool& pool, unsigned threads, const WordCounters& counters = ChosenWordCounters())
        : Pool(pool), ThreadCount(threads), Counters(counters) {}

    static std::uint64_t Next(RandomGenerator& at) { return at.Next(); }
    // About a millisecond of counting on one thread: a piece on one thread takes that many words.
    static constexpr std::uint64_t UnitLength = std::uint64_t{1} << 18;
    std::uint64_t UnitWords() const { return UnitLength; }
    std::uint64_t PieceWords() const { return UnitLength; }
    unsigned Threads() const { return ThreadCount; }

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
    std::vector<Stretch> Units;
    std::vector<RandomGenerator> Starts;
};
