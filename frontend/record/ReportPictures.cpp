#include "frontend/record/ReportPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "frontend/record/GermanNumber.h"
#include "frontend/record/PortableMath.h"
#include "frontend/record/Report.h"
#include "frontend/record/SvgWriter.h"

namespace {

constexpr double Width = 720;
constexpr double Height = 400;
constexpr double Left = 78;
constexpr double Right = 684;
constexpr double Top = 30;
constexpr double Bottom = 318;

constexpr std::string_view AxisStyle = "stroke=\"#000000\" stroke-width=\"1\"";
constexpr std::string_view GridStyle = "stroke=\"#bbbbbb\" stroke-width=\"0.5\"";
constexpr std::string_view CurveStyle = "stroke=\"#000000\" stroke-width=\"1.6\" stroke-linejoin=\"round\"";
constexpr std::string_view ExpectationStyle = "stroke=\"#000000\" stroke-width=\"1.2\" stroke-dasharray=\"8 5\"";
constexpr std::string_view BandStyle = "fill=\"#d9d9d9\" stroke=\"#8c8c8c\" stroke-width=\"0.6\"";
constexpr std::string_view SeenStyle = "fill=\"#404040\" stroke=\"#000000\" stroke-width=\"0.8\"";
constexpr std::string_view DueStyle = "fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"1.2\"";
constexpr std::string_view SmallText = "font-size=\"11\"";

// A step of 1, 2 or 5 times a power of ten, at least `rough`.
double NiceStep(double rough) {
    if (!(rough > 0)) return 1;
    double power = 1;
    while (power * 10 <= rough) power *= 10;
    while (power > rough) power /= 10;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough * (1 - 1e-9)) return factor * power;
    }
    return 10 * power;
}

// Game numbers as a German reader says them.
std::string GamesLabel(double games) {
    static constexpr std::array<std::pair<double, std::string_view>, 3> Names = {{
        {1e9, "Mrd."}, {1e6, "Mio."}, {1e3, ""},
    }};
    for (const auto& [size, name] : Names) {
        if (games < size) continue;
        if (name.empty()) return GermanInteger(static_cast<std::int64_t>(games / size)) + " 000";
        return GermanInteger(static_cast<std::int64_t>(games / size)) + " " + std::string(name);
    }
    return GermanInteger(static_cast<std::int64_t>(games));
}

// A value with all the digits that tell it apart from its neighbours.
std::string ExactNumber(double value) {
    std::array<char, 40> buffer{};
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

std::string BarPicture(std::string_view title, const std::array<double, 9>& seen, const std::array<double, 9>& due,
                       double floorTop, int decimals, std::string_view unit, std::string_view seenName,
                       std::string_view dueName) {
    SvgWriter svg(Width, Height, title);
    double top = floorTop;
    for (std::size_t k = 0; k < seen.size(); ++k) top = std::max({top, seen[k], due[k]});
    const double step = NiceStep(top / 5);
    top = std::ceil(top / step - 1e-9) * step;
    auto y = [&](double value) { return Bottom - value / top * (Bottom - Top); };

    for (double tick = 0; tick <= top + step / 2; tick += step) {
        svg.Line(Left, y(tick), Right, y(tick), GridStyle);
        svg.Label(Left - 6, y(tick) + 4, "end", GermanFixed(tick, decimals), SmallText);
    }
    svg.Label(Left - 6, Top - 14, "end", unit, SmallText);
    const double group = (Right - Left) / 9;
    for (std::size_t k = 0; k < seen.size(); ++k) {
        const double x = Left + group * static_cast<double>(k);
        svg.Rect(x + group * 0.14, y(seen[k]), group * 0.34, Bottom - y(seen[k]), SeenStyle);
        svg.Rect(x + group * 0.52, y(due[k]), group * 0.34, Bottom - y(due[k]), DueStyle);
        svg.Label(x + group / 2, Bottom + 16, "middle", std::to_string(k + 1) + "x");
    }
    svg.Line(Left, Bottom, Right, Bottom, AxisStyle);
    svg.Line(Left, Top, Left, Bottom, AxisStyle);
    Legend(svg, Left, Bottom + 44, SeenStyle, true, seenName);
    Legend(svg, Left + 300, Bottom + 44, DueStyle, true, dueName);
    return svg.Finish();
}

}  // namespace

double ProbabilityOf(unsigned heads) { return heads >= 8 ? 1.0 / 256 : 1.0 / static_cast<double>(2u << heads); }

double ExpectedShareOf(unsigned heads) { return heads >= 8 ? 100.0 : 50.0; }

std::string AverageCurvePicture(const GameRecorder& recorder, std::uint16_t stake) {
    SvgWriter svg(Width, Height, "Der durchschnittliche Gewinn je Spiel nach jedem Spiel");
    const std::vector<CurvePoint> curve = recorder.Curve();
    const double expectation = (500.0 - stake) / 100.0;  // DM
    const double sigma = GameSigma / 100.0;
    const double lastGames = std::max(10.0, curve.empty() ? 10.0 : static_cast<double>(curve.back().Games));
    const double decades = PortableLog10(lastGames);
    auto x = [&](double games) { return Left + PortableLog10(games) / decades * (Right - Left); };

    // The scale: the curve from game 10 on and the band at game 10, around the expectation.
    double half = 2 * sigma / std::sqrt(10.0);
    for (const CurvePoint& point : curve) {
        if (point.Games >= 10 || curve.back().Games < 10)
            half = std::max(half, std::fabs(point.Average / 100.0 - expectation));
    }
    const double step = NiceStep(half * 1.1 / 3);
    const double low = std::floor((expectation - half * 1.1) / step) * step;
    const double high = std::ceil((expectation + half * 1.1) / step) * step;
    auto y = [&](double dm) { return Bottom - (dm - low) / (high - low) * (Bottom - Top); };

    for (double tick = low; tick <= high + step / 2; tick += step) {
        svg.Line(Left, y(tick), Right, y(tick), GridStyle);
        svg.Label(Left - 6, y(tick) + 4, "end", GermanFixed(tick, step < 1 ? (step < 0.1 ? 2 : 1) : 0), SmallText);
    }
    svg.Label(Left - 6, Top - 14, "end", "DM", SmallText);
    for (double games = 1; games <= lastGames * (1 + 1e-9); games *= 10) {
        svg.Line(x(games), Top, x(games), Bottom, GridStyle);
        svg.Label(x(games), Bottom + 16, "middle", GamesLabel(games), SmallText);
    }
    svg.Label((Left + Right) / 2, Bottom + 34, "middle", "Spiele (logarithmische Achse)", SmallText);

    svg.BeginClip("curve-area", Left, Top, Right - Left, Bottom - Top);
    constexpr int BandSteps = 160;
    std::vector<std::pair<double, double>> band;
    for (int i = 0; i <= BandSteps; ++i) {
        const double games = PortableExp10(decades * i / BandSteps);
        band.emplace_back(x(games), y(expectation + 2 * sigma / std::sqrt(games)));
    }
    for (int i = BandSteps; i >= 0; --i) {
        const double games = PortableExp10(decades * i / BandSteps);
        band.emplace_back(x(games), y(expectation - 2 * sigma / std::sqrt(games)));
    }
    svg.Polygon(band, BandStyle);
    svg.Line(Left, y(expectation), Right, y(expectation), ExpectationStyle);
    std::vector<std::pair<double, double>> line;
    for (const CurvePoint& point : curve)
        line.emplace_back(x(static_cast<double>(point.Games)), y(point.Average / 100.0));
    // The last point's own figures, for a reader that checks the picture against the screen.
    if (!line.empty())
        svg.Polyline(line, std::string(CurveStyle) + " data-last-games=\"" + std::to_string(curve.back().Games) +
                               "\" data-last-average=\"" + ExactNumber(curve.back().Average / 100.0) + "\"");
    svg.EndClip();
    if (curve.empty()) svg.Label((Left + Right) / 2, (Top + Bottom) / 2, "middle", "Noch kein Spiel");

    svg.Line(Left, Bottom, Right, Bottom, AxisStyle);
    svg.Line(Left, Top, Left, Bottom, AxisStyle);
    Legend(svg, Left, Bottom + 58, CurveStyle, false, "Durchschnitt je Spiel");
    Legend(svg, Left + 190, Bottom + 58, ExpectationStyle, false, "Erwartung " + GermanFixed(expectation, 2) + " DM");
    Legend(svg, Left + 380, Bottom + 58, BandStyle, true, "Erwartung ± 2 · 18,93 DM / √n");
    return svg.Finish();
}

std::string FrequencyPicture(const GameRecorder& recorder) {
    std::array<double, 9> seen{};
    std::array<double, 9> due{};
    const double games = recorder.Games();
    for (unsigned h = 0; h < 9; ++h) {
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
        seen[h] = games == 0 ? 0 : recorder.Last().Histogram[h] * static_cast<double>(WinOf(h)) / games / 100.0;
        due[h] = ExpectedShareOf(h) / 100.0;
    }
    return BarPicture("Anteile der Arten am durchschnittlichen Gewinn je Spiel", seen, due, 1.0, 2, "DM",
                      "Anteil im Lauf", "erwarteter Anteil (0,50 DM, 1,00 DM für 9x)");
}
