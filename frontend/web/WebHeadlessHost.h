#pragma once
// A headless run in the page: the native headless host (virtual clock, key script, files), which also
// gives the browser its turn every so often in real time, so that a run without an end (a script
// without Esc) or a long one leaves the page answering. It tells the page how far the run has come, and
// ends the run where the page asks it to, with the screen as the program left it. The turns change
// nothing of the run: its clock is the virtual one, and the results are those of the native binary.

#include <cstdint>

#include "frontend/headless/HeadlessHost.h"

class WebHeadlessHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

    void Sleep(Nanos until) override;
    void GamesCounted(const CountedGames& games) override;
    std::uint32_t SilentGamesBeforeStop() override;

    // Ends the run at its next turn (Esc or the page's button).
    void Stop() { StopWanted = true; }

    // The exit code of a run that the page stopped, as a shell reports a process ended by SIGINT.
    static constexpr int StoppedCode = 130;
    // The browser's turn comes at least this often in real time, and it has this long: a browser answers
    // its debugger's requests (a test's script calls) only where its thread has time to spare, not
    // between a message and a timer that are due at once (that would leave such a call 0.2 s waiting).
    static constexpr double TurnMillis = 40.0;
    static constexpr double BrowserMillis = 4.0;
    // Silent games are counted in pieces of at most this many, each of which gives a chance of a turn
    // (some milliseconds of work on a slow tablet).
    static constexpr std::uint32_t SilentPiece = 1u << 20;

private:
    void TakeTurn();

    double LastTurnMillis = 0;
    std::int32_t Game = 0;  // the game counter as last told
    bool StopWanted = false;
};
