#include "lesson/class/ClassReport.h"

#include <cmath>
#include <cstdint>

#include "lesson/class/ClassPictures.h"
#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/PortableMath.h"
#include "lesson/run/Report.h"
#include "lesson/run/ReportPictures.h"
#include "lesson/run/ResultCode.h"
#include "lesson/shared/SvgWriter.h"

namespace {

constexpr std::string_view ClassStyle = R"(
table.runs { font-size: 0.75em; }
table.runs td { text-align: right; white-space: nowrap; }
table.runs th.label { white-space: nowrap; }
table.runs tr.class td, table.runs tr.class th { font-weight: bold; border-top: 2px solid #000; }
)";

// The class's figures, summed without wrapping.
struct Pooled {
    std::int64_t Games = 0;
    std::int64_t Silent = 0;
    std::int64_t Net = 0;
    std::array<std::int64_t, 9> Counts{};
};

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

std::string Money(double pfennig) { return GermanMoney(pfennig) + " DM"; }

std::string MoneyOfPfennig(std::int64_t pfennig) {
    std::string text;
    AppendGermanPfennig(text, pfennig);
    return text + " DM";
}

// The standard error of an average of `games` games, in DM.
double StandardError(double games) { return GameSigma / 100.0 / PortableSqrt(games); }

// A label in double quotes, its quotes doubled (RFC 4180), where it holds a quote, a line end or a
// separator, the comma among them (a spreadsheet that also splits at commas keeps it whole). A label is
// typed by whoever hands in a code: one that begins as a formula does (=, +, -, @, a tab or a line end)
// gets an apostrophe before it, so that a spreadsheet shows it as text and never computes it.
std::string LabelField(std::string_view text) {
    std::string label = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos
                            ? "'" + std::string(text)
                            : std::string(text);
    if (label.find_first_of(";,\"\r\n") == std::string::npos) return label;
    std::string quoted = "\"";
    for (const char c : label) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string CodeTextOf(const ClassRun& run) { return run.Code ? ResultCodeText(*run.Code) : std::string(); }

}  // namespace

std::string ClassReportHtml(const ClassPool& pool, const std::string& date) {
    if (pool.Runs().empty()) return {};
    const std::uint16_t stake = *pool.Stake();
    const Pooled sums = PoolFigures(pool);
    const double average = static_cast<double>(sums.Net) / static_cast<double>(sums.Games);
    const double error = StandardError(static_cast<double>(sums.Games));
    const double expectation = 500.0 - stake;

    std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                       "<title>Klassenauswertung – Das Wolkenhainer Spiel</title>\n<style>";
    html += ReportStyleSheet();
    html += ClassStyle;
    html += "</style>\n</head>\n<body>\n<main>\n<h1>Klassenauswertung</h1>\n"
            "<p class=\"sub\">Das Wolkenhainer Spiel: die Läufe einer Klasse, jeder aus seinem Ergebniscode "
            "nachgespielt, und alle zusammen</p>\n";

    html += "<h2>Die Klasse</h2>\n<table>\n";
    AppendReportRow(html, "Datum", XmlEscaped(date), "date");
    AppendReportRow(html, "Läufe", GermanInteger(static_cast<std::int64_t>(pool.Runs().size())), "runs");
    AppendReportRow(html, "Einsatz je Spiel", Money(stake), "stake");
    std::string played = GermanInteger(sums.Games);
    if (sums.Silent != 0) played += " (davon " + GermanInteger(sums.Silent) + " still vorausgespielt, PRECALC)";
    AppendReportRow(html, "Spiele", played, "games");
    AppendReportRow(html, "Gesamtgewinn", MoneyOfPfennig(sums.Net), "total");
    AppendReportRow(html, "Durchschnittlicher Gewinn je Spiel", Money(average), "average");
    AppendReportRow(html, "Standardfehler des Durchschnitts",
                    GermanFixed(error, 4) + " DM (18,93 DM / √" + GermanInteger(sums.Games) + ")", "error");
    AppendReportRow(html, "Erwartung je Spiel",
                    Money(expectation) + " (5,00 DM Gewinn erwartet, weniger " + Money(stake) + " Einsatz)",
                    "expectation");
    AppendReportRow(html, "Abstand des Durchschnitts von der Erwartung",
                    GermanFixed((average - expectation) / 100.0 / error, 1) + " Standardfehler", "distance");
    html += "</table>\n";

    html += "<h2>Die Läufe</h2>\n<table class=\"runs\" id=\"runs\">\n<thead><tr><th scope=\"col\">Lauf</th>"
            "<th scope=\"col\">Spiele</th><th scope=\"col\">Durchschnitt</th>";
    for (int h = 1; h <= 9; ++h) html += "<th scope=\"col\">" + std::to_string(h) + "x</th>";
    html += "<th scope=\"col\">Ergebniscode</th></tr></thead>\n<tbody>\n";
    for (const ClassRun& run : pool.Runs()) {
        const GameRecorder& record = run.Run.Record;
        html += "<tr><th scope=\"row\" class=\"label\">" + XmlEscaped(run.Label) + "</th><td>" +
                GermanInteger(record.Games()) + "</td><td>" + Money(static_cast<double>(TrueNetTotal(run)) / record.Games()) +
                "</td>";
        for (std::size_t h = 0; h < 9; ++h)
            html += "<td>" + GermanInteger(static_cast<std::uint32_t>(record.Last().Histogram[h])) + "</td>";
        const std::string code = CodeTextOf(run);
        html += "<td>" + (code.empty() ? std::string("– (aus der Tabelle)") : "<code>" + code + "</code>") +
                "</td></tr>\n";
    }
    html += "<tr class=\"class\"><th scope=\"row\" class=\"label\">Klasse</th><td>" + GermanInteger(sums.Games) +
            "</td><td>" + Money(average) + "</td>";
    for (std::size_t h = 0; h < 9; ++h) html += "<td>" + GermanInteger(sums.Counts[h]) + "</td>";
    html += "<td></td></tr>\n</tbody>\n</table>\n";

    AppendReportFigure(
        html, "Bild 1: Der durchschnittliche Gewinn je Spiel, jeder Lauf und die Klasse", ClassCurvesPicture(pool),
        "Dünn: in jedem Lauf der durchschnittliche Gewinn je Spiel nach jedem Spiel, über den Spielen auf "
        "logarithmischer Achse. Fett: der Durchschnitt der Klasse, über allen Spielen aller Läufe bis zu jeder "
        "Spielzahl (ein kürzerer Lauf mit allen seinen Spielen), bei der Zahl dieser Spiele. Gestrichelt die "
        "Erwartung, grau das Band von zwei Standardfehlern (2 · 18,93 DM / √n) um sie. Die Klasse hat viel mehr "
        "Spiele als jeder Lauf und kommt der Erwartung darum näher.",
        "klasse-bild1.svg");
    AppendReportFigure(
        html, "Bild 2: Der Trichter", ClassFunnelPicture(pool),
        "Jeder Lauf als Punkt: sein durchschnittlicher Gewinn je Spiel über der Zahl seiner Spiele, die Klasse als "
        "großer Punkt; grau der Trichter der Erwartung ± 2 · 18,93 DM / √n. Von Läufen mit vielen Spielen liegt etwa "
        "jeder zwanzigste außerhalb; die Läufe außerhalb sind benannt.",
        "klasse-bild2.svg");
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

std::string ClassTableCsv(const ClassPool& pool) {
    if (pool.Runs().empty()) return {};
    std::string table = "\xEF\xBB\xBF";
    table += "Nr.;Lauf;Spiele;davon still;Gesamtgewinn (DM);Durchschn. Gewinn (DM);Standardfehler (DM)";
    for (int h = 1; h <= 9; ++h) table += ";" + std::to_string(h) + "x";
    table += ";Ergebniscode\r\n";
    auto row = [&table](std::string_view number, std::string_view label, std::int64_t games, std::int64_t silent, std::int64_t net,
                        const std::array<std::int64_t, 9>& counts, const std::string& code) {
        // As in a run's table, every field with a decimal comma in quotes, so that a spreadsheet that also
        // splits at commas reads each whole. The number first: Gnumeric takes the separators of a table
        // whose lines begin with a quoted field for commas.
        table += std::string(number) + ";" + LabelField(label) + ";" + GermanInteger(games) + ";" + GermanInteger(silent) + ";\"";
        AppendGermanPfennig(table, net);
        table += "\";\"";
        AppendGermanMoney(table, static_cast<double>(net) / static_cast<double>(games));
        table += "\";\"" + GermanFixed(StandardError(static_cast<double>(games)), 4) + "\"";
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
    row("", "Klasse", sums.Games, sums.Silent, sums.Net, sums.Counts, "");
    return table;
}
