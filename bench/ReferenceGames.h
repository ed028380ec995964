#pragma once
// The silent games at the limit of this machine: the same games from the same bits as the program's,
// without a branch per toss and with everything in registers, and no emulated PC around them. The
// heads of a game are the zero bits before the next one bit of the generator's stream, at most eight,
// and the game uses heads + 1 bits; the bookkeeping is the program's, a net sum and a histogram. A game
// that ends at a one bit clears it, so a game waits for the one before it no longer than that takes.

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
        int used = Used;
        std::uint32_t net = Net;
        std::array<std::uint32_t, 9> histogram = Histogram;
        int heads = LastHeads;
        for (; games > 0; --games) {
            // The game ends at the word's next one bit; clearing it is all the next game waits for.
            const int next = std::countr_zero(word);
            heads = next - used;
            if (heads <= 8 && word != 0) [[likely]] {
                used = next + 1;
                word &= word - 1;
            } else if (used <= 55) {
                heads = 8;  // eight heads and the ninth toss, all zeros, inside the word
                used += 9;
            } else {
                // The bits left are all heads; the game goes on into the next word.
                const int left = 64 - used;
                word = generator.Next();
                const int more = std::countr_zero(word | (std::uint64_t{1} << (8 - left)));
                heads = left + more;
                used = more + 1;
                word &= ~((std::uint64_t{2} << more) - 1);
            }
            net += (100u << heads) - 500u;
            ++histogram[static_cast<std::size_t>(heads)];
        }
        Generator = generator;
        Word = word;
        Used = used;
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
    std::uint64_t Word = 0;  // the current word with its used bits cleared
    int Used = 64;           // its bits used, from the lowest on
    std::uint32_t Net = 0;   // Pfennig at a stake of 5.00 DM, wrapping like the program's 32-bit sum
    std::array<std::uint32_t, 9> Histogram{};
    int LastHeads = 0;
};
