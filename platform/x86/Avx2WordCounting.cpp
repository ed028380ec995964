// The counting built for AVX2 (this file alone is compiled with it), used where the processor has it.

#include "platform/GeneratorLanes.h"
#include "platform/WordCounters.h"

extern const WordCounters Avx2WordCounters;
const WordCounters Avx2WordCounters{"avx2", CountOneLane, CountFourLanes};
