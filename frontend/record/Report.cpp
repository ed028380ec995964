#include "frontend/record/Report.h"

#include "frontend/record/Base64.h"
#include "frontend/record/GermanNumber.h"
#include "frontend/record/ReportPictures.h"
#include "frontend/record/SvgWriter.h"

namespace {

// White paper, black ink, no colour that greyscale printing would lose; A4 with its margins.
constexpr std::string_view Style = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; color: #000; background: #fff; max-width: 190mm;
       margin: 1.5em auto; padding: 0 1em; line-height: 1.35; }
h1 { font-size: 1.6em; margin-bottom: 0.1em; }
h2 { font-size: 1.2em; margin-top: 1.4em; border-bottom: 1px solid #000; }
p.sub { margin-top: 0; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #777; padding: 0.15em 0.5em; vertical-align: top; }
th { text-align: left; font-weight: bold; background: #eee; }
table.kinds { font-size: 0.85em; }
table.kinds td { text-align: right; white-space: nowrap; }
figure { margin: 0.8em 0; page-break-inside: avoid; break-inside: avoid; }
figure svg { width: 100%; height: auto; display: block; border: 1px solid #999; }
figcaption { font-size: 0.9em; margin-top: 0.3em; }
code { font-size: 0.95em; word-break: break-all; }
a { color: #000; }
@page { size: A4; margin: 15mm; }
@media print {
  body { margin: 0; padding: 0; max-width: none; }
  a.save { display: none; }
  h2 { page-break-after: avoid; break-after: avoid; }
}
)";

std::string Money(double pfennig) { return GermanMoney(pfennig) + " DM"; }

void Row(std::string& html, std::string_view name, std::string_view value, std::string_view id = {}) {
    html += "<tr><th scope=\"row\">";
    html += XmlEscaped(name);
    html += "</th><td";
    if (!id.empty()) html += " id=\"" + std::string(id) + "\"";
    html += ">" + std::string(value) + "</td></tr>\n";
}

void Figure(std::string& html, std::string_view heading, const std::string& svg, std::string_view caption,
            std::string_view file) {
    html += "<h2>" + XmlEscaped(heading) + "</h2>\n<figure>\n" + svg + "<figcaption>" + std::string(caption) +
            " <a class=\"save\" download=\"" + std::string(file) + "\" href=\"data:image/svg+xml;base64," +
            Base64(svg) + "\">Bild als SVG-Datei speichern</a></figcaption>\n</figure>\n";
}

}  // namespace

std::string ReportHtml(const GameRecorder& recorder, const RunFacts& facts) {
    const CountedGames& last = recorder.Last();
    const std::uint32_t games = recorder.Games();
    std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                       "<title>Auswertung – Das Wolkenhainer Spiel</title>\n<style>";
    html += Style;
    html += "</style>\n</head>\n<body>\n<h1>Auswertung</h1>\n"
            "<p class=\"sub\">Das Wolkenhainer Spiel: ein Münzwurfspiel, dessen Gewinn sich mit jedem Kopf "
            "verdoppelt</p>\n";

    html += "<h2>Der Lauf</h2>\n<table>\n";
    Row(html, "Datum", XmlEscaped(facts.Date), "date");
    Row(html, "Wörter", facts.Words.empty() ? "keine" : "<code>" + XmlEscaped(facts.Words) + "</code>", "words");
    Row(html, "Rechner", XmlEscaped(facts.MachineName), "machine");
    Row(html, "Einsatz je Spiel", Money(facts.Stake), "stake");
    std::string seed = "– (die Titelseite wurde nicht verlassen)";
    if (facts.Seed) {
        seed = GermanInteger(*facts.Seed);
        if (facts.SeedFromClock) seed += " (aus der Uhrzeit)";
    }
    Row(html, "Startwert", seed, "seed");
    Row(html, "Link, der den Lauf wiederholt", "<code>" + XmlEscaped(facts.Link) + "</code>", "link");
    html += "</table>\n";

    html += "<h2>Die Zahlen</h2>\n<table>\n";
    std::string played = GermanInteger(games);
    if (recorder.SilentGames() != 0)
        played += " (davon " + GermanInteger(recorder.SilentGames()) + " still vorausgespielt, PRECALC)";
    Row(html, "Spiele", played, "games");
    Row(html, "Gesamtgewinn", Money(last.NetTotal), "total");
    Row(html, "Durchschnittlicher Gewinn je Spiel", Money(AverageOf(last.NetTotal, games)), "average");
    Row(html, "Erwartung je Spiel",
        Money(500.0 - facts.Stake) + " (5,00 DM Gewinn erwartet, weniger " + Money(facts.Stake) + " Einsatz)",
        "expectation");
    Row(html, "Standardabweichung eines Spiels", "18,93 DM (Varianz 383,5 − 25 DM²), bei jedem Einsatz", "sigma");
    html += "</table>\n";

    Figure(html, "Bild 1: Der durchschnittliche Gewinn je Spiel", AverageCurvePicture(recorder, facts.Stake),
           "Nach jedem Spiel der durchschnittliche Gewinn je Spiel, die stillen Spiele eingeschlossen, über den "
           "Spielen auf logarithmischer Achse; gestrichelt die Erwartung, grau das Band von zwei "
           "Standardfehlern (2 · 18,93 DM / √n) um sie. Der Durchschnitt nähert sich der Erwartung nur langsam, "
           "meist innerhalb des Bandes; seltene große Gewinne lassen ihn springen.",
           "wolkenhainer-bild1.svg");
    Figure(html, "Bild 2: Relative Häufigkeiten", FrequencyPicture(recorder),
           "Dunkel: wie oft jede Art im Lauf vorkam, geteilt durch die Spiele; hell: ihre Wahrscheinlichkeit "
           "(1x: 1/2, 2x: 1/4 … 8x: 1/256, 9x: 1/256).",
           "wolkenhainer-bild2.svg");
    Figure(html, "Bild 3: Anteile am durchschnittlichen Gewinn", SharePicture(recorder),
           "Dunkel: was jede Art im Lauf zum durchschnittlichen Gewinn je Spiel beitrug (Anzahl × Gewinn / "
           "Spiele); hell: was sie beitragen sollte, 0,50 DM je Art und 1,00 DM für 9x, zusammen 5,00 DM.",
           "wolkenhainer-bild3.svg");

    html += "<h2>Die Tabelle zu Bild 2 und 3</h2>\n<table class=\"kinds\" id=\"kinds\">\n<thead><tr>"
            "<th scope=\"col\">Art</th><th scope=\"col\">Würfe</th><th scope=\"col\">Gewinn</th>"
            "<th scope=\"col\">Anzahl</th><th scope=\"col\">relative Häufigkeit</th>"
            "<th scope=\"col\">Wahrscheinlichkeit</th><th scope=\"col\">Anteil am Gewinn je Spiel</th>"
            "<th scope=\"col\">erwarteter Anteil</th></tr></thead>\n<tbody>\n";
    for (unsigned h = 0; h < 9; ++h) {
        const double count = last.Histogram[h];
        const double frequency = games == 0 ? 0 : count / games;
        const double share = games == 0 ? 0 : count * WinOf(h) / games;
        html += "<tr><th scope=\"row\">" + std::to_string(h + 1) + "x</th><td>" + GermanInteger(h + 1) + "</td><td>" +
                Money(WinOf(h)) + "</td><td>" + GermanInteger(last.Histogram[h]) + "</td><td>" +
                GermanFixed(frequency, 4) + "</td><td>1/" + std::to_string(h >= 8 ? 256u : 2u << h) + " = " +
                GermanFixed(ProbabilityOf(h), 4) + "</td><td>" + Money(share) + "</td><td>" +
                Money(ExpectedShareOf(h)) + "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n";

    html += "<h2>Die Tabelle der Spiele</h2>\n<p id=\"table-note\">";
    html += TableNoteHtml(recorder, facts.Table);
    html += "</p>\n</body>\n</html>\n";
    return html;
}
