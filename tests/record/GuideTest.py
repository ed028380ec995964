#!/usr/bin/python3
"""The teachers' guide as a document: valid HTML5, every link inside it leading somewhere, its mathematics
right where a number stands (the distribution's table summed again, 5,00 DM, 18,93 DM from the variance, the
funnel at every n it gives, 100 and 1000 among them, and the same figures where the text repeats them), and
printed on A4 in greyscale without a cut, no table or lesson plan split by a page break.
Usage: GuideTest.py GUIDE [FOLDER FOR THE PAGES]"""

import decimal
import math
import os
import re
import sys
import tempfile

import html5lib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from A4Print import check_a4  # noqa: E402
from Browser import Browser  # noqa: E402

GUIDE = sys.argv[1]
WORK = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="wolkenhainer-guide-")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def text_of(element):
    return " ".join("".join(element.itertext()).split())


def german(value, decimals=2):
    """As the program writes a number: rounded half away from zero, a decimal comma."""
    rounded = decimal.Decimal(repr(value)).quantize(decimal.Decimal(1).scaleb(-decimals), decimal.ROUND_HALF_UP)
    return str(rounded).replace(".", ",").replace("-", "−")


def number(text):
    """A German figure of the guide ("1/256", "−9,47 DM", "383,50 DM²") as a number."""
    text = text.replace("DM²", "").replace("DM", "").replace("±", "").replace("−", "-").strip()
    if "/" in text:
        numerator, denominator = text.split("/")
        return int(numerator) / int(denominator)
    return float(text.replace(",", "."))


source = open(GUIDE, encoding="utf-8").read()
try:
    document = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(source)
except Exception as error:  # the parser names the first fault
    check(False, "the guide is well-formed HTML (%s)" % error)
    sys.exit(1)
ids = {element.get("id") for element in document.iter() if element.get("id")}
for link in document.iter("a"):
    href = link.get("href")
    check(href and (not href.startswith("#") or href[1:] in ids), "the link to %s leads somewhere" % href)
    check(not re.match(r"[a-z]+://", href or ""), "the link to %s stays in the app, offline" % href)
check(document.getroot().get("lang") == "de" if hasattr(document, "getroot") else document.get("lang") == "de", "the guide is German")

# The distribution: every row's P, x·P and x²·P from its heads, and the sums.
rows = [[text_of(cell) for cell in row] for row in document.find(".//table[@id='distribution']/tbody")]
expectation = square = probability = 0
for heads, row in enumerate(rows[:9]):
    p = 1 / 256 if heads == 8 else 0.5 ** (heads + 1)
    win = 2 ** heads
    check(row[0] == "%dx" % (heads + 1) and number(row[1]) == heads and number(row[2]) == win and number(row[3]) == p,
          "the row of %d heads: %s" % (heads, row))
    check(row[4] == german(win * p) + " DM" and row[5] == german(win * win * p) + " DM²", "x·P and x²·P of %d heads: %s" % (heads, row))
    expectation, square, probability = expectation + win * p, square + win * win * p, probability + p
check(number(rows[9][3]) == probability == 1, "the probabilities add up to 1")
check(rows[9][4] == german(expectation) + " DM" == "5,00 DM", "the expectation sums to 5,00 DM: " + rows[9][4])
check(rows[9][5] == german(square) + " DM²" == "383,50 DM²", "E(X²) sums to 383,50 DM²: " + rows[9][5])
sigma = math.sqrt(square - expectation ** 2)
texts = {element.get("id"): text_of(element) for element in document.iter() if element.get("id")}
check(texts["expectation"] == german(expectation) + " DM", "the expectation in the text: " + texts["expectation"])
check(texts["sigma"] == german(sigma) + " DM" == "18,93 DM", "the standard deviation in the text: " + texts["sigma"])
check("358,50 DM²" in text_of(document.find(".//section[@aria-labelledby='mathematik']")), "the variance 358,50 DM²")

# The funnel: at each n its standard error and band from sigma, 100 and 1000 among them.
funnel = {int(row.get("data-n")): [text_of(cell) for cell in row] for row in document.find(".//table[@id='funnel']/tbody")}
check({100, 1000} <= set(funnel), "the funnel at n = 100 and 1000: %s" % sorted(funnel))
for n, row in funnel.items():
    error = sigma / math.sqrt(n)
    check(row[1] == german(error) + " DM" and row[2] == "± " + german(2 * error) + " DM" and
          row[3] == "%s DM bis %s DM" % (german(-2 * error), german(2 * error)), "the funnel at n = %d: %s" % (n, row))
# Where the text repeats the figures: the band after 16 games, the class's standard error.
whole = text_of(document.find(".//main"))
check("−9,47 DM bis 9,47 DM" in whole.split("Fehlvorstellungen")[-1], "the band after 16 games where the misconceptions stand")
check("18,93 DM / √30000 ≈ %s DM" % german(sigma / math.sqrt(30000)) in whole, "the class's standard error of 30000 games")
check("um etwa %d DM" % round(sigma * 10) in whole and "um etwa %d DM" % round(sigma * 100) in whole,
      "the total's spread after 100 and 10000 games")

browser = Browser()
try:
    check_a4(check, "the guide", browser, GUIDE, WORK, keep="table, .plan", least_pages=3)
finally:
    browser.close()

print("%s: %d failures" % (os.path.basename(sys.argv[0]), len(failures)))
sys.exit(1 if failures else 0)
