/*
 * Turns a pool of runs into two German texts, an HTML page and a semicolon table. Both come out
 * empty for a pool without runs, and both take the class's row from the same pooling step, so
 * their totals agree. Net totals come from TrueNetTotal and counts are read as unsigned, because a
 * run's own 32-bit figures may have wrapped. Amounts stay in Pfennig until they are written, while
 * standard errors are in DM. Labels are escaped for HTML or made into a table field only where
 * they are written.
 */
#include "lesson/class/ClassReport.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "lesson/class/ClassPictures.h"
#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/PortableMath.h"
#include "lesson/run/Report.h"
#include "lesson/run/ReportPictures.h"
#include "lesson/run/ResultCode.h"
#include "lesson/shared/SvgWriter.h"
#include "lesson/shared/TextEncoding.h"

namespace {

constexpr std::string_view ClassStyle = R"(
table.runs { font-size: 0.65em; }
table.runs th, table.runs td { padding: 0.15em 0.3em; }
table.runs td { text-align: right; white-space: nowrap; }
table.runs th.label { min-width: 5em; overflow-wrap: anywhere; hyphens: auto; }
table.runs td.code { text-align: left; }
table.runs td.code code { word-break: normal; overflow-wrap: normal; }
table.runs tr.class td, table.runs tr.class th { font-weight: bold; border-top: 2px solid #000; }
p.note { font-size: 0.9em; }
@media print {
  table.runs { font-size: 7.5pt; }
}
)";

// The class's figures, summed without wrapping.
struct Pooled {
    // A single run can count up to 4 294 967 295 games, so two long runs together already need
    // more than 32 bits.
    std::int64_t Games = 0;
    std::int64_t Silent = 0;
    std::int64_t Net = 0;
    // Index 0 holds the games of one throw, the column 1x, and index 8 those of 9x.
    std::array<std::int64_t, 9> Counts{};
};

// The histogram's numbers go through uint32_t so that a count past 2 147 483 647 is added as a
// large number and not as a negative one. The net is the true total, since a recorded one that
// wrapped would falsify the class's average.
Pooled PoolFigures(const ClassPool& pool) {
    Pooled sums;
    for (const ClassRun& run : pool.Runs()) {
        const GameRecorder& record = run.Run.Record;
        sums.Games += record.Games();
        sums.Silent += record.SilentGames();
        sums.Net += TrueNetTotal(run);
        for (std::size_t h = 0; h < 9; ++h) sums.Counts[h] += static_cast<std::uint32_t>(record.Last().Histogram[h]);
    }
    return sums;
}

// Takes fractions of a Pfennig, as averages have them; the class's whole total goes through
// MoneyOfPfennig and is not turned into a double.
std::string Money(double pfennig) { return WithoutNegativeZero(GermanMoney(pfennig)) + " DM"; }

std::string MoneyOfPfennig(std::int64_t pfennig) {
    std::string text;
    AppendGermanPfennig(text, pfennig);
    return text + " DM";
}

// The runs whose net total the program's 32 bits could not hold, which its screen and its report
// counted on from the range's other end.
std::vector<const ClassRun*> RunsBeyondRange(const ClassPool& pool) {
    std::vector<const ClassRun*> runs;
    for (const ClassRun& run : pool.Runs()) {
        if (TrueNetTotal(run) != run.Run.Record.Last().NetTotal) runs.push_back(&run);
    }
    return runs;
}

// Joins the labels as a German list: three runs give „A“, „B“ und „C“, two give „A“ und „B“, one
// stands alone. The labels come out escaped, so a caller must not pass the result through
// XmlEscaped again.
std::string LabelsOf(const std::vector<const ClassRun*>& runs) {
    std::string labels;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        labels += i == 0 ? "" : i + 1 == runs.size() ? " und " : ", ";
        labels += "„" + XmlEscaped(runs[i]->Label) + "“";
    }
    return labels;
}

// The standard error of an average of `games` games, in DM.
double StandardError(double games) { return GameSigma / 100.0 / PortableSqrt(games); }

// A label in double quotes, its quotes doubled (RFC 4180), where it holds a quote, a line end or a
// separator, the comma among them (a spreadsheet that also splits at commas keeps it whole). A label is
// typed by whoever hands in a code: its control characters are blanks (a tab is a separator to a
// spreadsheet that also splits at tabs), and one that begins as a formula does (=, +, -, @ after any
// blanks) gets an apostrophe before it, so that a spreadsheet shows it as text and never computes it.
std::string LabelField(std::string_view given) {
    // Blanking comes first, so that a tab or line end before an equals sign counts as a blank in
    // the next test, and no line end is left that would need quotes.
    std::string label = ControlsBlanked(given);
    const std::size_t first = label.find_first_not_of(' ');
    // The apostrophe goes in front of any leading blanks, and before the quoting, so that it ends
    // up inside the quotes: =1;2 becomes "'=1;2". A label of blanks alone has no first character
    // to test and is left as it is.
    if (first != std::string::npos && std::string_view("=+-@").find(label[first]) != std::string_view::npos) label.insert(0, "'");
    if (label.find_first_of(";,\"") == std::string::npos) return label;
    std::string quoted = "\"";
    for (const char c : label) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Empty for a run taken from a table: the report then writes a remark in the code's place, and the
// class's table leaves its last field empty.
std::string CodeTextOf(const ClassRun& run) { return run.Code ? ResultCodeText(*run.Code) : std::string(); }

}  // namespace

std::string ClassReportHtml(const ClassPool& pool, const std::string& date) {
    // Must stand before the stake is read and the averages are divided: without runs there are no
    // games to divide by.
    if (pool.Runs().empty()) return {};
    const std::uint16_t stake = *pool.Stake();
    const Pooled sums = PoolFigures(pool);
    // Each game weighs the same, not each run: 10 games at +100 Pfennig and 90 games at 0 average
    // 10 Pfennig, not 50.
    const double average = static_cast<double>(sums.Net) / static_cast<double>(sums.Games);
    const double error = StandardError(static_cast<double>(sums.Games));
    // Each of the kinds 1x to 8x brings 50 Pfennig to the expected win (1x: 100 · 1/2, 2x: 200 ·
    // 1/4), and 9x brings 25600 · 1/256 = 100, which makes 8 · 50 + 100 = 500. A stake of 500
    // leaves an expectation of 0.
    const double expectation = 500.0 - stake;

    std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                       "<title>Klassenauswertung – Das Wolkenhainer Spiel</title>\n<style>";
    html += ReportStyleSheet();
    html += ClassStyle;
    // A run without a code came from a table. This list decides the subtitle, the extra sentences
    // of the note and the number in brackets in the row of runs.
    std::vector<const ClassRun*> fromTables;
    for (const ClassRun& run : pool.Runs()) {
        if (!run.Code) fromTables.push_back(&run);
    }
    html += "</style>\n</head>\n<body>\n<main>\n<h1>Klassenauswertung</h1>\n<p class=\"sub\">Das Wolkenhainer Spiel: die "
            "Läufe einer Klasse, ";
    html += fromTables.empty() ? "jeder aus seinem Ergebniscode nachgespielt"
            : fromTables.size() == pool.Runs().size() ? "jeder aus seiner Tabelle übernommen, keiner nachgespielt"
                                                      : "aus ihren Ergebniscodes nachgespielt oder aus ihren Tabellen übernommen";
    html += ", und alle zusammen</p>\n";
    // What the runs prove, so that a teacher takes them for no more than that.
    html += "<p class=\"note\" id=\"proof\">Ein Ergebniscode beweist, dass die Spiele seines Laufs aus seinem Startwert "
            "folgen, nicht, dass jemand sie gespielt hat: wer viele Startwerte durchprobiert, findet einen mit einem "
            "glücklichen Ausgang und kann dessen Code abgeben.";
    if (!fromTables.empty()) {
        html += " Eine Tabelle beweist nicht einmal das: sie trägt keinen Startwert, und ihre Zeilen müssen nur "
                "auseinander folgen. Aus einer Tabelle übernommen, nicht nachgespielt, " +
                std::string(fromTables.size() == 1 ? "ist " : "sind ") + LabelsOf(fromTables) + ".";
    }
    html += "</p>\n";

    html += "<h2>Die Klasse</h2>\n<table>\n";
    AppendReportRow(html, "Datum", XmlEscaped(date), "date");
    std::string runs = GermanInteger(static_cast<std::int64_t>(pool.Runs().size()));
    if (!fromTables.empty())
        runs += " (davon " + GermanInteger(static_cast<std::int64_t>(fromTables.size())) + " aus Tabellen übernommen, nicht nachgespielt)";
    AppendReportRow(html, "Läufe", runs, "runs");
    AppendReportRow(html, "Einsatz je Spiel", Money(stake), "stake");
    std::string played = GermanInteger(sums.Games);
    if (sums.Silent != 0) played += " (davon " + GermanInteger(sums.Silent) + " still vorausgespielt, PRECALC)";
    AppendReportRow(html, "Spiele", played, "games");
    AppendReportRow(html, "Gesamtgewinn", MoneyOfPfennig(sums.Net), "total");
    const std::vector<const ClassRun*> beyond = RunsBeyondRange(pool);
    if (!beyond.empty()) {
        // As a run's report explains it, which follows the program's own count where this one cannot.
        AppendReportRow(html, "Zahlenbereich",
                        "Der Gesamtgewinn " + std::string(beyond.size() == 1 ? "des Laufs " : "der Läufe ") + LabelsOf(beyond) +
                            " hat den Zahlenbereich des Programms (−21474836,48 DM bis 21474836,47 DM) verlassen und ist "
                            "auf dem Bildschirm und in der Auswertung des Laufs von dessen anderem Ende her weitergezählt. "
                            "Hier, in der Tabelle der Läufe und in den Bildern, ist jeder Gesamtgewinn aus den Anzahlen "
                            "der Arten gerechnet, über den Zahlenbereich hinaus.",
                        "range");
    }
    AppendReportRow(html, "Durchschnittlicher Gewinn je Spiel", Money(average), "average");
    AppendReportRow(html, "Standardfehler des Durchschnitts",
                    GermanFixed(error, 4) + " DM (18,93 DM / √" + GermanInteger(sums.Games) + ")", "error");
    AppendReportRow(html, "Erwartung je Spiel",
                    Money(expectation) + " (5,00 DM Gewinn erwartet, weniger " + Money(stake) + " Einsatz)",
                    "expectation");
    // Average and expectation are in Pfennig and the error in DM, hence the division by 100. With
    // 10 000 games, 38 Pfennig above the expectation are 0,38 / 0,1893, about 2,0 standard errors;
    // a minus sign means below it.
    AppendReportRow(html, "Abstand des Durchschnitts von der Erwartung",
                    WithoutNegativeZero(GermanFixed((average - expectation) / 100.0 / error, 1)) + " Standardfehler", "distance");
    html += "</table>\n";

    // Two tables, so that each fits the page with long labels and counts of ten digits: the runs with
    // their codes, then the nine counts of each.
    html += "<h2>Die Läufe</h2>\n<table class=\"runs\" id=\"runs\">\n<thead><tr><th scope=\"col\">Lauf</th>"
            "<th scope=\"col\">Spiele</th><th scope=\"col\">Durchschnitt</th><th scope=\"col\">Ergebniscode</th></tr></thead>\n<tbody>\n";
    for (const ClassRun& run : pool.Runs()) {
        const GameRecorder& record = run.Run.Record;
        const std::string code = CodeTextOf(run);
        html += "<tr><th scope=\"row\" class=\"label\">" + XmlEscaped(run.Label) + "</th><td>" + GermanInteger(record.Games()) +
                "</td><td>" + Money(static_cast<double>(TrueNetTotal(run)) / record.Games()) + "</td><td class=\"code\">" +
                (code.empty() ? std::string("– (aus der Tabelle übernommen, nicht nachgespielt)") : "<code>" + code + "</code>") +
                "</td></tr>\n";
    }
    // The pooled average once more, not an average of the rows above; the class has no code of its
    // own, so that cell stays empty.
    html += "<tr class=\"class\"><th scope=\"row\" class=\"label\">Klasse</th><td>" + GermanInteger(sums.Games) +
            "</td><td>" + Money(average) + "</td><td></td></tr>\n</tbody>\n</table>\n";
    html += "<h2>Die Arten in jedem Lauf</h2>\n<table class=\"runs\" id=\"run-kinds\">\n<thead><tr><th scope=\"col\">Lauf</th>";
    // The headings count from 1 and the histogram from 0, so column 1x shows index 0.
    for (int h = 1; h <= 9; ++h) html += "<th scope=\"col\">" + std::to_string(h) + "x</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const ClassRun& run : pool.Runs()) {
        html += "<tr><th scope=\"row\" class=\"label\">" + XmlEscaped(run.Label) + "</th>";
        for (std::size_t h = 0; h < 9; ++h)
            html += "<td>" + GermanInteger(static_cast<std::uint32_t>(run.Run.Record.Last().Histogram[h])) + "</td>";
        html += "</tr>\n";
    }
    html += "<tr class=\"class\"><th scope=\"row\" class=\"label\">Klasse</th>";
    for (std::size_t h = 0; h < 9; ++h) html += "<td>" + GermanInteger(sums.Counts[h]) + "</td>";
    html += "</tr>\n</tbody>\n</table>\n";

    AppendReportFigure(
        html, "Bild 1: Der durchschnittliche Gewinn je Spiel, jeder Lauf und die Klasse", ClassCurvesPicture(pool),
        "Dünn: in jedem Lauf der durchschnittliche Gewinn je Spiel nach jedem Spiel, über den Spielen auf "
        "logarithmischer Achse. Fett: der Durchschnitt der Klasse, über allen Spielen aller Läufe bis zu jeder "
        "Spielzahl (ein kürzerer Lauf mit allen seinen Spielen), bei der Zahl dieser Spiele. Gestrichelt die "
        "Erwartung, grau das Band von zwei Standardfehlern (2 · 18,93 DM / √n) um sie. Die Klasse zählt die Spiele "
        "aller Läufe zusammen: bei ihrer Spielzahl ist das Band schmaler, und ihr Durchschnitt liegt darum meist "
        "näher an der Erwartung als der eines einzelnen Laufs.",
        "klasse-bild1.svg");
    AppendReportFigure(
        html, "Bild 2: Der Trichter", ClassFunnelPicture(pool),
        "Jeder Lauf als Punkt: sein durchschnittlicher Gewinn je Spiel über der Zahl seiner Spiele, die Klasse als "
        "großer Punkt; grau der Trichter der Erwartung ± 2 · 18,93 DM / √n. Von Läufen mit vielen Spielen liegt etwa "
        "jeder zwanzigste außerhalb; die Läufe außerhalb sind benannt.",
        "klasse-bild2.svg");
    // Divided by the pooled games, so that each share can be set against its probability: 500 of
    // 1000 games in kind 1x give 0,5 beside 1/2.
    std::array<double, 9> frequencies{};
    for (std::size_t h = 0; h < 9; ++h)
        frequencies[h] = static_cast<double>(sums.Counts[h]) / static_cast<double>(sums.Games);
    AppendReportFigure(html, "Bild 3: Relative Häufigkeiten in der Klasse", FrequencyPictureOf(frequencies),
                       "Dunkel: wie oft jede Art in allen Läufen zusammen vorkam, geteilt durch alle Spiele; hell: "
                       "ihre Wahrscheinlichkeit (1x: 1/2, 2x: 1/4 … 8x: 1/256, 9x: 1/256).",
                       "klasse-bild3.svg");
    html += "</main>\n</body>\n</html>\n";
    return html;
}

// Writes the header, a row for each run and the class's row last, all rows through one lambda so
// that the columns keep the header's order. A new column has to be added to both.
std::string ClassTableCsv(const ClassPool& pool) {
    if (pool.Runs().empty()) return {};
    std::string table = "\xEF\xBB\xBF";
    table += "Nr.;Lauf;Spiele;davon still;Gesamtgewinn (DM);Durchschn. Gewinn (DM);Standardfehler (DM)";
    for (int h = 1; h <= 9; ++h) table += ";" + std::to_string(h) + "x";
    table += ";Ergebniscode\r\n";
    // The net is in Pfennig. The games are a divisor here, for the average and under the root of
    // the standard error, so a row needs at least one game to give usable numbers.
    auto row = [&table](std::string_view number, std::string_view label, std::int64_t games, std::int64_t silent, std::int64_t net,
                        const std::array<std::int64_t, 9>& counts, const std::string& code) {
        // As in a run's table, every field with a decimal comma in quotes, so that a spreadsheet that also
        // splits at commas reads each whole. The number first: Gnumeric takes the separators of a table
        // whose lines begin with a quoted field for commas.
        table += std::string(number) + ";" + LabelField(label) + ";" + GermanInteger(games) + ";" + GermanInteger(silent) + ";\"";
        AppendGermanPfennig(table, net);
        std::string average;
        AppendGermanMoney(average, static_cast<double>(net) / static_cast<double>(games));
        table += "\";\"" + WithoutNegativeZero(average) + "\";\"" + GermanFixed(StandardError(static_cast<double>(games)), 4) + "\"";
        for (const std::int64_t count : counts) table += ";" + GermanInteger(count);
        table += ";" + code + "\r\n";
    };
    std::size_t number = 0;
    for (const ClassRun& run : pool.Runs()) {
        const GameRecorder& record = run.Run.Record;
        std::array<std::int64_t, 9> counts{};
        for (std::size_t h = 0; h < 9; ++h) counts[h] = static_cast<std::uint32_t>(record.Last().Histogram[h]);
        row(std::to_string(++number), run.Label, record.Games(), record.SilentGames(), TrueNetTotal(run), counts, CodeTextOf(run));
    }
    const Pooled sums = PoolFigures(pool);
    // The class's row has no number and no code. Its line begins with the separator, so it too
    // does not start with a quoted field.
    row("", "Klasse", sums.Games, sums.Silent, sums.Net, sums.Counts, "");
    return table;
}
