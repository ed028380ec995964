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
    // The coin's runs come back a piece at a time, counted by their heads; the net total and the
    // histogram wrap as the signed sums of the tally do, game by game.
    static_assert(HeadsCap == RunCap, "a game is a run of draws of the lent generator");
    const std::uint32_t stake = Settings.Stake;
    while (games > 0) {
        LentRandom coin;
        const ZeroRunPiece piece = coin.ZeroRuns(games);
        auto net = static_cast<std::uint32_t>(Tally.NetTotal);
        for (std::size_t heads = 0; heads <= HeadsCap; ++heads) {
            const auto played = static_cast<std::uint32_t>(piece.Runs[heads]);
            net += played * ((100u << heads) - stake);
            Tally.Histogram[heads + 1] = WrappingAdd(Tally.Histogram[heads + 1], static_cast<std::int32_t>(played));
        }
        Tally.NetTotal = static_cast<std::int32_t>(net);
        Tally.LastHeads = static_cast<std::uint8_t>(piece.LastZeros);
        Tally.LastWin = WinAfter(Tally.LastHeads);
        Tally.GamesPlayed = WrappingAdd(Tally.GamesPlayed, static_cast<std::int32_t>(piece.Made));
        games -= piece.Made;
        coin.GiveBack();
        TellTally(true);
    }
}
