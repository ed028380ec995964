/*
 * Counts a run's games while keeping only a bounded record of them. Each counting call stores the
 * newest results, remembers where the shown games begin, and keeps a curve point once the game
 * number reaches the next one due. Keeping a point fixes the next, and the limits on how far a
 * caller may count at once are worked out from it.
 */
#include "lesson/run/GameRecorder.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/State.h"

namespace {

// `games` plus a step of one in `share` of it, at least one game; at most the counter's last number.
std::uint32_t StepBeyond(std::uint32_t games, std::uint32_t share) {
    // Whole division: with a share of 87, game 86 steps to 87 and game 200 to 202, as 200 / 87 is
    // 2. The 64-bit sum cannot wrap before it is cut to the limit.
    const std::uint64_t step = games < share ? 1 : games / share;
    const std::uint64_t next = std::uint64_t{games} + step;
    return next > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                             : static_cast<std::uint32_t>(next);
}

}  // namespace

std::uint32_t NextCurveGame(std::uint32_t games) { return StepBeyond(games, 87); }

std::uint32_t NextSilentCurveGame(std::uint32_t games) {
    struct Spacing {
        std::uint32_t From;   // game number
        std::uint32_t Share;  // each point 1/Share beyond the one before
    };
    static constexpr std::array<Spacing, 3> Spacings = {{{1'000'000, 1}, {10'000, 11}, {0, 22}}};
    for (const Spacing& spacing : Spacings) {
        if (games >= spacing.From) return StepBeyond(games, spacing.Share);
    }
    return StepBeyond(games, 1);
}

double AverageOf(std::int32_t net, std::uint32_t games) {
    return games == 0 ? 0.0 : static_cast<double>(net) / static_cast<double>(games);
}

void GameRecorder::Count(const CountedGames& games) {
    Latest = games;
    if (games.Silent) {
        // Set and not added, which counts right as long as silent games come before shown ones.
        Silent = Games();
    } else {
        if (Shown == 0) {
            FirstShown = games.GamesPlayed;
            // Undoes the game just counted: with a stake of 500 and a win of 100, a total of -400
            // after it gives 0 before.
            NetBeforeShown = WrappingAdd(games.NetTotal, std::int32_t{games.Stake} - WinOf(games.LastHeads));
        }
        ++Shown;
        if (Heads.size() < HeadsLimit) Heads.push_back(games.LastHeads);
    }
    if (Games() >= NextPoint) KeepPoint();
}

void GameRecorder::CountShown(const CountedGames& games, std::uint32_t shown) {
    if (shown == 0) return;
    if (Shown == 0) {
        // Latest still holds the results before this stretch, so this must come before the
        // assignment below.
        FirstShown = WrappingAdd(Latest.GamesPlayed, 1);
        NetBeforeShown = Latest.NetTotal;
    }
    Latest = games;
    Shown += shown;
    if (Games() >= NextPoint) KeepPoint();
}

void GameRecorder::KeepPoint() {
    // Past the counter's wrap the game numbers start again; the curve ends at the wrap.
    if (PointCount == Points.size() || (PointCount > 0 && Games() <= Points[PointCount - 1].Games)) return;
    Points[PointCount++] = {Games(), AverageOf(Latest.NetTotal, Games())};
    NextPoint = NextCurveGame(Games());
}

std::uint32_t GameRecorder::SilentGamesBeforeStop() const {
    const std::uint32_t next = std::max(NextPoint, NextSilentCurveGame(Games()));
    return next > Games() ? next - Games() : 1;
}

std::vector<CurvePoint> GameRecorder::Curve() const {
    std::vector<CurvePoint> curve(Points.begin(), Points.begin() + static_cast<std::ptrdiff_t>(PointCount));
    if (Games() != 0 && (curve.empty() || curve.back().Games != Games()))
        curve.push_back({Games(), AverageOf(Latest.NetTotal, Games())});
    return curve;
}
