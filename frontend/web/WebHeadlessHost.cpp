#include "frontend/web/WebHeadlessHost.h"

#include <emscripten.h>

#include <algorithm>

#include "frontend/web/BrowserTurn.h"
#include "platform/Machine.h"

// Tells the page how far a run without a screen has come: its virtual time and the game counter.
EM_JS(void, WebHeadlessProgress, (double virtualMillis, int game), {
    if (Module.headlessProgress) Module.headlessProgress(virtualMillis, game);
});

void WebHeadlessHost::Sleep(Nanos until) {
    HeadlessHost::Sleep(until);
    TakeTurn();
}

void WebHeadlessHost::GamesCounted(const CountedGames& games) {
    HeadlessHost::GamesCounted(games);
    Game = games.GamesPlayed;
    TakeTurn();
}

std::uint32_t WebHeadlessHost::SilentGamesBeforeStop() {
    return std::min(HeadlessHost::SilentGamesBeforeStop(), SilentPiece);
}

void WebHeadlessHost::TakeTurn() {
    if (emscripten_get_now() - LastTurnMillis < TurnMillis) return;
    WebWait(BrowserMillis);
    LastTurnMillis = emscripten_get_now();
    WebHeadlessProgress(static_cast<double>(Clock) / 1e6, Game);
    if (StopWanted) throw ProgramExit{StoppedCode};
}
