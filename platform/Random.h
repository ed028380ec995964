#pragma once
// The console's pseudo-random generator: xoshiro256** seeded through splitmix64 from a 32-bit seed.
// Draws below 2 come one bit at a time out of a 64-bit word, so a coin toss costs a shift.

#include <cstdint>

struct RandomGenerator {
    std::uint64_t State[4] = {1, 2, 3, 4};
    std::uint64_t Reservoir = 0;  // unused random bits, lowest first
    int ReservoirBits = 0;

    void Seed(std::uint32_t seed) {
        std::uint64_t z = seed;
        for (auto& word : State) {
            z += 0x9E3779B97F4A7C15ull;
            std::uint64_t x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            word = x ^ (x >> 31);
        }
        Reservoir = 0;
        ReservoirBits = 0;
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotate(State[1] * 5, 7) * 9;
        const std::uint64_t t = State[1] << 17;
        State[2] ^= State[0];
        State[3] ^= State[1];
        State[1] ^= State[2];
        State[0] ^= State[3];
        State[2] ^= t;
        State[3] = Rotate(State[3], 45);
        return result;
    }

    std::uint16_t Bit() {
        if (ReservoirBits == 0) {
            Reservoir = Next();
            ReservoirBits = 64;
        }
        const auto bit = static_cast<std::uint16_t>(Reservoir & 1);
        Reservoir >>= 1;
        --ReservoirBits;
        return bit;
    }

    // Uniform in 0 to n - 1 (0 for n of 0 or 1), without the bias of a plain remainder.
    std::uint16_t Below(std::uint16_t n) {
        if (n == 2) return Bit();
        if (n <= 1) return 0;
        const auto limit = static_cast<std::uint32_t>((0x1'0000'0000ull - n) % n);  // 2^32 mod n
        for (;;) {
            const auto word = static_cast<std::uint32_t>(Next() >> 32);
            const std::uint64_t product = static_cast<std::uint64_t>(word) * n;
            if (static_cast<std::uint32_t>(product) >= limit) return static_cast<std::uint16_t>(product >> 32);
        }
    }

private:
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};

// A replacement for the generator, for tests that script the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint16_t Below(std::uint16_t n) = 0;
};
