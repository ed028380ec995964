#include "frontend/record/GameRecorder.h"

#include <limits>

#include "game/State.h"

std::uint32_t NextCurveGame(std::uint32_t games) {
    const std::uint64_t step = games < 87 ? 1 : games / 87;
    const std::uint64_t next = std::uint64_t{games} + step;
    return next > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                             : static_cast<std::uint32_t>(next);
}

double AverageOf(std::int32_t net, std::uint32_t games) {
    return games == 0 ? 0.0 : static_cast<double>(net) / static_cast<double>(games);
}

void GameRecorder::Count(const CountedGames& games) {
    Latest = games;
    if (games.Silent) {
        Silent = Games();
    } else {
        if (Shown == 0) {
            FirstShown = games.GamesPlayed;
            NetBeforeShown = WrappingAdd(games.NetTotal, std::int32_t{games.Stake} - WinOf(games.LastHeads));
        }
        ++Shown;
        if (Heads.size() < HeadsLimit) Heads.push_back(games.LastHeads);
    }
    if (Games() >= NextPoint) KeepPoint();
}

void GameRecorder::KeepPoint() {
    // Past the counter's wrap the game numbers start again; the curve ends at the wrap.
    if (PointCount == Points.size() || (PointCount > 0 && Games() <= Points[PointCount - 1].Games)) return;
    Points[PointCount++] = {Games(), AverageOf(Latest.NetTotal, Games())};
    NextPoint = NextCurveGame(Games());
}

std::uint32_t GameRecorder::SilentGamesBeforeStop() const {
    return NextPoint > Games() ? NextPoint - Games() : 1;
}

std::vector<CurvePoint> GameRecorder::Curve() const {
    std::vector<CurvePoint> curve(Points.begin(), Points.begin() + static_cast<std::ptrdiff_t>(PointCount));
    if (Games() != 0 && (curve.empty() || curve.back().Games != Games()))
        curve.push_back({Games(), AverageOf(Latest.NetTotal, Games())});
    return curve;
}
