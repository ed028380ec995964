// The counting built for AVX2 (this file alone is compiled with it), used where the processor has it.
// Six of the nine masks are counted on the vector unit, by a table of each nibble's 1s looked up with
// the byte shuffle, and the rest by the scalar popcount, so that both kinds of units share the work.

#include <immintrin.h>

#include "platform/counting/GeneratorLanes.h"
#include "platform/counting/WordCounters.h"

namespace {

struct ShuffledNibbles {
    static constexpr unsigned Levels = 6;
    static Lanes4 Count(Lanes4 x) {
        const __m256i table = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,  //
                                               0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
        const Lanes4 low = Lanes4{} + 0x0F0F0F0F0F0F0F0Full;
        return reinterpret_cast<Lanes4>(_mm256_add_epi8(_mm256_shuffle_epi8(table, reinterpret_cast<__m256i>(x & low)),
                                                        _mm256_shuffle_epi8(table, reinterpret_cast<__m256i>((x >> 4) & low))));
    }
};

}  // namespace

extern const WordCounters Avx2WordCounters;
const WordCounters Avx2WordCounters{"avx2", CountOneLane, CountFourGeneratorLanes<ShuffledNibbles>};
