"""The page's picture at every size, in headless Chromium at a device pixel ratio of 1, read back as the
browser shows it (DevTools' screenshot of the canvas's place): smaller than its 720 x 400 dots (600 and 500
device pixels wide) every text cell of the title and of the main screen keeps every dot row and column of
its characters, compared with the native frame scaled down by area averaging; at 1:1 and above every dot is
sharp, as the native frame scaled up dot by dot.

The tolerance. Area averaging is what a picture smaller than its dots can show at best: each device pixel
is the mean of the dots it covers. Within each cell that holds a character, an "ink" pixel is one that the
averaged native frame shows at half the cell's contrast or more (above the cell's darkest), a background
pixel one it shows at a tenth or less. The page must show every ink pixel with at least a quarter of the
ink the averaged frame has there (no dot row or column lost), and the cell's background pixels with at
most half the contrast on average (not washed out). A dot row or column dropped by nearest-neighbour
scaling leaves its ink pixels with none (0); the browser's smoothing spreads a dot over two pixels, which
leaves it a third of its ink at worst (0.33 measured at both widths) and lights the background around
thin lines, a third of the contrast at most on average (0.36 measured). The check itself is run on the
title scaled by nearest neighbour, which it must refuse.

usage: LegibilityTest.py PAGE NATIVE_BINARY"""

import base64
import io
import os
import shutil
import subprocess
import sys
import tempfile
import traceback

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

COLUMNS, ROWS = 80, 25
LEAST_INK_KEPT = 0.25
MOST_BACKGROUND_LIT = 0.5
BLANK = (0x00, 0x20, 0xFF)
FOCUS_ROOM = 10  # the page leaves this much around the picture for the focus ring
# Room below the picture for the bar, which 500 wide takes up to 200 pixels once the run's seed and code
# are shown: the picture's width is what is tried, not the window's height.
BAR_ROOM = 320


def luminance(image):
    return numpy.asarray(image.convert("RGB"), dtype=float) @ numpy.array([0.299, 0.587, 0.114])


def colours(image):
    return {colour for _, colour in image.getcolors(1 << 24)}


def illegible_cells(shown, native, dump):
    """The text cells (column, row, what is wrong) that `shown` does not show legibly against `native`
    scaled to its size by area averaging; `dump` is the text page (character, attribute) of `native`."""
    averaged = luminance(native.resize(shown.size, Image.BOX))
    seen = luminance(shown)
    across, down = shown.size[0] / COLUMNS, shown.size[1] / ROWS
    wrong = []
    for row in range(ROWS):
        for column in range(COLUMNS):
            if dump[(row * COLUMNS + column) * 2] in BLANK:
                continue
            x0, x1 = int(column * across), int(numpy.ceil((column + 1) * across))
            y0, y1 = int(row * down), int(numpy.ceil((row + 1) * down))
            wanted, got = averaged[y0:y1, x0:x1], seen[y0:y1, x0:x1]
            darkest = wanted.min()
            contrast = wanted.max() - darkest
            if contrast < 40:  # a cell of one colour (a block of the title's art): no dots to lose
                continue
            ink = wanted - darkest >= 0.5 * contrast
            kept = ((got - darkest) / (wanted - darkest + 1e-9))[ink].min()
            background = wanted - darkest <= 0.1 * contrast
            lit = ((got - darkest) / contrast)[background].mean() if background.any() else 0.0
            if kept < LEAST_INK_KEPT or lit > MOST_BACKGROUND_LIT:
                wrong.append((column, row, "ink kept %.2f, background lit %.2f" % (kept, lit)))
    return wrong


def shown_picture(browser):
    """The canvas's place on the page as the browser shows it, in device pixels, once it stays put (the bar
    below it takes another line when the run's seed appears, and the picture moves up)."""
    where = "const r = document.getElementById('screen').getBoundingClientRect(); return [r.x, r.y, r.width, r.height]"

    def steady(b):
        box = b.driver.execute_script(where)
        shot = b.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1}})
        return (shot, box) if b.driver.execute_script(where) == box else None
    shot, box = browser.wait_for(steady, what="the picture to stay in its place", every=0.2)
    return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB"), box


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, native = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    scratch = tempfile.mkdtemp(prefix="wolkenhainer-legible-", dir=os.environ.get("TEST_TMPDIR"))
    failures = 0
    try:
        # The title, then the main screen after one game (WAIT: it stands until the next key).
        subprocess.run([native, "--headless", "--seed=1", "--keys=+10 shot=0.png dump=0.bin x +300 shot=1.png dump=1.bin Esc",
                        "WAIT", "STAT", "1"], cwd=scratch, check=True, capture_output=True, timeout=60)
        frames = [Image.open(os.path.join(scratch, "%d.png" % i)).convert("RGB") for i in range(2)]
        dumps = [open(os.path.join(scratch, "%d.bin" % i), "rb").read() for i in range(2)]

        # The check refuses what nearest-neighbour scaling does to the title.
        dropped = frames[0].resize((600, 450), Image.NEAREST)
        if not illegible_cells(dropped, frames[0], dumps[0]):
            failures += 1
            print("FAIL the check finds nothing wrong with the title scaled by nearest neighbour")

        for width in (600, 500, 720, 1440):
            height = width * 3 // 4
            browser = Browser()
            try:
                browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width + FOCUS_ROOM, "height": height + BAR_ROOM, "deviceScaleFactor": 1, "mobile": False})
                browser.open(page, "?seed=1&words=WAIT+STAT+1")
                for i, (frame, dump, name) in enumerate(zip(frames, dumps, ("title", "main screen"))):
                    if i > 0:
                        ActionChains(browser.driver).send_keys("x").perform()
                    browser.wait_for_picture(frame, what="the native %s in the canvas" % name)
                    shown, box = shown_picture(browser)
                    label = "%s at %d x %d" % (name, width, height)
                    if shown.size != (width, height) or box[0] != int(box[0]) or box[1] != int(box[1]):
                        wrong = ["shown at %s" % (box,)]
                    elif width < 720:
                        wrong = illegible_cells(shown, frame, dump)
                    else:
                        # Sharp: every device pixel one dot's colour (no colour between two), and the dots
                        # where the frame scaled up dot by dot has them (rows and columns may be taken a
                        # device pixel apart by the browser's rounding).
                        blended = colours(shown) - colours(frame)
                        off = numpy.abs(luminance(shown) - luminance(frame.resize(shown.size, Image.NEAREST))).mean()
                        wrong = ["%d colours between dots, %.2f levels from the dots scaled up" % (len(blended), off)] \
                            if blended or off > 2 else []
                    if wrong:
                        failures += 1
                        shown.save(os.path.join(scratch, "shown-%d-%d.png" % (width, i)))
                        print("FAIL %s: %d cells: %s (pictures kept in %s)" % (label, len(wrong), wrong[:5], scratch))
                    else:
                        print("ok   %s" % label)
            except Exception:
                failures += 1
                print("FAIL at %d wide" % width)
                traceback.print_exc()
            finally:
                browser.close()
    finally:
        if not failures:
            shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        sys.exit("%d of the legibility checks failed" % failures)
    print("the picture is legible at every size tried")


if __name__ == "__main__":
    main()
