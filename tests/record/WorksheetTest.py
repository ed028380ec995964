#!/usr/bin/python3
"""The worksheet against the run it is for: every number of its solutions is the run's own figure at that
game, the table's row (--csv=) and the report's (--report=) of the same run played to that game, for several
seeds and words, after silent games and with other stakes; where the average leaves the band and comes back,
recounted from the table's rows. Without a seed the solutions are the expectations. The sheets are valid
HTML5 and print on A4 in greyscale without a cut, each task on one page and the solutions after them.
Usage: WorksheetTest.py BINARY [FOLDER FOR THE PAGES]"""

import decimal
import html
import math
import os
import re
import subprocess
import sys
import tempfile

import html5lib
import pandas

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from A4Print import check_a4  # noqa: E402
from Browser import Browser  # noqa: E402

BINARY = sys.argv[1]
WORK = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="wolkenhainer-worksheet-")
SIGMA = 1893.4096  # Pfennig, one game's net gain
SHOWN = [16, 100, 1000]
failures = []

# Seed and words: the usual, none, other stakes (a loss, a stake of nothing, the largest), silent games
# (a few, many, one) and the words in lower case, as the program reads them.
CASES = [
    (1995, ["STAT", "4"]),
    (2, []),
    (7, ["EINSATZ", "600", "SCOPE"]),
    (3, ["PRECALC", "500", "STAT", "2"]),
    (42, ["einsatz", "0", "precalc", "20000"]),
    (4000000000, ["PRECALC", "2", "EINSATZ", "65535"]),
    (123456, ["EINSATZ", "400", "PRECALC", "1000000", "STAT", "5"]),
]


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def parsed(name, path):
    text = open(path, encoding="utf-8").read()
    try:
        return html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(text)
    except Exception as error:  # the parser names the first fault
        check(False, "%s: %s is well-formed HTML (%s)" % (name, os.path.basename(path), error))
        return None


def text_of(element):
    return " ".join("".join(element.itertext()).split())


def by_id(document, ident):
    return next((e for e in document.iter() if e.get("id") == ident), None)


def played(name, seed, words):
    """The run with one game a key (WAIT) to exactly its 1000th game shown, with its worksheet, table and report."""
    sheet, csv, report = (os.path.join(WORK, name + suffix) for suffix in (".worksheet.html", ".csv", ".report.html"))
    keys = "x" + " +40 k" * (SHOWN[-1] - 1) + " +40 Esc"
    run = subprocess.run([BINARY, "--headless", "--seed=%d" % seed, "--worksheet=" + sheet, "--csv=" + csv,
                          "--report=" + report, "--keys=" + keys, "WAIT", *words], capture_output=True, text=True, timeout=300)
    check(run.returncode == 0, "%s: the run ends well (%d, %s)" % (name, run.returncode, run.stderr))
    return sheet, csv, report


def excursions_of(rows, stake):
    """Where the average leaves the band of two standard errors and comes back, from the table's rows."""
    found, outside, count = [], False, 0
    for game, net in zip(rows.index, rows["Gesamtgewinn (DM)"]):
        games = game % 2 ** 32
        distance = (round(net * 100) / games - (500 - stake)) * math.sqrt(games) / SIGMA
        now = not (-2 <= distance <= 2)
        count += now
        if now and not outside:
            found.append([str(game), "-"])
        if outside and not now:
            found[-1][1] = str(game)
        outside = now
    return found, count


def check_run(seed, words):
    name = "seed%d%s" % (seed, "".join("-" + w for w in words))
    sheet, csv, report = played(name, seed, words)
    document, told = parsed(name, sheet), parsed(name, report)
    if document is None or told is None:
        return
    stake = int(words[[w.upper() for w in words].index("EINSATZ") + 1]) if "EINSATZ" in [w.upper() for w in words] else 500
    rows = pandas.read_csv(csv, sep=";", decimal=",", encoding="utf-8-sig", dtype={"Gesamtgewinn (DM)": str,
                           "Durchschn. Gewinn (DM)": str}).set_index("Spiel")
    first = int(rows.index[0])
    check(text_of(by_id(document, "link")).endswith(text_of(by_id(told, "link")).split(" (")[0]),
          name + ": the sheet's link is the report's " + text_of(by_id(document, "link")))

    averages = [row for row in by_id(document, "solution-averages").iter("tr") if row.get("data-game")]
    check([int(row.get("data-game")) for row in averages] == [first - 1 + n for n in SHOWN],
          name + ": the averages after the 16th, 100th and 1000th game shown")
    for row in averages:
        game = int(row.get("data-game"))
        cells = {cell.get("class"): text_of(cell) for cell in row.iter("td")}
        check(cells["total"] == rows.loc[game, "Gesamtgewinn (DM)"] + " DM",
              "%s: the total after game %d is the table's (%s, %s)" % (name, game, cells["total"], rows.loc[game, "Gesamtgewinn (DM)"]))
        check(cells["average"] == rows.loc[game, "Durchschn. Gewinn (DM)"] + " DM",
              "%s: the average after game %d is the table's (%s, %s)" % (name, game, cells["average"], rows.loc[game, "Durchschn. Gewinn (DM)"]))
    figures = {cell.get("id"): text_of(cell) for cell in told.iter("td") if cell.get("id")}
    check(text_of(averages[-1].findall("td")[1]) == figures["average"],
          name + ": the last average is the report's " + figures["average"])
    check(text_of(averages[-1].findall("td")[0]) == figures["total"], name + ": the last total is the report's " + figures["total"])

    kinds = [row for row in by_id(document, "solution-kinds").iter("tr") if row.find("td") is not None]
    reported = [row for row in by_id(told, "kinds").iter("tr") if row.find("td") is not None]
    for kind, (mine, theirs) in enumerate(zip(kinds, reported), 1):
        cells, their = {c.get("class"): text_of(c) for c in mine.iter("td")}, [text_of(c) for c in theirs.iter("td")]
        check(cells["count"] == their[2] and cells["frequency"] == their[3],
              "%s: %dx is the report's count and relative frequency (%s %s, %s %s)" %
              (name, kind, cells["count"], cells["frequency"], their[2], their[3]))
    check(len(kinds) == 9, name + ": nine kinds")

    band = [row for row in by_id(document, "solution-band").iter("tr") if row.find("td") is not None]
    for row, shown in zip(band, SHOWN):
        cells = [text_of(c) for c in row.iter("td")]
        games = first - 1 + shown
        error, expected = SIGMA / math.sqrt(games) / 100, (500 - stake) / 100
        check(cells[0] == str(games) and cells[1] == ("%.2f DM" % error).replace(".", ","),
              "%s: the standard error after %d games (%s)" % (name, games, cells[1]))
        check(cells[2:4] == [("%.2f DM" % (expected + sign * 2 * error)).replace(".", ",").replace("-0,00", "0,00")
                             for sign in (-1, 1)], "%s: the band after %d games %s" % (name, games, cells[2:4]))
        net = round(float(rows.loc[games if games < 2 ** 31 else games - 2 ** 32, "Gesamtgewinn (DM)"].replace(",", ".")) * 100)
        distance = (net / games - (500 - stake)) * math.sqrt(games) / SIGMA
        check(cells[4].startswith("ja" if -2 <= distance <= 2 else "nein") and ("%.2f" % distance).replace(".", ",") in cells[4],
              "%s: inside the band after %d games: %s (%.4f)" % (name, games, cells[4], distance))
    check(("das sind " + cells[4].split("(")[1].split(" ")[0] + " Standardfehler") in figures["distance"],
          name + ": the last distance is the report's " + figures["distance"])

    numbers = rows.copy()
    numbers["Gesamtgewinn (DM)"] = numbers["Gesamtgewinn (DM)"].str.replace(",", ".").astype(float)
    expected_excursions, outside = excursions_of(numbers, stake)
    listed = by_id(document, "solution-excursions")
    found = [[item.get("data-out"), item.get("data-back")] for item in listed.iter("li")]
    check(found == expected_excursions[:8], "%s: the band left and re-entered where the table says (%s, %s)" %
          (name, found, expected_excursions[:8]))
    check(text_of(by_id(document, "solution-outside")).split()[4] == str(outside),
          "%s: %d games end outside the band (%s)" % (name, outside, text_of(by_id(document, "solution-outside"))))
    return sheet


def check_expectations(words, stake, silent):
    """A worksheet without a seed: the tasks ask for the pupil's own run, the solutions are the expectations."""
    name = "unseeded" + "".join("-" + w for w in words)
    sheet = os.path.join(WORK, name + ".worksheet.html")
    run = subprocess.run([BINARY, "--headless", "--worksheet=" + sheet, "--keys=x +1 Esc", *words],
                         capture_output=True, text=True, timeout=60)
    check(run.returncode == 0, "%s: written (%d, %s)" % (name, run.returncode, run.stderr))
    document = parsed(name, sheet)
    if document is None:
        return sheet
    check("keiner" in text_of(by_id(document, "seed")), name + ": no seed: " + text_of(by_id(document, "seed")))
    check("seed=" not in text_of(by_id(document, "link")), name + ": the link has no seed: " + text_of(by_id(document, "link")))
    expected = (500 - stake) / 100
    check(text_of(by_id(document, "solution-expectation")) == ("%.2f DM" % expected).replace(".", ","),
          name + ": the expectation per game " + text_of(by_id(document, "solution-expectation")))
    rows = [[text_of(c) for c in row.iter("td")] for row in by_id(document, "solution-averages").iter("tr") if row.find("td") is not None]
    for cells, shown in zip(rows, SHOWN):
        games, half = silent + shown, 2 * SIGMA / math.sqrt(silent + shown) / 100
        money = lambda value: ("%.2f DM" % value).replace(".", ",")
        check(cells[0] == "erwartet " + money(expected * games), "%s: the total expected after %d games: %s" % (name, games, cells[0]))
        check(cells[1] == "erwartet %s, meist zwischen %s und %s" % (money(expected), money(expected - half), money(expected + half)),
              "%s: the average expected after %d games: %s" % (name, games, cells[1]))
    kinds = [[text_of(c) for c in row.iter("td")] for row in by_id(document, "solution-kinds").iter("tr") if row.find("td") is not None]
    for heads, cells in enumerate(kinds):
        p = 1 / 256 if heads == 8 else 0.5 ** (heads + 1)
        count = decimal.Decimal(p * (silent + SHOWN[-1])).quantize(decimal.Decimal("0.1"), decimal.ROUND_HALF_UP)
        check(cells[0] == "erwartet " + str(count).replace(".", ","),
              "%s: %dx expected %s" % (name, heads + 1, cells[0]))
    return sheet


def check_refusals():
    """The worksheet's file is checked with the others before anything is written."""
    report = os.path.join(WORK, "same.html")
    for path, why in [(os.path.join(WORK, "no-folder", "blatt.html"), "No such file or directory"),
                      (WORK, "Is a directory"), (report, "the report is written there")]:
        run = subprocess.run([BINARY, "--headless", "--seed=1", "--report=" + report, "--worksheet=" + path, "--keys=x +1 Esc"],
                             capture_output=True, text=True, timeout=60)
        check(run.returncode == 2 and "cannot write the worksheet to " + path in run.stderr and why in run.stderr,
              "the worksheet at %s is refused (%d, %s)" % (path, run.returncode, run.stderr.strip()))
        check(not os.path.exists(report), "nothing written for a refused worksheet at " + path)
    run = subprocess.run([BINARY, "--worksheet="], capture_output=True, text=True, timeout=60)
    check(run.returncode == 2 and "--worksheet takes a file name" in run.stderr, "--worksheet= without a name: " + run.stderr)


sheets = [check_run(seed, words) for seed, words in CASES]
sheets += [check_expectations(["STAT", "2"], 500, 0), check_expectations(["EINSATZ", "450", "PRECALC", "101"], 450, 100)]
check_refusals()
browser = Browser()
try:
    for sheet in (sheets[0], sheets[3], sheets[-2]):
        pages, texts, wide = check_a4(check, os.path.basename(sheet), browser, sheet, WORK, keep="section.task", least_pages=2)
        # The link's QR code on the first page, read off the paper by zbar's reader as the link's text.
        link = re.search(r'<p id="link">[^<]*<br><code>([^<]+)</code>', open(sheet, encoding="utf-8").read()).group(1)
        first = os.path.join(WORK, os.path.basename(sheet) + "-first-page.png")
        wide[0].save(first)
        read = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", first],
                              capture_output=True, text=True)
        check(read.stdout == html.unescape(link) + "\n", "%s: the printed QR code reads %r, the link is %s" % (sheet, read.stdout, link))
        solutions = [n for n, text in enumerate(texts) if "Lösungen" in text]
        tasks = [n for n, text in enumerate(texts) if "B3 Deutung" in text]
        check(solutions and tasks and solutions[0] > tasks[-1],
              "%s: the solutions begin on a page after the tasks (%s, %s)" % (sheet, solutions, tasks))
finally:
    browser.close()

print("%s: %d failures" % (os.path.basename(sys.argv[0]), len(failures)))
sys.exit(1 if failures else 0)
