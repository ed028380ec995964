// The counting of runs of draws a word at a time, in lanes and on several threads, against the same runs
// drawn one bit after another: every count, the last run, and where the stream stands afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/counting/CountingPool.h"
#include "platform/counting/GeneratorCounting.h"
#include "platform/counting/GeneratorJump.h"
#include "platform/counting/LaneCounting.h"
#include "platform/counting/ZeroRunPiece.h"

namespace {

// What drawing runs one bit after another gives.
struct DrawnRuns {
    RunCounts Runs{};
    unsigned LastZeros = 0;
    std::uint64_t Words = 0;  // words drawn
    std::uint64_t Word = 0;   // the unused bits of the last word, the next one lowest
    int Left = 0;
};

template <typename Source>
DrawnRuns DrawRuns(Source source, std::uint64_t runs) {
    DrawnRuns drawn;
    unsigned zeros = 0;
    while (runs > 0) {
        if (drawn.Left == 0) {
            drawn.Word = source.Next();
            drawn.Left = 64;
            ++drawn.Words;
        }
        const bool one = (drawn.Word & 1) != 0;
        drawn.Word >>= 1;
        --drawn.Left;
        if (!one && zeros != RunCap) {
            ++zeros;
            continue;
        }
        ++drawn.Runs[zeros];
        drawn.LastZeros = zeros;
        zeros = 0;
        --runs;
    }
    return drawn;
}

// Words of a stream chosen to be hard: sparse 1s (the AND of several hashes of the word's number), long
// runs of words that are all zeros, all ones, dense words.
struct ScriptedWords {
    int Ands = 1;        // hashes ANDed: about one bit in 2^Ands is a 1
    int ZeroEvery = 0;   // about one word in ZeroEvery is all zeros (0: none)
    bool AllZeros = false;
    bool AllOnes = false;
    std::uint64_t Index = 0;

    static std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t Next() {
        const std::uint64_t index = Index++;
        if (AllZeros) return 0;
        if (AllOnes) return ~std::uint64_t{0};
        if (ZeroEvery != 0 && Mix(index ^ 0x5BD1E995u) % static_cast<std::uint64_t>(ZeroEvery) == 0) return 0;
        std::uint64_t word = ~std::uint64_t{0};
        for (int hash = 0; hash < Ands; ++hash) word &= Mix(index * 8 + static_cast<std::uint64_t>(hash) + 1);
        return word;
    }
    std::string Name() const {
        return AllZeros ? "all zeros" : AllOnes ? "all ones" : std::to_string(Ands) + " ands, zero words 1 in " + std::to_string(ZeroEvery);
    }
};

// The piece's counting over scripted words: stretches in one lane or four, units of any length counted
// on a pool's threads.
struct ScriptedCounting {
    using Source = ScriptedWords;
    CountingPool& Pool;
    unsigned ThreadCount = 1;
    std::uint64_t UnitLength = 1;
    bool FourLanes = false;
    std::vector<Stretch> Units;
    std::vector<ScriptedWords> Starts;

    static std::uint64_t Next(ScriptedWords& at) { return at.Next(); }
    std::uint64_t UnitWords() const { return UnitLength; }
    std::uint64_t PieceWords() const { return 2 * UnitLength; }
    unsigned Threads() const { return ThreadCount; }
    std::uint64_t PieceUnits() const { return 3 * std::uint64_t{ThreadCount}; }

    static Stretch CountOne(ScriptedWords& at, std::uint64_t words) {
        ScriptedWords source = at;
        auto next = [&source](std::array<std::uint64_t, 1>& word) { word[0] = source.Next(); };
        const Stretch stretch = CountLanes<1>(std::array<ScriptedWords, 1>{at}, words, next);
        at = source;
        return stretch;
    }
    Stretch Count(ScriptedWords& at, std::uint64_t words) const {
        if (!FourLanes || words < 4) return CountOne(at, words);
        const std::uint64_t lane = words / 4;
        std::array<ScriptedWords, 4> lanes{at, at, at, at};
        for (std::size_t l = 0; l < 4; ++l) lanes[l].Index = at.Index + l * lane;
        auto next = [&lanes](Lanes4& word) { word = Lanes4{lanes[0].Next(), lanes[1].Next(), lanes[2].Next(), lanes[3].Next()}; };
        const std::array<ScriptedWords, 4> starts = lanes;
        Stretch stretch = CountFourLanes<PopcountOnly>(starts, lane, next);
        at = lanes[3];
        if (words % 4 != 0) stretch = Then(stretch, CountOne(at, words % 4));
        return stretch;
    }
    void CountUnits(const ScriptedWords& start, std::size_t units) {
        Units.resize(units);
        Starts.assign(units + 1, start);
        for (std::size_t unit = 0; unit <= units; ++unit) Starts[unit].Index = start.Index + unit * UnitLength;
        Pool.Run(ThreadCount, units, [this](std::size_t unit) {
            ScriptedWords at = Starts[unit];
            Units[unit] = Count(at, UnitLength);
        });
    }
    const Stretch& Unit(std::size_t unit) const { return Units[unit]; }
    const ScriptedWords& UnitStart(std::size_t unit) const { return Starts[unit]; }
};

// Counts `runs` runs piece by piece from a fresh stream, as the silent games do, into one result.
template <typename Counting>
DrawnRuns CountRuns(Counting& counting, typename Counting::Source start, std::uint64_t runs) {
    DrawPosition<typename Counting::Source> at{start};
    DrawnRuns counted;
    while (runs > 0) {
        const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(runs, 0xFFFFFFFFu));
        const ZeroRunPiece piece = CountZeroRunPiece(counting, at, count);
        EXPECT_GE(piece.Made, 1u);
        EXPECT_LE(piece.Made, count);
        std::uint64_t made = 0;
        for (std::size_t zeros = 0; zeros < RunSpan; ++zeros) {
            counted.Runs[zeros] += piece.Runs[zeros];
            made += piece.Runs[zeros];
        }
        EXPECT_EQ(made, piece.Made);
        counted.LastZeros = piece.LastZeros;
        counted.Words += piece.Words;
        runs -= piece.Made;
    }
    counted.Word = at.Word;
    counted.Left = at.Left;
    return counted;
}

void ExpectSameRuns(const DrawnRuns& counted, const DrawnRuns& drawn, const std::string& where) {
    EXPECT_EQ(counted.Runs, drawn.Runs) << where;
    EXPECT_EQ(counted.LastZeros, drawn.LastZeros) << where;
    EXPECT_EQ(counted.Words, drawn.Words) << where;
    EXPECT_EQ(counted.Word, drawn.Word) << where;
    EXPECT_EQ(counted.Left, drawn.Left) << where;
}

// The counts at which threads start to pay in these tests: a unit of a word or a few, so that every
// join of the pieces comes within a few thousand runs, and a run ends at every place of a join.
constexpr std::uint64_t ThreadedRuns = 2600;

TEST(SilentCountingTest, ScriptedStreamsWithLongZeroRunsCountAsDrawnBitByBit) {
    const ScriptedWords streams[] = {
        {1, 0}, {3, 0}, {5, 3}, {7, 2}, {9, 0}, {2, 5}, {.AllZeros = true}, {.AllOnes = true},
    };
    CountingPool pool;
    struct Way {
        unsigned Threads;
        std::uint64_t Unit;
        bool FourLanes;
    };
    const Way ways[] = {{1, 1, false}, {1, 64, true}, {2, 1, false}, {3, 3, true}, {4, 7, false}, {3, 64, true}, {2, 1000, true}};
    for (const ScriptedWords& stream : streams) {
        for (const std::uint64_t runs : std::vector<std::uint64_t>{1, 2, 9, 10, 64, 65, 1000, ThreadedRuns, 100000, 1000003}) {
            const DrawnRuns drawn = DrawRuns(stream, runs);
            for (const Way& way : ways) {
                if (runs > 100000 && way.Unit < 64) continue;  // a million runs in one-word units say nothing more
                ScriptedCounting counting{pool, way.Threads, way.Unit, way.FourLanes, {}, {}};
                const std::string where = stream.Name() + ", " + std::to_string(runs) + " runs, " +
                                          std::to_string(way.Threads) + " threads, units of " + std::to_string(way.Unit);
                ExpectSameRuns(CountRuns(counting, stream, runs), drawn, where);
            }
        }
    }
}

// Every count of runs around the joins of units of one, three and seven words: some end exactly where
// a unit ends, some in the unit's first word.
TEST(SilentCountingTest, RunsEndingAtEveryPlaceOfAJoinCountAsDrawn) {
    CountingPool pool;
    const ScriptedWords stream{2, 7};
    for (std::uint64_t runs = ThreadedRuns - 200; runs <= ThreadedRuns + 200; ++runs) {
        const DrawnRuns drawn = DrawRuns(stream, runs);
        for (const std::uint64_t unit : {1ull, 3ull, 7ull}) {
            ScriptedCounting counting{pool, 3, unit, unit > 4, {}, {}};
            ExpectSameRuns(CountRuns(counting, stream, runs), drawn, std::to_string(runs) + " runs, units of " + std::to_string(unit));
        }
    }
}

// The generator's own words in each of the builds this processor can run, lanes jumped apart, on one
// thread and several, in units short enough to join often and as long as the silent games take them.
TEST(SilentCountingTest, TheGeneratorsWordsCountAsDrawnInEveryBuildAndOnEveryThreadCount) {
    CountingPool pool;
    const unsigned all = std::max(2u, std::thread::hardware_concurrency());
    struct Way {
        unsigned Threads;
        std::uint64_t Unit;
    };
    const Way ways[] = {{1, GeneratorCounting::UnitLength}, {2, 1}, {3, 5}, {all, 64}, {3, 1u << 15}, {all, GeneratorCounting::UnitLength}};
    for (const WordCounters* counters : RunnableWordCounters()) {
        for (const std::uint32_t seed : {1u, 1995u, 0xFFFFFFFFu}) {
            RandomGenerator start;
            start.Seed(seed);
            for (const std::uint64_t runs : std::vector<std::uint64_t>{1, 63, ThreadedRuns, 1000003, 30000001}) {
                const DrawnRuns drawn = DrawRuns(start, runs);
                for (const Way& way : ways) {
                    // Tens of millions of runs in units of a few words, or from every seed, say nothing more.
                    if (runs > 1000003 && (way.Unit < 64 || seed != 1)) continue;
                    GeneratorCounting counting(pool, way.Threads, *counters, way.Unit);
                    const std::string where = std::string(counters->Name) + ", seed " + std::to_string(seed) + ", " +
                                              std::to_string(runs) + " runs, " + std::to_string(way.Threads) +
                                              " threads, units of " + std::to_string(way.Unit);
                    ExpectSameRuns(CountRuns(counting, start, runs), drawn, where);
                }
            }
        }
    }
}

// A jump by n words lands where n draws of a word land, for every n, by any path.
TEST(SilentCountingTest, AJumpLandsWhereDrawingThatManyWordsLands) {
    for (const std::uint64_t words : {0ull, 1ull, 2ull, 63ull, 64ull, 255ull, 256ull, 257ull, 4103ull, 100003ull, 3000017ull}) {
        RandomGenerator drawn, jumped;
        drawn.Seed(1995);
        jumped.Seed(1995);
        for (std::uint64_t word = 0; word < words; ++word) drawn.Next();
        GeneratorJump(words).Apply(jumped);
        for (std::size_t word = 0; word < 4; ++word) EXPECT_EQ(jumped.State[word], drawn.State[word]) << words << " words";
    }
    // Far jumps, where drawing cannot follow: two jumps as one.
    const std::uint64_t far[] = {0x123456789ABCDEFull, 0xFFFFFFFFFFFF0000ull, 1ull << 40};
    for (const std::uint64_t a : far) {
        RandomGenerator twice, once;
        twice.Seed(7);
        once.Seed(7);
        GeneratorJump(a).Apply(twice);
        GeneratorJump(12345).Apply(twice);
        GeneratorJump(a + 12345).Apply(once);
        for (std::size_t word = 0; word < 4; ++word) EXPECT_EQ(twice.State[word], once.State[word]) << a;
    }
}

// A pool hands every job of a batch out once, with any number of threads, batch after batch.
TEST(SilentCountingTest, APoolRunsEveryJobOnce) {
    CountingPool pool;
    for (const unsigned threads : {1u, 2u, 3u, 8u, 2u, 5u}) {
        for (const std::size_t jobs : {0u, 1u, 2u, 7u, 100u}) {
            std::vector<std::atomic<int>> done(jobs);
            pool.Run(threads, jobs, [&done](std::size_t job) { done[job].fetch_add(1); });
            for (std::size_t job = 0; job < jobs; ++job) EXPECT_EQ(done[job].load(), 1) << threads << " threads, job " << job;
        }
    }
}

}  // namespace
