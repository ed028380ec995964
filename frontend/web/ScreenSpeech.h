#pragma once
// The screen put into German sentences for a screen reader, read from the cells as a pupil sees them
// (each cell's character as shown, a blank where its ink does not show): the figures are the header's
// and the panel's texts as they stand, with their signs and decimal points spoken the German way.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Adapter.h"

// The 25 rows of 80 characters a pupil reads on the screen.
using ShownRows = std::array<std::u32string, Adapter::Rows>;
ShownRows RowsSeen(const Adapter& adapter);

enum class ScreenKind { Blank, Title, Main, Text };

// One figure of the header as the screen shows it: "Durchschn. Gewinn", "-0.25 DM".
struct ShownFigure {
    std::string Label;
    std::string Value;
};

// One game of the log: "12: (  4) Kopf Kopf Zahl" is game "12", win "4" (whole DM), "Kopf, Kopf, Zahl".
struct LogEntry {
    std::string Game;
    std::string Win;
    std::string Tosses;
};

// The statistics panel as shown: its title and heading, and per kind of game ("1x" to "9x") the figure
// the table shows or, for a diagram, the height its bar shows on the scale ("0,48").
struct PanelShown {
    bool Diagram = false;
    std::string Title;    // "Statistik" or "Diagramm"
    std::string Heading;  // spelled out: "Anzahl der Ereignisse"
    std::vector<ShownFigure> Rows;  // Label "1x" ... "9x"
};

struct ScreenSpeech {
    ScreenKind Kind = ScreenKind::Blank;
    std::optional<std::int64_t> Game;  // the game number the header shows, while it shows one
    bool TraceShown = false;           // the trace stands in the identification panel's place
    // "Spiel 12: Kopf, Kopf, Zahl. Gewinn 4,00 DM. Durchschnitt minus 0,25 DM."
    std::string GameLine;
    // "Spiel 1234. Durchschnitt minus 0,25 DM."
    std::string Summary;
    // The five header figures, the last game's tosses and the panel's view.
    std::string Figures;
    std::vector<ShownFigure> Header;  // the five figures, once the header shows a game
    std::vector<LogEntry> Log;        // the games the log shows, oldest first
    std::optional<PanelShown> Panel;  // while the panel shows a view
    // The words of any other screen (the title, the requirement message, the farewell), row by row.
    std::string Text;
};

ScreenSpeech SpeakScreen(const ShownRows& rows);

// The panel's nine figures in a breath, for a view just chosen: "1 bis 9 Würfe: 12, 6, 3, 2, 1, 0, 0, 0, 0."
std::string PanelBrief(const PanelShown& panel);

// A figure as the screen shows it ("-0.25 DM", "0.5000000") as it is read out ("minus 0,25 DM"); a
// figure that rounds to zero has no sign ("-0.00 DM" is "0,00 DM").
std::string SpokenFigure(std::string_view shown);
// The same with the German decimal comma only ("-0,25 DM"), for text a pupil reads.
std::string GermanFigure(std::string_view shown);
// The label as it is spoken: "Durchschn. Gewinn" is "Durchschnittlicher Gewinn".
std::string SpelledOut(std::string_view label);
