#pragma once
// The games of the silent run without a branch per toss: the heads of a game are the zero bits before
// the first one bit of the generator's stream, at most eight, and the game uses heads + 1 bits. The
// stream is read through a window over two words, so that the same bits make the same games as the
// machine's reservoir gives them.

#include <bit>
#include <cstdint>

#include "platform/Random.h"

class ReferenceCoin {
public:
    explicit ReferenceCoin(std::uint32_t seed) {
        Generator.Seed(seed);
        Current = Generator.Next();
        Following = Generator.Next();
    }

    int Heads() {
        // Nine bits from position Used on, the part past the current word taken from the next one.
        const std::uint64_t window = (Current >> Used) | ((Following << 1) << (63 - Used));
        const int heads = std::countr_zero(window | (std::uint64_t{1} << 8));
        Used += heads + 1;
        if (Used >= 64) {
            Current = Following;
            Following = Generator.Next();
            Used -= 64;
        }
        return heads;
    }

private:
    RandomGenerator Generator;
    std::uint64_t Current = 0;
    std::uint64_t Following = 0;
    int Used = 0;  // bits of Current already used, 0 to 63
};
