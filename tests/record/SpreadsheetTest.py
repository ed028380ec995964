#!/usr/bin/python3
"""The table as a teacher opens it by double-click: LibreOffice Calc with its import dialog's defaults (Tab,
comma and semicolon ticked, the text delimiter ", German, UTF-8) and Gnumeric's automatic import
(ssconvert) in a German and in a C locale. Each sheet is saved as .xlsx, read back and compared cell by
cell with the table: seven columns, six of numbers equal to the table's, the text column text, the
umlauts of the header whole. Usage: SpreadsheetTest.py BINARY"""

import csv
import decimal
import os
import shutil
import subprocess
import sys
import tempfile
import warnings

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GermanLocale import german_locale  # noqa: E402

BINARY = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="wolkenhainer-sheet-")
COLUMNS = ["Spiel", "Würfe", "Köpfe", "Gewinn (DM)", "Gesamtgewinn (DM)", "Durchschn. Gewinn (DM)", "Würfe als Text"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def table_cells(path):
    """The table as written, each field as the number (Decimal) or text it stands for."""
    with open(path, encoding="utf-8-sig", newline="") as table:
        rows = list(csv.reader(table, delimiter=";"))
    cells = [rows[0]]
    for row in rows[1:]:
        cells.append([decimal.Decimal(field.replace(",", ".")) for field in row[:6]] + row[6:])
    return cells


def sheet_cells(path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # openpyxl on the styles the converters leave out
        sheet = openpyxl.load_workbook(path, read_only=True).active
        return [list(row) for row in sheet.iter_rows(values_only=True)]


def compare(name, table, sheet):
    if not check(len(sheet) == len(table), "%s: %d rows, the table %d" % (name, len(sheet), len(table))):
        return
    check(sheet[0] == COLUMNS, "%s: the header %s" % (name, sheet[0]))
    wrong = []
    for number, (want, got) in enumerate(zip(table[1:], sheet[1:]), 2):
        got = [cell for cell in got]
        while got and got[-1] is None:
            got.pop()
        good = len(got) == 7 and all(isinstance(cell, (int, float)) and not isinstance(cell, bool)
                                     and abs(decimal.Decimal(repr(cell)) - value) < decimal.Decimal("1e-9")
                                     for cell, value in zip(got[:6], want[:6]))
        good = good and isinstance(got[6], str) and got[6] == want[6]
        if not good:
            wrong.append("row %d: %r, the table %r" % (number, got, want))
    check(not wrong, "%s: every row seven cells, six numbers equal to the table's and the text (%d wrong%s)"
          % (name, len(wrong), ", first " + wrong[0] if wrong else ""))


# A run with wins, losses and every kind of game up to long ones: totals and averages of both signs.
table_path = os.path.join(WORK, "spiele.csv")
run = subprocess.run([BINARY, "--headless", "--seed=1995", "--csv=" + table_path, "--keys=x +4000 CtrlBreak",
                      "EINSATZ", "450"], capture_output=True, timeout=120)
check(run.returncode == 255, "the run ends by Ctrl-Break (%d)" % run.returncode)
table = table_cells(table_path)
check(len(table) > 1000 and any(row[4] > 0 for row in table[1:]) and any(row[4] < 0 for row in table[1:]),
      "the run's table has totals above and below zero")
german = german_locale(WORK)

# LibreOffice with the separators its import dialog ticks by default: 9 (Tab), 44 (comma), 59 (";"), the
# text delimiter 34 ("), UTF-8 (76), from line 1, German (1031). A profile of its own, fresh, for each run.
if check(shutil.which("soffice") is not None, "LibreOffice (soffice) is installed (scripts/setup.sh test)"):
    profile = "file://" + os.path.join(WORK, "libreoffice-profile")
    out = os.path.join(WORK, "libreoffice")
    converted = subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--norestore",
                                "--infilter=CSV:9/44/59,34,76,1,,1031", "--convert-to", "xlsx", "--outdir", out,
                                table_path], env=german, capture_output=True, text=True, timeout=300)
    sheet = os.path.join(out, "spiele.xlsx")
    if check(os.path.exists(sheet), "LibreOffice converts the table (%s)" % converted.stderr.strip()):
        compare("LibreOffice, German", table, sheet_cells(sheet))

# Gnumeric's own guess of the separators, as when the file is opened, in a German and in a C locale.
if check(shutil.which("ssconvert") is not None, "Gnumeric (ssconvert) is installed (scripts/setup.sh test)"):
    for locale_name, environment in (("German", german), ("C", dict(os.environ, LC_ALL="C", LANG="C"))):
        sheet = os.path.join(WORK, "gnumeric-%s.xlsx" % locale_name)
        converted = subprocess.run(["ssconvert", table_path, sheet], env=environment, capture_output=True, text=True,
                                   timeout=300)
        if check(os.path.exists(sheet), "Gnumeric converts the table in the %s locale (%s)"
                 % (locale_name, converted.stderr.strip())):
            compare("Gnumeric, %s locale" % locale_name, table, sheet_cells(sheet))

shutil.rmtree(WORK, ignore_errors=True)
print("%s: %d failures" % ("FAIL" if failures else "OK", len(failures)))
sys.exit(1 if failures else 0)
