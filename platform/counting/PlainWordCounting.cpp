// The counting built for any processor: x86-64's baseline, arm64, the page's WebAssembly (with its
// SIMD where the page's build asks for it).

#include "platform/counting/GeneratorLanes.h"
#include "platform/counting/WordCounters.h"

const WordCounters PlainWordCounters{"plain", CountOneLane, CountFourGeneratorLanes<PopcountOnly>};
