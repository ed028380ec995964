/*
 * Turns a run's recorded figures into SVG text: a picture of two stacked curve panels and two bar
 * pictures. The curve is fetched once and one logarithmic axis is made from it, so both panels
 * place a game at the same x. Each panel picks its value scale from the points, then draws grid,
 * band, line, frame and end dot in that order; later strokes cover earlier ones, so the order
 * matters. The bar pictures fill two arrays of nine values, what was seen and what is due, and
 * share one drawing routine.
 */
#include "lesson/run/ReportPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/PictureFrame.h"
#include "lesson/shared/PortableMath.h"
#include "lesson/run/Report.h"
#include "lesson/shared/SvgWriter.h"

namespace {

using namespace PictureFrame;

constexpr std::string_view CurveStyle = "stroke=\"#000000\" stroke-width=\"1.6\" stroke-linejoin=\"round\"";
constexpr std::string_view BandFillStyle = "fill=\"#d9d9d9\"";
constexpr std::string_view BandEdgeStyle = "stroke=\"#8c8c8c\" stroke-width=\"0.6\"";
constexpr std::string_view EndStyle = "fill=\"#000000\"";
constexpr std::string_view SeenStyle = "fill=\"#404040\" stroke=\"#000000\" stroke-width=\"0.8\"";
constexpr std::string_view DueStyle = "fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"1.2\"";

// A step of 1, 2 or 5 times a power of ten, at least `rough`.
double NiceStep(double rough) {
    // Written as a negation so that NaN lands here too. A step of 0 would keep the callers' tick
    // loops from ending.
    if (!(rough > 0)) return 1;
    double power = 1;
    while (power * 10 <= rough) power *= 10;
    while (power > rough) power /= 10;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        // For 0.24 the power is 0.1 and the factors give 0.1, 0.2, 0.5, so the step is 0.5. The
        // tolerance keeps a rounding error in `power` from pushing 0.2 up to 0.5.
        if (factor * power >= rough * (1 - 1e-9)) return factor * power;
    }
    return 10 * power;
}

// Game numbers as a German reader says them.
std::string GamesLabel(double games) {
    // Largest first, since the first size that fits is taken. Thousands have no name and get their
    // zeros written out.
    static constexpr std::array<std::pair<double, std::string_view>, 3> Names = {{
        {1e9, "Mrd."}, {1e6, "Mio."}, {1e3, ""},
    }};
    for (const auto& [size, name] : Names) {
        if (games < size) continue;
        // The division drops the remainder, so a label is exact only for whole multiples of the
        // size, such as the powers of ten that DrawGrid passes: 10000 / 1000 gives "10 000".
        if (name.empty()) return GermanInteger(static_cast<std::int64_t>(games / size)) + " 000";
        return GermanInteger(static_cast<std::int64_t>(games / size)) + " " + std::string(name);
    }
    return GermanInteger(static_cast<std::int64_t>(games));
}

// A value with all the digits that tell it apart from its neighbours.
std::string ExactNumber(double value) {
    std::array<char, 40> buffer{};
    // Seventeen significant digits are enough to read the same double back.
    std::snprintf(buffer.data(), buffer.size(), "%.17g", value);
    return buffer.data();
}

void Legend(SvgWriter& svg, double x, double y, std::string_view style, bool box, std::string_view text) {
    if (box) {
        svg.Rect(x, y - 10, 22, 12, style);
    } else {
        svg.Line(x, y - 4, x + 22, y - 4, style);
    }
    svg.Label(x + 28, y, "start", text);
}

// Draws nine pairs of bars. `floorTop` is the least height of the scale, which grows only when a
// value exceeds it, so ordinary runs share one scale and can be compared by eye.
std::string BarPicture(std::string_view title, const std::array<double, 9>& seen, const std::array<double, 9>& due,
                       double floorTop, int decimals, std::string_view unit, std::string_view seenName,
                       std::string_view dueName) {
    SvgWriter svg(Width, Height, title);
    double top = floorTop;
    for (std::size_t k = 0; k < seen.size(); ++k) top = std::max({top, seen[k], due[k]});
    // Aims at about five grid steps and rounds the top up to a whole one. A highest value of 0.62
    // gives a step of 0.2 and a top of 0.8; exactly 0.5 stays 0.5 thanks to the 1e-9.
    const double step = NiceStep(top / 5);
    top = std::ceil(top / step - 1e-9) * step;
    // SVG's y grows downwards, so 0 lies at Bottom and `top` at Top.
    auto y = [&](double value) { return Bottom - value / top * (Bottom - Top); };

    // Half a step of slack keeps the topmost line although the repeated addition rounds.
    for (double tick = 0; tick <= top + step / 2; tick += step) {
        svg.Line(Left, y(tick), Right, y(tick), GridStyle);
        svg.Label(Left - 6, y(tick) + 4, "end", GermanFixed(tick, decimals), SmallText);
    }
    svg.Label(Left - 6, Top - 14, "end", unit, SmallText);
    // Each ninth of the width holds bars from 0.14 to 0.48 and from 0.52 to 0.86, which leaves
    // equal margins and centres the label under the pair.
    const double group = (Right - Left) / 9;
    for (std::size_t k = 0; k < seen.size(); ++k) {
        const double x = Left + group * static_cast<double>(k);
        svg.Rect(x + group * 0.14, y(seen[k]), group * 0.34, Bottom - y(seen[k]), SeenStyle);
        svg.Rect(x + group * 0.52, y(due[k]), group * 0.34, Bottom - y(due[k]), DueStyle);
        svg.Label(x + group / 2, Bottom + 16, "middle", std::to_string(k + 1) + "x");
    }
    // Drawn after the bars so that their outlines don't cover the axes.
    svg.Line(Left, Bottom, Right, Bottom, AxisStyle);
    svg.Line(Left, Top, Left, Bottom, AxisStyle);
    Legend(svg, Left, Bottom + 44, SeenStyle, true, seenName);
    Legend(svg, Left + 300, Bottom + 44, DueStyle, true, dueName);
    return svg.Finish();
}

// Bild 1's two panels, one above the other on the same axis of games.
struct Area {
    // Page coordinates, so Top is the smaller number.
    double Top = 0;
    double Bottom = 0;
};
// The 56 units between the panels hold the upper one's game labels and the lower one's heading.
constexpr Area AverageArea{30, 290};
constexpr Area DistanceArea{346, 506};
constexpr double CurveHeight = 590;

// The logarithmic axis of games from 1 to the run's last game (at least 10).
struct GamesAxis {
    double LastGames = 10;
    double Decades = 1;
    // Game 1 lies at Left and LastGames at Right. `games` must be at least 1, or the point falls
    // left of the frame.
    double X(double games) const { return Left + PortableLog10(games) / Decades * (Right - Left); }
};

// Takes the last point as the run's end, so the curve must be in order of games. The minimum of 10
// keeps Decades at 1 or more, so X never divides by 0, not even for an empty curve.
GamesAxis GamesAxisOf(const std::vector<CurvePoint>& curve) {
    GamesAxis axis;
    axis.LastGames = std::max(10.0, curve.empty() ? 10.0 : static_cast<double>(curve.back().Games));
    axis.Decades = PortableLog10(axis.LastGames);
    return axis;
}

// The largest distance of `value` from `centre` among the points a scale is made for: those from game 10
// on, where a single game no longer moves the average by much, or all of a shorter run's.
template <typename Value>
double LargestDistance(const std::vector<CurvePoint>& curve, double centre, double least, Value value) {
    // Starting from `least` gives an empty or very even run a usable scale.
    double largest = least;
    for (const CurvePoint& point : curve) {
        // Skipped early points may lie beyond the scale, and the clip cuts the line there. The
        // last point counts in either case, so the run's end always fits.
        if (point.Games >= 10 || curve.back().Games < 10) largest = std::max(largest, std::fabs(value(point) - centre));
    }
    return largest;
}

// A value axis from `low` to `high`: grid lines and their labels at every `step`.
struct ValueAxis {
    Area Where;
    double Low = 0;
    double High = 1;
    double Step = 1;
    double Y(double value) const { return Where.Bottom - (value - Low) / (High - Low) * (Where.Bottom - Where.Top); }
};

// An axis around `centre` that holds `half` on either side with a tenth to spare, in round steps.
ValueAxis ValueAxisAround(Area where, double centre, double half) {
    // Low and High are multiples of the step, not of the distance from `centre`, so the labels
    // stay round for a crooked expectation. Around 0 with a half of 3, the step is NiceStep(1.1) =
    // 2 and the axis runs from -4 to 4.
    ValueAxis axis{where};
    axis.Step = NiceStep(half * 1.1 / 3);
    axis.Low = std::floor((centre - half * 1.1) / axis.Step) * axis.Step;
    axis.High = std::ceil((centre + half * 1.1) / axis.Step) * axis.Step;
    return axis;
}

void DrawGrid(SvgWriter& svg, const GamesAxis& games, const ValueAxis& values) {
    // As many decimals as the step needs: 5 gives none, 0.5 one and 0.05 two.
    const int decimals = values.Step < 1 ? (values.Step < 0.1 ? 2 : 1) : 0;
    for (double tick = values.Low; tick <= values.High + values.Step / 2; tick += values.Step) {
        svg.Line(Left, values.Y(tick), Right, values.Y(tick), GridStyle);
        svg.Label(Left - 6, values.Y(tick) + 4, "end", GermanFixed(tick, decimals), SmallText);
    }
    // Lines stand at whole powers of ten only; a run of 2500 games has them at 1, 10, 100 and
    // 1000.
    for (double n = 1; n <= games.LastGames * (1 + 1e-9); n *= 10) {
        svg.Line(games.X(n), values.Where.Top, games.X(n), values.Where.Bottom, GridStyle);
        svg.Label(games.X(n), values.Where.Bottom + 16, "middle", GamesLabel(n), SmallText);
    }
}

void DrawFrame(SvgWriter& svg, Area where) {
    svg.Line(Left, where.Bottom, Right, where.Bottom, AxisStyle);
    svg.Line(Left, where.Top, Left, where.Bottom, AxisStyle);
}

// The run's line through its points, with the last point's own figures for a reader that checks the
// picture against the screen.
template <typename Value>
void DrawRunLine(SvgWriter& svg, const GamesAxis& games, const ValueAxis& values, const std::vector<CurvePoint>& curve,
                 std::string_view figure, Value value) {
    // Guards the calls of back() below.
    if (curve.empty()) return;
    std::vector<std::pair<double, double>> line;
    for (const CurvePoint& point : curve) line.emplace_back(games.X(point.Games), values.Y(value(point)));
    // The attributes carry the unrounded value; `figure` completes the name, as in
    // data-last-average.
    svg.Polyline(line, std::string(CurveStyle) + " data-last-games=\"" + std::to_string(curve.back().Games) +
                           "\" data-last-" + std::string(figure) + "=\"" + ExactNumber(value(curve.back())) + "\"");
}

// A dot where the run ends, over the frame: a run of a single game is a line of one point, which is not
// drawn, and its point lies on the axis.
template <typename Value>
void DrawRunEnd(SvgWriter& svg, const GamesAxis& games, const ValueAxis& values, const std::vector<CurvePoint>& curve,
                Value value) {
    // Must come after EndClip, or the clip would cut the half of a dot that reaches over the axis.
    if (!curve.empty()) svg.Circle(games.X(curve.back().Games), values.Y(value(curve.back())), 3, EndStyle);
}

// Opens a clip the caller has to end with EndClip. The two panels pass different names, as both
// clips live in one document.
void BeginArea(SvgWriter& svg, std::string_view clip, Area where) {
    svg.BeginClip(clip, Left, where.Top, Right - Left, where.Bottom - where.Top);
}

void DrawAveragePanel(SvgWriter& svg, const GamesAxis& games, const std::vector<CurvePoint>& curve, std::uint16_t stake) {
    // A stake of 600 Pfennig gives -1.00 DM. The recorder's averages are in Pfennig, the panel's
    // axis in DM.
    const double expectation = (500.0 - stake) / 100.0;  // DM
    const double sigma = GameSigma / 100.0;
    auto average = [](const CurvePoint& point) { return point.Average / 100.0; };
    // The least half height is the band's at game 10, 2 * 18.93 / √10 = 11.97 DM. At a stake of
    // 500 this makes an axis from -15 to 15 in steps of 5.
    const ValueAxis values = ValueAxisAround(
        AverageArea, expectation, LargestDistance(curve, expectation, 2 * sigma / PortableSqrt(10.0), average));
    DrawGrid(svg, games, values);
    svg.Label(Left - 6, AverageArea.Top - 14, "end", "DM", SmallText);

    // Near game 1 the band reaches 37.87 DM to either side and usually leaves the panel, so it is
    // clipped along with the line.
    BeginArea(svg, "curve-area", AverageArea);
    DrawBand(svg, games.Decades, expectation, [&games](double n) { return games.X(n); },
             [&values](double dm) { return values.Y(dm); });
    DrawRunLine(svg, games, values, curve, "average", average);
    svg.EndClip();
    DrawFrame(svg, AverageArea);
    DrawRunEnd(svg, games, values, curve, average);
}

// The same band in standard errors of the average is a strip of constant width, so that a run outside
// it shows at every number of games, however narrow the band has become above.
void DrawDistancePanel(SvgWriter& svg, const GamesAxis& games, const std::vector<CurvePoint>& curve, std::uint16_t stake) {
    auto distance = [stake](const CurvePoint& point) { return DistanceInStandardErrors(point.Average, point.Games, stake); };
    // At least 3, so that the edges at -2 and 2 are always in view.
    const ValueAxis values = ValueAxisAround(DistanceArea, 0, LargestDistance(curve, 0, 3, distance));
    DrawGrid(svg, games, values);
    svg.Label(Left, DistanceArea.Top - 10, "start",
              "Abstand des Durchschnitts von der Erwartung in Standardfehlern (18,93 DM / √n)", SmallText);
    // Y(2) is the upper edge and so the smaller coordinate, which makes the height positive.
    svg.Rect(Left, values.Y(2), Right - Left, values.Y(-2) - values.Y(2), BandFillStyle);
    for (const double edge : {2.0, -2.0}) {
        svg.Line(Left, values.Y(edge), Right, values.Y(edge),
                 std::string(BandEdgeStyle) + " data-standard-errors=\"" + GermanFixed(edge, 0) + "\"");
    }
    svg.Line(Left, values.Y(0), Right, values.Y(0), ExpectationStyle);
    BeginArea(svg, "distance-area", DistanceArea);
    DrawRunLine(svg, games, values, curve, "distance", distance);
    svg.EndClip();
    DrawFrame(svg, DistanceArea);
    DrawRunEnd(svg, games, values, curve, distance);
}

}  // namespace

// Three heads give 1 / (2 << 3) = 1/16. Eight shares 1/256 with seven, so the nine probabilities
// add up to 1.
double ProbabilityOf(unsigned heads) { return heads >= 8 ? 1.0 / 256 : 1.0 / static_cast<double>(2u << heads); }

// Eight kinds at 50 and one at 100 add up to the 500 Pfennig from which the stake is taken for the
// expectation.
double ExpectedShareOf(unsigned heads) { return heads >= 8 ? 100.0 : 50.0; }

// Both the average and GameSigma are in Pfennig. At a stake of 500, an average of 20 after 10 000
// games is 20 * 100 / 1893.41 = 1.06 standard errors.
double DistanceInStandardErrors(double average, std::uint32_t games, std::uint16_t stake) {
    return games == 0 ? 0 : (average - (500.0 - stake)) * PortableSqrt(games) / GameSigma;
}

std::string AverageCurvePicture(const GameRecorder& recorder, std::uint16_t stake) {
    SvgWriter svg(Width, CurveHeight,
                  "Der durchschnittliche Gewinn je Spiel nach jedem Spiel, darunter sein Abstand von der Erwartung "
                  "in Standardfehlern");
    const std::vector<CurvePoint> curve = recorder.Curve();
    const GamesAxis axis = GamesAxisOf(curve);
    DrawAveragePanel(svg, axis, curve, stake);
    DrawDistancePanel(svg, axis, curve, stake);
    svg.Label((Left + Right) / 2, DistanceArea.Bottom + 34, "middle", "Spiele (logarithmische Achse)", SmallText);
    // With no points the panels still show grid and band for games 1 to 10, and this text explains
    // the absent line.
    if (curve.empty()) svg.Label((Left + Right) / 2, (AverageArea.Top + AverageArea.Bottom) / 2, "middle", "Noch kein Spiel");
    const double legend = DistanceArea.Bottom + 60;
    Legend(svg, Left, legend, CurveStyle, false, "Durchschnitt je Spiel");
    Legend(svg, Left + 190, legend, ExpectationStyle, false, "Erwartung " + GermanFixed((500.0 - stake) / 100, 2) + " DM");
    Legend(svg, Left + 380, legend, BandStyle, true, "Erwartung ± 2 · 18,93 DM / √n");
    return svg.Finish();
}

std::string FrequencyPicture(const GameRecorder& recorder) {
    std::array<double, 9> seen{};
    std::array<double, 9> due{};
    const double games = recorder.Games();
    for (unsigned h = 0; h < 9; ++h) {
        // `games` is a double, so the quotient keeps its fraction; a run without games shows bars
        // of height 0.
        seen[h] = games == 0 ? 0 : recorder.Last().Histogram[h] / games;
        due[h] = ProbabilityOf(h);
    }
    return BarPicture("Relative Häufigkeiten von 1x bis 9x neben ihren Wahrscheinlichkeiten", seen, due, 0.5, 2, "",
                      "relative Häufigkeit", "Wahrscheinlichkeit (1/2 … 1/256, 1/256)");
}

std::string SharePicture(const GameRecorder& recorder) {
    std::array<double, 9> seen{};
    std::array<double, 9> due{};
    const double games = recorder.Games();
    for (unsigned h = 0; h < 9; ++h) {
        // The Pfennig this kind has paid out, spread over all games of the run and not just its
        // own, then turned into DM. The product is formed as a double, so a large count cannot
        // overflow an integer.
        seen[h] = games == 0 ? 0 : recorder.Last().Histogram[h] * static_cast<double>(WinOf(h)) / games / 100.0;
        due[h] = ExpectedShareOf(h) / 100.0;
    }
    return BarPicture("Anteile der Arten am durchschnittlichen Gewinn je Spiel", seen, due, 1.0, 2, "DM",
                      "Anteil im Lauf", "erwarteter Anteil (0,50 DM, 1,00 DM für 9x)");
}

std::string FrequencyPictureOf(const std::array<double, 9>& frequencies) {
    std::array<double, 9> due{};
    for (unsigned h = 0; h < 9; ++h) due[h] = ProbabilityOf(h);
    return BarPicture("Relative Häufigkeiten von 1x bis 9x neben ihren Wahrscheinlichkeiten", frequencies, due, 0.5, 2,
                      "", "relative Häufigkeit", "Wahrscheinlichkeit (1/2 … 1/256, 1/256)");
}

// The caller's `x` and `y` do the placing, so the band fits any axes that start at game 1. It does
// not clip; that is the caller's part.
void DrawBand(SvgWriter& svg, double decades, double expectation, const std::function<double(double)>& x,
              const std::function<double(double)>& y) {
    constexpr int BandSteps = 160;
    const double sigma = GameSigma / 100.0;
    std::vector<std::pair<double, double>> band;
    for (int i = 0; i <= BandSteps; ++i) {
        // Even steps in the exponent are even steps across a logarithmic axis. With 4 decades,
        // step 80 is game 100, where the band is 3.79 DM to either side.
        const double n = PortableExp10(decades * i / BandSteps);
        band.emplace_back(x(n), y(expectation + 2 * sigma / PortableSqrt(n)));
    }
    // The lower edge runs backwards so that the outline closes without crossing itself.
    for (int i = BandSteps; i >= 0; --i) {
        const double n = PortableExp10(decades * i / BandSteps);
        band.emplace_back(x(n), y(expectation - 2 * sigma / PortableSqrt(n)));
    }
    svg.Polygon(band, BandStyle);
    svg.Line(Left, y(expectation), Right, y(expectation), ExpectationStyle);
}

double NiceAxisStep(double rough) { return NiceStep(rough); }

std::string GamesAxisLabel(double games) { return GamesLabel(games); }
