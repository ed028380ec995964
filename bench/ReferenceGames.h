#pragma once
// The silent games at the limit of this machine: the same games from the same bits as the program's,
// without a branch per toss and with everything in registers, and no emulated PC around them. The
// heads of a game are the zero bits before the first one bit of the generator's stream, at most eight,
// and the game uses heads + 1 bits; the bookkeeping is the program's, a net sum and a histogram.

#include <array>
#include <bit>
#include <cstdint>

#include "platform/Random.h"

class ReferenceGames {
public:
    explicit ReferenceGames(std::uint32_t seed) { Generator.Seed(seed); }

    void Play(std::uint64_t games) {
        RandomGenerator generator = Generator;
        std::uint64_t word = Word;
        int bits = Bits;
        std::uint32_t net = Net;
        std::array<std::uint32_t, 9> histogram = Histogram;
        int heads = LastHeads;
        for (; games > 0; --games) {
            if (bits > 8) [[likely]] {
                heads = std::countr_zero(word | 0x100u);
                word >>= heads + 1;
                bits -= heads + 1;
            } else if (word != 0) {
                heads = std::countr_zero(word);  // the bits left hold a one: the game ends among them
                word >>= heads + 1;
                bits -= heads + 1;
            } else {
                // The bits left are all heads; the game goes on into the next word.
                word = generator.Next();
                const int more = std::countr_zero(word | (std::uint64_t{1} << (8 - bits)));
                word >>= more + 1;
                heads = bits + more;
                bits = 63 - more;
            }
            net += (100u << heads) - 500u;
            ++histogram[static_cast<std::size_t>(heads)];
        }
        Generator = generator;
        Word = word;
        Bits = bits;
        Net = net;
        Histogram = histogram;
        LastHeads = heads;
    }

    std::int32_t NetTotal() const { return static_cast<std::int32_t>(Net); }
    // [k]: the games that ended after k heads.
    const std::array<std::uint32_t, 9>& HeadsHistogram() const { return Histogram; }
    int Heads() const { return LastHeads; }

private:
    RandomGenerator Generator;
    std::uint64_t Word = 0;  // the bits of the current word not used yet, lowest first
    int Bits = 0;            // how many that is
    std::uint32_t Net = 0;   // Pfennig at a stake of 5.00 DM, wrapping like the program's 32-bit sum
    std::array<std::uint32_t, 9> Histogram{};
    int LastHeads = 0;
};
