#pragma once
// The generator's words counted in lanes, as each file built for an instruction set of its own includes
// it (internal linkage, as LaneCounting.h). Four generators step side by side in one vector of four
// 64-bit words; the multiplications by 5 and 9 are shifts and additions, which every vector unit has.

#include <array>
#include <cstdint>

#include "platform/counting/LaneCounting.h"
#include "platform/Random.h"

namespace {

struct FourGenerators {
    Lanes4 State[4] = {};

    explicit FourGenerators(const std::array<RandomGenerator, 4>& lanes) {
        for (unsigned word = 0; word < 4; ++word)
            State[word] = Lanes4{lanes[0].State[word], lanes[1].State[word], lanes[2].State[word], lanes[3].State[word]};
    }
    void StoreInto(std::array<RandomGenerator, 4>& lanes) const {
        for (unsigned lane = 0; lane < 4; ++lane)
            for (unsigned word = 0; word < 4; ++word) lanes[lane].State[word] = State[word][lane];
    }
    void operator()(Lanes4& words) {
        const Lanes4 times5 = State[1] + (State[1] << 2);
        Lanes4 result = (times5 << 7) | (times5 >> 57);
        result += result << 3;
        const Lanes4 t = State[1] << 17;
        State[2] ^= State[0];
        State[3] ^= State[1];
        State[1] ^= State[2];
        State[0] ^= State[3];
        State[2] ^= t;
        State[3] = (State[3] << 45) | (State[3] >> 19);
        words = result;
    }
};

Stretch CountOneLane(RandomGenerator& at, std::uint64_t words) {
    RandomGenerator generator = at;
    auto next = [&generator](std::array<std::uint64_t, 1>& word) { word[0] = generator.Next(); };
    const Stretch stretch = CountLanes<1>(std::array<RandomGenerator, 1>{at}, words, next);
    at = generator;
    return stretch;
}

// `Bytes`: which masks the vector unit counts (LaneCounting.h), as the file that builds this chooses.
template <typename Bytes>
Stretch CountFourGeneratorLanes(std::array<RandomGenerator, 4>& lanes, std::uint64_t words) {
    FourGenerators generators(lanes);
    const Stretch stretch = CountFourLanes<Bytes>(lanes, words, generators);
    generators.StoreInto(lanes);
    return stretch;
}

}  // namespace
