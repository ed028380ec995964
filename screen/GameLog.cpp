// The log line of a game goes through the console's text window, which wraps and scrolls it; the
// line break comes first, so a finished line stays open with the cursor behind its closing blank.
#include "screen/GameLog.h"

#include "game/State.h"
#include "platform/Console.h"
#include "screen/Panel.h"
#include "vga/Canvas.h"
#include "vga/Trace.h"

void WriteLogLine() {
    SetTextColour(6);
    WriteLineBreak();
    WriteInteger(Tally.GamesPlayed, 0);
    WriteText(Cp437(": "));
    SetTextColour(2);
    WriteChar('(');
    WriteInteger(Tally.LastWin / 100, 3);
    WriteText(Cp437(") "));
    SetTextColour(5);
    for (int head = 0; head < Tally.LastHeads; ++head) WriteText(Cp437("Kopf "));
    SetTextColour(4);
    WriteText(Cp437("Zahl "));
}

// With the trace on, its update already waits for the retrace; SMOOTH paces the loop only without it.
void ReportGame() {
    WriteLogLine();
    UpdatePanel();
    if (Settings.ScopeOn == 1) {
        UpdateTrace();
    } else if (Settings.SmoothOn == 1) {
        WaitRetrace();
    }
}
