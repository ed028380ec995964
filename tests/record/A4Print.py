"""A document as a teacher prints it: by Chromium to PDF on A4 (its own @page), each page drawn by pdftoppm
and read back as a picture, and each page's text by pdftotext. Nothing may lie beyond the right margin, and
a part marked as one (a task, a table) must stand on one page: so that a cut shows, the document is also
printed on a sheet wider by 100 mm whose document keeps A4's width (the page area's 180 mm), which lays out
alike, page for page, and draws beside what A4 would cut; and each part to be kept whole gets a word at its
top and one at its bottom, absolutely placed so that they move nothing, which the page's text must show on
the same page."""

import base64
import os
import re
import subprocess

from PIL import Image, ImageChops

A4 = (210, 297)  # mm
MARGIN = 15  # mm, the documents' @page margin

# The words that mark a part's top and bottom: its id after them.
MARKERS = """
[data-keep] { position: relative; }
[data-keep]::before, [data-keep]::after { position: absolute; left: 0; font-size: 4px; line-height: 1; color: #fff; }
[data-keep]::before { content: "PARTTOP" attr(data-keep) "X"; top: 0; }
[data-keep]::after { content: "PARTEND" attr(data-keep) "X"; bottom: 0; }
"""


def printed(browser, document, work, sheet_style="", resolution=60, keep=""):
    """`document` printed to PDF, with `sheet_style` added to its styles and every element that `keep`
    selects marked; its pages as pictures at `resolution` dots an inch, and their texts."""
    browser.open(document)
    style = sheet_style + (MARKERS if keep else "")
    browser.driver.execute_script(
        "for (const [i, part] of document.querySelectorAll(arguments[1] || ':not(*)').entries()) part.dataset.keep = i;"
        "const style = document.createElement('style'); style.textContent = arguments[0]; document.head.appendChild(style);",
        style, keep)
    pdf = browser.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
    stem = os.path.join(work, os.path.basename(document).rsplit(".", 1)[0] + ("-wide" if sheet_style else ""))
    with open(stem + ".pdf", "wb") as out:
        out.write(base64.b64decode(pdf["data"]))
    for old in os.listdir(work):
        if re.fullmatch(re.escape(os.path.basename(stem)) + r"-\d+\.png", old):
            os.remove(os.path.join(work, old))
    subprocess.run(["pdftoppm", "-r", str(resolution), "-png", stem + ".pdf", stem], check=True)
    names = sorted((name for name in os.listdir(work) if re.fullmatch(re.escape(os.path.basename(stem)) + r"-\d+\.png", name)),
                   key=lambda name: int(name.rsplit("-", 1)[1][:-4]))
    pages = [Image.open(os.path.join(work, name)).convert("RGB") for name in names]
    texts = subprocess.run(["pdftotext", "-raw", stem + ".pdf", "-"], capture_output=True, text=True, check=True).stdout
    return pages, texts.split("\f")[:len(pages)]


def check_a4(check, name, browser, document, work, keep="", least_pages=1):
    """Printed on A4 in greyscale, nothing beyond the right margin, and every part `keep` selects on one page;
    the A4 pages, their texts and the pages of the wide sheet (at 150 dots an inch)."""
    pages, texts = printed(browser, document, work, keep=keep)
    check(len(pages) >= least_pages, "%s: printed on %d pages" % (name, len(pages)))
    for number, page in enumerate(pages, 1):
        check(abs(page.size[1] / page.size[0] - A4[1] / A4[0]) < 0.01, "%s: page %d is A4 (%s)" % (name, number, page.size))
        red, green, blue = page.split()
        tint = max(ImageChops.difference(red, green).getextrema()[1], ImageChops.difference(green, blue).getextrema()[1])
        check(tint <= 8, "%s: page %d is grey, no colour (%d)" % (name, number, tint))
    if keep:
        parts = browser.driver.execute_script("return document.querySelectorAll(arguments[0]).length", keep)
        for part in range(parts):
            top = [n for n, text in enumerate(texts, 1) if "PARTTOP%dX" % part in text]
            end = [n for n, text in enumerate(texts, 1) if "PARTEND%dX" % part in text]
            check(len(top) == 1 and top == end, "%s: part %d of %s stands on one page (top on %s, end on %s)" %
                  (name, part, keep, top, end))
    wide, _ = printed(browser, document, work, "@page { size: %dmm %dmm; } html { width: %dmm; }" %
                      (A4[0] + 100, A4[1], A4[0] - 2 * MARGIN), resolution=150)
    check(len(wide) == len(pages), "%s: the wide sheet has the pages of A4 (%d, %d)" % (name, len(wide), len(pages)))
    for number, page in enumerate(wide, 1):
        right = page.convert("L").point(lambda value: 255 if value < 245 else 0).getbbox()
        inked = 0 if right is None else right[2] * (A4[0] + 100) / page.size[0]
        check(inked <= A4[0] - MARGIN + 0.2,
              "%s: page %d ends %.1f mm from the paper's left edge, within the margin's %d mm" %
              (name, number, inked, A4[0] - MARGIN))
    return pages, texts, wide
