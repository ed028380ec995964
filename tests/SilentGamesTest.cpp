// The generator's bits as the games use them: a game takes one bit per toss, in order, whether the
// run of heads lies inside one 64-bit word of the reservoir or crosses into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// Every game of a run as its own PlayRound, counted as the game loop counts it.
void PlayOneByOne(std::uint32_t games) {
    for (; games > 0; --games) {
        PlayRound();
        Tally.GamesPlayed = WrappingAdd(Tally.GamesPlayed, 1);
    }
}

// A host that wants its turn at every chance, so that each turn the machine gives it is counted.
struct AlwaysDueHost : TestHost {
    Nanos NextDue() override { return 0; }
};

// What a run of games leaves behind: the tally, the generator, the refills until the host's next turn,
// the platform calls counted and the host's turns.
struct RunResult {
    TallyRecord Tally;
    RandomGenerator Rng;
    std::uint32_t RefillsUntilService = 0;
    std::uint64_t CallSerial = 0;
    int Services = 0;
};

void ExpectSameRun(const RunResult& batch, const RunResult& single, const std::string& where) {
    EXPECT_EQ(batch.Tally.GamesPlayed, single.Tally.GamesPlayed) << where;
    EXPECT_EQ(batch.Tally.NetTotal, single.Tally.NetTotal) << where;
    EXPECT_EQ(batch.Tally.LastWin, single.Tally.LastWin) << where;
    EXPECT_EQ(batch.Tally.LastHeads, single.Tally.LastHeads) << where;
    EXPECT_EQ(batch.Tally.Histogram, single.Tally.Histogram) << where;
    for (int word = 0; word < 4; ++word) EXPECT_EQ(batch.Rng.State[word], single.Rng.State[word]) << where;
    EXPECT_EQ(batch.Rng.Reservoir, single.Rng.Reservoir) << where;
    EXPECT_EQ(batch.Rng.ReservoirBits, single.Rng.ReservoirBits) << where;
    EXPECT_EQ(batch.RefillsUntilService, single.RefillsUntilService) << where;
    EXPECT_EQ(batch.CallSerial, single.CallSerial) << where;
    EXPECT_EQ(batch.Services, single.Services) << where;
}

// Where a run starts: a seed, games already played one at a time (so the reservoir is part used), and
// the tally it starts from.
struct RunStart {
    std::uint32_t Seed = 1;
    std::uint32_t GamesBefore = 0;
    std::uint16_t Stake = 500;
    TallyRecord Tally;
};

// Sets up the installed machine at `start`, runs `play`, and returns what it left.
template <typename Play, typename RunHost = AlwaysDueHost>
RunResult RunFrom(const RunStart& start, Play play, RunHost&& host = {}, unsigned threads = 1) {
    Machine machine(host);
    machine.CountingThreads = threads;
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(start.Seed);
    Settings.Stake = start.Stake;
    PlayOneByOne(start.GamesBefore);
    Tally = start.Tally;
    play();
    return {Tally, machine.Rng, machine.RefillsUntilService, machine.CallSerial, host.Services};
}

// The number of games after `start` until the first whose run of tosses crosses from one word of the
// generator into the next (when `crossing`), or until the first that ends on the last bit of a word.
std::uint32_t GamesUntilWordEnd(const RunStart& start, bool crossing) {
    TestMachine m;
    m.Pc.Rng.Seed(start.Seed);
    PlayOneByOne(start.GamesBefore);
    for (std::uint32_t games = 1;; ++games) {
        const int before = m.Pc.Rng.ReservoirBits;
        PlayRound();
        const int after = m.Pc.Rng.ReservoirBits;
        if (crossing ? before > 0 && after > before : after == 0) return games;
    }
}

TEST(SilentGamesTest, ARunOfGamesEndsAsTheSameGamesPlayedOneByOne) {
    TallyRecord nearTheEnds;
    nearTheEnds.GamesPlayed = std::numeric_limits<std::int32_t>::max() - 3;
    nearTheEnds.NetTotal = std::numeric_limits<std::int32_t>::min() + 70000;
    nearTheEnds.Histogram[1] = std::numeric_limits<std::int32_t>::max() - 1;
    nearTheEnds.Histogram[9] = -5;
    const RunStart starts[] = {
        {1, 0, 500, {}},
        {20240607, 17, 500, {}},
        {0xFFFFFFFFu, 1001, 500, {}},
        {77, 5, 65535, nearTheEnds},
        {3, 40, 0, nearTheEnds},
    };
    // The counts: none, single games, a run that ends exactly on a word's last bit, one whose last game
    // crosses into the next word, many words, runs across several turns of the host, and runs long
    // enough for the counting threads. Each on one thread, two, three and all the processors.
    constexpr std::uint32_t Services = Machine::RefillsPerService * 32;  // about the games of one turn
    const unsigned all = std::max(4u, std::thread::hardware_concurrency());
    for (const RunStart& start : starts) {
        const std::uint32_t counts[] = {
            0, 1, 2, 63, GamesUntilWordEnd(start, false), GamesUntilWordEnd(start, true), 1000003, 3 * Services + 12345,
            25'000'017,
        };
        for (const std::uint32_t games : counts) {
            const RunResult single = RunFrom(start, [&] { PlayOneByOne(games); });
            for (const unsigned threads : {1u, 2u, 3u, all}) {
                const std::string where = "seed " + std::to_string(start.Seed) + ", " + std::to_string(start.GamesBefore) +
                                          " games before, " + std::to_string(games) + " games, " +
                                          std::to_string(threads) + " threads";
                const RunResult batch = RunFrom(start, [&] { PlayCountedRounds(games); }, AlwaysDueHost{}, threads);
                ExpectSameRun(batch, single, where);
            }
            if (games > 3 * Services) {
                EXPECT_GE(single.Services, 3) << games << " games: the host had its turns";
            }
        }
    }
}

// A host that wants to see the tally at chosen game numbers, as a record of the average does: each stop
// is asked for when the piece before it ends, and every piece's end is noted.
struct StoppingHost : AlwaysDueHost {
    std::vector<std::uint32_t> Stops;  // game numbers, rising
    std::vector<std::uint32_t> Seen;   // GamesPlayed whenever a piece was about to start
    std::uint32_t SilentGamesBeforeStop() override {
        const auto played = static_cast<std::uint32_t>(Tally.GamesPlayed);
        Seen.push_back(played);
        for (const std::uint32_t stop : Stops)
            if (stop > played) return stop - played;
        return NoSilentStop;
    }
};

// Stops split a run exactly at the games asked for, and leave every result as without them.
TEST(SilentGamesTest, AHostsStopsSplitARunExactlyThereAndChangeNothing) {
    constexpr std::uint32_t Games = 25'000'777;  // long enough for the counting threads
    const std::vector<std::vector<std::uint32_t>> stopTables = {
        {},
        {1, 2, 3, 10, 63, 64, 65, 1000, 33000, 1'048'576, 1'048'577, 9'000'000, 20'000'001, Games - 1},
        {Games},
        {Games + 5},
    };
    for (const RunStart& start : {RunStart{1, 0, 500, {}}, RunStart{0xFFFFFFFFu, 1001, 333, {}}}) {
        const RunResult single = RunFrom(start, [&] { PlayOneByOne(Games); });
        for (const auto& stops : stopTables) {
          for (const unsigned threads : {1u, 3u}) {
            StoppingHost host;
            host.Stops = stops;
            const RunResult stopped = RunFrom(start, [&] { PlayCountedRounds(Games); }, host, threads);
            std::string where = "seed " + std::to_string(start.Seed) + ", " + std::to_string(threads) + " threads, stops";
            for (const std::uint32_t stop : stops) where += " " + std::to_string(stop);
            ExpectSameRun(stopped, single, where);
            for (const std::uint32_t stop : stops) {
                if (stop < Games) {
                    EXPECT_NE(std::find(host.Seen.begin(), host.Seen.end(), stop), host.Seen.end()) << where << ": " << stop;
                }
            }
          }
        }
    }
}

// A host that asks for a stop after no games still lets the run go on, a game at a time.
TEST(SilentGamesTest, AStopAfterNoGamesCountsOneGameAPiece) {
    struct NoGamesHost : AlwaysDueHost {
        std::uint32_t Asked = 0;
        std::uint32_t SilentGamesBeforeStop() override {
            ++Asked;
            return 0;
        }
    };
    constexpr std::uint32_t Games = 70000;
    NoGamesHost host;
    const RunResult stopped = RunFrom({5, 3, 500, {}}, [&] { PlayCountedRounds(Games); }, host);
    ExpectSameRun(stopped, RunFrom({5, 3, 500, {}}, [&] { PlayOneByOne(Games); }), "a stop after no games");
    EXPECT_EQ(host.Asked, Games);
}

// The counts of the table really end where they are meant to: on the last bit of a word, and in a word
// after the one the last game began in.
TEST(SilentGamesTest, TheWordEndCountsEndWhereTheySay) {
    for (const bool crossing : {false, true}) {
        const RunStart start{20240607, 17, 500, {}};
        const std::uint32_t games = GamesUntilWordEnd(start, crossing);
        TestMachine m;
        m.Pc.Rng.Seed(start.Seed);
        PlayOneByOne(start.GamesBefore);
        PlayOneByOne(games - 1);
        const int before = m.Pc.Rng.ReservoirBits;
        PlayRound();
        if (crossing) {
            EXPECT_GT(before, 0);
            EXPECT_LE(before, 8);
            EXPECT_GT(m.Pc.Rng.ReservoirBits, before);
        } else {
            EXPECT_EQ(m.Pc.Rng.ReservoirBits, 0);
        }
    }
}

// A host that ends the program at one of its turns (a window closed) finds the tally of every game
// played so far, and the generator just after the last of them.
TEST(SilentGamesTest, AHostEndingTheProgramMidRunFindsTheGamesPlayedSoFar) {
  for (const unsigned threads : {1u, 3u}) {
    struct EndingHost : AlwaysDueHost {
        void Service(Machine&) override {
            if (++Services == 2) throw ProgramExit{255};
        }
    };
    EndingHost host;
    Machine machine(host);
    machine.CountingThreads = threads;
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(9);
    std::optional<int> code;
    try {
        PlayCountedRounds(30'000'000);
    } catch (const ProgramExit& exit) {
        code = exit.Code;
    }
    ASSERT_EQ(code, 255);
    const std::uint32_t played = static_cast<std::uint32_t>(Tally.GamesPlayed);
    EXPECT_GT(played, 0u);
    EXPECT_LT(played, 30'000'000u);
    std::int64_t booked = 0;
    for (const std::int32_t cell : Tally.Histogram) booked += cell;
    EXPECT_EQ(booked, Tally.GamesPlayed);
    const TallyRecord atTheEnd = Tally;
    const RandomGenerator generator = machine.Rng;
    const RunResult single = RunFrom({9, 0, 500, {}}, [&] { PlayOneByOne(played); });
    EXPECT_EQ(single.Tally.NetTotal, atTheEnd.NetTotal);
    EXPECT_EQ(single.Tally.Histogram, atTheEnd.Histogram);
    EXPECT_EQ(single.Tally.LastHeads, atTheEnd.LastHeads);
    EXPECT_EQ(single.Rng.Reservoir, generator.Reservoir);
    EXPECT_EQ(single.Rng.ReservoirBits, generator.ReservoirBits);
    EXPECT_EQ(single.Rng.State[0], generator.State[0]);
  }
}

// With scripted draws a run plays its games through PlayRound, so the script sees every draw.
TEST(SilentGamesTest, ARunWithScriptedDrawsDrawsFromTheScript) {
    struct CountingCoin : RandomSource {
        std::uint16_t Below(std::uint16_t n) override {
            EXPECT_EQ(n, 2);
            ++Drawn;
            return Drawn % 3 == 0 ? 1 : 0;  // two heads, then tails
        }
        int Drawn = 0;
    };
    TestMachine m;
    CountingCoin coin;
    m.Pc.ScriptedDraws = &coin;
    PlayCountedRounds(100);
    EXPECT_EQ(coin.Drawn, 300);
    EXPECT_EQ(Tally.GamesPlayed, 100);
    EXPECT_EQ(Tally.Histogram[3], 100);
    EXPECT_EQ(Tally.NetTotal, 100 * (400 - 500));
}

}  // namespace
