// On x86-64 the counting built for AVX2 (with the bit instructions that come with it: BMI1, BMI2,
// POPCNT) where the processor has all of them, else the one built for POPCNT where it has that, asked
// of the processor itself.

#include "platform/counting/WordCounters.h"

extern const WordCounters Avx2WordCounters;
extern const WordCounters PopcntWordCounters;

namespace {

bool HasAvx2() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}

}  // namespace

const WordCounters& ChosenWordCounters() {
    static const WordCounters& chosen = HasAvx2()                          ? Avx2WordCounters
                                        : __builtin_cpu_supports("popcnt") ? PopcntWordCounters
                                                                           : PlainWordCounters;
    return chosen;
}

std::vector<const WordCounters*> RunnableWordCounters() {
    std::vector<const WordCounters*> runnable = {&PlainWordCounters};
    if (__builtin_cpu_supports("popcnt")) runnable.push_back(&PopcntWordCounters);
    if (HasAvx2()) runnable.push_back(&Avx2WordCounters);
    return runnable;
}
