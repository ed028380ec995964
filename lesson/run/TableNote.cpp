/*
 * Builds the report's German sentences about the CSV table from the recorder's counts and the
 * TableFacts. The kind of table picks the main sentence: none written, the page's table with its
 * row limit, or a file that is whole or cut short. A closing sentence on silent games follows in
 * each case, as they have no rows.
 */
#include "lesson/run/TableNote.h"

#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/SvgWriter.h"

namespace {

// "jedes der 12 gezeigten Spiele in einer Zeile", in the singular for one game.
std::string EveryShownGame(std::uint32_t shown) {
    if (shown == 1) return "das eine gezeigte Spiel in einer Zeile";
    return "jedes der " + GermanInteger(shown) + " gezeigten Spiele in einer Zeile";
}

// The whole table: its rows, or its header alone where no game was shown.
std::string WholeTable(std::uint32_t shown) {
    if (shown == 0) return "Die Tabelle (CSV) enthält nur ihre Kopfzeile: es wurde kein Spiel gezeigt.";
    return "Die Tabelle (CSV) enthält " + EveryShownGame(shown) + ".";
}

// A table cut short by a failure, in whole rows: how many of the shown games it holds, and why no more.
std::string CutTable(std::uint32_t rows, std::uint32_t shown, const std::string& reason) {
    const std::string of = " der " + GermanInteger(shown) + " gezeigten Spiele";
    // The reason must start with its verb, because it continues the sentence after "ersten" here
    // and after "danach" below.
    if (rows == 0) return "Die Tabelle (CSV) enthält keines" + of + ": schon vor dem ersten " + reason + ".";
    if (rows == 1) return "Die Tabelle (CSV) enthält nur das erste" + of + ", in einer ganzen Zeile: danach " + reason + ".";
    return "Die Tabelle (CSV) enthält nur die ersten " + GermanInteger(rows) + of +
           ", jedes in einer ganzen Zeile: danach " + reason + ".";
}

}  // namespace

std::string TableNoteHtml(const GameRecorder& recorder, const TableFacts& table) {
    const std::uint32_t shown = recorder.ShownGames();
    std::string html;
    switch (table.Where) {
        case TableFacts::Kind::None:
            html = "Zu diesem Lauf wurde keine Tabelle (CSV) geschrieben.";
            break;
        case TableFacts::Kind::Page:
            // The page keeps a limited number of rows: with 1048575 kept of 1100000 shown, the
            // sentence names 51425 as counted but not listed.
            if (table.Rows < shown) {
                html = "Die Tabelle (CSV) dieser Seite enthält die ersten " + GermanInteger(table.Rows) + " der " +
                       GermanInteger(shown) + " gezeigten Spiele; die übrigen " + GermanInteger(shown - table.Rows) +
                       " sind nur in den Zahlen, den Bildern und der Tabelle oben gezählt.";
            } else {
                html = WholeTable(shown);
            }
            break;
        case TableFacts::Kind::File:
            // The reason can carry the system's error text, so it is escaped before it enters the
            // HTML.
            html = table.CutReason.empty() ? WholeTable(shown) : CutTable(table.Rows, shown, XmlEscaped(table.CutReason));
            // Concerns the rows in the file, whole or cut: 1048575 rows and the header just fill a
            // sheet, one more no longer fits.
            if (table.Rows > SheetGameRows)
                html += " Eine Tabellenkalkulation (Excel, LibreOffice Calc) zeigt davon nur die ersten " +
                        GermanInteger(SheetGameRows) + ": ein Tabellenblatt hat 1048576 Zeilen, die erste ist die "
                        "Kopfzeile; ein Skript (pandas, R) liest die Datei ganz.";
            break;
    }
    // Without silent games no sentence is added.
    if (recorder.SilentGames() == 1)
        html += " Das eine stille Spiel ist keine Zeile.";
    else if (recorder.SilentGames() != 0)
        html += " Die " + GermanInteger(recorder.SilentGames()) + " stillen Spiele sind keine Zeilen.";
    return html;
}
