#!/usr/bin/python3
"""The report as a teacher prints it and reads its pictures: printed by Chromium to PDF on A4 and drawn page
by page (pdftoppm), nothing beyond the right margin, the Ergebniscode's QR code read off the first page,
for a long run with the widest tables, for a run of one game and for a class of long names and counts of
nine digits (which also fits a 1280-px window); that run's point in Bild 1; Bild 1's two panels read back as
a reader reads them, against their axes' labels: the run's line where the table's rows put it and the
band's edges at -2 and 2; and the class's Bild 1, each run's line ending where the class's table puts it, a
total beyond the program's 32 bits too.
Usage: ReportPrintTest.py BINARY [FOLDER FOR THE PAGES]"""

import base64
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

import lxml.etree
import pandas
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from Browser import Browser  # noqa: E402

BINARY = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="wolkenhainer-print-")
PAGES = sys.argv[2] if len(sys.argv) > 2 else WORK
SVG = "{http://www.w3.org/2000/svg}"
SIGMA = math.sqrt(383.5 - 25)  # DM, one game's net gain
A4 = (210, 297)  # mm
MARGIN = 15  # mm, the report's @page margin
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def report_of(name, words, keys, csv=False):
    report = os.path.join(WORK, name + ".html")
    table = os.path.join(WORK, name + ".csv")
    args = [BINARY, "--headless", "--seed=3", "--keys=" + keys, "--report=" + report] + (["--csv=" + table] if csv else [])
    subprocess.run(args + words, capture_output=True, timeout=120)
    return report, table


def printed(browser, report, sheet_style="", resolution=60):
    """The report printed to PDF as Chromium prints it (its own @page: A4, 15 mm margins), with
    `sheet_style` added to its styles; its pages drawn at `resolution` dots an inch."""
    browser.open(report)
    if sheet_style:
        browser.driver.execute_script("const style = document.createElement('style'); style.textContent = arguments[0];"
                                      " document.head.appendChild(style);", sheet_style)
    pdf = browser.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
    stem = os.path.join(WORK, "%s%s" % (os.path.basename(report)[:-5], "-wide" if sheet_style else ""))
    with open(stem + ".pdf", "wb") as out:
        out.write(base64.b64decode(pdf["data"]))
    subprocess.run(["pdftoppm", "-r", str(resolution), "-png", stem + ".pdf", stem], check=True)
    pages = sorted((name for name in os.listdir(WORK) if re.fullmatch(re.escape(os.path.basename(stem)) + r"-\d+\.png", name)),
                   key=lambda name: int(name.rsplit("-", 1)[1][:-4]))
    return [Image.open(os.path.join(WORK, page)).convert("L") for page in pages]


def check_print(name, browser, report, qr=True):
    """On A4 the page area ends 15 mm before the paper's right edge, and Chromium cuts what lies beyond it.
    So that a cut shows, the report is printed once more on a sheet wider by 100 mm whose document keeps
    A4's width (the page area's 180 mm): it lays out alike, page for page, and what would be cut on A4 is
    drawn beside."""
    pages = printed(browser, report)
    check(len(pages) >= 2, "%s: printed on %d pages" % (name, len(pages)))
    for number, page in enumerate(pages, 1):
        check(abs(page.size[1] / page.size[0] - A4[1] / A4[0]) < 0.01, "%s: page %d is A4 (%s)" % (name, number, page.size))
        if PAGES != WORK:
            page.save(os.path.join(PAGES, "%s-page%d.png" % (name, number)))
    wide = printed(browser, report, "@page { size: %dmm %dmm; } html { width: %dmm; }" %
                   (A4[0] + 100, A4[1], A4[0] - 2 * MARGIN), resolution=150)
    check(len(wide) == len(pages), "%s: the wide sheet has the pages of A4 (%d, %d)" % (name, len(wide), len(pages)))
    # A run's Ergebniscode's QR code on the first page, read off the paper (at 150 dots an inch) by zbar's reader.
    if qr:
        code = re.search(r'<td id="code"><code>([^<]+)</code>', open(report, encoding="utf-8").read()).group(1)
        first = os.path.join(WORK, name + "-first-page.png")
        wide[0].save(first)
        read = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", first],
                              capture_output=True, text=True)
        check(read.stdout == code + "\n", "%s: the printed QR code reads %r, the code is %s" % (name, read.stdout, code))
    for number, page in enumerate(wide, 1):
        right = page.point(lambda value: 255 if value < 245 else 0).getbbox()
        inked = 0 if right is None else right[2] * (A4[0] + 100) / page.size[0]
        check(inked <= A4[0] - MARGIN + 0.2,
              "%s: page %d ends %.1f mm from the paper's left edge, within the margin's %d mm" %
              (name, number, inked, A4[0] - MARGIN))


def pictures(report):
    text = open(report, encoding="utf-8").read()
    return [lxml.etree.fromstring(base64.b64decode(data)) for data in re.findall(r'base64,([^"]+)"', text)]


def number(text):
    """A label's number: German decimal comma, blank as thousands separator, "Mio."/"Mrd."."""
    scale = {"Mio.": 1e6, "Mrd.": 1e9}
    words = text.replace("−", "-").split()
    if words[-1] in scale:
        return float(words[0].replace(",", ".")) * scale[words[-1]]
    return float("".join(words).replace(",", "."))


class Panel:
    """One panel of Bild 1, read back from its axes' labels: the value labels at its left (each 4 units
    below its grid line) and the game labels below it (log axis)."""

    def __init__(self, picture, clip):
        area = picture.find(".//%sclipPath[@id='%s']/%srect" % (SVG, clip, SVG))
        self.top, self.bottom = float(area.get("y")), float(area.get("y")) + float(area.get("height"))
        self.left = float(area.get("x"))
        labels = [(t.get("text-anchor"), float(t.get("x")), float(t.get("y")), t.text) for t in picture.iter(SVG + "text")]
        values = [(number(text), y - 4) for anchor, x, y, text in labels
                  if anchor == "end" and x < self.left and self.top - 1 <= y - 4 <= self.bottom + 1]
        games = [(math.log10(number(text)), x) for anchor, x, y, text in labels
                 if anchor == "middle" and abs(y - (self.bottom + 16)) < 0.01]
        (v0, y0), (v1, y1) = values[0], values[-1]
        (g0, x0), (g1, x1) = games[0], games[-1]
        self.y = lambda value: y0 + (value - v0) * (y1 - y0) / (v1 - v0)
        self.x = lambda game: x0 + (math.log10(game) - g0) * (x1 - x0) / (g1 - g0)
        self.values, self.games = values, games

    def line(self, picture, figure):
        line = picture.find(".//%spolyline[@data-last-%s]" % (SVG, figure))
        return [tuple(map(float, point.split(","))) for point in line.get("points").split()]


def curve_games(last):
    """The games at which the report keeps the average: every game up to 87, then each 1/87 beyond the one
    before, and the last game."""
    games, game = [], 1
    while game <= last:
        games.append(game)
        game += 1 if game < 87 else game // 87
    if games[-1] != last:
        games.append(last)
    return games


def check_panels(name, report, table, stake=500):
    picture = pictures(report)[0]
    rows = pandas.read_csv(table, sep=";", decimal=",", encoding="utf-8-sig").set_index("Spiel")
    expectation = (500 - stake) / 100
    average = lambda game: rows.loc[game, "Gesamtgewinn (DM)"] / game
    distance = lambda game: (average(game) - expectation) / (SIGMA / math.sqrt(game))
    for clip, figure, value in (("curve-area", "average", average), ("distance-area", "distance", distance)):
        panel = Panel(picture, clip)
        check(len(panel.values) >= 3 and len(panel.games) >= 2, "%s: %s's axes are labelled" % (name, figure))
        games = curve_games(int(rows.index[-1]))
        points = panel.line(picture, figure)
        check(len(points) == len(games), "%s: %s's line has a point for each kept game (%d, %d)" % (name, figure, len(points), len(games)))
        wrong = [(game, x, y, panel.x(game), panel.y(value(game))) for game, (x, y) in zip(games, points)
                 if abs(x - panel.x(game)) > 0.03 or abs(y - panel.y(value(game))) > 0.03]
        check(not wrong, "%s: %s's line where the table puts it (%d points off, first %s)" % (name, figure, len(wrong), wrong[:1]))
        if figure == "distance":
            edges = {line.get("data-standard-errors"): float(line.get("y1")) for line in picture.iter(SVG + "line")
                     if line.get("data-standard-errors")}
            check(set(edges) == {"2", "-2"} and all(abs(y - panel.y(int(edge))) < 0.03 for edge, y in edges.items()),
                  "%s: the band's edges at 2 and -2 as the axis says (%s)" % (name, edges))
            band = [rect for rect in picture.iter(SVG + "rect") if rect.get("fill") == "#d9d9d9" and rect.get("stroke") is None]
            check(len(band) == 1 and abs(float(band[0].get("y")) - panel.y(2)) < 0.03 and
                  abs(float(band[0].get("y")) + float(band[0].get("height")) - panel.y(-2)) < 0.03,
                  "%s: the band filled from 2 to -2" % name)
            cell = re.search(r'id="distance">[^<]*?das sind (-?\d+,\d\d) Standardfehler', open(report, encoding="utf-8").read())
            last = int(rows.index[-1])
            check(cell is not None and abs(float(cell.group(1).replace(",", ".")) - distance(last)) <= 0.0051,
                  "%s: the report's distance %s, the table's %.4f" % (name, cell and cell.group(1), distance(last)))


def check_one_game(report, table):
    """A run of one game: a dot in each panel where its one point lies, drawn by librsvg."""
    picture = pictures(report)[0]
    game = pandas.read_csv(table, sep=";", decimal=",", encoding="utf-8-sig").iloc[0]
    values = {"curve-area": game["Gesamtgewinn (DM)"], "distance-area": game["Gesamtgewinn (DM)"] / SIGMA}
    dots = list(picture.iter(SVG + "circle"))
    check(len(dots) == 2, "one: a dot in each panel (%d)" % len(dots))
    svg = os.path.join(WORK, "one-bild1.svg")
    with open(svg, "wb") as out:
        out.write(lxml.etree.tostring(picture))
    png = os.path.join(PAGES, "one-bild1.png")
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    drawn = Image.open(png).convert("L")
    for dot, (clip, value) in zip(dots, values.items()):
        panel = Panel(picture, clip)
        x, y = float(dot.get("cx")), float(dot.get("cy"))
        check(abs(x - panel.x(1)) < 0.03 and abs(y - panel.y(value)) < 0.03,
              "one: the dot in %s at game 1 and %.4f (%s, %s)" % (clip, value, x, y))
        check(drawn.getpixel((round(x), round(y))) < 60, "one: the dot in %s drawn black" % clip)


def code_of(name, seed, words, keys="x +1 Esc"):
    report = os.path.join(WORK, name + ".html")
    subprocess.run([BINARY, "--headless", "--seed=%d" % seed, "--keys=" + keys, "--report=" + report] + words,
                   capture_output=True, timeout=120, check=True)
    return re.search(r'id="code"><code>([^<]+)', open(report, encoding="utf-8").read()).group(1)


def class_report(name, lines):
    """The class's report and table of these lines, by --class."""
    source, report, table = (os.path.join(WORK, name + ending) for ending in (".txt", ".html", ".csv"))
    with open(source, "w", encoding="utf-8") as out:
        out.write(lines)
    done = subprocess.run([BINARY, "--class=" + source, "--report=" + report, "--csv=" + table], capture_output=True,
                          text=True, timeout=120)
    check(done.returncode == 0, "%s: the class pools (%s)" % (name, done.stderr))
    return report, table


def check_window(name, browser, report, width=1280):
    """In a window `width` pixels wide, nothing runs past the report's column or makes the window scroll."""
    browser.driver.set_window_size(width, 900)
    try:
        browser.open(report)
        inner, scrolled, column, tables = browser.driver.execute_script(
            "const main = document.querySelector('main').getBoundingClientRect();"
            " return [window.innerWidth, document.documentElement.scrollWidth, main.right,"
            " [...document.querySelectorAll('table')].map((t) => [t.id, t.getBoundingClientRect().right])];")
        check(scrolled <= inner, "%s: the %d-px window does not scroll sideways (%d)" % (name, inner, scrolled))
        wide = [(table, right) for table, right in tables if right > column + 0.5]
        check(not wide, "%s: every table within the report's column, %.0f px (%s)" % (name, column, wide))
    finally:
        browser.driver.set_window_size(1000, 800)


def check_class_curves(name, report, table):
    """Bild 1 of the class read back against its axes: each run's thin line ends where the class's table
    puts its average, which the 32-bit total of the program has left for one of them."""
    picture = pictures(report)[0]
    panel = Panel(picture, "class-curves-area")
    rows = pandas.read_csv(table, sep=";", decimal=",", encoding="utf-8-sig")
    for number, row in enumerate(rows.itertuples(index=False), 1):
        if row[1] == "Klasse":
            continue
        line = picture.find(".//%spolyline[@data-run='%d']" % (SVG, number))
        if not check(line is not None, "%s: a thin line for run %d" % (name, number)):
            continue
        x, y = map(float, line.get("points").split()[-1].split(","))
        average = row[4] / row[2]
        check(abs(x - panel.x(row[2])) < 0.03 and abs(y - panel.y(average)) < 0.05,
              "%s: %s's line ends at %d games and %.4f DM as the table says (%.2f, %.2f; %.2f, %.2f)" %
              (name, row[1], row[2], average, x, y, panel.x(row[2]), panel.y(average)))


browser = Browser()
try:
    # The class's report with long names and counts of nine digits: on A4 and in a 1280-px window.
    giants = "".join("%s: %s\n" % (label, code_of("giant%d" % seed, seed, ["PRECALC", "999999999"])) for label, seed in
                     (("Maximiliane-Friederike Wolkenhainer von Hohenzollern-Sigmaringen", 41),
                      ("Bartholomäus-Konstantin Überschwänglich-Oberwolkenhainer der Jüngere", 42),
                      ("Schülerin_mit_einem_sehr_langen_Namen_ohne_jeden_Zwischenraum_darin", 43), ("Ben", 44)))
    giants_report, giants_table = class_report("class-giants", giants)
    check_print("class-giants", browser, giants_report, qr=False)
    check_window("class-giants", browser, giants_report)
    # The widest tables: ten-digit counts, the longest figures and many words; a long curve.
    long, _ = report_of("long", ["PRECALC", "2000000000", "EINSATZ", "65535", "STAT", "5", "SCOPE", "SMOOTH", "PAGE"],
                        "x +2000 CtrlBreak")
    check_print("long", browser, long)
    one, one_table = report_of("one", ["WAIT"], "x +1 CtrlBreak", csv=True)
    check_print("one", browser, one)
    check_one_game(one, one_table)
finally:
    browser.close()
plain, plain_table = report_of("plain", ["STAT", "1"], "x +3000 CtrlBreak", csv=True)
check_panels("plain", plain, plain_table)
stake, stake_table = report_of("stake", ["EINSATZ", "520"], "x +3000 CtrlBreak", csv=True)
check_panels("stake", stake, stake_table, stake=520)
# A run whose 32-bit total left its range beside one that did not: the class draws and explains it.
beyond_report, beyond_table = class_report("class-beyond", "Weit: %s\nNah: %s\n" % (
    code_of("far", 51, ["EINSATZ", "777", "PRECALC", "987654321"]), code_of("near", 52, ["EINSATZ", "777"], "x +3000 Esc")))
check_class_curves("class-beyond", beyond_report, beyond_table)
range_row = re.search(r'id="range">([^<]*)<', open(beyond_report, encoding="utf-8").read())
check(range_row is not None and "„Weit“ hat den Zahlenbereich des Programms" in range_row.group(1),
      "class-beyond: the report explains the total beyond the program's range (%s)" % (range_row and range_row.group(1)))

if PAGES == WORK:
    shutil.rmtree(WORK, ignore_errors=True)
else:
    print("pages in", PAGES)
print("%s: %d failures" % ("FAIL" if failures else "OK", len(failures)))
sys.exit(1 if failures else 0)
