#include "frontend/terminal/ScreenWriter.h"

#include "platform/Cp437.h"

namespace {

constexpr int PageCells = TerminalPage::Columns * TerminalPage::Rows;

void AppendCsi(int first, int second, char final, std::string& out) {
    out += "\x1b[";
    out += std::to_string(first);
    if (second >= 0) {
        out += ';';
        out += std::to_string(second);
    }
    out += final;
}

}  // namespace

void ScreenWriter::PlaceAt(int column, int row) {
    OriginColumn = column;
    OriginRow = row;
    Forget();
}

void ScreenWriter::Forget() {
    Shown.reset();
    TerminalPen.reset();
    CursorVisible = false;
}

void ScreenWriter::AppendMove(int cell, std::string& out) const {
    AppendCsi(OriginRow + cell / TerminalPage::Columns + 1, OriginColumn + cell % TerminalPage::Columns + 1, 'H', out);
}

void ScreenWriter::AppendFrame(const TerminalPage& page, std::string& out) {
    const bool known = Shown.has_value();
    bool cellsChanged = !known;
    for (int cell = 0; !cellsChanged && cell < PageCells; ++cell) {
        cellsChanged = page.Cells[static_cast<std::size_t>(cell)] != Shown->Cells[static_cast<std::size_t>(cell)];
    }
    const bool cursorChanged = !known || page.CursorShown != Shown->CursorShown ||
                               (page.CursorShown && page.CursorCell != Shown->CursorCell);
    if (!cellsChanged && !cursorChanged) return;

    if (Synchronized) out += "\x1b[?2026h";
    if (cellsChanged && CursorVisible) {
        out += "\x1b[?25l";
        CursorVisible = false;
    }
    // The terminal's cursor after the last cell written; -1 when it is not inside the page's row.
    int at = -1;
    for (int cell = 0; cellsChanged && cell < PageCells; ++cell) {
        const TerminalCell& next = page.Cells[static_cast<std::size_t>(cell)];
        if (known && next == Shown->Cells[static_cast<std::size_t>(cell)]) continue;
        if (at != cell) {
            if (at >= 0 && at / TerminalPage::Columns == cell / TerminalPage::Columns) {
                AppendCsi(cell - at, -1, 'C', out);
            } else {
                AppendMove(cell, out);
            }
        }
        AppendPenChange(Mode, TerminalPen ? &*TerminalPen : nullptr, next.Look, out);
        TerminalPen = next.Look;
        char utf8[4];
        out.append(utf8, static_cast<std::size_t>(EncodeUtf8(next.Character, utf8)));
        at = (cell + 1) % TerminalPage::Columns == 0 ? -1 : cell + 1;
    }
    if (page.CursorShown) {
        AppendMove(page.CursorCell, out);
        if (!CursorVisible) out += "\x1b[?25h";
        CursorVisible = true;
    } else if (CursorVisible) {
        out += "\x1b[?25l";
        CursorVisible = false;
    }
    if (Synchronized) out += "\x1b[?2026l";
    Shown = page;
}
