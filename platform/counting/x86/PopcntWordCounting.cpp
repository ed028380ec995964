// The counting built for x86-64 processors with POPCNT but without AVX2 (this file alone is compiled
// with it): x86-64's baseline has no popcount instruction, and counting ones bit by bit costs most of
// the plain build's time there.

#include "platform/counting/GeneratorLanes.h"
#include "platform/counting/WordCounters.h"

extern const WordCounters PopcntWordCounters;
const WordCounters PopcntWordCounters{"popcnt", CountOneLane, CountFourGeneratorLanes<PopcountOnly>};
