#pragma once
// What every picture of the reports shares, a run's and a class's alike: the drawing's size, the edges of
// its plot, and the strokes of the axes, the grid, the expectation and the band.

#include <string_view>

namespace PictureFrame {

constexpr double Width = 720;
constexpr double Height = 400;
constexpr double Left = 78;
constexpr double Right = 684;
constexpr double Top = 30;
constexpr double Bottom = 318;

constexpr std::string_view AxisStyle = "stroke=\"#000000\" stroke-width=\"1\"";
constexpr std::string_view GridStyle = "stroke=\"#bbbbbb\" stroke-width=\"0.5\"";
constexpr std::string_view ExpectationStyle = "stroke=\"#000000\" stroke-width=\"1.2\" stroke-dasharray=\"8 5\"";
constexpr std::string_view BandStyle = "fill=\"#d9d9d9\" stroke=\"#8c8c8c\" stroke-width=\"0.6\"";
constexpr std::string_view SmallText = "font-size=\"11\"";

}  // namespace PictureFrame
