/*
 * Builds the German evaluation of a run as one HTML page, with its style sheet, pictures and
 * saveable copies of them embedded in the text. ReportHtml appends the sections in reading order
 * to a single string: the run's facts, its numbers, three figures, the table behind Bild 2 and 3,
 * and the notes on the table of games. Counts and totals come from the recorder, while stake,
 * seed, words and link come from the facts. Amounts are kept in Pfennig until Money formats them.
 * The functions at the end lend the same style, rows and figures to other pages.
 */
#include "lesson/run/Report.h"

#include "lesson/shared/Base64.h"
#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/PortableMath.h"
#include "lesson/shared/QrCode.h"
#include "lesson/run/ReportPictures.h"
#include "lesson/shared/SvgWriter.h"

namespace {

// White paper, black ink, no colour that greyscale printing would lose; A4 with its margins.
constexpr std::string_view Style = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; color: #000; background: #fff; max-width: 190mm;
       margin: 1.5em auto; padding: 0 1em; line-height: 1.35; }
h1 { font-size: 1.6em; margin-bottom: 0.1em; }
h2 { font-size: 1.2em; margin-top: 1.4em; border-bottom: 1px solid #000; }
p.sub { margin-top: 0; }
table { border-collapse: collapse; margin: 0.5em 0; max-width: 100%; }
th, td { border: 1px solid #777; padding: 0.15em 0.5em; vertical-align: top; }
th { text-align: left; font-weight: bold; background: #eee; }
table.kinds { font-size: 0.85em; }
table.kinds td { text-align: right; white-space: nowrap; }
figure { margin: 0.8em 0; page-break-inside: avoid; break-inside: avoid; }
figure svg { box-sizing: border-box; width: 100%; max-width: 100%; height: auto; display: block;
             border: 1px solid #999; }
figcaption { font-size: 0.9em; margin-top: 0.3em; }
code { font-size: 0.95em; word-break: break-all; overflow-wrap: anywhere; }
td svg.qr { display: block; width: 30mm; height: 30mm; margin: 0.3em 0; }
a { color: #000; }
@page { size: A4; margin: 15mm; }
@media print {
  body { margin: 0; padding: 0; max-width: none; font-size: 10pt; }
  table.kinds { font-size: 8.5pt; }
  table.kinds th, table.kinds td { padding: 0.15em 0.3em; }
  a.save { display: none; }
  h2 { page-break-after: avoid; break-after: avoid; }
}
)";

// Takes Pfennig, not DM: the expected win of 5,00 DM is passed as 500.
std::string Money(double pfennig) { return GermanMoney(pfennig) + " DM"; }

// Only the name is escaped. The value goes in as markup, so that it can hold a code element or a
// QR picture, and a caller with plain text must escape it first. An empty id leaves the attribute
// out.
void Row(std::string& html, std::string_view name, std::string_view value, std::string_view id = {}) {
    html += "<tr><th scope=\"row\">";
    html += XmlEscaped(name);
    html += "</th><td";
    if (!id.empty()) html += " id=\"" + std::string(id) + "\"";
    html += ">" + std::string(value) + "</td></tr>\n";
}

// A picture is one image to a screen reader, named by its heading and described by its caption; the
// labels of its axes, each a text of its own, are not read one by one. The file saved is the picture shown,
// so it keeps that name for whoever opens it.
void Figure(std::string& html, std::string_view heading, const std::string& svg, std::string_view caption,
            std::string_view file) {
    // Works on a copy, since the attributes are inserted into the text itself.
    std::string shown = svg;
    // Position 5 is just behind "<svg ", so the attributes land inside the opening tag. A picture
    // that starts otherwise is left without them.
    if (shown.starts_with("<svg ")) shown.insert(5, "role=\"img\" aria-label=\"" + XmlEscaped(heading) + "\" ");
    // Heading and caption are treated differently: the heading is escaped, the caption is taken as
    // markup. The download link carries the picture as a data URL, so saving it needs no second
    // file beside the report.
    html += "<h2>" + XmlEscaped(heading) + "</h2>\n<figure>\n" + shown + "<figcaption>" + std::string(caption) +
            " <a class=\"save\" download=\"" + std::string(file) + "\" href=\"data:image/svg+xml;base64," +
            Base64(shown) + "\">Bild als SVG-Datei speichern</a></figcaption>\n</figure>\n";
}

// The net total as the counts give it, beyond the 32 bits in which the program counts it.
std::int64_t TrueNetTotal(const GameRecorder& recorder, std::uint16_t stake) {
    // Starts with the stakes of all games as a negative sum and adds the wins kind by kind,
    // widening to 64 bits before each product. Two games with no head and one head at a stake of
    // 500 give −1000 + 100 + 200 = −700 Pfennig.
    std::int64_t total = -std::int64_t{recorder.Games()} * stake;
    for (unsigned h = 0; h < 9; ++h) total += std::int64_t{recorder.Last().Histogram[h]} * WinOf(h);
    return total;
}

// The average's distance from the expectation, in DM and in standard errors, and whether it lies in
// the band of Bild 1.
std::string DistanceText(const GameRecorder& recorder, std::uint16_t stake) {
    // Without a game there is neither an average nor a standard error, and the division by √n
    // below would be by zero.
    const std::uint32_t games = recorder.Games();
    if (games == 0) return "– (noch kein Spiel)";
    // Uses the program's own net total, wrapped or not, so that the distance agrees with the
    // average printed in the row above it.
    const double average = AverageOf(recorder.Last().NetTotal, games);
    const double distance = DistanceInStandardErrors(average, games, stake);
    // The standard error with three significant digits at least.
    const double error = GameSigma / PortableSqrt(games) / 100;
    // Each further decimal is added while the error is below the next power of ten. After 1000000
    // games it is about 0,0189 DM: below 1 and below 0,1 but not below 0,01, so two decimals
    // become four and the digits 189 remain. Nine decimals are the limit.
    int decimals = 2;
    for (double size = 1; error < size && decimals < 9; size /= 10) ++decimals;
    // The expectation is 500 Pfennig less the stake, so at a stake of 5,00 DM the distance equals
    // the average itself. Exactly 2 or −2 standard errors still count as inside the band.
    return Money(average - (500.0 - stake)) + ", das sind " + GermanFixed(distance, 2) +
           " Standardfehler (18,93 DM / √" + GermanInteger(games) + " = " + GermanFixed(error, decimals) + " DM): " +
           (distance >= -2 && distance <= 2 ? "innerhalb" : "außerhalb") + " des Bandes von zwei Standardfehlern";
}

// The wording changes with the run: silent games add two remarks, and the closing verdict needs at
// least one game.
std::string AverageCurveCaption(const GameRecorder& recorder, std::uint16_t stake) {
    const bool silent = recorder.SilentGames() != 0;
    std::string caption =
        "Oben der durchschnittliche Gewinn je Spiel (Gesamtgewinn / Spiele" +
        std::string(silent ? ", die stillen Spiele eingeschlossen" : "") +
        ") über den Spielen auf logarithmischer Achse, nach jedem der ersten 87 Spiele und danach an etwa 200 "
        "Stellen je Zehnerpotenz" +
        std::string(silent ? " (bei den stillen Spielen an weniger)" : "") +
        "; gestrichelt die Erwartung, grau das Band von zwei Standardfehlern (2 · 18,93 DM / √n) um sie, der Punkt "
        "das Ende des Laufs. Seltene große Gewinne lassen den Durchschnitt springen. Unten derselbe Verlauf als "
        "Abstand von der Erwartung in Standardfehlern, (Durchschnitt − Erwartung) / (18,93 DM / √n): das Band ist "
        "hier der Streifen von −2 bis 2, der nicht enger wird, so dass ein Durchschnitt außerhalb des Bandes bei "
        "jeder Zahl von Spielen zu sehen ist.";
    if (recorder.Games() != 0) {
        // The same measure and the same inclusive limits as in DistanceText; if one is changed
        // without the other, caption and table can contradict each other.
        const double distance =
            DistanceInStandardErrors(AverageOf(recorder.Last().NetTotal, recorder.Games()), recorder.Games(), stake);
        caption += std::string(" Am Ende liegt der Durchschnitt dieses Laufs ") + (distance >= -2 && distance <= 2 ? "innerhalb" : "außerhalb") +
                   " des Bandes.";
    }
    return caption;
}

// What the table's columns hold: the payout of a game beside the net total, which is not its sum.
std::string ColumnsNote(const GameRecorder& recorder, std::uint16_t stake) {
    const bool silent = recorder.SilentGames() != 0;
    std::string note =
        "<p id=\"table-columns\">Jede Zeile ist die Zeile des Protokolls mit den Zahlen der Kopfzeile dahinter. "
        "„Gewinn (DM)“ ist die Auszahlung des Spiels vor dem Einsatz (1,00 bis 256,00 DM), „Gesamtgewinn (DM)“ "
        "die Auszahlungen aller Spiele bis dahin" +
        std::string(silent ? ", die stillen eingeschlossen," : "") + " weniger ihrer Einsätze (je " + Money(stake) +
        "), „Durchschn. Gewinn (DM)“ der Gesamtgewinn je Spiel. Von Zeile zu Zeile wächst der Gesamtgewinn um "
        "den Gewinn weniger den Einsatz";
    // The column adds up to the net total only when no stake is taken off and no silent games are
    // included in the total. At a stake of 5,00 DM a game paying 1,00 DM puts 1,00 in the column
    // but moves the total by −4,00.
    if (stake != 0 || silent) {
        note += ": die Summe der Spalte „Gewinn (DM)“ ist nicht der Gesamtgewinn.";
    } else {
        note += "; bei einem Einsatz von 0,00 DM ist die Summe der Spalte „Gewinn (DM)“ der Gesamtgewinn.";
    }
    return note + "</p>\n";
}

}  // namespace

// Reads the recorder and the facts without changing them. A run without games still gives a full
// page: the distance row, the captions and the shares each have their own case for it.
std::string ReportHtml(const GameRecorder& recorder, const RunFacts& facts) {
    const CountedGames& last = recorder.Last();
    const std::uint32_t games = recorder.Games();
    std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                       "<title>Auswertung – Das Wolkenhainer Spiel</title>\n<style>";
    html += Style;
    html += "</style>\n</head>\n<body>\n<main>\n<h1>Auswertung</h1>\n"
            "<p class=\"sub\">Das Wolkenhainer Spiel: ein Münzwurfspiel, dessen Gewinn sich mit jedem Kopf "
            "verdoppelt</p>\n";

    html += "<h2>Der Lauf</h2>\n<table>\n";
    Row(html, "Datum", XmlEscaped(facts.Date), "date");
    Row(html, "Wörter", facts.Words.empty() ? "keine" : "<code>" + XmlEscaped(facts.Words) + "</code>", "words");
    Row(html, "Rechner", XmlEscaped(facts.MachineName), "machine");
    Row(html, "Einsatz je Spiel", Money(facts.Stake), "stake");
    std::string seed = "– (die Titelseite wurde nicht verlassen)";
    // The seed is optional. Without one the row says so, and the link's row below adds that only
    // the words can be repeated.
    if (facts.Seed) {
        seed = GermanInteger(*facts.Seed);
        if (facts.SeedFromClock) seed += " (aus der Uhrzeit)";
    }
    Row(html, "Startwert", seed, "seed");
    std::string link = "<code>" + XmlEscaped(facts.Link) + "</code>";
    if (!facts.Seed) link += " (ohne Startwert: er wiederholt die Wörter, nicht die Spiele)";
    Row(html, "Link, der den Lauf wiederholt", link, "link");
    // The code also as a QR code, which the class's camera reads off the screen or the printed page.
    Row(html, "Ergebniscode",
        facts.Code.empty() ? "– (noch kein Spiel gezeigt)"
                           : "<code>" + XmlEscaped(facts.Code) + "</code>\n" +
                                 QrCodeSvgOf(facts.Code, "Der Ergebniscode " + facts.Code + " als QR-Code"),
        "code");
    html += "</table>\n";

    const std::uint32_t silent = recorder.SilentGames();
    html += "<h2>Die Zahlen</h2>\n<table>\n";
    std::string played = GermanInteger(games);
    if (silent != 0) played += " (davon " + GermanInteger(silent) + " still vorausgespielt, PRECALC)";
    Row(html, "Spiele", played, "games");
    Row(html, "Gesamtgewinn (die Gewinne aller Spiele weniger ihrer Einsätze)", Money(last.NetTotal), "total");
    const std::int64_t trueTotal = TrueNetTotal(recorder, facts.Stake);
    // The two totals differ only once the 32-bit one has wrapped, and then by a multiple of 2^32
    // Pfennig. A true total of 2147483648 Pfennig, for example, stands as −21474836,48 DM in the
    // row above. The extra row gives the total and average computed from the counts, while the
    // other rows keep the screen's figures.
    if (trueTotal != last.NetTotal) {
        Row(html, "Zahlenbereich",
            "Der Gesamtgewinn hat den Zahlenbereich des Programms (−21474836,48 DM bis 21474836,47 DM) verlassen "
            "und ist, wie auf dem Bildschirm, von dessen anderem Ende her weitergezählt; der Durchschnitt und Bild 1 "
            "folgen ihm. Aus den Anzahlen der Tabelle zu Bild 2 und 3 gerechnet beträgt er " +
                Money(static_cast<double>(trueTotal)) + ", je Spiel " +
                Money(static_cast<double>(trueTotal) / games) + ".",
            "range");
    }
    Row(html, "Durchschnittlicher Gewinn je Spiel (Gesamtgewinn / Spiele)", Money(AverageOf(last.NetTotal, games)),
        "average");
    // The 500 Pfennig are eight kinds worth 50 each, since every further head doubles the win and
    // halves the probability, plus 256,00 DM · 1/256 = 1,00 DM for 9x.
    Row(html, "Erwartung je Spiel",
        Money(500.0 - facts.Stake) + " (5,00 DM Gewinn erwartet, weniger " + Money(facts.Stake) + " Einsatz)",
        "expectation");
    // The 383,5 is the mean squared win: the kinds 1x to 8x give 0,5 + 1 + 2 + … + 64 = 127,5 and
    // 9x gives 256² / 256 = 256. The stake shifts every result equally, so it leaves the spread
    // alone and the text can be fixed.
    Row(html, "Standardabweichung eines Spiels",
        "18,93 DM (die Wurzel der Varianz 383,5 DM² − (5 DM)² = 358,5 DM²), bei jedem Einsatz", "sigma");
    Row(html, "Abstand des Durchschnitts von der Erwartung", DistanceText(recorder, facts.Stake), "distance");
    html += "</table>\n";

    // The picture numbers are written into headings, captions, file names and other rows of the
    // page, so reordering the figures means changing those texts too.
    Figure(html, "Bild 1: Der durchschnittliche Gewinn je Spiel und sein Abstand von der Erwartung",
           AverageCurvePicture(recorder, facts.Stake),
           AverageCurveCaption(recorder, facts.Stake), "wolkenhainer-bild1.svg");
    Figure(html, "Bild 2: Relative Häufigkeiten", FrequencyPicture(recorder),
           "Die Art eines Spiels ist die Zahl seiner Würfe: 1x gleich Zahl (Gewinn 1,00 DM) … 9x acht Köpfe, nach "
           "denen das Spiel endet (Gewinn 256,00 DM). Dunkel: wie oft jede Art im Lauf vorkam" +
               std::string(silent != 0 ? ", die stillen Spiele eingeschlossen" : "") +
               ", geteilt durch die Spiele; hell: ihre Wahrscheinlichkeit (1x: 1/2, 2x: 1/4 … 8x: 1/256, 9x: 1/256).",
           "wolkenhainer-bild2.svg");
    Figure(html, "Bild 3: Anteile am durchschnittlichen Gewinn", SharePicture(recorder),
           "Dunkel: was jede Art im Lauf zum durchschnittlichen Gewinn je Spiel vor dem Einsatz beitrug (Anzahl × "
           "Gewinn / Spiele); hell: was sie beitragen sollte, 0,50 DM je Art und 1,00 DM für 9x, zusammen 5,00 DM, "
           "der erwartete Gewinn.",
           "wolkenhainer-bild3.svg");

    html += "<h2>Die Tabelle zu Bild 2 und 3</h2>\n<table class=\"kinds\" id=\"kinds\">\n<thead><tr>"
            "<th scope=\"col\">Art</th><th scope=\"col\">Würfe</th><th scope=\"col\">Gewinn</th>"
            "<th scope=\"col\">Anzahl</th><th scope=\"col\">relative Häufigkeit</th>"
            "<th scope=\"col\">Wahrscheinlichkeit</th><th scope=\"col\">Anteil am Gewinn je Spiel</th>"
            "<th scope=\"col\">erwarteter Anteil</th></tr></thead>\n<tbody>\n";
    // The index is the number of heads; the kind shown is one more, because it counts throws.
    // Index 0 is thus 1x, a tail at once.
    for (unsigned h = 0; h < 9; ++h) {
        // Held as a double so that the divisions below keep their fractions.
        const double count = last.Histogram[h];
        const double frequency = games == 0 ? 0 : count / games;
        // The kind's part of the average win before the stake. If 50 of 100 games end without a
        // head, that is 50 · 100 / 100 = 50 Pfennig, just the expected 0,50 DM.
        const double share = games == 0 ? 0 : count * WinOf(h) / games;
        // The denominator doubles from 2 for 1x to 256 for 8x. 9x has the same 256 instead of 512,
        // because the game stops after eight heads and no closing tail halves its probability
        // again.
        html += "<tr><th scope=\"row\">" + std::to_string(h + 1) + "x</th><td>" + GermanInteger(h + 1) + "</td><td>" +
                Money(WinOf(h)) + "</td><td>" + GermanInteger(last.Histogram[h]) + "</td><td>" +
                GermanFixed(frequency, 4) + "</td><td>1/" + std::to_string(h >= 8 ? 256u : 2u << h) + " = " +
                GermanFixed(ProbabilityOf(h), 4) + "</td><td>" + Money(share) + "</td><td>" +
                Money(ExpectedShareOf(h)) + "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n";

    html += "<h2>Die Tabelle der Spiele</h2>\n<p id=\"table-note\">";
    // Inserted as markup, unescaped, so the note has to come ready for HTML.
    html += TableNoteHtml(recorder, facts.Table);
    html += "</p>\n";
    // The explanation of the columns makes sense only where there is a table, so it is left out
    // when the facts name none.
    if (facts.Table.Where != TableFacts::Kind::None) html += ColumnsNote(recorder, facts.Stake);
    html += "</main>\n</body>\n</html>\n";
    return html;
}

// The view points at a constant that lasts as long as the program, so callers may keep it.
std::string_view ReportStyleSheet() { return Style; }

// Passes on to Row, which other source files cannot reach in its unnamed namespace. The same rule
// holds: the name is escaped here, the value must already be markup.
void AppendReportRow(std::string& html, std::string_view name, std::string_view value, std::string_view id) {
    Row(html, name, value, id);
}

// Gives other pages the same figure, with its screen reader label and save link. Caption and file
// name go in unescaped.
void AppendReportFigure(std::string& html, std::string_view heading, const std::string& svg, std::string_view caption,
                        std::string_view file) {
    Figure(html, heading, svg, caption, file);
}
