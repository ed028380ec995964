#pragma once
// The report's three pictures, each a complete SVG document.

#include <array>
#include <functional>
#include <string>

#include "lesson/run/GameRecorder.h"
#include "lesson/shared/SvgWriter.h"

// The average net gain after each game over the games on a logarithmic axis, with the expectation
// (5.00 DM less the stake) and the band of two standard errors around it; below it, on the same axis,
// the average's distance from the expectation in standard errors, with the band's edges at -2 and 2.
std::string AverageCurvePicture(const GameRecorder& recorder, std::uint16_t stake);
// (average - expectation) / (sigma / sqrt(games)) for an average in Pfennig per game; 0 for no game.
double DistanceInStandardErrors(double average, std::uint32_t games, std::uint16_t stake);
// The relative frequencies of 1x to 9x beside their probabilities.
std::string FrequencyPicture(const GameRecorder& recorder);
// What each kind adds to the average win beside what it should.
std::string SharePicture(const GameRecorder& recorder);

// The probability of a game of `heads` heads: 1/2 ... 1/256, and 1/256 for eight.
double ProbabilityOf(unsigned heads);
// What a game of `heads` heads should add to the average win, in Pfennig: 50, and 100 for eight.
double ExpectedShareOf(unsigned heads);

// The pooled relative frequencies of a class beside the probabilities, as FrequencyPicture draws a run's.
std::string FrequencyPictureOf(const std::array<double, 9>& frequencies);
// The axes' helpers, for the class's pictures: a step of 1, 2 or 5 times a power of ten at least
// `rough`, and a game number as a German reader says it ("10 000", "1 Mio.").
double NiceAxisStep(double rough);
// The band of two standard errors of one game's average (in DM) around the expectation, over the games
// from 1 to 10^decades, and the expectation's dashed line, as a picture's `x` of games and `y` of DM place them.
void DrawBand(SvgWriter& svg, double decades, double expectation, const std::function<double(double)>& x,
              const std::function<double(double)>& y);
std::string GamesAxisLabel(double games);
