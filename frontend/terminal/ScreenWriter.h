#pragma once
// Brings the terminal from the page it shows to the next one: only the cells that changed, the pen
// changed only where it must, the cursor placed last; a frame in which nothing changed costs no byte.

#include <optional>
#include <string>

#include "frontend/terminal/TerminalColour.h"
#include "frontend/terminal/TerminalPage.h"

class ScreenWriter {
public:
    explicit ScreenWriter(ColourMode mode) : Mode(mode) {}

    // The terminal cell (0-based) that shows the page's top-left cell.
    void PlaceAt(int column, int row);
    // The terminal's screen and pen are unknown (cleared, or changed by someone else) and its cursor is
    // hidden: the next frame sends every cell.
    void Forget();
    // Wraps each frame in the synchronized-output brackets, for terminals that report the mode.
    void UseSynchronizedOutput(bool on) { Synchronized = on; }

    // Appends the bytes that make the terminal show `page`; nothing when it shows it already.
    void AppendFrame(const TerminalPage& page, std::string& out);

private:
    void AppendMove(int cell, std::string& out) const;

    ColourMode Mode;
    int OriginColumn = 0;
    int OriginRow = 0;
    bool Synchronized = false;
    std::optional<TerminalPage> Shown;
    std::optional<Pen> TerminalPen;
    bool CursorVisible = false;
};
