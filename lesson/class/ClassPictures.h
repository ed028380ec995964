#pragma once
// The class's pictures, each a complete SVG document: every run's average over its games beside the
// class's, and the funnel of the runs' final averages.

#include <string>
#include <vector>

#include "lesson/class/ClassPool.h"

// Bild 1: every run's average after each game on the logarithmic axis, thin, and the class's, bold: the
// net total of all runs up to each game number (a run that ended sooner with its whole net total) over
// the games that took, drawn at that many games; around the expectation the band of two standard errors.
std::string ClassCurvesPicture(const ClassPool& pool);
// Bild 2: each run's final average as a point over its games, the class's too, inside the funnel of two
// standard errors; the points outside it named.
std::string ClassFunnelPicture(const ClassPool& pool);

// The class's average in Pfennig per game at growing numbers of its games: its curve in Bild 1.
struct ClassPoint {
    double Games = 0;
    double Average = 0;
};
std::vector<ClassPoint> ClassCurve(const ClassPool& pool);
// Whether an average of `games` games lies outside the funnel of two standard errors.
bool OutsideFunnel(double averagePfennig, double games, std::uint16_t stake);
