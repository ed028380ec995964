// The generator's bits as the games use them: a game takes one bit per toss, in order, whether the
// run of heads lies inside one 64-bit word of the reservoir or crosses into the next.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/State.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "tests/TestHost.h"

namespace {

// One game tossed bit by bit from a generator of its own: heads until tails or the cap, and the toss
// after the eighth head drawn and ignored.
std::uint8_t HeadsTossedOneByOne(RandomGenerator& coin) {
    std::uint8_t heads = 0;
    while (coin.Bit() == 0 && heads != 8) ++heads;
    return heads;
}

TEST(SilentGamesTest, EveryGameTakesTheNextBitsOfTheGenerator) {
    for (const std::uint32_t seed : {1u, 2u, 20240607u, 0xFFFFFFFFu}) {
        TestMachine m;
        m.Pc.Rng.Seed(seed);
        RandomGenerator coin;
        coin.Seed(seed);
        // 300000 games use about 9400 words: runs end at every distance from a word's end.
        for (int game = 0; game < 300000; ++game) {
            PlayRound();
            const std::uint8_t expected = HeadsTossedOneByOne(coin);
            ASSERT_EQ(Tally.LastHeads, expected) << "seed " << seed << ", game " << game;
        }
        EXPECT_EQ(m.Pc.Rng.ReservoirBits, coin.ReservoirBits) << "seed " << seed;
        EXPECT_EQ(m.Pc.Rng.Reservoir, coin.Reservoir) << "seed " << seed;
    }
}

// Other draws between the games take their bits from the same reservoir, in the order drawn.
TEST(SilentGamesTest, DrawsBelowTwoBetweenGamesShareTheReservoir) {
    TestMachine m;
    m.Pc.Rng.Seed(77);
    RandomGenerator coin;
    coin.Seed(77);
    for (int game = 0; game < 20000; ++game) {
        PlayRound();
        ASSERT_EQ(Tally.LastHeads, HeadsTossedOneByOne(coin)) << "game " << game;
        for (int extra = 0; extra < game % 5; ++extra) ASSERT_EQ(RandomBelow(2), coin.Bit()) << "game " << game;
    }
}

// A long run of silent games makes no platform call of its own, yet the host keeps being served, so that
// keys reach the keyboard buffer and a window stays alive.
TEST(SilentGamesTest, TheHostIsServedDuringLongRunsOfSilentGames) {
    struct AlwaysDueHost : TestHost {
        Nanos NextDue() override { return 0; }
    };
    AlwaysDueHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(5);
    // About 32 games use a word; eight services' worth of words.
    const int games = static_cast<int>(Machine::RefillsPerService) * 32 * 8;
    for (int game = 0; game < games; ++game) PlayRound();
    EXPECT_GE(host.Services, 6);
    EXPECT_LE(host.Services, 10);
}

}  // namespace
