#pragma once
// The report of a run, "Auswertung": one self-contained HTML file that opens in any browser and prints
// on A4 in greyscale: the run, its figures, three pictures as inline SVG (each also to be saved as a
// file of its own) and the table behind the second and third.

#include <cstdint>
#include <optional>
#include <string>

#include "lesson/run/GameRecorder.h"
#include "lesson/run/TableNote.h"

// What the report says about the run beside its games.
struct RunFacts {
    std::string Date;                   // when the report was made, as a German reader writes it
    std::string Words;                  // the program's words, blank between them
    std::string MachineName;            // as --machine= names it
    std::uint16_t Stake = 500;          // Pfennig
    std::optional<std::uint32_t> Seed;  // none while the title has not been left
    bool SeedFromClock = false;
    std::string Link;                   // the page's address that repeats the run
    TableFacts Table;                   // the table of the games, if any
    std::string Code;                   // the run's Ergebniscode, "" before the first game shown
};

// The standard deviation of one game's net gain in Pfennig, whatever the stake: the win's variance is
// 383.5 - 25 DM squared.
inline constexpr double GameSigma = 1893.4096;

std::string ReportHtml(const GameRecorder& recorder, const RunFacts& facts);

// The report's look and its parts, for the class's report, which looks the same.
std::string_view ReportStyleSheet();
void AppendReportRow(std::string& html, std::string_view name, std::string_view value, std::string_view id = {});
void AppendReportFigure(std::string& html, std::string_view heading, const std::string& svg, std::string_view caption,
                        std::string_view file);
