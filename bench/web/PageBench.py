"""The page's figures in headless Chromium, opened from its file: the paced rates of SCOPE STAT 4 and
SMOOTH STAT 4 under Chromium's processor throttling (1x, 4x, 6x, 10x) with the cost of a frame, the
processor time of all of Chromium's processes with SCOPE STAT 4 by turns with a bare canvas at the same
frame rate and two canvases that add what the page shows and its timers, and of the page's renderer process
at the title and in a Space pause, the paced rates of SCOPE and SMOOTH measured in the page,
PRECALC 2147483647 in the page against the native binary in the same run, the time from opening the file
to the title drawn, and the file's size with the QR encoder's and reader's part of it; and the class's view
pooling 30 codes of 10^6 games and 200 of 10^4; the class's camera: codes read a second and the time from a
code held up to its point in the funnel; a read-out and the text view's update. Each figure is the median
of repeated runs, with its spread.

usage: PageBench.py PAGE NATIVE_BINARY [--figures=FILE] [--only=slow,browser,rest,class,camera,speech]
(FILE gets tab-separated rows for Bench.sh; --only runs those parts: the throttled rates, the whole
browser's processor time, the rest, the class's pooling, the class's camera (CameraBench.py), the read-out
and text view)"""

import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from Browser import Browser, at_title, game_number  # noqa: E402
import CameraBench  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

REPEATS = 3
THROTTLING = (1, 4, 6, 10)  # Chromium's processor throttling: 1 this machine, 4 to 10 a slow tablet
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
REFRESH_HZ = 70.0866  # the text mode's refresh: 25.175 MHz / (800 x 449)


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


def renderer_pids(browser):
    pids = []
    for pid in descendants(browser.driver.service.process.pid):
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
                if b"--type=renderer" in cmdline.read():
                    pids.append(pid)
        except OSError:
            pass
    return pids


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / CLOCK_TICKS


def renderer_share(browser, seconds):
    return processor_share(renderer_pids(browser), seconds)


def chromium_pids(browser):
    """Every process of the browser (the browser itself, its renderers, GPU and utility processes), not
    chromedriver."""
    return descendants(browser.driver.service.process.pid)


def processor_share(pids, seconds):
    before, start = cpu_seconds(pids), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pids) - before) / (time.monotonic() - start) * 100


def sample(browser):
    now, rows = browser.driver.execute_script("return [performance.now(), window.wolkenhainer.screenRows()]")
    return now / 1000, game_number(rows)


def start(browser, page, query):
    browser.open(page, query)
    browser.wait_for(lambda b: at_title(b.rows()), what="the title")


def press(browser, key):
    ActionChains(browser.driver).send_keys(key).perform()


def spread(values, unit, digits=1):
    form = "%." + str(digits) + "f"
    return (form + " %s (%s to %s)") % (statistics.median(values), unit, form % min(values), form % max(values))


def game_rates(browser, windows, seconds):
    """Games per second from the game number shown, read with the page's own clock."""
    rates = []
    for _ in range(windows):
        first_time, first_game = sample(browser)
        time.sleep(seconds)
        last_time, last_game = sample(browser)
        rates.append((last_game - first_game) / (last_time - first_time))
    return rates


def precalc_seconds(browser, page):
    """PRECALC 2147483647 in the page, from the key that leaves the title to the first game shown."""
    start(browser, page, "?seed=1&words=PRECALC+2147483647+STAT+2")
    press(browser, "x")
    browser.wait_for(lambda b: game_number(b.rows()) is not None, timeout=300, what="the first game shown")
    # The screen stands during the silent games: the first frame after that long gap shows the first game
    # shown.
    key = browser.state("lastKeyAt")
    frames = browser.state("frameTimes")
    gaps = [(later - earlier, later) for earlier, later in zip(frames, frames[1:]) if later > key]
    return (max(gaps)[1] - key) / 1000


def frame_costs(browser):
    """What the page's frames cost (the program's part and the script's, in µs), the last thousand."""
    return browser.state("frameCosts")


def slow_devices(page):
    """The paced rates under Chromium's processor throttling, as on a slow tablet, and what the page's
    frames cost there."""
    figures = []
    for rate in THROTTLING:
        browser = Browser(throttling=rate)
        try:
            for words, target in (("SCOPE+STAT+4", REFRESH_HZ / 2), ("SMOOTH+STAT+4", REFRESH_HZ)):
                start(browser, page, "?seed=1&words=" + words)
                press(browser, "x")
                time.sleep(2)
                rates = game_rates(browser, REPEATS, 5)
                off = (statistics.median(rates) / target - 1) * 100
                allowed = 2 if rate <= 6 else 10
                figures.append(("page, %s games per second at %dx throttling" % (words.replace("+", " "), rate),
                                spread(rates, "", 3) + " (%+.2f %%)" % off, "%.2f +- %d %%" % (target, allowed),
                                abs(off) <= allowed))
                if words.startswith("SCOPE"):
                    costs = frame_costs(browser)[-300:]
                    figures.append(("page, one frame's cost, SCOPE STAT 4 at %dx throttling" % rate,
                                    "%.0f µs median, 90th percentile %.0f µs, %d frames" % (
                                        statistics.median(costs), statistics.quantiles(costs, n=10)[-1], len(costs)), "", ""))
        finally:
            browser.close()
    return figures


# What the page's processor time is measured against: a page of nothing but a canvas of the page's size,
# shown at the page's size and as sharp, into which a chain of timers puts what changed at the page's frame
# rate: one text cell (the bare canvas; also desynchronized from the page's painting, as the page's canvas
# is), the rectangles the page puts (the last 200 frames' in turn), or those and as many timers again as
# the page wakes for besides its frames.
YARDSTICK = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; height: 100%%; background: #000; }
body { display: flex; align-items: center; justify-content: center; }
canvas { display: block; width: %(width)spx; height: %(height)spx; image-rendering: pixelated; }
</style></head><body><canvas width="%(dots)d" height="400"></canvas><script>
'use strict';
const context = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: %(desynchronized)s });
const image = context.createImageData(%(dots)d, 400);
const frames = %(rects)s;
const period = 1000 / %(fps)s;
const wakes = %(wakes)s;
let due = performance.now(), n = 0, owed = 0;
window.wolkenhainer = { frames: 0 };
function frame() {
  for (const [x, y, w, h] of frames[n %% frames.length]) {
    image.data[(y * %(dots)d + x) * 4] = n & 255;
    context.putImageData(image, 0, 0, x, y, w, h);
  }
  n += 1;
  window.wolkenhainer.frames += 1;
  due += period;
  owed += wakes;
  wake();
}
function wake() {
  if (owed >= 1) {
    owed -= 1;
    setTimeout(wake, 1);
  } else {
    setTimeout(frame, Math.max(0, due - performance.now()));
  }
}
frame();
</script></body></html>
"""

# Watches, from before the page's own scripts, the rectangles it puts into its canvas and its timers.
HABITS = """
(() => {
  const seen = { timers: 0, frames: [], at: -1 };
  window.pageHabits = seen;
  const setTimer = window.setTimeout;
  window.setTimeout = function (...args) { seen.timers += 1; return setTimer.apply(this, args); };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
    if (x !== undefined && w > 0 && h > 0) {
      const frame = window.wolkenhainer ? window.wolkenhainer.frames : 0;
      if (frame !== seen.at) { seen.frames.push([]); seen.at = frame; if (seen.frames.length > 200) seen.frames.shift(); }
      seen.frames[seen.frames.length - 1].push([x, y, w, h]);
    }
    return put.apply(this, arguments);
  };
})();
"""


def page_habits(page, words):
    """The page's frames and timers a second while it runs `words`, its canvas's size as shown and in dots,
    and the rectangles of its last 200 frames; in a browser of its own (the measured one runs the page
    unwatched)."""
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": HABITS})
        start(browser, page, "?seed=1&words=" + words)
        press(browser, "x")
        time.sleep(2)
        read = "return [window.wolkenhainer.frames, window.pageHabits.timers, performance.now()]"
        frames, timers, began = browser.driver.execute_script(read)
        time.sleep(10)
        frames_after, timers_after, ended = browser.driver.execute_script(read)
        seconds = (ended - began) / 1000
        size = browser.driver.execute_script(
            "const c = document.getElementById('screen'), r = c.getBoundingClientRect(); return [r.width, r.height, c.width]")
        return {"fps": (frames_after - frames) / seconds, "timers": (timers_after - timers) / seconds, "size": size,
                "rects": browser.driver.execute_script("return window.pageHabits.frames.filter((f) => f.length > 0)")}
    finally:
        browser.close()


def yardstick(folder, name, habits, rects, wakes, desynchronized=False):
    path = os.path.join(folder, name + ".html")
    with open(path, "w") as out:
        out.write(YARDSTICK % {"width": habits["size"][0], "height": habits["size"][1], "dots": habits["size"][2],
                               "fps": "%.3f" % habits["fps"], "rects": json.dumps(rects), "wakes": "%.3f" % wakes,
                               "desynchronized": "true" if desynchronized else "false"})
    return pathlib.Path(path).as_uri()


def main_thread_millis(browser):
    """How long the renderer's main thread has been busy with the page, and of that running script, in ms."""
    metrics = {m["name"]: m["value"] for m in browser.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    return metrics["TaskDuration"] * 1000, metrics["ScriptDuration"] * 1000


def whole_browser(page):
    """The processor time of all of Chromium's processes and of the renderer's main thread while the page
    runs SCOPE STAT 4 at its pace, by turns with the yardsticks above at the page's own frame rate, ten
    seconds a window; the page's timers, rectangles and frames' cost."""
    figures = []
    habits = page_habits(page, "SCOPE+STAT+4")
    per_frame = [sum(w * h for _, _, w, h in frame) for frame in habits["rects"]]
    figures.append(("page, SCOPE STAT 4: frames and timers a second", "%.1f frames, %.1f timers; %.1f rectangles, %.0f dots a frame" % (
        habits["fps"], habits["timers"], statistics.mean(len(f) for f in habits["rects"]), statistics.mean(per_frame)), "", ""))
    folder = tempfile.mkdtemp(prefix="wolkenhainer-yardstick-")
    one_cell = [[[(n * 9) % 720 % habits["size"][2], 16 * ((n // 80) % 25), 9, 16]] for n in range(200)]
    kinds = {
        "page": None,
        "bare canvas, one cell a frame": yardstick(folder, "bare", habits, one_cell, 0),
        "bare canvas desynchronized, as the page's": yardstick(folder, "desynchronized", habits, one_cell, 0, True),
        "canvas with the page's rectangles": yardstick(folder, "rectangles", habits, habits["rects"], 0),
        "canvas with the page's rectangles and timers": yardstick(folder, "timers", habits, habits["rects"],
                                                                 max(0.0, habits["timers"] / habits["fps"] - 1)),
    }
    shares = {kind: [] for kind in kinds}
    renderer = {kind: [] for kind in kinds}
    busy = {kind: [] for kind in kinds}
    scripted = {kind: [] for kind in kinds}
    costs = []
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Performance.enable", {})
        for _ in range(REPEATS):
            for kind, address in kinds.items():
                if address is None:
                    start(browser, page, "?seed=1&words=SCOPE+STAT+4")
                    press(browser, "x")
                else:
                    browser.driver.get(address)
                time.sleep(2)
                pids, renderers = chromium_pids(browser), renderer_pids(browser)
                task, script = main_thread_millis(browser)
                before_all, before_renderer, began = cpu_seconds(pids), cpu_seconds(renderers), time.monotonic()
                time.sleep(10)
                elapsed = time.monotonic() - began
                task_after, script_after = main_thread_millis(browser)
                shares[kind].append((cpu_seconds(pids) - before_all) / elapsed * 100)
                renderer[kind].append((cpu_seconds(renderers) - before_renderer) / elapsed * 100)
                busy[kind].append((task_after - task) / elapsed / 10)
                scripted[kind].append((script_after - script) / elapsed / 10)
                if address is None:
                    costs += frame_costs(browser)[-300:]
    finally:
        browser.close()
        shutil.rmtree(folder, ignore_errors=True)
    bare = "bare canvas, one cell a frame"
    ratios = [p / b for p, b in zip(shares["page"], shares[bare])]
    for kind in kinds:
        name = "page, SCOPE STAT 4" if kind == "page" else kind + " (%.1f a second)" % habits["fps"]
        figures.append(("%s: all of Chromium's processes" % name, spread(shares[kind], "%", 1), "", ""))
        figures.append(("%s: renderer process / its main thread busy / running script" % name, "%s / %s / %s" % (
            spread(renderer[kind], "%", 1), spread(busy[kind], "%", 1), spread(scripted[kind], "%", 1)), "", ""))
    figures.append(("page / bare canvas, all of Chromium's processes (by turns)", spread(ratios, "x", 2), "<= 1.25 x",
                    statistics.median(ratios) <= 1.25))
    like_page = [p / b for p, b in zip(shares["page"], shares["bare canvas desynchronized, as the page's"])]
    figures.append(("page / bare canvas desynchronized as the page's (by turns)", spread(like_page, "x", 2), "", ""))
    figures.append(("page, one frame's cost, SCOPE STAT 4", "%.0f µs median, 90th percentile %.0f µs, %d frames" % (
        statistics.median(costs), statistics.quantiles(costs, n=10)[-1], len(costs)), "", ""))
    return figures


def library_bytes(page):
    """The bytes of the page's scripts from elsewhere (the QR encoder's and the class camera's reader),
    which stand in a script element of their own, the encoder's licence first."""
    text = open(page, "rb").read()
    at = text.index(b"QR Code generator library")
    return text.index(b"</script>", at) - text.rindex(b"<script>", 0, at) - len(b"<script>")


def measure(page, native):
    figures = []
    browser = Browser()
    try:
        # Opening the file to the title drawn: the page's own clock starts with the navigation.
        opened = []
        for _ in range(5):
            start(browser, page, "?seed=1")
            time.sleep(0.5)
            opened.append(browser.state("lastFrameAt"))
        figures.append(("page, opening the file to the title drawn", spread(opened, "ms", 0), "< 500 ms",
                        statistics.median(opened) < 500))
        figures.append(("page, the single file", "%.0f KiB" % (os.path.getsize(page) / 1024), "", ""))
        figures.append(("page, the QR encoder's and reader's scripts in it", "%.0f KiB" % (library_bytes(page) / 1024), "", ""))

        start(browser, page, "?seed=1")
        time.sleep(1)
        title = [renderer_share(browser, 10) for _ in range(REPEATS)]
        press(browser, "x")
        time.sleep(1)
        press(browser, " ")
        time.sleep(1)
        paused = [renderer_share(browser, 10) for _ in range(REPEATS)]
        figures.append(("page, renderer process at the title", spread(title, "%", 2), "< 2 %", statistics.median(title) < 2))
        figures.append(("page, renderer process in a Space pause", spread(paused, "%", 2), "< 2 %",
                        statistics.median(paused) < 2))

        # Key to picture: in WAIT every key is one game; from the key event to the frame that shows it.
        start(browser, page, "?seed=1&words=WAIT")
        press(browser, "x")
        time.sleep(0.5)
        latencies = []
        for n in range(20):
            time.sleep(0.1 + (n * 37 % 100) / 1000)  # keys at different moments of the frame
            frames = browser.state("frames")
            press(browser, " ")
            browser.wait_for(lambda b: b.state("frames") > frames, what="the game drawn")
            time.sleep(0.05)
            latencies.append(browser.state("firstFrameAfterKey") - browser.state("lastKeyAt"))
        frame_ms = 1000 / REFRESH_HZ
        figures.append(("page, key event to picture (WAIT, 20 keys)", "max %.1f ms, median %.1f ms" % (
            max(latencies), statistics.median(latencies)), "<= a frame (%.1f ms) + 1 ms" % frame_ms,
            max(latencies) <= frame_ms + 1))

        for word, target in (("SCOPE", REFRESH_HZ / 2), ("SMOOTH", REFRESH_HZ)):
            start(browser, page, "?seed=1&words=" + word)
            press(browser, "x")
            time.sleep(2)
            rates = game_rates(browser, REPEATS, 5)
            off = (statistics.median(rates) / target - 1) * 100
            figures.append(("page, %s games per second" % word, spread(rates, "", 3) + " (%+.2f %%)" % off,
                            "%.2f +- 2 %%" % target, abs(off) <= 2))

        # PRECALC 2147483647: in the page from the key that leaves the title to the first game shown,
        # and the native binary headless on one thread, as the page has, one after the other.
        page_times, native_times = [], []
        for _ in range(REPEATS):
            page_times.append(precalc_seconds(browser, page))
            with tempfile.TemporaryDirectory() as folder:
                began = time.monotonic()
                subprocess.run([native, "--threads=1", "--headless", "--seed=1", "--keys=x +3 dump=top.bin Esc", "PRECALC", "2147483647",
                                "STAT", "2"], cwd=folder, capture_output=True, check=True)
                native_times.append(time.monotonic() - began)
        ratio = [p / n for p, n in zip(page_times, native_times)]
        figures.append(("page, PRECALC 2147483647", spread(page_times, "s", 2), "", ""))
        figures.append(("native headless, one thread, PRECALC 2147483647 (same run)", spread(native_times, "s", 2), "", ""))
        figures.append(("page / native one thread, PRECALC 2147483647", spread(ratio, "x", 2), "<= 2.5 x", statistics.median(ratio) <= 2.5))
    finally:
        browser.close()
    return figures


# What a read-out and the text view's update cost in the page, with the trace and the bar diagram on a
# screen a second into the games, standing at a pause: the program's words and, for the text view, its
# layout in the page, each timed by the page's clock over many calls.
SPEECH_COSTS = """const page = window.wolkenhainerPage, calls = 200, costs = [];
for (const step of [() => page.call('WebReadOut', true), () => page.updateTextView()]) {
  const began = performance.now();
  for (let i = 0; i < calls; i++) step();
  costs.push((performance.now() - began) / calls * 1000);
}
return costs;"""


def speech_costs(page):
    figures = []
    browser = Browser()
    try:
        start(browser, page, "?seed=1&words=SCOPE+STAT+4")
        time.sleep(1)
        title = [renderer_share(browser, 10) for _ in range(REPEATS)]
        figures.append(("page, renderer process at the title (speech run)", spread(title, "%", 2), "", ""))
        press(browser, "x")
        time.sleep(1)
        press(browser, " ")
        time.sleep(1)
        costs = [browser.driver.execute_script(SPEECH_COSTS) for _ in range(5)]
        for index, name in enumerate(("page, a read-out (Ctrl+Shift+V)", "page, the text view made anew")):
            values = [cost[index] for cost in costs]
            figures.append((name, spread(values, "µs", 0), "< 500 µs", statistics.median(values) < 500))
    finally:
        browser.close()
    return figures


def native_code(native, folder, seed, games):
    """The Ergebniscode of a native headless run of about `games` games (all but a few of them silent)."""
    report = os.path.join(folder, "run%d.html" % seed)
    subprocess.run([native, "--headless", "--seed=%d" % seed, "--keys=x +20 Esc", "--report=" + report,
                    "PRECALC", str(games)], capture_output=True, check=True)
    with open(report, encoding="utf-8") as text:
        return re.search(r'<td id="code"><code>([^<]+)</code>', text.read()).group(1)


def class_pooling(page, native):
    """The class's view pooling codes in the page: the program's time from the first entry to the
    report's text, 30 runs of a million games and 200 of ten thousand, each pooled five times, each time in
    a page opened anew (a page keeps its replays for the next pooling, which then only checks and reports)."""
    figures = []
    browser = Browser()
    try:
        with tempfile.TemporaryDirectory() as folder:
            for runs, games, target in ((30, 10 ** 6, 1500), (200, 10 ** 4, None)):
                lines = "\n".join(native_code(native, folder, seed, games) for seed in range(1, runs + 1))
                times = []
                for _ in range(5):
                    browser.open(page, "?klasse")
                    browser.wait_for(lambda b: b.state("phase") == "held", what="the class's view")
                    pools = browser.state("classPools")
                    browser.driver.execute_script("document.getElementById('class-codes').value = arguments[0];"
                                                  "document.getElementById('class-pool').click();", lines)
                    browser.wait_for(lambda b: b.state("classPools") > pools, timeout=120, what="the pooling")
                    problems = browser.driver.find_elements(By.CSS_SELECTOR, "#class-problems li")
                    if problems:
                        raise AssertionError("the bench's codes did not pool: " + problems[0].text)
                    times.append(browser.state("classPoolMillis"))
                figures.append(("page, pooling %d codes of %s games" % (runs, "10^%d" % len(str(games)[1:])),
                                spread(times, "ms", 0), "< %d ms" % target if target else "",
                                statistics.median(times) < target if target else ""))
    finally:
        browser.close()
    return figures


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page, native = sys.argv[1], os.path.abspath(sys.argv[2])
    figures_file = next((arg.split("=", 1)[1] for arg in sys.argv[3:] if arg.startswith("--figures=")), None)
    only = next((arg.split("=", 1)[1] for arg in sys.argv[3:] if arg.startswith("--only=")), None)
    parts = {"slow": lambda: slow_devices(page), "browser": lambda: whole_browser(page), "rest": lambda: measure(page, native),
             "class": lambda: class_pooling(page, native), "camera": lambda: CameraBench.camera_figures(page),
             "speech": lambda: speech_costs(page)}
    figures = []
    for name, part in parts.items():
        if only is None or name in only.split(","):
            figures += part()
    for name, measured, target, met in figures:
        print("%-50s %-40s %s" % (name, measured, target))
    if figures_file:
        with open(figures_file, "a") as out:
            for name, measured, target, met in figures:
                out.write("%s\t%s\t%s\t%s\n" % (name, measured, target, "" if met == "" else ("yes" if met else "**no**")))


if __name__ == "__main__":
    main()
