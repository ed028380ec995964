#include "frontend/record/TableNote.h"

#include "frontend/record/GermanNumber.h"
#include "frontend/record/SvgWriter.h"

std::string TableNoteHtml(const GameRecorder& recorder, const TableFacts& table) {
    const std::uint32_t shown = recorder.ShownGames();
    std::string html;
    switch (table.Where) {
        case TableFacts::Kind::None:
            html = "Zu diesem Lauf wurde keine Tabelle (CSV) geschrieben.";
            break;
        case TableFacts::Kind::Page:
            if (table.Rows < shown) {
                html = "Die Tabelle (CSV) dieser Seite enthält die ersten " + GermanInteger(table.Rows) + " der " +
                       GermanInteger(shown) + " gezeigten Spiele; die übrigen " + GermanInteger(shown - table.Rows) +
                       " sind nur in den Zahlen, den Bildern und der Tabelle oben gezählt.";
            } else {
                html = "Die Tabelle (CSV) enthält jedes der " + GermanInteger(shown) + " gezeigten Spiele in einer Zeile.";
            }
            break;
        case TableFacts::Kind::File:
            if (!table.CutReason.empty()) {
                html = "Die Tabelle (CSV) enthält nur die ersten " + GermanInteger(table.Rows) + " der " +
                       GermanInteger(shown) + " gezeigten Spiele, jedes in einer ganzen Zeile: danach " +
                       XmlEscaped(table.CutReason) + ".";
            } else {
                html = "Die Tabelle (CSV) enthält jedes der " + GermanInteger(shown) + " gezeigten Spiele in einer Zeile.";
            }
            if (table.Rows > SheetGameRows)
                html += " Eine Tabellenkalkulation (Excel, LibreOffice Calc) zeigt davon nur die ersten " +
                        GermanInteger(SheetGameRows) + ": ein Tabellenblatt hat 1048576 Zeilen, die erste ist die "
                        "Kopfzeile; ein Skript (pandas, R) liest die Datei ganz.";
            break;
    }
    if (recorder.SilentGames() != 0)
        html += " Die " + GermanInteger(recorder.SilentGames()) + " stillen Spiele sind keine Zeilen.";
    return html;
}
