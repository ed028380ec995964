#pragma once
// What every front end is started with, and the front ends themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Machine.h"

enum class ColourDepth { Auto, TrueColour, Palette256, None };

struct LaunchOptions {
    std::optional<std::uint32_t> Seed;      // --seed=N
    MachineKind Kind;                       // --machine=...
    std::vector<std::string> ProgramWords;  // the words that reach the program's command line
    std::string KeyScript;                  // --keys=SCRIPT (headless)
    ColourDepth Colours = ColourDepth::Auto;  // --colours=... (terminal)
    bool SquarePixels = false;              // --square-pixels (window)
    bool IntegerScaling = false;            // --integer-scale (window)
    std::string CsvPath;                    // --csv=FILE: the table of the games shown
    std::string ReportPath;                 // --report=FILE: the report written at the end
    std::string WorksheetPath;              // --worksheet=FILE: the worksheet for the words and seed, written at the start
    std::string ClassPath;                  // --class=FILE: a class's codes to pool ("-": standard input)
    unsigned ThreadCap = 0;                 // --threads=N: at most N threads count silent games (0: no cap)
};

// Each returns the process exit code.
int RunHeadless(const LaunchOptions& options);
int RunTerminal(const LaunchOptions& options);
// The window front end, given the host's words it was chosen by (the window module reads them itself);
// falls back to the terminal when no window can be opened.
int RunWindow(const std::vector<std::string>& hostWords, const LaunchOptions& options);

// The threads that count long runs of silent games: the processors this process may run on, at most
// `cap` (0: no cap). The page has one.
unsigned CountingThreads(unsigned cap);

// Builds a machine for the options, runs the program on it and returns its exit code.
int RunProgramOn(Machine& machine, const LaunchOptions& options);

// The rows the program left on the screen as UTF-8 text, each cell as the terminal shows it (the
// character closest to a redefined glyph, a blank where the ink does not show), trailing blanks and
// blank rows at the bottom dropped, each row ended by a line break.
std::string ScreenRowsAsText(const Adapter& adapter);
