// The characteristic polynomial is found from the generator itself (Berlekamp-Massey on one bit of its
// state), once, with the powers x^(2^i) it takes to build any jump.

#include "platform/counting/GeneratorJump.h"

#include <bit>
#include <vector>

namespace {

using Polynomial = GeneratorJump::Polynomial;

struct JumpTables {
    Polynomial Low{};  // the characteristic polynomial without its x^256
    std::array<Polynomial, 64> Powers{};

    JumpTables();
    Polynomial TimesX(Polynomial a) const {
        const std::uint64_t overflow = 0 - (a[3] >> 63);
        for (std::size_t word = 3; word > 0; --word) a[word] = a[word] << 1 | a[word - 1] >> 63;
        a[0] <<= 1;
        for (std::size_t word = 0; word < 4; ++word) a[word] ^= Low[word] & overflow;
        return a;
    }
    Polynomial Times(const Polynomial& a, const Polynomial& b) const {
        Polynomial product{};
        for (int bit = 255; bit >= 0; --bit) {
            product = TimesX(product);
            const std::uint64_t take = 0 - (b[static_cast<std::size_t>(bit >> 6)] >> (bit & 63) & 1);
            for (std::size_t word = 0; word < 4; ++word) product[word] ^= a[word] & take;
        }
        return product;
    }
};

JumpTables::JumpTables() {
    // The shortest recurrence of the lowest bit of the first state word, over 512 steps.
    constexpr std::size_t Steps = 512;
    std::vector<std::uint8_t> bits(Steps);
    RandomGenerator generator;
    generator.Seed(7);
    for (std::uint8_t& bit : bits) {
        bit = static_cast<std::uint8_t>(generator.State[0] & 1);
        generator.Next();
    }
    std::vector<std::uint8_t> connection(Steps + 1), previous(Steps + 1);
    connection[0] = previous[0] = 1;
    std::size_t length = 0, shift = 1;
    for (std::size_t step = 0; step < Steps; ++step) {
        std::uint8_t discrepancy = bits[step];
        for (std::size_t i = 1; i <= length; ++i) discrepancy ^= static_cast<std::uint8_t>(connection[i] & bits[step - i]);
        if (discrepancy == 0) {
            ++shift;
            continue;
        }
        const std::vector<std::uint8_t> before = connection;
        for (std::size_t i = 0; i + shift <= Steps; ++i) connection[i + shift] ^= previous[i];
        if (2 * length <= step) {
            length = step + 1 - length;
            previous = before;
            shift = 1;
        } else {
            ++shift;
        }
    }
    // x^256 = the sum of connection[i] x^(256 - i) for i from 1 (length is 256 for this generator).
    for (std::size_t i = 1; i <= length; ++i)
        if (connection[i] != 0) Low[(length - i) >> 6] |= std::uint64_t{1} << ((length - i) & 63);
    Powers[0] = {2, 0, 0, 0};
    for (std::size_t power = 1; power < Powers.size(); ++power) Powers[power] = Times(Powers[power - 1], Powers[power - 1]);
}

const JumpTables& Tables() {
    static const JumpTables tables;
    return tables;
}

}  // namespace

const Polynomial& GeneratorJump::PowerOfTwo(unsigned power) { return Tables().Powers[power]; }

GeneratorJump::GeneratorJump(std::uint64_t words) : Steps(words), Coefficients{1, 0, 0, 0} {
    const JumpTables& tables = Tables();
    for (; words != 0; words &= words - 1)
        Coefficients = tables.Times(Coefficients, tables.Powers[static_cast<std::size_t>(std::countr_zero(words))]);
}

void GeneratorJump::Apply(RandomGenerator& generator) const {
    // The state n steps on is the sum of the states 0 to 255 steps on, each weighted by its coefficient.
    std::uint64_t sum[4] = {};
    for (std::size_t bit = 0; bit < 256; ++bit) {
        const std::uint64_t take = 0 - (Coefficients[bit >> 6] >> (bit & 63) & 1);
        for (std::size_t word = 0; word < 4; ++word) sum[word] ^= generator.State[word] & take;
        generator.Next();
    }
    for (std::size_t word = 0; word < 4; ++word) generator.State[word] = sum[word];
}
