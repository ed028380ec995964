#include "game/State.h"

#include "platform/Console.h"
#include "platform/LentRandom.h"

SettingsRecord Settings;
TallyRecord Tally;

namespace {

// The coin is drawn before the cap is looked at, so a game that reaches eight heads draws a ninth time
// and ignores that toss. A draw of 1 is tails, a 0 a head.
constexpr std::uint8_t HeadsCap = 8;

constexpr std::uint16_t WinAfter(std::uint8_t heads) { return static_cast<std::uint16_t>((1u << heads) * 100u); }

}  // namespace

void ResetGameState() {
    Settings = {};
    Tally = {};
}

void PlayRound() {
    const std::uint8_t heads = RandomZeroRun(HeadsCap);
    const std::uint16_t win = WinAfter(heads);
    Tally.LastHeads = heads;
    Tally.LastWin = win;
    // The net result of one game lies from -65535 to 25600; only the running sum can leave the range.
    Tally.NetTotal = WrappingAdd(Tally.NetTotal, std::int32_t{win} - std::int32_t{Settings.Stake});
    Tally.Histogram[heads + 1u] = WrappingAdd(Tally.Histogram[heads + 1u], 1);
}

void TellTally(bool silent) {
    CountedGames games;
    games.GamesPlayed = Tally.GamesPlayed;
    games.NetTotal = Tally.NetTotal;
    games.Stake = Settings.Stake;
    games.LastHeads = Tally.LastHeads;
    games.Silent = silent;
    for (std::size_t heads = 0; heads < games.Histogram.size(); ++heads) games.Histogram[heads] = Tally.Histogram[heads + 1];
    TellGamesCounted(games);
}

void PlayCountedRounds(std::uint32_t games) {
    if (RandomIsScripted()) {
        for (; games > 0; --games) {
            PlayRound();
            Tally.GamesPlayed = WrappingAdd(Tally.GamesPlayed, 1);
        }
        TellTally(true);
        return;
    }
    // The running results stay in registers, as unsigned numbers that wrap like the signed ones of the
    // tally, and go back into it whenever the host's turn comes and at the end.
    const std::uint32_t stake = Settings.Stake;
    while (games > 0) {
        LentRandom coin;
        auto net = static_cast<std::uint32_t>(Tally.NetTotal);
        std::array<std::uint32_t, HeadsCap + 1> histogram{};
        for (std::size_t heads = 0; heads < histogram.size(); ++heads)
            histogram[heads] = static_cast<std::uint32_t>(Tally.Histogram[heads + 1]);
        unsigned heads = 0;
        const std::uint32_t played = coin.ZeroRuns<HeadsCap>(games, [&](unsigned zeros) {
            heads = zeros;
            net += (100u << zeros) - stake;
            ++histogram[zeros];
        });

        Tally.NetTotal = static_cast<std::int32_t>(net);
        for (std::size_t cell = 0; cell < histogram.size(); ++cell)
            Tally.Histogram[cell + 1] = static_cast<std::int32_t>(histogram[cell]);
        Tally.LastHeads = static_cast<std::uint8_t>(heads);
        Tally.LastWin = WinAfter(Tally.LastHeads);
        Tally.GamesPlayed = WrappingAdd(Tally.GamesPlayed, static_cast<std::int32_t>(played));
        games -= played;
        coin.GiveBack();
        TellTally(true);
    }
}
