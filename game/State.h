#pragma once
// The whole state of the game: the settings from the command line and the running results.

#include <array>
#include <cstdint>

struct SettingsRecord {
    std::uint16_t Stake = 500;  // Pfennig paid for every game
    std::uint8_t ScopeOn = 0;
    std::int32_t Precalc = 0;   // number of the first game shown
    std::uint16_t DelayMs = 0;
    std::uint8_t WaitOn = 0;
    std::uint8_t PageOn = 0;
    std::uint8_t StatMode = 0;
    std::uint8_t SmoothOn = 0;
};

struct TallyRecord {
    std::int32_t GamesPlayed = 0;
    std::int32_t NetTotal = 0;     // Pfennig
    std::uint16_t LastWin = 0;     // Pfennig
    std::uint8_t LastHeads = 0;
    std::array<std::int32_t, 10> Histogram{};  // cells 1 to 9 are used: [k] games ended after k - 1 heads
};

extern SettingsRecord Settings;
extern TallyRecord Tally;

// Puts both records back to their start-of-program values (for a new run of the program).
void ResetGameState();

// Tosses the coin for one game and books it into Tally.
void PlayRound();
// Plays `games` games one after another, each as PlayRound and counted in GamesPlayed, with the same
// draws and the same tally at the end: the silent games before the first one shown.
void PlayCountedRounds(std::uint32_t games);
// Tells the host the tally as it stands (after a game shown, or a stretch of silent ones).
void TellTally(bool silent);

// Signed 32-bit sums and increments of the game wrap around in two's complement, as the old
// processor's registers did; these give that outcome without undefined behaviour.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
