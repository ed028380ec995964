#pragma once
// The counting of stretches of whole words, one word of each of several lanes at a time. Included by
// each file that builds it for an instruction set of its own (the plain 64-bit one, AVX2, WebAssembly
// SIMD): everything here has internal linkage, so that no copy built for one processor can stand in for
// another's.
//
// A word's tally needs no loop over its bits: its 1s other than the lowest with at least k zeros right
// below them are q_k = q_(k-1) & ~(w << k), from q_0 = w & (w - 1), so that popcount(q_k) - popcount(q_(k+1))
// runs ended with exactly k zeros inside the word. The lowest 1 ends the run carried in from the words
// before, and the zeros above the top 1 carry into the next word; the rare 1 after nine or more zeros
// inside a word is counted apart.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/counting/ZeroRunStretch.h"

namespace {

// The per-word additions of the lowest 1 and of the top zeros, all in one register: a 6-bit field for
// each run length and the capped runs in the top ten bits. A word adds at most one to a field and at
// most 14 capped runs, so the register is emptied every PackedWords words.
constexpr unsigned PackedCapsShift = 54;
constexpr unsigned PackedWords = 60;

constexpr std::array<std::uint64_t, 64 + RunSpan> LowestOneAdds = [] {
    std::array<std::uint64_t, 64 + RunSpan> adds{};
    for (unsigned zeros = 0; zeros < adds.size(); ++zeros)
        adds[zeros] = (std::uint64_t{1} << 6 * (zeros % RunSpan)) + (std::uint64_t{zeros / RunSpan} << PackedCapsShift);
    return adds;
}();
constexpr std::array<std::uint64_t, 64> TopZerosAdds = [] {
    std::array<std::uint64_t, 64> adds{};
    for (unsigned zeros = 0; zeros < adds.size(); ++zeros) adds[zeros] = std::uint64_t{zeros / RunSpan} << PackedCapsShift;
    return adds;
}();
constexpr std::array<std::uint8_t, 64 + RunSpan> ZerosCarried = [] {
    std::array<std::uint8_t, 64 + RunSpan> carried{};
    for (unsigned zeros = 0; zeros < carried.size(); ++zeros) carried[zeros] = static_cast<std::uint8_t>(zeros % RunSpan);
    return carried;
}();

// The counters of a group of lanes, shared by them.
struct LaneCounters {
    std::array<std::uint64_t, RunSpan> Inner{};    // popcount(q_k): 1s inside words with k or more zeros below
    std::array<std::uint64_t, RunSpan> Lowest{};   // lowest 1s and 1s after nine or more zeros, by run length
    std::uint64_t Capped = 0;                      // runs of eight zeros ended by a zero

    void Unpack(std::uint64_t packed) {
        for (unsigned zeros = 0; zeros < RunSpan; ++zeros) Lowest[zeros] += packed >> 6 * zeros & 63;
        Capped += packed >> PackedCapsShift;
    }

    // 1s of `word` in `late`, each after nine or more zeros inside the word: the inner counts took
    // them for runs of eight.
    void CountLateOnes(std::uint64_t late, std::uint64_t word) {
        for (; late != 0; late &= late - 1) {
            const int at = std::countr_zero(late);
            const auto zeros = static_cast<unsigned>(at - 64 + std::countl_zero(word & ((std::uint64_t{1} << at) - 1)));
            Capped += zeros / RunSpan;
            ++Lowest[zeros % RunSpan];
            --Lowest[RunCap];
        }
    }

    // The runs by their zeros; wrapping differences, since a lane's lead is taken out after counting.
    RunCounts Runs() const {
        RunCounts runs{};
        for (unsigned zeros = 0; zeros < RunCap; ++zeros) runs[zeros] = Lowest[zeros] + Inner[zeros] - Inner[zeros + 1];
        runs[RunCap] = Lowest[RunCap] + Inner[RunCap] + Capped;
        return runs;
    }
};

// Counts `steps` words of each of Lanes lanes, `next(words)` filling one word of each. Each lane starts
// as if a run had just ended; `carry` holds each lane's zeros under way at the end. The masks of all
// lanes are made level by level and their counts summed before they are added, which keeps the sums
// in registers; a word with no 1 at all (once in 2^64) takes the slow way.
template <unsigned Lanes, typename Next>
void CountLaneWords(Next& next, std::uint64_t steps, LaneCounters& counters, std::array<unsigned, Lanes>& carried) {
    std::array<std::uint64_t, RunSpan> inner{};
    std::array<unsigned, Lanes> carry = carried;
    std::uint64_t packed = 0;
    unsigned packedWords = 0;
    for (std::uint64_t step = 0; step < steps; ++step) {
        std::array<std::uint64_t, Lanes> words;
        next(words);
        bool anyEmpty = false;
#pragma GCC unroll 4
        for (unsigned lane = 0; lane < Lanes; ++lane) anyEmpty |= words[lane] == 0;
        if (anyEmpty) [[unlikely]] {
            for (unsigned lane = 0; lane < Lanes; ++lane) {
                if (words[lane] != 0) continue;
                const unsigned zeros = carry[lane] + 64;
                packed += std::uint64_t{zeros / RunSpan} << PackedCapsShift;
                carry[lane] = zeros % RunSpan;
            }
        }
        std::array<std::uint64_t, Lanes> ones;
        std::uint64_t sum = 0;
#pragma GCC unroll 4
        for (unsigned lane = 0; lane < Lanes; ++lane) {
            ones[lane] = words[lane] & (words[lane] - 1);
            sum += static_cast<unsigned>(std::popcount(ones[lane]));
        }
        inner[0] += sum;
#pragma GCC unroll 8
        for (unsigned zeros = 1; zeros < RunSpan; ++zeros) {
            sum = 0;
#pragma GCC unroll 4
            for (unsigned lane = 0; lane < Lanes; ++lane) {
                ones[lane] &= ~(words[lane] << zeros);
                sum += static_cast<unsigned>(std::popcount(ones[lane]));
            }
            inner[zeros] += sum;
        }
#pragma GCC unroll 4
        for (unsigned lane = 0; lane < Lanes; ++lane) {
            const std::uint64_t word = words[lane];
            if (word == 0) [[unlikely]] continue;
            const std::uint64_t late = ones[lane] & ~(word << RunSpan);
            if (late != 0) [[unlikely]] counters.CountLateOnes(late, word);
            const int top = std::countl_zero(word);
            packed += LowestOneAdds[carry[lane] + static_cast<unsigned>(std::countr_zero(word))] + TopZerosAdds[top];
            carry[lane] = ZerosCarried[top];
        }
        packedWords += Lanes;
        if (packedWords + Lanes > PackedWords) {
            counters.Unpack(packed);
            packed = 0;
            packedWords = 0;
        }
    }
    counters.Unpack(packed);
    for (unsigned zeros = 0; zeros < RunSpan; ++zeros) counters.Inner[zeros] += inner[zeros];
    carried = carry;
}

// Every mask counted by the scalar popcount: for vector units without a byte shuffle.
struct PopcountOnly {
    static constexpr unsigned Levels = 0;
};

// Four lanes side by side in one vector of four 64-bit words (SSE2 takes it as two halves, AVX2 and
// WebAssembly's SIMD as it comes).
using Lanes4 = std::uint64_t __attribute__((vector_size(32)));

// The same count for four lanes whose words come as one vector. The masks are made on the vector side;
// the first Bytes::Levels of them are counted there too, by bytes (Bytes::Count gives each byte's 1s)
// summed every 31 words, the others by the scalar popcount: the two kinds of units share the work.
template <typename Bytes, typename Next>
void CountFourLaneWords(Next& next, std::uint64_t steps, LaneCounters& counters, std::array<unsigned, 4>& carried) {
    constexpr unsigned Levels = Bytes::Levels;
    constexpr unsigned BytesSteps = 31;  // a byte counts at most 8 ones a word: 31 words stay below 256
    std::array<Lanes4, Levels == 0 ? 1 : Levels> byteSums{};
    std::array<std::uint64_t, RunSpan> inner{};
    std::array<unsigned, 4> carry = carried;
    std::uint64_t packed = 0;
    unsigned packedWords = 0;
    unsigned byteSteps = 0;
    auto addByteSums = [&] {
        for (unsigned level = 0; level < Levels; ++level) {
            // Bytes to 16-bit fields, then the four fields summed into the top one.
            const Lanes4 pairs = (byteSums[level] & 0x00FF00FF00FF00FFull) + ((byteSums[level] >> 8) & 0x00FF00FF00FF00FFull);
            for (unsigned lane = 0; lane < 4; ++lane) inner[level] += pairs[lane] * 0x0001000100010001ull >> 48;
            byteSums[level] = Lanes4{};
        }
        byteSteps = 0;
    };
    for (std::uint64_t step = 0; step < steps; ++step) {
        Lanes4 words;
        next(words);
        if ((words[0] == 0) | (words[1] == 0) | (words[2] == 0) | (words[3] == 0)) [[unlikely]] {
            for (unsigned lane = 0; lane < 4; ++lane) {
                if (words[lane] != 0) continue;
                const unsigned zeros = carry[lane] + 64;
                packed += std::uint64_t{zeros / RunSpan} << PackedCapsShift;
                carry[lane] = zeros % RunSpan;
            }
        }
        // The vectors the scalar side reads go through memory: loads take the scalar units' words
        // faster than taking them out of the vector register one by one.
        alignas(32) std::array<Lanes4, RunSpan - Levels + 2> scalar;
        scalar[0] = words;
        Lanes4 ones = words & (words - 1);
#pragma GCC unroll 9
        for (unsigned zeros = 0; zeros < RunSpan; ++zeros) {
            if (zeros > 0) ones &= ~(words << zeros);
            if constexpr (Levels > 0) {
                if (zeros < Levels) {
                    byteSums[zeros < Levels ? zeros : 0] += Bytes::Count(ones);
                    continue;
                }
            }
            scalar[zeros - Levels + 1] = ones;
        }
        scalar[RunSpan - Levels + 1] = ones & ~(words << RunSpan);
        std::array<std::array<std::uint64_t, 4>, RunSpan - Levels + 2> read;
        std::memcpy(&read, &scalar, sizeof read);
#pragma GCC unroll 9
        for (unsigned zeros = Levels; zeros < RunSpan; ++zeros) {
            const std::array<std::uint64_t, 4>& level = read[zeros - Levels + 1];
            inner[zeros] += static_cast<unsigned>(std::popcount(level[0]) + std::popcount(level[1]) +
                                                  std::popcount(level[2]) + std::popcount(level[3]));
        }
        const std::array<std::uint64_t, 4>& late = read[RunSpan - Levels + 1];
#pragma GCC unroll 4
        for (unsigned lane = 0; lane < 4; ++lane) {
            const std::uint64_t word = read[0][lane];
            if (word == 0) [[unlikely]] continue;
            if (late[lane] != 0) [[unlikely]] counters.CountLateOnes(late[lane], word);
            const int top = std::countl_zero(word);
            packed += LowestOneAdds[carry[lane] + static_cast<unsigned>(std::countr_zero(word))] + TopZerosAdds[top];
            carry[lane] = ZerosCarried[top];
        }
        packedWords += 4;
        if (packedWords + 4 > PackedWords) {
            counters.Unpack(packed);
            packed = 0;
            packedWords = 0;
        }
        if (Levels > 0 && ++byteSteps == BytesSteps) addByteSums();
    }
    counters.Unpack(packed);
    addByteSums();
    for (unsigned zeros = 0; zeros < RunSpan; ++zeros) counters.Inner[zeros] += inner[zeros];
    carried = carry;
}

// The zeros before the first 1 of the next `words` words of a lane, read from a copy of its source.
template <typename Source>
void FindLead(Source peek, std::uint64_t words, Stretch& stretch) {
    for (std::uint64_t word = 0; word < words; ++word) {
        const std::uint64_t bits = peek.Next();
        if (bits != 0) {
            stretch.Lead += static_cast<unsigned>(std::countr_zero(bits));
            stretch.HasOne = true;
            return;
        }
        stretch.Lead += 64;
    }
}

// The lanes' stretches, one after another in the stream, from their counters: the run that ends at each
// lane's first 1 depends on the lanes before, so it is taken out of the counts and joined later.
template <unsigned Lanes>
Stretch JoinLanes(LaneCounters& counters, std::array<Stretch, Lanes>& lanes, const std::array<unsigned, Lanes>& carry) {
    for (unsigned lane = 0; lane < Lanes; ++lane) {
        Stretch& stretch = lanes[lane];
        const std::uint64_t zeros = stretch.HasOne ? stretch.Lead : 64 * stretch.Words;
        counters.Capped -= zeros / RunSpan;
        if (stretch.HasOne) --counters.Lowest[zeros % RunSpan];
        stretch.Carry = carry[lane];
    }
    lanes[0].Runs = counters.Runs();
    Stretch joined = lanes[0];
    for (unsigned lane = 1; lane < Lanes; ++lane) joined = Then(joined, lanes[lane]);
    return joined;
}

// Counts the next `words` words of each source of `sources` (lanes that follow one another in the stream)
// with `next` filling one word of each, and returns them as one stretch.
template <unsigned Lanes, typename Source, typename Next>
Stretch CountLanes(const std::array<Source, Lanes>& sources, std::uint64_t words, Next& next) {
    std::array<Stretch, Lanes> lanes{};
    for (unsigned lane = 0; lane < Lanes; ++lane) {
        lanes[lane].Words = words;
        FindLead(sources[lane], words, lanes[lane]);
    }
    LaneCounters counters;
    std::array<unsigned, Lanes> carry{};
    CountLaneWords<Lanes>(next, words, counters, carry);
    return JoinLanes<Lanes>(counters, lanes, carry);
}

// CountLanes for four lanes whose words come as one vector.
template <typename Bytes, typename Source, typename Next>
Stretch CountFourLanes(const std::array<Source, 4>& sources, std::uint64_t words, Next& next) {
    std::array<Stretch, 4> lanes{};
    for (unsigned lane = 0; lane < 4; ++lane) {
        lanes[lane].Words = words;
        FindLead(sources[lane], words, lanes[lane]);
    }
    LaneCounters counters;
    std::array<unsigned, 4> carry{};
    CountFourLaneWords<Bytes>(next, words, counters, carry);
    return JoinLanes<4>(counters, lanes, carry);
}

}  // namespace
