#pragma once
// What a run keeps of its games for the lesson's table and report, in constant memory however long the
// run: the last running results, the average at game numbers spread evenly on a logarithmic axis, and,
// up to a limit, the heads of every game shown (a game is its heads; every column of the table follows
// from them, the stake and the game number).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Host.h"

// The average net gain after a game, in Pfennig per game.
struct CurvePoint {
    std::uint32_t Games = 0;
    double Average = 0;
};

// The next game number after `games` at which the average is kept: every game up to 87, then about 200
// points a decade (each 1/87 beyond the one before), in whole numbers so every build finds the same.
std::uint32_t NextCurveGame(std::uint32_t games);
// The same for a stretch of silent games, which must stop to be looked at, and a stop costs the counting
// what thousands of games cost (more the longer its pieces): fewer points, the fewer the longer the
// stretch, about 50 a decade up to game 10 000, 25 up to a million, and beyond that one at every
// doubling. The picture, some 70 dots a decade wide, shows the same curve: past a million games the
// average moves by less than a dot between two such points.
std::uint32_t NextSilentCurveGame(std::uint32_t games);

class GameRecorder {
public:
    // Enough for every point up to the counter's last game number.
    static constexpr std::size_t CurveCapacity = 2048;

    // Keeps the heads of at most `headsLimit` games shown (0: none).
    explicit GameRecorder(std::size_t headsLimit) : HeadsLimit(headsLimit) {}

    void Count(const CountedGames& games);
    // A replay's stretch of `shown` games shown, told at once; their heads are not kept.
    void CountShown(const CountedGames& games, std::uint32_t shown);
    // How many more games shown may be counted before the curve's next point.
    std::uint32_t GamesBeforeNextPoint() const { return NextPoint > Games() ? NextPoint - Games() : 1; }
    // How many more silent games may be counted before the next point of the curve there.
    std::uint32_t SilentGamesBeforeStop() const;

    // The last results told; all zero before the first game.
    const CountedGames& Last() const { return Latest; }
    // The games counted, read as unsigned as the average reads them.
    std::uint32_t Games() const { return static_cast<std::uint32_t>(Latest.GamesPlayed); }
    std::uint32_t SilentGames() const { return Silent; }
    std::uint32_t ShownGames() const { return Shown; }
    // The curve's points, the last one the average as it stands now.
    std::vector<CurvePoint> Curve() const;

    // The games whose heads are kept: the first shown game's number and the net total before it.
    std::int32_t FirstShownGame() const { return FirstShown; }
    std::int32_t NetBeforeFirstShown() const { return NetBeforeShown; }
    const std::vector<std::uint8_t>& KeptHeads() const { return Heads; }

private:
    void KeepPoint();

    std::size_t HeadsLimit = 0;
    CountedGames Latest;
    std::uint32_t Silent = 0;
    std::uint32_t Shown = 0;
    std::array<CurvePoint, CurveCapacity> Points{};
    std::size_t PointCount = 0;
    std::uint32_t NextPoint = 1;
    std::int32_t FirstShown = 0;
    std::int32_t NetBeforeShown = 0;
    std::vector<std::uint8_t> Heads;
};

// Pfennig per game of `net` over `games` (read as unsigned, as the header's average); 0 for no game.
double AverageOf(std::int32_t net, std::uint32_t games);
// The win of a game of `heads` heads, in Pfennig.
constexpr std::int32_t WinOf(unsigned heads) { return static_cast<std::int32_t>(100u << heads); }
