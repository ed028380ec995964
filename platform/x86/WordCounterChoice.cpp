// On x86-64 the counting built for AVX2 (with the bit instructions that come with it: BMI1, BMI2,
// POPCNT) where the processor has all of them, asked of the processor itself.

#include "platform/WordCounters.h"

extern const WordCounters Avx2WordCounters;

const WordCounters& ChosenWordCounters() {
    static const WordCounters& chosen = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                                                __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")
                                            ? Avx2WordCounters
                                            : PlainWordCounters;
    return chosen;
}
