#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "game/State.h"
#include "platform/Random.h"
#include "tests/TestHost.h"

namespace {

// Coin tosses given by the test, 0 heads and 1 tails; drawing past the script fails the test.
class ScriptedCoin : public RandomSource {
public:
    ScriptedCoin(std::initializer_list<std::uint16_t> draws) : Draws(draws) {}
    std::uint16_t Below(std::uint16_t n) override {
        EXPECT_EQ(n, 2);
        EXPECT_LT(Drawn, Draws.size()) << "more draws than scripted";
        return Drawn < Draws.size() ? Draws[Drawn++] : 1;
    }
    std::vector<std::uint16_t> Draws;
    std::size_t Drawn = 0;
};

struct PlayRoundFixture : ::testing::Test {
    TestMachine Machine;
};

struct GameCase {
    std::initializer_list<std::uint16_t> Draws;
    std::uint8_t Heads;
    std::uint16_t Win;
    std::int32_t NetChangeAtStake500;
};

TEST_F(PlayRoundFixture, OneGameDrawsUntilTailsOrTheCap) {
    const GameCase cases[] = {
        {{1}, 0, 100, -400},
        {{0, 1}, 1, 200, -300},
        {{0, 0, 1}, 2, 400, -100},
        {{0, 0, 0, 1}, 3, 800, 300},
        {{0, 0, 0, 0, 0, 0, 0, 1}, 7, 12800, 12300},
        // At the cap the ninth toss is drawn and ignored, whatever it shows.
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 8, 25600, 25100},
        {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 8, 25600, 25100},
    };
    for (const GameCase& c : cases) {
        ResetProgramState();
        Tally.NetTotal = 1000;
        ScriptedCoin coin(c.Draws);
        Machine.Pc.ScriptedDraws = &coin;
        PlayRound();
        EXPECT_EQ(coin.Drawn, c.Draws.size()) << "heads " << int{c.Heads};
        EXPECT_EQ(Tally.LastHeads, c.Heads);
        EXPECT_EQ(Tally.LastWin, c.Win);
        EXPECT_EQ(Tally.NetTotal, 1000 + c.NetChangeAtStake500);
        for (std::size_t k = 0; k < Tally.Histogram.size(); ++k)
            EXPECT_EQ(Tally.Histogram[k], k == c.Heads + 1u ? 1 : 0) << "cell " << k;
        EXPECT_EQ(Tally.GamesPlayed, 0) << "the loop counts the games, not the game";
    }
}

TEST_F(PlayRoundFixture, StakeOfZeroAndTheLargestStake) {
    ScriptedCoin coin({1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Machine.Pc.ScriptedDraws = &coin;

    Settings.Stake = 0;
    PlayRound();
    EXPECT_EQ(Tally.NetTotal, 100);

    Settings.Stake = 65535;
    Tally.NetTotal = 0;
    PlayRound();  // the cap: the smallest loss at this stake
    EXPECT_EQ(Tally.NetTotal, -39935);
    coin.Draws.push_back(1);
    PlayRound();  // no head: the largest loss
    EXPECT_EQ(Tally.NetTotal, -39935 - 65435);
}

// The net total wraps around in two's complement when it leaves the 32-bit range, in both directions.
TEST_F(PlayRoundFixture, NetTotalWrapsAtTheEndsOfItsRange) {
    ScriptedCoin coin({0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    Machine.Pc.ScriptedDraws = &coin;
    Settings.Stake = 0;
    Tally.NetTotal = std::numeric_limits<std::int32_t>::max() - 100;
    PlayRound();
    EXPECT_EQ(Tally.NetTotal, std::numeric_limits<std::int32_t>::min() + 25499);

    Settings.Stake = 65535;
    Tally.NetTotal = std::numeric_limits<std::int32_t>::min() + 10;
    PlayRound();
    EXPECT_EQ(Tally.NetTotal, std::numeric_limits<std::int32_t>::max() - 65424);
}

TEST_F(PlayRoundFixture, HistogramAndNetTotalAgreeOverManyGames) {
    Machine.Pc.Rng.Seed(20240607);
    for (const std::uint16_t stake : std::initializer_list<std::uint16_t>{500, 0, 65535, 1}) {
        ResetProgramState();
        Settings.Stake = stake;
        std::vector<int> tosses(9);
        for (int game = 0; game < 20000; ++game) {
            PlayRound();
            Tally.GamesPlayed = WrappingAdd(Tally.GamesPlayed, 1);
            ASSERT_LE(Tally.LastHeads, 8);
            ASSERT_EQ(Tally.LastWin, 100u << Tally.LastHeads);
            ++tosses[Tally.LastHeads];
        }
        std::int64_t cells = 0;
        std::int64_t wins = 0;
        for (int k = 1; k <= 9; ++k) {
            cells += Tally.Histogram[k];
            wins += std::int64_t{Tally.Histogram[k]} * (100 << (k - 1));
            EXPECT_EQ(Tally.Histogram[k], tosses[k - 1]);
        }
        EXPECT_EQ(Tally.Histogram[0], 0);
        EXPECT_EQ(cells, Tally.GamesPlayed);
        EXPECT_EQ(Tally.NetTotal, wins - std::int64_t{Tally.GamesPlayed} * stake) << "stake " << stake;
        EXPECT_GT(Tally.Histogram[9], 0) << "twenty thousand games reach the cap about 78 times";
    }
}

}  // namespace
