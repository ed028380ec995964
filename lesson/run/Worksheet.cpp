/*
 * Builds the printable German worksheet for a lesson on expectation, standard deviation and the
 * law of large numbers, as one HTML page. WorksheetHtml joins the run's facts, the rules, the
 * tasks and the solutions, all drawn from the same WorksheetFigures. Whether the figures hold a
 * seed decides much of the text: with one, the class shares a run and the solutions give its real
 * numbers; without one, they give expected values. Money is counted in Pfennig until it is turned
 * into text, and game counts include the silent games, as the averages do.
 */
#include "lesson/run/Worksheet.h"

#include "lesson/run/GameRecorder.h"
#include "lesson/run/Report.h"
#include "lesson/run/ReportPictures.h"
#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/PortableMath.h"
#include "lesson/shared/QrCode.h"
#include "lesson/shared/SvgWriter.h"

namespace {

// The report's look, and what a sheet to write on needs besides: blanks, tasks that a page break never
// splits, the solutions on a page of their own.
constexpr std::string_view SheetStyle = R"(
.blank { display: inline-block; min-width: 6em; border-bottom: 1px solid #000; }
td.blank-cell { min-width: 6em; height: 1.4em; }
section.task { break-inside: avoid; page-break-inside: avoid; margin: 0.6em 0 1em; }
section.task h3 { font-size: 1em; margin: 0 0 0.3em; }
p.level { font-weight: bold; margin: 1.2em 0 0.2em; }
p.name { margin: 1em 0; }
p.name .blank { min-width: 10em; margin-right: 1em; }
div.lesson-link { display: flex; gap: 1em; align-items: flex-start; break-inside: avoid; page-break-inside: avoid; }
div.lesson-link svg.qr { width: 32mm; height: 32mm; flex: none; }
h2.solutions { break-before: page; page-break-before: always; }
.lines { display: block; border-bottom: 1px solid #000; height: 1.6em; }
)";

// Takes a double because expectations and band limits are fractions of a Pfennig; the total of a
// run goes through PfennigText instead.
std::string Money(double pfennig) { return GermanMoney(pfennig) + " DM"; }

// The average as the header and the table's row give it.
std::string AverageText(double pfennig) {
    std::string text;
    AppendGermanMoney(text, pfennig);
    return text + " DM";
}

// The net total is a whole number of Pfennig and stays an integer up to its text, so a large total
// loses no digits in a double.
std::string PfennigText(std::int64_t pfennig) {
    std::string text;
    AppendGermanPfennig(text, pfennig);
    return text + " DM";
}

std::string Blank() { return "<span class=\"blank\"></span>"; }

// The heading's id is the section's id with "-title", which aria-labelledby points to, so each id
// may occur once on the page: tasks use a1 to b3, solutions the same with l- in front. Heading and
// body are inserted as HTML, so a caller must escape foreign text itself.
std::string Task(std::string_view id, std::string_view heading, std::string_view body) {
    return "<section class=\"task\" id=\"" + std::string(id) + "\" aria-labelledby=\"" + std::string(id) +
           "-title\">\n<h3 id=\"" + std::string(id) + "-title\">" + std::string(heading) + "</h3>\n" +
           std::string(body) + "</section>\n";
}

// The chance of a game with h heads. Up to seven heads it is 1/2 for each toss including the final
// tail: h = 3 gives 2 << 3 = 16, so 1/16. Eight heads end the game without a further toss, so h =
// 8 has the same 1/256 as h = 7, and the nine chances add up to 1.
std::string ProbabilityText(unsigned h) { return "1/" + std::to_string(h >= 8 ? 256u : 2u << h); }

// The games counted after a point: the silent ones and those shown.
std::uint32_t GamesAt(const LessonSettings& settings, std::uint32_t shown) { return settings.SilentGames + shown; }

// Names a point by the number seen on the screen, with its place among the shown games added when
// silent ones came before. With 1000 silent games, the 10th shown is "Spiel 1.010 (dem 10.
// gezeigten)".
std::string GameName(const LessonSettings& settings, std::uint32_t shown) {
    const std::uint32_t silent = settings.SilentGames;
    if (silent == 0) return "Spiel " + GermanInteger(shown);
    // The number the log writes, which wraps as the program's counter does.
    return "Spiel " + GermanInteger(static_cast<std::int32_t>(silent + shown)) + " (dem " + GermanInteger(shown) +
           ". gezeigten)";
}

// States what the run depends on: words, seed, stake and silent games. The words are typed by the
// user and the link is built from them, so both are escaped.
std::string RunTable(const WorksheetFigures& figures, const WorksheetFacts& facts) {
    std::string html = "<table>\n";
    AppendReportRow(html, "Wörter", facts.Words.empty() ? "keine" : "<code>" + XmlEscaped(facts.Words) + "</code>", "words");
    AppendReportRow(html, "Startwert",
                    figures.Seed ? GermanInteger(*figures.Seed)
                                 : "keiner: jeder Lauf bekommt seinen eigenen aus der Uhrzeit, jede und jeder "
                                   "sieht andere Würfe",
                    "seed");
    AppendReportRow(html, "Einsatz je Spiel", Money(figures.Settings.Stake), "stake");
    // Without silent games the row is left out, as GameName then gives plain numbers too.
    if (figures.Settings.SilentGames != 0)
        AppendReportRow(html, "Stille Spiele (PRECALC)",
                        GermanInteger(figures.Settings.SilentGames) +
                            " Spiele laufen vorher ohne Anzeige; sie zählen in allen Zahlen mit",
                        "silent");
    // The link also as a QR code, which the pupils' tablets read off the sheet or the projector.
    html += "</table>\n<div class=\"lesson-link\">\n" + QrCodeSvgOf(facts.Link, "Der Link zum Lauf als QR-Code") +
            "<p id=\"link\">Der Link zum Lauf:<br><code>" + XmlEscaped(facts.Link) + "</code></p>\n</div>\n";
    return html;
}

// Only the stake varies here. The limit of nine tosses and the wins are fixed in the text and have
// to agree with WinOf and ProbabilityText, from which the tables are filled.
std::string Rules(const LessonSettings& settings) {
    return "<p>Eine Münze wird geworfen, bis <em>Zahl</em> fällt, höchstens neunmal: nach acht Köpfen ist das Spiel "
           "zu Ende. Der Gewinn beträgt 1,00 DM und verdoppelt sich mit jedem Kopf (0 Köpfe: 1,00 DM, 1 Kopf: "
           "2,00 DM, … 8 Köpfe: 256,00 DM). Jedes Spiel kostet " +
           Money(settings.Stake) +
           " Einsatz. Die Art eines Spiels ist die Zahl seiner Würfe: 1x ist sofort Zahl, 9x sind acht Köpfe. Oben "
           "links zeigt der Bildschirm nach jedem Spiel „Spiel“ (seine Nummer), „Gesamtgewinn“ (alle Gewinne "
           "weniger aller Einsätze) und „Durchschn. Gewinn“ (Gesamtgewinn geteilt durch die Zahl der Spiele); die "
           "Taste <kbd>1</kbd> zeigt rechts die Anzahlen der Arten, <kbd>2</kbd> ihre relativen Häufigkeiten, "
           "<kbd>Tab</kbd> lässt ein Spiel je Taste laufen, die Leertaste hält an.</p>\n";
}

// The table the pupils fill in at the last worksheet point. The divisor is silent plus shown
// games, since the screen's counts include both: 50 silent games and a point at 100 shown ones
// would give 150.
std::string KindsTask(const LessonSettings& settings) {
    const std::uint32_t last = WorksheetShownGames.back();
    std::string body = "<p>Halte nach " + GameName(settings, last) +
                       " an (Leertaste) und trage mit der Taste <kbd>1</kbd> die Anzahl jeder Art ein. Berechne "
                       "die relative Häufigkeit (Anzahl geteilt durch " +
                       GermanInteger(GamesAt(settings, last)) +
                       " Spiele) und vergleiche sie mit der Wahrscheinlichkeit.</p>\n<table>\n<thead><tr><th "
                       "scope=\"col\">Art</th><th scope=\"col\">Gewinn</th><th scope=\"col\">Anzahl</th><th "
                       "scope=\"col\">relative Häufigkeit</th><th scope=\"col\">Wahrscheinlichkeit</th></tr></thead>\n"
                       "<tbody>\n";
    // h counts heads and the kind counts tosses, so the row for h heads is labelled h + 1, from 1x
    // to 9x. The win is printed, while count, frequency and probability stay blank; the
    // probability is the answer to A1.
    for (unsigned h = 0; h < 9; ++h)
        body += "<tr><th scope=\"row\">" + std::to_string(h + 1) + "x</th><td>" + Money(WinOf(h)) +
                "</td><td class=\"blank-cell\"></td><td class=\"blank-cell\"></td><td class=\"blank-cell\"></td></tr>\n";
    return body + "</tbody>\n</table>\n";
}

// Without a seed in the link each pupil sees different tosses, so the opening sentence must not
// promise a shared run. The points are those AveragesSolution answers, in the same order.
std::string AveragesTask(const LessonSettings& settings, bool ownRun) {
    std::string body = std::string("<p>") +
                       (ownRun ? "Starte deinen eigenen Lauf über den Link. "
                               : "Alle starten denselben Lauf über den Link: ihr seht dieselben Würfe. ") +
                       "Schalte mit <kbd>Tab</kbd> auf ein Spiel je Taste oder halte mit der Leertaste an, und lies "
                       "oben links ab:</p>\n<table>\n<thead><tr><th scope=\"col\">nach</th><th "
                       "scope=\"col\">Gesamtgewinn</th><th scope=\"col\">Durchschn. Gewinn</th></tr></thead>\n<tbody>\n";
    for (const std::uint32_t shown : WorksheetShownGames)
        body += "<tr><th scope=\"row\">" + GameName(settings, shown) +
                "</th><td class=\"blank-cell\"></td><td class=\"blank-cell\"></td></tr>\n";
    return body + "</tbody>\n</table>\n<p>Vergleiche den Durchschnitt mit dem Erwartungswert aus A2: Wann liegt er "
                  "näher daran?</p>\n";
}

// The figure 18,93 DM is fixed text because the stake does not enter it: a stake shifts every
// result by the same amount and leaves the spread as it is. SolutionsPart shows where it comes
// from.
std::string BandTask(const LessonSettings& settings) {
    std::string body =
        "<p>Die Standardabweichung des Gewinns eines Spiels ist 18,93 DM. Der Durchschnitt von n Spielen streut "
        "nur noch um den Standardfehler 18,93 DM / √n. Das Band von zwei Standardfehlern um den Erwartungswert "
        "reicht von Erwartung − 2 · 18,93 DM / √n bis Erwartung + 2 · 18,93 DM / √n. Berechne es und kreuze an, "
        "ob der Durchschnitt deines Laufs darin liegt.</p>\n<table>\n<thead><tr><th scope=\"col\">nach</th><th "
        "scope=\"col\">n</th><th scope=\"col\">Standardfehler</th><th scope=\"col\">Band von</th><th "
        "scope=\"col\">bis</th><th scope=\"col\">im Band? ja / nein</th></tr></thead>\n<tbody>\n";
    // n is printed beside the name because the two can differ in meaning: the name may point to
    // the shown game, while the standard error needs all games counted so far.
    for (const std::uint32_t shown : WorksheetShownGames)
        body += "<tr><th scope=\"row\">" + GameName(settings, shown) + "</th><td>" +
                GermanInteger(GamesAt(settings, shown)) +
                "</td><td class=\"blank-cell\"></td><td class=\"blank-cell\"></td><td class=\"blank-cell\"></td><td "
                "class=\"blank-cell\"></td></tr>\n";
    return body + "</tbody>\n</table>\n";
}

// Asks when the average leaves the band and returns, over the games up to the last worksheet
// point. ExcursionSolution answers from the figures' Excursions and GamesOutside, so both must
// speak of the same range.
std::string ExcursionTask(const LessonSettings& settings) {
    return "<p>Öffne nach " + GameName(settings, WorksheetShownGames.back()) +
           " die <em>Auswertung</em> (Bild 1 zeigt das Band grau) oder lade die <em>Tabelle (CSV)</em> in eine "
           "Tabellenkalkulation. Nach welchem Spiel verlässt der Durchschnitt das Band zum ersten Mal, nach welchem "
           "kehrt er zurück? Liegt er dabei darüber oder darunter?</p>\n<p>verlässt das Band nach Spiel " +
           Blank() + " &nbsp; kehrt zurück nach Spiel " + Blank() + " &nbsp; darüber / darunter: " + Blank() +
           "</p>\n<p>Wie viele der ersten " + GermanInteger(WorksheetShownGames.back()) +
           " gezeigten Spiele endet der Durchschnitt außerhalb des Bandes? " + Blank() + "</p>\n";
}

// The tasks build on each other: A4 has the column for the probabilities found in A1, A3 compares
// with the expectation from A2, and B3 argues from A3 and B1. Changing an order or a label means
// changing these references in the texts as well.
std::string TasksPart(const WorksheetFigures& figures) {
    const LessonSettings& settings = figures.Settings;
    const bool ownRun = !figures.Seed;
    std::string html = "<h2>Aufgaben</h2>\n<p class=\"level\">Basis</p>\n";
    std::string probabilities =
        "<p>Mit welcher Wahrscheinlichkeit endet ein Spiel nach 0, 1, 2 … Köpfen? Trage in A4 die "
        "Wahrscheinlichkeit jeder Art ein (Tipp: jeder Wurf zeigt mit Wahrscheinlichkeit 1/2 Kopf; 9x heißt acht "
        "Köpfe hintereinander, gleich was danach käme).</p>\n";
    html += Task("a1", "A1 Wahrscheinlichkeiten", probabilities);
    html += Task("a2", "A2 Erwartungswert und fairer Einsatz",
                 "<p>Berechne den Erwartungswert des Gewinns eines Spiels (Summe aus Gewinn mal Wahrscheinlichkeit "
                 "über alle Arten): " + Blank() + " DM. Wie viel gewinnt man je Spiel im Mittel bei einem Einsatz "
                 "von " + Money(settings.Stake) + "? " + Blank() + " DM. Welcher Einsatz macht das Spiel fair? " +
                     Blank() + " DM</p>\n");
    html += Task("a3", "A3 Der Durchschnitt im Lauf", AveragesTask(settings, ownRun));
    html += Task("a4", "A4 Relative Häufigkeiten", KindsTask(settings));
    html += "<p class=\"level\">Erweiterung</p>\n";
    html += Task("b1", "B1 Standardabweichung und Band", BandTask(settings));
    html += Task("b2", "B2 Außerhalb des Bandes", ExcursionTask(settings));
    html += Task("b3", "B3 Deutung",
                 "<p>Jemand sagt nach einer langen Folge von 1x-Spielen: „Jetzt ist ein großer Gewinn fällig, der "
                 "Durchschnitt muss sich ja ausgleichen.“ Was sagt das Gesetz der großen Zahlen dazu, und was "
                 "nicht? Begründe mit deinen Zahlen aus A3 und B1.</p>\n<span class=\"lines\"></span><span "
                 "class=\"lines\"></span><span class=\"lines\"></span>\n");
    return html;
}

// Shows how the expectation comes about kind by kind. For 4x the win of 8,00 DM times 1/16 gives
// 0,50 DM, and the kinds 1x to 8x all give that share; 9x gives 256,00 DM times 1/256, which is
// 1,00 DM.
std::string ProbabilitySolution() {
    std::string html = "<table>\n<thead><tr><th scope=\"col\">Art</th><th scope=\"col\">Gewinn</th><th "
                       "scope=\"col\">Wahrscheinlichkeit</th><th scope=\"col\">Gewinn · Wahrscheinlichkeit</th>"
                       "</tr></thead>\n<tbody>\n";
    for (unsigned h = 0; h < 9; ++h)
        html += "<tr><th scope=\"row\">" + std::to_string(h + 1) + "x</th><td>" + Money(WinOf(h)) + "</td><td>" +
                ProbabilityText(h) + " = " + GermanFixed(ProbabilityOf(h), 4) + "</td><td>" +
                Money(ExpectedShareOf(h)) + "</td></tr>\n";
    return html + "</tbody>\n</table>\n";
}

// With a seed the rows hold the replayed totals and averages; without one they hold the expected
// total and the band in which the average usually lies.
std::string AveragesSolution(const WorksheetFigures& figures) {
    const LessonSettings& settings = figures.Settings;
    // The expected win is 500 Pfennig, so a stake of 300 leaves 200, or 2,00 DM a game. A stake
    // above 500 makes it negative.
    const double expected = 500.0 - settings.Stake;
    std::string html = "<table id=\"solution-averages\">\n<thead><tr><th scope=\"col\">nach</th><th "
                       "scope=\"col\">Gesamtgewinn</th><th scope=\"col\">Durchschn. Gewinn</th></tr></thead>\n<tbody>\n";
    if (figures.Seed) {
        for (const WorksheetPoint& point : figures.Points)
            html += "<tr data-game=\"" + std::to_string(point.Game) + "\"><th scope=\"row\">" +
                    GameName(settings, point.Shown) + "</th><td class=\"total\">" + PfennigText(point.NetTotal) +
                    "</td><td class=\"average\">" + AverageText(point.Average) + "</td></tr>\n";
        return html + "</tbody>\n</table>\n<p>Die Zahlen dieses Laufs: jede und jeder mit dem Link sieht sie.</p>\n";
    }
    for (const std::uint32_t shown : WorksheetShownGames) {
        const std::uint32_t games = GamesAt(settings, shown);
        // The expected total grows with the number of games while the band around the average
        // narrows. At a stake of 300 Pfennig and 100 games: 200,00 DM in total, and an average
        // between about -1,79 DM and 5,79 DM.
        html += "<tr><th scope=\"row\">" + GameName(settings, shown) + "</th><td>erwartet " +
                Money(expected * games) + "</td><td>erwartet " + Money(expected) + ", meist zwischen " +
                Money(expected - BandHalfWidth(games)) + " und " + Money(expected + BandHalfWidth(games)) +
                "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n<p>Jeder Lauf hat seine eigenen Zahlen; erwartet wird der Erwartungswert, "
                  "und der Durchschnitt liegt meist (bei großem n in etwa 95 von 100 Läufen) im Band von B1.</p>\n";
}

// Answers A4 at the last worksheet point, with the same divisor as KindsTask.
std::string KindsSolution(const WorksheetFigures& figures) {
    const LessonSettings& settings = figures.Settings;
    const std::uint32_t games = GamesAt(settings, WorksheetShownGames.back());
    std::string html = "<p>Nach " + GameName(settings, WorksheetShownGames.back()) + ", " + GermanInteger(games) +
                       " Spiele:</p>\n<table id=\"solution-kinds\">\n<thead><tr><th scope=\"col\">Art</th><th "
                       "scope=\"col\">Anzahl</th><th scope=\"col\">relative Häufigkeit</th><th "
                       "scope=\"col\">Wahrscheinlichkeit</th></tr></thead>\n<tbody>\n";
    for (unsigned h = 0; h < 9; ++h) {
        std::string count;
        std::string frequency;
        if (figures.Seed) {
            count = GermanInteger(figures.Kinds[h]);
            // The cast keeps this from being an integer division, which would give 0 for any kind
            // that does not make up all games.
            frequency = GermanFixed(static_cast<double>(figures.Kinds[h]) / games, 4);
        } else {
            // One decimal, because expected counts are rarely whole: for 9x in 1000 games it is
            // 1000/256, shown as 3,9.
            count = "erwartet " + GermanFixed(ProbabilityOf(h) * games, 1);
            frequency = "erwartet " + GermanFixed(ProbabilityOf(h), 4);
        }
        html += "<tr><th scope=\"row\">" + std::to_string(h + 1) + "x</th><td class=\"count\">" + count +
                "</td><td class=\"frequency\">" + frequency + "</td><td>" + ProbabilityText(h) + " = " +
                GermanFixed(ProbabilityOf(h), 4) + "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// Answers B1. The band itself follows from stake and number of games and is given in either case;
// whether the average lies in it can only be said for a known seed.
std::string BandSolution(const WorksheetFigures& figures) {
    const LessonSettings& settings = figures.Settings;
    const double expected = 500.0 - settings.Stake;
    std::string html = "<table id=\"solution-band\">\n<thead><tr><th scope=\"col\">nach</th><th scope=\"col\">n</th>"
                       "<th scope=\"col\">Standardfehler</th><th scope=\"col\">Band von</th><th scope=\"col\">bis</th>"
                       "<th scope=\"col\">im Band?</th></tr></thead>\n<tbody>\n";
    // The index ties each point to figures.Points[i], so with a seed Points must hold an entry for
    // each of WorksheetShownGames, in the same order.
    for (std::size_t i = 0; i < WorksheetShownGames.size(); ++i) {
        const std::uint32_t games = GamesAt(settings, WorksheetShownGames[i]);
        const double half = BandHalfWidth(games);
        std::string inside = "bei jedem Lauf anders";
        if (figures.Seed) {
            const double distance = figures.Points[i].Distance;
            // Distance is measured in standard errors and the limits belong to the band. The test
            // uses the unrounded value, so 2,004 reads "nein" although the text beside it shows
            // 2,00.
            inside = distance >= -2 && distance <= 2 ? "ja" : "nein";
            inside += " (" + GermanFixed(distance, 2) + " Standardfehler)";
        }
        // half is two standard errors in Pfennig, so one error in DM is half / 200: at 100 games
        // about 379 / 200, shown as 1,89 DM.
        html += "<tr><th scope=\"row\">" + GameName(settings, WorksheetShownGames[i]) + "</th><td>" +
                GermanInteger(games) + "</td><td>" + GermanFixed(half / 200, 2) + " DM</td><td>" +
                Money(expected - half) + "</td><td>" + Money(expected + half) + "</td><td class=\"inside\">" + inside +
                "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// Answers B2. An excursion is a stretch of games whose average lies outside the band, with the
// game it left after and, if it came back, the game of return. Without a seed there is nothing to
// list and a general explanation stands in.
std::string ExcursionSolution(const WorksheetFigures& figures) {
    const std::uint32_t shown = WorksheetShownGames.back();
    if (!figures.Seed)
        return "<p>Bei jedem Lauf anders. Das Band ist so gewählt, dass der Durchschnitt bei großem n meist darin "
               "liegt; einzelne Ausflüge darüber hinaus sind normal, besonders nach einem seltenen großen Gewinn "
               "(darüber) oder nach vielen kleinen Gewinnen (darunter).</p>\n";
    std::string html;
    if (figures.Excursions.empty()) {
        html = "<p id=\"solution-excursions\">In diesem Lauf bleibt der Durchschnitt in den ersten " +
               GermanInteger(shown) + " gezeigten Spielen immer im Band.</p>\n";
    } else {
        html = "<ul id=\"solution-excursions\">\n";
        // Keeps the list short enough for a sheet. With 11 excursions, eight are listed and the
        // line after the list speaks of 3 more.
        constexpr std::size_t Listed = 8;
        for (std::size_t i = 0; i < figures.Excursions.size() && i < Listed; ++i) {
            const BandExcursion& e = figures.Excursions[i];
            // An excursion still open at the last point has no Back: the attribute is then "-" and
            // the text names the last game, cast to a signed number as in GameName so that both
            // show the same one.
            html += "<li data-out=\"" + std::to_string(e.Out) + "\" data-back=\"" +
                    (e.Back ? std::to_string(*e.Back) : std::string("-")) + "\">verlässt das Band nach Spiel " +
                    GermanInteger(e.Out) + (e.Above ? " (darüber)" : " (darunter)") + ", " +
                    (e.Back ? "kehrt zurück nach Spiel " + GermanInteger(*e.Back)
                            : "bis Spiel " + GermanInteger(static_cast<std::int32_t>(figures.Settings.SilentGames + shown)) +
                                  " nicht zurück") +
                    "</li>\n";
        }
        html += "</ul>\n";
        if (figures.Excursions.size() > Listed)
            html += "<p>… und " + GermanInteger(static_cast<std::int64_t>(figures.Excursions.size() - Listed)) +
                    " weitere Male.</p>\n";
    }
    // Counts games, not excursions, so it covers the unlisted ones too and is also given when the
    // list is empty.
    return html + "<p id=\"solution-outside\">Der Durchschnitt endet nach " + GermanInteger(figures.GamesOutside) +
           " der ersten " + GermanInteger(shown) + " gezeigten Spiele außerhalb des Bandes.</p>\n";
}

// Mirrors TasksPart task by task. Its heading carries the class that SheetStyle starts on a new
// page, so the solutions can be kept back when the sheet is handed out.
std::string SolutionsPart(const WorksheetFigures& figures) {
    const std::uint16_t stake = figures.Settings.Stake;
    std::string html = "<h2 class=\"solutions\">Lösungen</h2>\n";
    if (figures.Seed) {
        html += "<p>Die Zahlen von A3, A4, B1 und B2 sind die dieses Laufs (Startwert " + GermanInteger(*figures.Seed) +
                "): Das Programm hat ihn für dieses Blatt Spiel für Spiel mit denselben Würfen nachgespielt.</p>\n";
    } else {
        html += "<p>Ohne Startwert spielt jede und jeder einen eigenen Lauf: Die Lösungen von A3, A4, B1 und B2 sind "
                "die Erwartungswerte, an denen sich die eigenen Zahlen messen.</p>\n";
    }
    html += Task("l-a1", "A1", ProbabilitySolution());
    html += Task("l-a2", "A2",
                 "<p>Erwartungswert: 8 · 0,50 DM + 1,00 DM = <strong>5,00 DM</strong> (jede Art 1x bis 8x trägt "
                 "1,00 DM · 2<sup>k</sup> · 1/2<sup>k+1</sup> = 0,50 DM bei, 9x 256,00 DM · 1/256 = 1,00 DM). Im "
                 "Mittel je Spiel: 5,00 DM − " + Money(stake) + " = <strong id=\"solution-expectation\">" +
                     Money(500.0 - stake) + "</strong>. Fair ist ein Einsatz von 5,00 DM.</p>\n");
    // From here the answers depend on the run; A1 does not, and A2 only through the stake.
    html += Task("l-a3", "A3", AveragesSolution(figures));
    html += Task("l-a4", "A4", KindsSolution(figures));
    // The mean of the squared win is 127,5 for the kinds 1x to 8x plus 256 for 9x, together 383,5;
    // less the square of 5 this leaves 358,5, whose root is 18,93.
    html += Task("l-b1", "B1",
                 "<p>Standardabweichung: √(383,5 DM² − (5 DM)²) = √358,5 DM ≈ 18,93 DM, bei jedem Einsatz.</p>\n" +
                     BandSolution(figures));
    html += Task("l-b2", "B2", ExcursionSolution(figures));
    html += Task("l-b3", "B3",
                 "<p>Die Münze hat kein Gedächtnis: Jeder Wurf zeigt wieder mit Wahrscheinlichkeit 1/2 Kopf, ein "
                 "großer Gewinn wird nie „fällig“. Das Gesetz der großen Zahlen sagt nicht, dass sich Verluste "
                 "ausgleichen; der Gesamtgewinn entfernt sich sogar immer weiter von seiner Erwartung (um etwa "
                 "18,93 DM · √n). Nur der Durchschnitt nähert sich dem Erwartungswert, weil die frühen Spiele in "
                 "immer mehr Spielen untergehen: Sein Band wird mit √n enger, bei 100 Spielen ± 3,79 DM, bei 1000 "
                 "Spielen ± 1,20 DM.</p>\n");
    return html;
}

}  // namespace

std::string WorksheetHtml(const WorksheetFigures& figures, const WorksheetFacts& facts) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                       "<title>Arbeitsblatt – Das Wolkenhainer Spiel</title>\n<style>";
    html += ReportStyleSheet();
    // Comes after the report's rules, so that where both style the same thing with equal weight,
    // the sheet's rule wins.
    html += SheetStyle;
    html += "</style>\n</head>\n<body>\n<main>\n<h1>Arbeitsblatt: Das Wolkenhainer Spiel</h1>\n"
            "<p class=\"sub\">Erwartungswert, Standardabweichung und das Gesetz der großen Zahlen an einem "
            "Münzwurfspiel</p>\n<p class=\"name\">Name: " +
            Blank() + " Klasse: " + Blank() + " Datum: " + Blank() + "</p>\n<h2>Der Lauf</h2>\n";
    // The run and its link stand before the tasks, because A3 sends the pupils to that link.
    html += RunTable(figures, facts);
    html += "<h2>Das Spiel</h2>\n" + Rules(figures.Settings);
    html += TasksPart(figures);
    html += SolutionsPart(figures);
    html += "</main>\n</body>\n</html>\n";
    return html;
}
