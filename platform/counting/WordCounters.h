#pragma once
// The counting of the generator's words as stretches, built once for each instruction set it can use;
// the one for this processor is chosen when first asked for.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Random.h"
#include "platform/counting/ZeroRunStretch.h"

struct WordCounters {
    const char* Name = "";
    // The next `words` words of `at` as one stretch; `at` is moved on by them.
    Stretch (*OneLane)(RandomGenerator& at, std::uint64_t words) = nullptr;
    // The next `words` words of each lane, lanes that follow one another in the stream, as one stretch;
    // each lane is moved on by them.
    Stretch (*FourLanes)(std::array<RandomGenerator, 4>& lanes, std::uint64_t words) = nullptr;
};

// Plain 64-bit instructions: for every processor.
extern const WordCounters PlainWordCounters;
// The best this processor runs (platform/x86/ or platform/portable/).
const WordCounters& ChosenWordCounters();
// Every build this processor runs, the plain one first: for tests and benchmarks to compare.
std::vector<const WordCounters*> RunnableWordCounters();
