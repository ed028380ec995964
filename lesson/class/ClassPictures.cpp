#include "lesson/class/ClassPictures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/PictureFrame.h"
#include "lesson/shared/PortableMath.h"
#include "lesson/run/Report.h"
#include "lesson/run/ReportPictures.h"
#include "lesson/shared/SvgWriter.h"

namespace {

using namespace PictureFrame;

constexpr std::string_view RunStyle = "stroke=\"#555555\" stroke-width=\"0.6\" stroke-linejoin=\"round\"";
constexpr std::string_view ClassStyle = "stroke=\"#000000\" stroke-width=\"2.4\" stroke-linejoin=\"round\"";
constexpr std::string_view InsideStyle = "fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"1\"";
constexpr std::string_view OutsideStyle = "fill=\"#000000\" stroke=\"#000000\" stroke-width=\"1\"";
constexpr std::string_view LeaderStyle = "stroke=\"#000000\" stroke-width=\"0.5\"";

// A thin curve keeps a point only this far beyond the last one kept, in the picture's units.
constexpr double ThinSpacing = 1.5;

double ExpectationDm(std::uint16_t stake) { return (500.0 - stake) / 100.0; }

// The logarithmic axis of games from 1 to `lastGames` and the money axis around the expectation that holds
// `half` DM either side, with their grid and labels.
struct Axes {
    double Decades = 1;
    double Low = 0;
    double High = 1;

    double X(double games) const { return Left + PortableLog10(games) / Decades * (Right - Left); }
    double Y(double dm) const { return Bottom - (dm - Low) / (High - Low) * (Bottom - Top); }
};

Axes DrawAxes(SvgWriter& svg, double lastGames, double expectation, double half) {
    Axes axes;
    axes.Decades = PortableLog10(lastGames);
    const double step = NiceAxisStep(half * 1.1 / 3);
    axes.Low = std::floor((expectation - half * 1.1) / step) * step;
    axes.High = std::ceil((expectation + half * 1.1) / step) * step;
    for (double tick = axes.Low; tick <= axes.High + step / 2; tick += step) {
        svg.Line(Left, axes.Y(tick), Right, axes.Y(tick), GridStyle);
        svg.Label(Left - 6, axes.Y(tick) + 4, "end", WithoutNegativeZero(GermanFixed(tick, step < 1 ? (step < 0.1 ? 2 : 1) : 0)),
                  SmallText);
    }
    svg.Label(Left - 6, Top - 14, "end", "DM", SmallText);
    for (double games = 1; games <= lastGames * (1 + 1e-9); games *= 10) {
        svg.Line(axes.X(games), Top, axes.X(games), Bottom, GridStyle);
        svg.Label(axes.X(games), Bottom + 16, "middle", GamesAxisLabel(games), SmallText);
    }
    svg.Label((Left + Right) / 2, Bottom + 34, "middle", "Spiele (logarithmische Achse)", SmallText);
    return axes;
}


void Legend(SvgWriter& svg, double x, double y, std::string_view style, bool box, std::string_view text) {
    if (box) {
        svg.Rect(x, y - 10, 22, 12, style);
    } else {
        svg.Line(x, y - 4, x + 22, y - 4, style);
    }
    svg.Label(x + 28, y, "start", text);
}

double ClassGames(const ClassPool& pool) {
    double games = 0;
    for (const ClassRun& run : pool.Runs()) games += run.Run.Record.Games();
    return games;
}

double FinalAverage(const ClassRun& run) {
    return static_cast<double>(TrueNetTotal(run)) / run.Run.Record.Games();
}

// A run's average in Pfennig at each game of the class's grid it reached and at its end, from its net
// totals beyond the program's 32 bits: what the class's table says, where the program's own count (and
// with it the run's curve) went on from the other end of its range.
std::vector<ClassPoint> RunCurve(const ClassRun& run) {
    std::vector<ClassPoint> curve;
    const std::vector<std::uint32_t>& grid = ClassGridGames();
    for (std::size_t k = 0; k < run.Run.GridNet.size(); ++k)
        curve.push_back({static_cast<double>(grid[k]), static_cast<double>(run.Run.GridNet[k]) / grid[k]});
    const double games = run.Run.Record.Games();
    if (curve.empty() || curve.back().Games != games) curve.push_back({games, FinalAverage(run)});
    return curve;
}

// A name's box in the picture's units, and where a name goes beside its point.
struct Box {
    double X0 = 0;
    double Y0 = 0;
    double X1 = 0;
    double Y1 = 0;
    bool Meets(const Box& other) const { return X0 < other.X1 && other.X0 < X1 && Y0 < other.Y1 && other.Y0 < Y1; }
};
struct NamePlace {
    double X = 0;
    double Baseline = 0;
    std::string_view Anchor;
    Box Taken;
};

// Beside the point (on its right, on its left near the picture's right edge), or as near above or below
// as it must be to cover none of `taken`; where every place near is covered, beside it.
NamePlace PlaceName(double x, double y, double size, std::string_view text, const std::vector<Box>& taken) {
    // The small text's width, as wide as its widest letters' average (11 units, some 0.6 of it a letter).
    std::size_t letters = 0;
    for (const char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    const double width = 6.6 * static_cast<double>(letters);
    const bool leftFirst = x > Right - 90;
    std::optional<NamePlace> first;
    for (const double shift : {0.0, 12.0, -12.0, 24.0, -24.0, 36.0, -36.0}) {
        for (const bool left : {leftFirst, !leftFirst}) {
            NamePlace place;
            place.X = left ? x - size / 2 - 3 : x + size / 2 + 3;
            place.Baseline = y + 4 + shift;
            place.Anchor = left ? "end" : "start";
            place.Taken = {left ? place.X - width : place.X, place.Baseline - 9, left ? place.X : place.X + width, place.Baseline + 2};
            if (!first) first = place;
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const Box& box) { return box.Meets(place.Taken); });
            if (free && place.Taken.Y0 >= Top - 10 && place.Taken.Y1 <= Bottom) return place;
        }
    }
    return *first;
}

}  // namespace

bool OutsideFunnel(double averagePfennig, double games, std::uint16_t stake) {
    return std::fabs(averagePfennig - (500.0 - stake)) > 2 * GameSigma / PortableSqrt(games);
}

std::vector<ClassPoint> ClassCurve(const ClassPool& pool) {
    std::vector<ClassPoint> curve;
    const std::vector<std::uint32_t>& grid = ClassGridGames();
    double ended = 0;       // games of the runs that ended before the grid's game
    double endedNet = 0;
    std::vector<const ClassRun*> going;
    for (const ClassRun& run : pool.Runs()) going.push_back(&run);
    for (std::size_t k = 0; k < grid.size() && !going.empty(); ++k) {
        double net = endedNet;
        double games = ended;
        std::size_t still = 0;
        for (const ClassRun* run : going) {
            if (k < run->Run.GridNet.size()) {
                net += static_cast<double>(run->Run.GridNet[k]);
                games += grid[k];
                going[still++] = run;
            } else {
                ended += run->Run.Record.Games();
                endedNet += static_cast<double>(TrueNetTotal(*run));
                net += static_cast<double>(TrueNetTotal(*run));
                games += run->Run.Record.Games();
            }
        }
        going.resize(still);
        // The point stands for that many games; the class's curve is read by the count of its games.
        curve.push_back({games, net / games});
    }
    return curve;
}

std::string ClassCurvesPicture(const ClassPool& pool) {
    SvgWriter svg(Width, Height, "Der durchschnittliche Gewinn je Spiel in jedem Lauf und in der Klasse");
    const std::uint16_t stake = pool.Stake().value_or(500);
    const double expectation = ExpectationDm(stake);
    const double sigma = GameSigma / 100.0;
    const std::vector<ClassPoint> classCurve = ClassCurve(pool);
    const double classGames = ClassGames(pool);
    const double lastGames = std::max(10.0, classGames);

    double half = 2 * sigma / PortableSqrt(10.0);
    std::vector<std::vector<ClassPoint>> runCurves;
    for (const ClassRun& run : pool.Runs()) {
        runCurves.push_back(RunCurve(run));
        for (const ClassPoint& point : runCurves.back()) {
            if (point.Games >= 10) half = std::max(half, std::fabs(point.Average / 100.0 - expectation));
        }
    }
    const Axes axes = DrawAxes(svg, lastGames, expectation, half);
    svg.BeginClip("class-curves-area", Left, Top, Right - Left, Bottom - Top);
    DrawBand(svg, axes.Decades, expectation, [&axes](double n) { return axes.X(n); }, [&axes](double dm) { return axes.Y(dm); });
    for (std::size_t run = 0; run < runCurves.size(); ++run) {
        const std::vector<ClassPoint>& curve = runCurves[run];
        std::vector<std::pair<double, double>> line;
        for (std::size_t i = 0; i < curve.size(); ++i) {
            const double x = axes.X(curve[i].Games);
            if (!line.empty() && i + 1 < curve.size() && x - line.back().first < ThinSpacing) continue;
            line.emplace_back(x, axes.Y(curve[i].Average / 100.0));
        }
        svg.Polyline(line, std::string(RunStyle) + " data-run=\"" + std::to_string(run + 1) + "\"");
    }
    std::vector<std::pair<double, double>> line;
    for (std::size_t i = 0; i < classCurve.size(); ++i) {
        const double x = axes.X(classCurve[i].Games);
        if (!line.empty() && i + 1 < classCurve.size() && x - line.back().first < ThinSpacing) continue;
        line.emplace_back(x, axes.Y(classCurve[i].Average / 100.0));
    }
    if (!line.empty()) svg.Polyline(line, ClassStyle);
    svg.EndClip();

    svg.Line(Left, Bottom, Right, Bottom, AxisStyle);
    svg.Line(Left, Top, Left, Bottom, AxisStyle);
    Legend(svg, Left, Bottom + 58, RunStyle, false, "jeder Lauf");
    Legend(svg, Left + 120, Bottom + 58, ClassStyle, false, "die Klasse");
    Legend(svg, Left + 240, Bottom + 58, ExpectationStyle, false, "Erwartung " + GermanFixed(expectation, 2) + " DM");
    Legend(svg, Left + 420, Bottom + 58, BandStyle, true, "± 2 · 18,93 DM / √n");
    return svg.Finish();
}

std::string ClassFunnelPicture(const ClassPool& pool) {
    SvgWriter svg(Width, Height, "Der durchschnittliche Gewinn jedes Laufs über seinen Spielen, im Trichter");
    const std::uint16_t stake = pool.Stake().value_or(500);
    const double expectation = ExpectationDm(stake);
    const double sigma = GameSigma / 100.0;
    const double classGames = ClassGames(pool);
    const double lastGames = std::max(10.0, classGames);
    double smallest = lastGames;
    double half = 0;
    for (const ClassRun& run : pool.Runs()) {
        smallest = std::min(smallest, static_cast<double>(run.Run.Record.Games()));
        half = std::max(half, std::fabs(FinalAverage(run) / 100.0 - expectation));
    }
    half = std::max(half, 2 * sigma / PortableSqrt(std::max(10.0, smallest)));
    const Axes axes = DrawAxes(svg, lastGames, expectation, half);
    svg.BeginClip("class-funnel-area", Left, Top, Right - Left, Bottom - Top);
    DrawBand(svg, axes.Decades, expectation, [&axes](double n) { return axes.X(n); }, [&axes](double dm) { return axes.Y(dm); });
    svg.EndClip();

    // The runs inside the funnel first, then the class's larger point, then the runs outside it, so that a
    // named point is never covered by a point; the names last, each where it covers no point and no name.
    struct Named {
        double X = 0;
        double Y = 0;
        double Size = 0;
        std::string_view Text;
    };
    std::vector<Named> names;
    std::vector<Box> taken;  // the points' squares, then the names' boxes as they are placed
    auto point = [&](double games, double averagePfennig, double size, std::string_view label) {
        const bool outside = OutsideFunnel(averagePfennig, games, stake);
        const double x = axes.X(games);
        const double y = axes.Y(averagePfennig / 100.0);
        svg.Rect(x - size / 2, y - size / 2, size, size, outside ? OutsideStyle : InsideStyle);
        taken.push_back({x - size / 2, y - size / 2, x + size / 2, y + size / 2});
        if (outside || !label.empty()) names.push_back({x, y, size, label});
    };
    for (const bool outside : {false, true}) {
        for (const ClassRun& run : pool.Runs()) {
            const double average = FinalAverage(run);
            if (OutsideFunnel(average, run.Run.Record.Games(), stake) != outside) continue;
            point(run.Run.Record.Games(), average, 6, outside ? std::string_view(run.Label) : std::string_view());
        }
        if (!outside && classGames > 0) {
            double net = 0;
            for (const ClassRun& run : pool.Runs()) net += static_cast<double>(TrueNetTotal(run));
            point(classGames, net / classGames, 10, "Klasse");
        }
    }
    for (const Named& name : names) {
        const NamePlace place = PlaceName(name.X, name.Y, name.Size, name.Text, taken);
        taken.push_back(place.Taken);
        svg.Label(place.X, place.Baseline, place.Anchor, name.Text, SmallText);
        // A name moved off its point's height is led back to it by a thin line.
        if (std::fabs(place.Baseline - (name.Y + 4)) > 1) {
            const double edge = place.Anchor == "end" ? name.X - name.Size / 2 : name.X + name.Size / 2;
            svg.Line(place.X, place.Baseline - 4, edge, name.Y, LeaderStyle);
        }
    }

    svg.Line(Left, Bottom, Right, Bottom, AxisStyle);
    svg.Line(Left, Top, Left, Bottom, AxisStyle);
    Legend(svg, Left, Bottom + 58, InsideStyle, true, "ein Lauf");
    Legend(svg, Left + 120, Bottom + 58, OutsideStyle, true, "außerhalb des Trichters");
    Legend(svg, Left + 330, Bottom + 58, BandStyle, true, "Erwartung ± 2 · 18,93 DM / √n");
    return svg.Finish();
}
