#pragma once
// Runs of draws below 2 counted a whole 64-bit word at a time. A run ends at a 1, or after eight zeros and
// one more draw whatever it shows; so a 1 after L zeros since the last run ended closes L / 9 runs of
// eight zeros and then one run of L mod 9 zeros. What a stretch of words gives is summed up without
// knowing the run under way where it begins, so that stretches counted apart (on other processors, in
// other lanes of a vector) are joined in order afterwards, exactly.

#include <array>
#include <cstdint>

inline constexpr unsigned RunCap = 8;            // zeros after which the next draw ends a run whatever it is
inline constexpr unsigned RunSpan = RunCap + 1;  // draws of a run that reaches the cap

using RunCounts = std::array<std::uint64_t, RunSpan>;  // runs by their zeros

// A stretch of whole words, counted as if a run had just ended before it.
struct Stretch {
    RunCounts Runs{};         // the runs that end in it, except the one that ends at its first 1
    std::uint64_t Lead = 0;   // zeros before its first 1 (all its bits when it holds none)
    bool HasOne = false;
    unsigned Carry = 0;       // zeros of the run under way at its end, below RunSpan
    std::uint64_t Words = 0;
};

// Runs counted so far and the zeros of the run under way.
struct RunTally {
    RunCounts Runs{};
    unsigned Carry = 0;

    std::uint64_t Made() const {
        std::uint64_t made = 0;
        for (const std::uint64_t runs : Runs) made += runs;
        return made;
    }
};

// The runs a stretch ends when it follows a run of `carry` zeros under way.
inline std::uint64_t RunsEnded(const Stretch& stretch, unsigned carry) {
    std::uint64_t made = (carry + (stretch.HasOne ? stretch.Lead : 64 * stretch.Words)) / RunSpan;
    for (const std::uint64_t runs : stretch.Runs) made += runs;
    return made + (stretch.HasOne ? 1 : 0);
}

// The tally after `stretch` follows it.
inline void Join(RunTally& tally, const Stretch& stretch) {
    const std::uint64_t zeros = tally.Carry + (stretch.HasOne ? stretch.Lead : 64 * stretch.Words);
    tally.Runs[RunCap] += zeros / RunSpan;
    for (unsigned zerosOfRun = 0; zerosOfRun < RunSpan; ++zerosOfRun) tally.Runs[zerosOfRun] += stretch.Runs[zerosOfRun];
    if (stretch.HasOne) {
        ++tally.Runs[zeros % RunSpan];
        tally.Carry = stretch.Carry;
    } else {
        tally.Carry = static_cast<unsigned>(zeros % RunSpan);
    }
}

// `first` and then `second` as one stretch.
inline Stretch Then(Stretch first, const Stretch& second) {
    if (!first.HasOne) {
        // Runs counted apart in `first` (of other lanes, say) are kept.
        Stretch joined = second;
        joined.Lead += 64 * first.Words;
        joined.Words += first.Words;
        for (unsigned zeros = 0; zeros < RunSpan; ++zeros) joined.Runs[zeros] += first.Runs[zeros];
        return joined;
    }
    RunTally tally{first.Runs, first.Carry};
    Join(tally, second);
    first.Runs = tally.Runs;
    first.Carry = tally.Carry;
    first.Words += second.Words;
    return first;
}
