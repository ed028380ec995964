"""The page's figures in headless Chromium, opened from its file: the paced rates of SCOPE STAT 4 and
SMOOTH STAT 4 under Chromium's processor throttling (1x, 4x, 6x, 10x) with the cost of a frame, the
processor time of all of Chromium's processes with SCOPE STAT 4 and of the page's renderer process at the
title and in a Space pause, the paced rates of SCOPE and SMOOTH measured in the page,
PRECALC 2147483647 in the page against the native binary in the same run, the time from opening the file
to the title drawn, and the file's size; the page's build without SIMD against the one with it
(PRECALC 2147483647 and the unpaced game loop, in Chromium and in WebKit); and the class's view pooling
30 codes of 10^6 games and 200 of 10^4. Each figure is the median of repeated runs, with its spread.

usage: PageBench.py PAGE NATIVE_BINARY [--figures=FILE] [--only=slow,browser,rest,simd,class]
(FILE gets tab-separated rows for Bench.sh; --only runs those parts: the throttled rates, the whole
browser's processor time, the rest, the two builds, the class's pooling)"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from Browser import Browser, at_title, game_number  # noqa: E402
import Engines  # noqa: E402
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


def whole_browser(page):
    """All of Chromium's processes while the page runs SCOPE STAT 4 at its pace, ten seconds a window, and
    what its frames cost."""
    figures = []
    browser = Browser()
    try:
        start(browser, page, "?seed=1&words=SCOPE+STAT+4")
        press(browser, "x")
        time.sleep(2)
        everything, renderer = [], []
        for _ in range(REPEATS):
            pids = chromium_pids(browser)
            renderers = renderer_pids(browser)
            before_all, before_renderer, began = cpu_seconds(pids), cpu_seconds(renderers), time.monotonic()
            time.sleep(10)
            elapsed = time.monotonic() - began
            everything.append((cpu_seconds(pids) - before_all) / elapsed * 100)
            renderer.append((cpu_seconds(renderers) - before_renderer) / elapsed * 100)
        figures.append(("page, all of Chromium's processes, SCOPE STAT 4", spread(everything, "%", 1), "<= 8 %",
                        statistics.median(everything) <= 8))
        figures.append(("page, of that the renderer process", spread(renderer, "%", 1), "", ""))
        costs = frame_costs(browser)
        figures.append(("page, one frame's cost, SCOPE STAT 4", "%.0f µs median (%.0f to %.0f), %d frames" % (
            statistics.median(costs), min(costs), max(costs), len(costs)), "", ""))
    finally:
        browser.close()
    return figures


def without_simd(page):
    """The page's build without SIMD against the one with it, by turns in the same engine: Chromium told
    that WebAssembly validates nothing (so the page takes the build without SIMD), and WebKit with its
    SIMD switched off. PRECALC 2147483647, and the games per second of STAT 4 unpaced (the game loop with
    its frames)."""
    figures = []
    engines = [("Chromium", lambda simd: simd_chromium(simd)),
               ("WebKit", lambda simd: Engines.start("webkit" if simd else "webkit-nosimd"))]
    for engine, make in engines:
        browsers = {}
        try:
            for build in ("simd", "plain"):
                browsers[build] = make(build == "simd")
        except Engines.Unavailable as why:
            print("%s skipped: %s" % (engine, why))
            for browser in browsers.values():
                browser.close()
            continue
        try:
            precalc = {build: [] for build in browsers}
            rates = {build: [] for build in browsers}
            costs = {}
            for _ in range(REPEATS):
                for build, browser in browsers.items():
                    precalc[build].append(precalc_seconds(browser, page))
                    if browser.state("build") != build:
                        raise AssertionError("%s ran the build %r, not %r" % (engine, browser.state("build"), build))
            for build, browser in browsers.items():
                start(browser, page, "?seed=1&words=STAT+4")
                press(browser, "x")
                time.sleep(2)
            for _ in range(REPEATS):
                for build, browser in browsers.items():
                    rates[build] += game_rates(browser, 1, 5)
            for build, browser in browsers.items():
                costs[build] = frame_costs(browser)
        finally:
            for browser in browsers.values():
                browser.close()
        for build, name in (("simd", "with SIMD"), ("plain", "without SIMD")):
            figures.append(("page %s in %s, PRECALC 2147483647" % (name, engine), spread(precalc[build], "s", 2), "", ""))
        figures.append(("page without / with SIMD in %s, PRECALC 2147483647" % engine,
                        spread([p / s for p, s in zip(precalc["plain"], precalc["simd"])], "x", 2), "", ""))
        for build, name in (("simd", "with SIMD"), ("plain", "without SIMD")):
            figures.append(("page %s in %s, STAT 4 games per second" % (name, engine), spread(rates[build], "", 0), "", ""))
        figures.append(("page without / with SIMD in %s, STAT 4 games per second" % engine,
                        spread([p / s for p, s in zip(rates["plain"], rates["simd"])], "x", 2), "", ""))
        for build, name in (("simd", "with SIMD"), ("plain", "without SIMD")):
            # The browsers' clocks count in steps of 0.1 ms (Chromium) or 1 ms (WebKit): the mean of many.
            figures.append(("page %s in %s, one frame's cost, STAT 4" % (name, engine), "%.0f µs mean of %d frames" % (
                statistics.mean(costs[build]), len(costs[build])), "", ""))
    return figures


def simd_chromium(simd):
    browser = Browser()
    if not simd:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "WebAssembly.validate = () => false;"})
    return browser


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
        size = os.path.getsize(page)
        with open(page, "rb") as whole:
            plain = re.search(rb'id="program-without-simd">([^<]*)<', whole.read())
        figures.append(("page, the single file", "%.0f KiB, of it the build without SIMD %.0f KiB" % (
            size / 1024, len(plain.group(1)) / 1024), "", ""))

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


def native_code(native, folder, seed, games):
    """The Ergebniscode of a native headless run of about `games` games (all but a few of them silent)."""
    report = os.path.join(folder, "run%d.html" % seed)
    subprocess.run([native, "--headless", "--seed=%d" % seed, "--keys=x +20 Esc", "--report=" + report,
                    "PRECALC", str(games)], capture_output=True, check=True)
    with open(report, encoding="utf-8") as text:
        return re.search(r'<td id="code"><code>([^<]+)</code>', text.read()).group(1)


def class_pooling(page, native):
    """The class's view pooling codes in the page: the program's time from the first entry to the
    report's text, 30 runs of a million games and 200 of ten thousand, each pooled five times."""
    figures = []
    browser = Browser()
    try:
        browser.open(page, "?klasse")
        browser.wait_for(lambda b: b.state("phase") == "held", what="the class's view")
        with tempfile.TemporaryDirectory() as folder:
            for runs, games, target in ((30, 10 ** 6, 1500), (200, 10 ** 4, None)):
                lines = "\n".join(native_code(native, folder, seed, games) for seed in range(1, runs + 1))
                times = []
                for _ in range(5):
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
             "simd": lambda: without_simd(page), "class": lambda: class_pooling(page, native)}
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
