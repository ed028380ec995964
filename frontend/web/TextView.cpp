#include "frontend/web/TextView.h"

namespace {

// The lines of the log in the text: the newest few, enough to follow the last games.
constexpr std::size_t LogLinesShown = 8;

std::string Item(char kind, std::initializer_list<std::string> fields) {
    std::string item(1, kind);
    for (const std::string& field : fields) {
        item += '\t';
        // A field is one line of text: a tab or line end from the screen would break the layout.
        for (const char c : field) item += c == '\t' || c == '\n' ? ' ' : c;
    }
    return item + '\n';
}

std::string StateOf(const ScreenSpeech& screen, const ProgramModes& modes, ProgramState state) {
    const std::string game = screen.Game ? " bei Spiel " + std::to_string(*screen.Game) : "";
    if (state == ProgramState::Ended) return "Das Programm ist beendet" + game + ".";
    if (modes.WaitOn) return "Ein Spiel je Taste" + game + ".";
    if (state == ProgramState::Running) return "Die Spiele laufen von selbst, zuletzt angesehen" + game + ".";
    return (modes.PagePause ? "Halt nach 17 Spielen" : "Angehalten") + game + ".";
}

}  // namespace

std::string TextViewOf(const ScreenSpeech& screen, const ProgramModes& modes, ProgramState state, const TraceCourse& course) {
    if (screen.Kind == ScreenKind::Title) return Item('X', {"Titelbild: " + screen.Text + " Eine beliebige Taste startet die Spiele."});
    if (screen.Kind != ScreenKind::Main) return Item('X', {screen.Text.empty() ? "Der Bildschirm ist leer." : screen.Text});
    std::string view = Item('S', {StateOf(screen, modes, state)});
    for (const ShownFigure& figure : screen.Header) view += Item('H', {SpelledOut(figure.Label), GermanFigure(figure.Value)});
    if (screen.Panel) {
        const PanelShown& panel = *screen.Panel;
        view += Item('P', {panel.Title + ": " + panel.Heading, "Würfe", panel.Diagram ? panel.Heading + ", etwa" : panel.Heading});
        const std::string unit = panel.Diagram && panel.Heading.starts_with("Gewinn") ? " DM" : "";
        for (const ShownFigure& row : panel.Rows) view += Item('R', {row.Label, GermanFigure(row.Value) + unit});
    }
    const std::size_t first = screen.Log.size() > LogLinesShown ? screen.Log.size() - LogLinesShown : 0;
    for (std::size_t entry = first; entry < screen.Log.size(); ++entry) {
        const LogEntry& log = screen.Log[entry];
        view += Item('L', {"Spiel " + log.Game + ": " + log.Win + " DM, " + log.Tosses});
    }
    if (screen.TraceShown) view += Item('T', {CourseSpoken(course)});
    return view;
}
