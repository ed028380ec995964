#include "frontend/web/Narrator.h"

std::string Narrator::Said(std::string text, Nanos now) {
    LastSaidAt = now;
    return text;
}

std::string Narrator::Look(const ScreenSpeech& screen, ProgramState state, Nanos now) {
    if (screen.Kind == ScreenKind::Title || screen.Kind == ScreenKind::Text) {
        const bool title = screen.Kind == ScreenKind::Title;
        if (screen.Text == LastText) return {};
        LastText = screen.Text;
        return Said(title ? "Titelbild: " + screen.Text + " Eine beliebige Taste startet die Spiele." : screen.Text, now);
    }
    if (screen.Kind != ScreenKind::Main || !screen.Game) return {};
    LastText.clear();
    const std::int64_t game = *screen.Game;
    if (state == ProgramState::Ended) {
        if (DescribedWait == game) return {};
        DescribedWait = game;
        return Said("Ende. " + screen.Figures, now);
    }
    if (state == ProgramState::WaitingForKey) {
        if (DescribedWait == game) return {};
        // The game a key let run follows the last wait's; more games (also ones run between two looks) are a pause.
        const bool oneByOne = !RanFree && game - DescribedWait == 1;
        DescribedWait = game;
        RanFree = false;
        return Said(oneByOne ? screen.GameLine : "Halt. " + screen.Figures, now);
    }
    // A key lets one game run; a game number further on (or back, after its counter's turn) means the
    // games run on their own.
    if (game - DescribedWait >= 2 || game < DescribedWait) RanFree = true;
    if (!RanFree || Summarised == game || now - LastSaidAt < SummaryInterval) return {};
    Summarised = game;
    return Said(screen.Summary, now);
}
