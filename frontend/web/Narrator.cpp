#include "frontend/web/Narrator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr Nanos Second = 1'000'000'000;
constexpr Nanos Milli = 1'000'000;
// What a screen reader at its usual pace (espeak-ng's 170 words a minute, in German) needs for the page's
// texts, fitted to its sound's length over texts of games, stretches, views and pauses: a letter 80 ms, a
// punctuation mark's pause 210 ms, a digit 720 ms less 520 ms a number ("4,00 DM" is "vier Komma null null
// D M", "1234567" seven words in one); within a second of the sound's length for every text measured.
constexpr Nanos PerLetter = 80 * Milli;
constexpr Nanos PerMark = 210 * Milli;
constexpr Nanos PerDigit = 720 * Milli;
constexpr Nanos PerNumber = -520 * Milli;
constexpr Nanos Margin = Second;
// The echo of the key that played the game (Orca's "Enter"), spoken before the game's text.
constexpr Nanos KeyEcho = 750 * Milli;
// The games shown in the trace's columns, the oldest at the left (the newest entry is their source).
constexpr std::size_t ShownColumns = 248;

// "Statistik 1: Anzahlen." The panel's views as their keys name them.
std::string ViewChanged(int view) {
    static constexpr const char* names[] = {"Anzahlen", "Häufigkeiten", "Gewinnanteile", "Balken der Häufigkeiten",
                                            "Balken der Gewinnanteile"};
    if (view < 1 || view > 5) return "Statistik aus.";
    return "Statistik " + std::to_string(view) + ": " + names[view - 1] + ".";
}

// A dot row of the trace as the average it stands for: 0.10 DM a row.
std::string DotRowSpoken(int row) {
    char figure[16];
    std::snprintf(figure, sizeof figure, "%d.%02d DM", std::abs(row) / 10, std::abs(row) % 10 * 10);
    return (row < 0 ? "minus " : "") + GermanFigure(figure);
}

std::string ModeSentence(const ProgramModes& modes, ProgramState state) {
    std::string mode = state == ProgramState::Ended         ? "Das Programm ist beendet."
                       : modes.WaitOn                        ? "Ein Spiel je Taste."
                       : state == ProgramState::Running      ? "Die Spiele laufen von selbst."
                       : modes.PagePause                     ? "Halt nach 17 Spielen."
                                                             : "Angehalten.";
    if (modes.SmoothOn && !modes.ScopeOn && state != ProgramState::Ended) mode += " Im Takt des Bildschirms.";
    return mode;
}

}  // namespace

TraceCourse CourseOf(const std::array<std::int8_t, 249>& history) {
    TraceCourse course;
    course.First = history[0];
    course.Last = history[ShownColumns - 1];
    const auto [lowest, highest] = std::minmax_element(history.begin(), history.begin() + ShownColumns);
    course.Lowest = *lowest;
    course.Highest = *highest;
    return course;
}

std::string CourseSpoken(const TraceCourse& course) {
    const char* side = course.Last < 0 ? "unter null" : course.Last > 0 ? "über null" : "auf null";
    return "Die Kurve des mittleren Gewinns beginnt links bei " + DotRowSpoken(course.First) + ", reicht von " +
           DotRowSpoken(course.Lowest) + " bis " + DotRowSpoken(course.Highest) + " und steht jetzt bei " +
           DotRowSpoken(course.Last) + ", " + side + ".";
}

Nanos SummaryInterval(SummaryPace pace) {
    switch (pace) {
    case SummaryPace::Often: return 5 * Second;
    case SummaryPace::Rarely: return 30 * Second;
    case SummaryPace::Normal:
    case SummaryPace::PausesOnly: break;
    }
    return 10 * Second;
}

std::string DescribeScreen(ScreenKind kind, const ProgramModes& modes, ProgramState state) {
    if (kind == ScreenKind::Title) return "Das Titelbild: eine beliebige Taste startet die Spiele.";
    if (state == ProgramState::Ended || kind != ScreenKind::Main)
        return "Das Programm ist beendet, sein letzter Bildschirm steht noch. Neu starten startet es wieder.";
    const std::string others = std::string(" 1 bis 5 wechseln die Statistik, s schaltet die Kurve ") + (modes.ScopeOn ? "aus" : "ein") +
                               ", m den Takt des Bildschirms, Esc beendet.";
    if (modes.WaitOn)
        return "Ein Spiel je Taste: jede Taste spielt das nächste Spiel, Tab lässt die Spiele von selbst laufen." + others;
    if (state == ProgramState::Running)
        return "Die Spiele laufen von selbst: die Leertaste hält an, Tab schaltet auf ein Spiel je Taste." + others;
    if (modes.PagePause)
        return "Halt nach 17 Spielen: die nächste Taste setzt fort; 1 bis 5, s, m, Tab und Esc wirken dabei auch.";
    return "Angehalten: die nächste Taste setzt fort und wirkt sonst nicht.";
}

std::string ReadOut(const ScreenSpeech& screen, const ProgramModes& modes, ProgramState state, const TraceCourse& course) {
    if (screen.Kind == ScreenKind::Title) return "Titelbild: " + screen.Text + " Eine beliebige Taste startet die Spiele.";
    if (screen.Kind == ScreenKind::Blank) return "Der Bildschirm ist leer.";
    if (screen.Kind == ScreenKind::Text) return screen.Text;
    std::string text = ModeSentence(modes, state) + " " + (screen.Game ? screen.Figures : "Noch kein Spiel auf dem Bildschirm.");
    if (screen.Game && !screen.Panel) text += " Keine Statistik.";
    if (screen.TraceShown) text += " " + CourseSpoken(course);
    return text;
}

void Narrator::SaidElsewhere(const std::string& text, Nanos now) { Said(text, now); }

Nanos Narrator::SpeakingTime(const std::string& text) {
    Nanos time = KeyEcho + Margin;
    bool inNumber = false;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit) time += PerDigit + (inNumber ? 0 : PerNumber);
        else if (c == '.' || c == ',' || c == ':' || c == ';') time += PerMark;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0xC0) == 0xC0) time += PerLetter;
        inNumber = digit;
    }
    return time;
}

void Narrator::KeyPressed(Nanos now) {
    if (now >= SpokenUntil) return;
    SpokenUntil = 0;
    if (!Unheard) Unheard = LastTextFrom;
}

std::string Narrator::Said(std::string text, Nanos now) {
    LastSaidAt = now;
    return text;
}

// What the keys changed since the last look, in the words of the keys' own effect.
std::string Narrator::Changes(const ScreenSpeech& screen, const ProgramModes& modes) {
    std::string changes;
    if (LastModes) {
        const ProgramModes& last = *LastModes;
        if (modes.WaitOn != last.WaitOn)
            changes += modes.WaitOn ? "Warten an: ein Spiel je Taste. " : "Warten aus: die Spiele laufen von selbst. ";
        if (modes.StatMode != last.StatMode) {
            changes += ViewChanged(modes.StatMode) + " ";
            if (modes.StatMode >= 1 && modes.StatMode <= 5 && screen.Panel) changes += PanelBrief(*screen.Panel) + " ";
        }
        if (modes.ScopeOn != last.ScopeOn) changes += modes.ScopeOn ? "Kurve an. " : "Kurve aus. ";
        if (modes.SmoothOn != last.SmoothOn) {
            changes += modes.SmoothOn ? "Takt des Bildschirms an" : "Takt des Bildschirms aus";
            changes += modes.SmoothOn && modes.ScopeOn ? ", er wirkt, sobald die Kurve aus ist. " : ". ";
        }
    }
    LastModes = modes;
    return changes;
}

// "Spiele 5 bis 11, Gewinne 1, 2, 1, 4, 1, 1 und 2 DM. Zuletzt Kopf, Zahl. Durchschnitt minus 0,25 DM."
std::string Narrator::GamesSince(const ScreenSpeech& screen, std::int64_t from, std::int64_t game) const {
    std::string text = "Spiele " + SpokenFigure(std::to_string(from)) + " bis " + SpokenFigure(std::to_string(game));
    std::string wins;
    std::string last;
    std::int64_t found = 0;
    for (const LogEntry& entry : screen.Log) {
        std::int64_t shown = 0;
        const auto [end, error] = std::from_chars(entry.Game.data(), entry.Game.data() + entry.Game.size(), shown);
        if (error != std::errc() || end != entry.Game.data() + entry.Game.size() || shown < from || shown > game) continue;
        ++found;
        wins += (wins.empty() ? "" : shown == game ? " und " : ", ") + entry.Win;
        if (shown == game) last = entry.Tosses;
    }
    constexpr std::int64_t MostWinsSaid = 12;
    if (found == game - from + 1 && found <= MostWinsSaid) text += ", Gewinne " + wins + " DM";
    text += ".";
    if (!last.empty()) text += " Zuletzt " + last + ".";
    if (screen.Header.size() == 5) text += " Durchschnitt " + SpokenFigure(screen.Header[4].Value) + ".";
    return text;
}

std::string Narrator::Look(const ScreenSpeech& screen, const ProgramModes& modes, ProgramState state, bool listening,
                           const TraceCourse& course, Nanos now) {
    if (screen.Kind == ScreenKind::Title || screen.Kind == ScreenKind::Text) {
        const bool title = screen.Kind == ScreenKind::Title;
        LastModes = modes;
        if (screen.Text == LastText) return {};
        LastText = screen.Text;
        return Said(title ? "Titelbild: " + screen.Text + " Eine beliebige Taste startet die Spiele." : screen.Text, now);
    }
    if (screen.Kind != ScreenKind::Main) return {};
    LastText.clear();
    std::string changes = Changes(screen, modes);
    // The first main screen of the run: the title has been left (perhaps before a look saw it).
    if (!MainSeen) {
        MainSeen = true;
        changes = (modes.WaitOn ? "Die Spiele beginnen, ein Spiel je Taste. " : "Die Spiele beginnen und laufen von selbst. ") + changes;
    }
    if (!modes.WaitOn && state == ProgramState::Running) RanFree = true;
    const std::string trace = screen.TraceShown ? " " + CourseSpoken(course) : "";
    if (!screen.Game) return changes.empty() ? std::string() : Said(changes.substr(0, changes.size() - 1), now);
    const std::int64_t game = *screen.Game;
    if (state == ProgramState::Ended) {
        if (DescribedWait == game) return {};
        DescribedWait = game;
        return Said(changes + "Ende. " + screen.Figures + trace, now);
    }
    if (state == ProgramState::WaitingForKey) {
        // A key that played no game (one of the page's) tells nothing new; what it cut off goes with the next game.
        if (DescribedWait == game) return changes.empty() ? std::string() : Said(changes.substr(0, changes.size() - 1), now);
        // One game per key: the first game shown, or the games since the last text heard to its end. Games
        // that ran on their own (or the counter's turn) make it a pause.
        const std::int64_t played = game - DescribedWait;
        const bool oneByOne = modes.WaitOn && !RanFree && (DescribedWait == 0 || played >= 1);
        const std::int64_t from = Unheard ? std::min(*Unheard, game) : DescribedWait == 0 ? game : DescribedWait + 1;
        Unheard.reset();
        const std::string text = !oneByOne    ? "Halt. " + screen.Figures + trace
                                 : from == game ? screen.GameLine
                                                : GamesSince(screen, from, game);
        DescribedWait = game;
        RanFree = false;
        Paused = !modes.WaitOn;  // a pause that the next key ends (with WAIT on, that key plays a game)
        // Until this text can have been spoken, a key cuts it off, and its games go into the next one.
        LastTextFrom = from;
        SpokenUntil = oneByOne ? now + SpeakingTime(changes + text) : 0;
        return Said(changes + text, now);
    }
    // Running: a key has left a pause, or the games run on their own.
    if (Paused) {
        Paused = false;
        changes = "Weiter. " + changes;
    }
    if (!changes.empty()) return Said(changes.substr(0, changes.size() - 1), now);
    if (!RanFree || Pace == SummaryPace::PausesOnly || !listening || screen.Header.size() != 5) return {};
    if (Summarised == game || now - LastSaidAt < SummaryInterval(Pace)) return {};
    // Where the games run fast, their number rounded to thousands is quicker to hear and as true.
    constexpr std::int64_t Thousand = 1000;
    const std::int64_t since = game - Summarised.value_or(DescribedWait);
    const bool fast = game >= 10 * Thousand && since >= Thousand;
    Summarised = game;
    if (!fast) return Said(screen.Summary, now);
    const std::int64_t rounded = (game + Thousand / 2) / Thousand * Thousand;
    return Said("Rund " + std::to_string(rounded) + " Spiele. Durchschnitt " + SpokenFigure(screen.Header[4].Value) + ".", now);
}
