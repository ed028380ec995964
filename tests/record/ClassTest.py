#!/usr/bin/python3
"""The class's pooling as a teacher uses it: pupils play headless runs, each with its own table and report;
their Ergebniscodes, read from the reports, pool with --class into the class's report and table, whose
figures must be a recount of the pupils' own tables by pandas. --class refuses, naming the line and its label
in German and writing nothing, a mistyped code, a stake other than most runs', 201 runs and more than 1 MB;
it reads comments as nothing and a file in Windows-1252 as such, saying so; labels are text in both files,
with tabs and control characters blanks and a formula after them kept as text. The class's table opens in
LibreOffice (its import dialog's defaults) and Gnumeric (its own guess, in a German and a C locale) cell by
cell as pandas reads it.
Usage: ClassTest.py BINARY"""

import os
import re
import shutil
import warnings
import subprocess
import sys
import tempfile

import html5lib
import openpyxl
import pandas

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GermanLocale import german_locale  # noqa: E402

BINARY = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="wolkenhainer-class-", dir=os.environ.get("TEST_TMPDIR"))
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def pupil(name, seed, words, keys):
    """A pupil's run: its table (pandas) and its report's Ergebniscode."""
    csv, report = os.path.join(WORK, name + ".csv"), os.path.join(WORK, name + ".html")
    run = subprocess.run([BINARY, "--headless", "--seed=%d" % seed, "--csv=" + csv, "--report=" + report,
                          "--keys=" + keys, *words], capture_output=True, text=True, timeout=120)
    check(run.returncode == 0, "%s: the run ends with Esc (%d %s)" % (name, run.returncode, run.stderr))
    code = re.search(r'id="code"><code>([^<]+)</code>', open(report, encoding="utf-8").read())
    check(code is not None, name + ": the report carries its Ergebniscode")
    return pandas.read_csv(csv, sep=";", decimal=",", encoding="utf-8-sig"), code.group(1) if code else ""


def pool(lines, report, csv=None, stdin=None):
    args = [BINARY, "--class=" + ("-" if stdin else lines), "--report=" + report]
    if csv:
        args.append("--csv=" + csv)
    return subprocess.run(args, capture_output=True, text=True, timeout=120, input=stdin)


# Pupils of one stake; one label with markup and the CSV's separator and quote in it, two with a tab (a
# separator to LibreOffice's dialog) and a formula after it, one with other control characters.
runs = [("Müller, Anna", 11, ["DELAY", "2"], "x +3000 Esc"), ("Ben", 12, ["STAT", "4"], "x +1500 Esc"),
        ('<b>Cem</b>; "C"', 13, ["WAIT"], "x " + " ".join(["+20 Space"] * 40) + " +20 Esc"),
        ("Dora", 14, ["SMOOTH", "SCOPE"], "x +2000 Esc"), ("Eda\t=1+2", 16, [], "x +300 Esc"),
        ("\t=3+4", 17, [], "x +300 Esc"), ("\x07Fr\x1bitz\x7f", 18, [], "x +300 Esc")]
# Each label as both files show it: control characters blanks, a formula at the start made text.
shown = {"Eda\t=1+2": "Eda =1+2", "\t=3+4": "'=3+4", "\x07Fr\x1bitz\x7f": "Fr itz"}
tables, codes = {}, {}
for name, seed, words, keys in runs:
    tables[name], codes[name] = pupil("pupil%d" % seed, seed, words, keys)
lines = os.path.join(WORK, "klasse.txt")
with open(lines, "w", encoding="utf-8") as out:
    out.write("".join("%s: %s\n" % (name, codes[name].lower()) for name, *_ in runs) + "\n")
report, csv = os.path.join(WORK, "klasse.html"), os.path.join(WORK, "klasse.csv")
result = pool(lines, report, csv)
check(result.returncode == 0 and result.stderr == "", "the class pools (%d %s)" % (result.returncode, result.stderr))

# The class's table against a recount from the pupils' own tables.
kinds = ["%dx" % k for k in range(1, 10)]
klasse = pandas.read_csv(csv, sep=";", decimal=",", encoding="utf-8-sig", keep_default_na=False)
check(list(klasse["Lauf"]) == [shown.get(name, name) for name, *_ in runs] + ["Klasse"],
      "a row a run and one for the class, labels as text: %r" % list(klasse["Lauf"]))
for index, (name, *_) in enumerate(runs):
    own, row = tables[name], klasse.iloc[index]
    counts = own["Köpfe"].value_counts()
    check(row["Spiele"] == len(own), "%s: %d games, the table has %d" % (name, row["Spiele"], len(own)))
    check(all(row[kind] == counts.get(k, 0) for k, kind in enumerate(kinds)), name + ": the nine counts")
    check(abs(row["Gesamtgewinn (DM)"] - own["Gesamtgewinn (DM)"].iloc[-1]) < 1e-9, name + ": the net total")
    check(abs(row["Durchschn. Gewinn (DM)"] - own["Durchschn. Gewinn (DM)"].iloc[-1]) < 1e-9, name + ": the average")
    check(row["Ergebniscode"] == codes[name], name + ": the code as the report gave it")
every = pandas.concat(tables.values())
total = klasse.iloc[-1]
check(total["Spiele"] == len(every), "the class's games")
check(all(total[kind] == (every["Köpfe"] == k).sum() for k, kind in enumerate(kinds)), "the class's nine counts")
net = sum(t["Gesamtgewinn (DM)"].iloc[-1] for t in tables.values())
check(abs(total["Gesamtgewinn (DM)"] - net) < 1e-6, "the class's net total")
check(abs(total["Durchschn. Gewinn (DM)"] - round(net / len(every), 2)) < 1e-9, "the class's average")
check(abs(total["Standardfehler (DM)"] - round(18.934096 / len(every) ** 0.5, 4)) < 1e-9, "the class's standard error")

# The class's table as a teacher opens it: LibreOffice with the separators its dialog ticks (Tab, comma,
# semicolon, the quote as text delimiter, UTF-8, German), Gnumeric by its own guess; every cell as pandas.
def sheet_rows(path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return [list(row) for row in openpyxl.load_workbook(path, read_only=True).active.iter_rows(values_only=True)]


def same_cells(name, rows):
    # The number column read as text by pandas, for the class's row has none.
    want = [list(klasse.columns)] + [[None if cell == "" else int(cell) if isinstance(cell, str) and cell.isdigit()
                                      else cell for cell in row] for row in klasse.values.tolist()]
    if not check(len(rows) == len(want), "%s: %d rows, the table %d" % (name, len(rows), len(want))):
        return
    for got, expected in zip(rows, want):
        # A label's apostrophe marks it as text: Gnumeric takes it as the mark, LibreOffice keeps it; either is
        # the text, never a formula's value.
        close = len(got) == len(expected) and all(
            g == e or (isinstance(g, (int, float)) and isinstance(e, (int, float)) and abs(g - e) < 1e-9)
            or (isinstance(e, str) and e.startswith("'") and g == e[1:]) for g, e in zip(got, expected))
        check(close, "%s: %r, the table %r" % (name, got, expected))


if shutil.which("soffice"):
    converted = subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(WORK, "profile"),
                                "--headless", "--norestore", "--infilter=CSV:9/44/59,34,76,1,,1031", "--convert-to",
                                "xlsx", "--outdir", WORK, csv], capture_output=True, text=True, timeout=300)
    if check(os.path.exists(csv[:-4] + ".xlsx"), "LibreOffice converts the class's table (%s)" % converted.stderr):
        same_cells("LibreOffice", sheet_rows(csv[:-4] + ".xlsx"))
if shutil.which("ssconvert"):
    for locale_name, environment in (("German", german_locale(WORK)), ("C", dict(os.environ, LC_ALL="C", LANG="C"))):
        sheet = os.path.join(WORK, "gnumeric-%s.xlsx" % locale_name)
        subprocess.run(["ssconvert", csv, sheet], env=environment, capture_output=True, timeout=300)
        if check(os.path.exists(sheet), "Gnumeric converts the class's table in the %s locale" % locale_name):
            same_cells("Gnumeric, %s locale" % locale_name, sheet_rows(sheet))

# The report: the same figures, the label as text, three pictures.
text = open(report, encoding="utf-8").read()
document = html5lib.parse(text, namespaceHTMLElements=False)
figures = {cell.get("id"): "".join(cell.itertext()) for cell in document.iter("td") if cell.get("id")}
check(figures.get("games") == str(len(every)), "the report's games %r" % figures.get("games"))
check(figures.get("average") == ("%.2f DM" % (net / len(every))).replace(".", ","), "the report's average %r" % figures.get("average"))
names = [" ".join(th.itertext()) for th in document.iter("th") if th.get("class") == "label"]
check('<b>Cem</b>; "C"' in names and "<b>" not in text, "the label with markup is shown as text: %r" % names)
check(names[:len(runs)] == [shown.get(name, name).lstrip("'") for name, *_ in runs] and not re.search("[\x00-\x08\x0b-\x1f\x7f]", text),
      "the labels in the report without control characters: %r" % names)
proof = next((p for p in document.iter("p") if p.get("id") == "proof"), None)
check(proof is not None and "nicht, dass jemand sie gespielt hat" in "".join(proof.itertext()),
      "the report says what a code proves, and what it does not")
check(sum(1 for e in document.iter() if isinstance(e.tag, str) and e.tag.endswith("svg")) == 3, "three pictures")

# Strict: every line that cannot be pooled named, nothing written, exit 2.
def refused(what, content, expected, stdin=False):
    """`content` None: no file there to read."""
    path = os.path.join(WORK, "refused.txt")
    if content is None:
        os.remove(path)
    else:
        with open(path, "w", encoding="utf-8") as out:
            out.write(content)
    target, table = os.path.join(WORK, "refused.html"), os.path.join(WORK, "refused.csv")
    with open(target, "w") as out:
        out.write("earlier")
    result = pool(path, target, table, stdin=content if stdin else None)
    check(result.returncode == 2, what + ": exit 2, not %d" % result.returncode)
    check(re.search(expected, result.stderr) is not None, what + ": %r says %r" % (result.stderr, expected))
    check(open(target).read() == "earlier" and not os.path.exists(table), what + ": nothing written")


# A problem is named by its line and its label, in German as all a teacher reads.
code = codes["Müller, Anna"]
slip = code[:-1] + ("2" if code[-1] != "2" else "3")
refused("a mistyped code", "Anna: %s\n\nBen: %s\n" % (code, slip), r"Zeile 3 \(Ben\): die Prüfzeichen stimmen nicht.*\n"
        r".*nichts geschrieben: .* lässt sich so nicht zusammenfassen \(1 Problem\)")
other = pupil("other", 15, ["EINSATZ", "1000"], "x +300 Esc")[1]
refused("another stake", "%s\nEva: %s\n" % (code, other), r"Standardeingabe: Zeile 2 \(Eva\): Einsatz 10,00 DM, nicht 5,00 DM", stdin=True)
# One odd stake, even on the first line: the stake most runs share is the class's, the odd line named.
zero = pupil("zero", 19, ["EINSATZ", "0"], "x +300 Esc")[1]
refused("an odd stake on line 1", "Null: %s\n%s\n%s\n%s\n" % (zero, code, codes["Ben"], codes["Dora"]),
        r"Zeile 1 \(Null\): Einsatz 0,00 DM, nicht 5,00 DM wie die meisten Läufe \(3 von 4\)")
refused("no file to read", None, r"refused.txt lässt sich nicht lesen: die Datei oder ihr Ordner fehlt\n")
# The system's reasons in German too, as all a teacher reads, not in the machine's language.
with open(os.path.join(WORK, "class.txt"), "w", encoding="utf-8") as out:
    out.write("Anna: %s\n" % code)
for what, lines, report, said in [
        ("a folder to read", WORK, os.path.join(WORK, "r.html"), r"lässt sich nicht lesen: das ist ein Ordner\n"),
        ("a report into no folder", os.path.join(WORK, "class.txt"), os.path.join(WORK, "nowhere", "r.html"),
         r"die Klassenauswertung lässt sich nicht nach .*nowhere/r.html schreiben: die Datei oder ihr Ordner fehlt\n")]:
    result = pool(lines, report)
    check(result.returncode == 2 and re.search(said, result.stderr) is not None, what + ": %r" % result.stderr)

# Comments pool as nothing; a class file in Windows-1252, as an older editor saves it, is read as such and
# said so, and both files are UTF-8.
legacy, legacy_report, legacy_csv = (os.path.join(WORK, name) for name in ("legacy.txt", "legacy.html", "legacy.csv"))
with open(legacy, "wb") as out:
    out.write(("# Klasse 7b\n  # Ben fehlte\nJürgen: %s\nMädchen: %s\n" % (code, codes["Ben"])).encode("cp1252"))
result = pool(legacy, legacy_report, legacy_csv)
check(result.returncode == 0, "a class file in Windows-1252 pools (%d %s)" % (result.returncode, result.stderr))
check(re.fullmatch(r"wolkenhainer: .*legacy.txt: der Text ist kein UTF-8 und ist darum als Windows-1252 gelesen, .*"
                   r"Zeile 3 „Jürgen: %s“\n" % code, result.stderr) is not None, "the reading is said: %r" % result.stderr)
for path in (legacy_report, legacy_csv):
    with open(path, "rb") as written:
        data = written.read()
    check("Jürgen" in data.decode("utf-8", errors="replace") and "Mädchen" in data.decode("utf-8", errors="replace"),
          os.path.basename(path) + ": the names in UTF-8")
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        check(False, "%s is UTF-8 (%s)" % (os.path.basename(path), error))
# 201 pupils of a few games each, every one with a seed of its own.
many = []
for seed in range(1000, 1201):
    path = os.path.join(WORK, "one.html")
    subprocess.run([BINARY, "--headless", "--seed=%d" % seed, "--report=" + path, "--keys=x +3 Esc"],
                   capture_output=True, timeout=60)
    many.append(re.search(r'id="code"><code>([^<]+)', open(path, encoding="utf-8").read()).group(1))
with open(os.path.join(WORK, "two-hundred.txt"), "w") as out:
    out.write("\n".join(many[:200]))
check(pool(os.path.join(WORK, "two-hundred.txt"), os.path.join(WORK, "two-hundred.html")).returncode == 0,
      "200 runs pool")
refused("201 runs", "\n".join(many), r"Zeile 201: mehr als 200 Läufe")
refused("more than 1 MB", code + "\n" + " " * (1 << 20), r"hat mehr als 1 MB")

if not failures:
    shutil.rmtree(WORK, ignore_errors=True)
print("%s: %d failures" % ("FAIL" if failures else "OK", len(failures)))
sys.exit(1 if failures else 0)
