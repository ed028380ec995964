#pragma once
// The screen put into German sentences for a screen reader, read from the cells as a pupil sees them
// (each cell's character as shown, a blank where its ink does not show): the figures are the header's
// and the panel's texts as they stand, with their signs and decimal points spoken the German way.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Adapter.h"

// The 25 rows of 80 characters a pupil reads on the screen.
using ShownRows = std::array<std::u32string, Adapter::Rows>;
ShownRows RowsSeen(const Adapter& adapter);

enum class ScreenKind { Blank, Title, Main, Text };

struct ScreenSpeech {
    ScreenKind Kind = ScreenKind::Blank;
    std::optional<std::int64_t> Game;  // the game number the header shows, while it shows one
    bool TraceShown = false;           // the trace stands in the identification panel's place
    // "Spiel 12: Kopf, Kopf, Zahl. Gewinn 4,00 DM. Durchschnitt minus 0,25 DM."
    std::string GameLine;
    // "Spiel 1234. Durchschnitt minus 0,25 DM."
    std::string Summary;
    // The five header figures, the panel's view and, with the trace, the average's side of zero.
    std::string Figures;
    // The words of any other screen (the title, the requirement message, the farewell), row by row.
    std::string Text;
};

ScreenSpeech SpeakScreen(const ShownRows& rows);

// A figure as the screen shows it ("-0.25 DM", "0.5000000") as it is read out ("minus 0,25 DM").
std::string SpokenFigure(std::string_view shown);
