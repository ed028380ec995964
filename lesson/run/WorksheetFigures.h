#pragma once
// The numbers of a worksheet: what the class will see in a run of given words and seed, from a replay of
// the run game by game (the same draws as the run's own, so the same header, table and report), or,
// without a seed, what is to be expected.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CountingPool;

// What the program's words set that the numbers depend on, read as the program reads its command line.
struct LessonSettings {
    std::uint16_t Stake = 500;     // EINSATZ, Pfennig
    std::uint32_t SilentGames = 0; // PRECALC - 1 when PRECALC is above 1
};
LessonSettings LessonSettingsOf(const std::vector<std::string>& words);

// The games shown after which the worksheet asks for the average: 16, 100 and 1000.
inline constexpr std::array<std::uint32_t, 3> WorksheetShownGames = {16, 100, 1000};

// The run after one of those games, as its header and its table's row show it.
struct WorksheetPoint {
    std::uint32_t Shown = 0;
    std::int32_t Game = 0;      // its number as the log and the table write it
    std::int32_t NetTotal = 0;  // Pfennig
    double Average = 0;         // Pfennig per game
    double Distance = 0;        // from the expectation, in standard errors
};

// A stretch of games after which the average lies outside the band of two standard errors.
struct BandExcursion {
    std::int32_t Out = 0;               // the first game after which it lies outside
    std::optional<std::int32_t> Back;   // the first after which it lies inside again, none before the end
    bool Above = false;
};

struct WorksheetFigures {
    LessonSettings Settings;
    std::optional<std::uint32_t> Seed;
    // With a seed: the run's own, after each of WorksheetShownGames, and over the games shown up to the last.
    std::vector<WorksheetPoint> Points;
    std::array<std::int32_t, 9> Kinds{};  // games of 1x ... 9x after the last point, the silent ones included
    std::vector<BandExcursion> Excursions;
    std::uint32_t GamesOutside = 0;       // games shown after which the average lay outside the band
};

WorksheetFigures WorksheetFiguresOf(const std::vector<std::string>& words, std::optional<std::uint32_t> seed,
                                    CountingPool& pool, unsigned threads = 1);

// The band of two standard errors around the expectation after `games` games, in Pfennig per game.
double BandHalfWidth(std::uint32_t games);
