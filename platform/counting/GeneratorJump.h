#pragma once
// Moving the console's generator ahead by any number of words without drawing them. Its step is linear
// over the bits of its state, so n steps are the polynomial x^n taken modulo the step's characteristic
// polynomial (degree 256), and applying it costs 256 steps whatever n is.

#include <array>
#include <cstdint>

#include "platform/Random.h"

class GeneratorJump {
public:
    // The jump by `words` words.
    explicit GeneratorJump(std::uint64_t words);

    std::uint64_t Words() const { return Steps; }
    // Moves `generator` on by Words() words; its reservoir is left alone.
    void Apply(RandomGenerator& generator) const;

    using Polynomial = std::array<std::uint64_t, 4>;  // bit i: the coefficient of x^i
    // x^(2^power) modulo the characteristic polynomial.
    static const Polynomial& PowerOfTwo(unsigned power);

private:
    std::uint64_t Steps = 0;
    Polynomial Coefficients{};
};
