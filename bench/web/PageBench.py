"""The page's figures in headless Chromium, opened from its file: processor time of the page's renderer
process at the title and in a Space pause, the paced rates of SCOPE and SMOOTH measured in the page,
PRECALC 2147483647 in the page against the native binary in the same run, the time from opening the file
to the title drawn, and the file's size. Each figure is the median of repeated runs, with its spread.

usage: PageBench.py PAGE NATIVE_BINARY [--figures=FILE]   (FILE gets tab-separated rows for Bench.sh)"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from Browser import Browser, at_title, game_number  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

REPEATS = 3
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
    pids = renderer_pids(browser)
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
        figures.append(("page, the single file", "%.0f KiB" % (size / 1024), "< 1 MiB", size < 1 << 20))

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
            rates = []
            for _ in range(REPEATS):
                first_time, first_game = sample(browser)
                time.sleep(5)
                last_time, last_game = sample(browser)
                rates.append((last_game - first_game) / (last_time - first_time))
            off = (statistics.median(rates) / target - 1) * 100
            figures.append(("page, %s games per second" % word, spread(rates, "", 3) + " (%+.2f %%)" % off,
                            "%.2f +- 2 %%" % target, abs(off) <= 2))

        # PRECALC 2147483647: in the page from the key that leaves the title to the first game shown,
        # and the native binary headless on one thread, as the page has, one after the other.
        page_times, native_times = [], []
        for _ in range(REPEATS):
            start(browser, page, "?seed=1&words=PRECALC+2147483647+STAT+2")
            press(browser, "x")
            browser.wait_for(lambda b: game_number(b.rows()) is not None, timeout=120, what="the first game shown")
            # The screen stands during the silent games: the first frame after that long gap shows the first
            # game shown.
            key = browser.state("lastKeyAt")
            frames = browser.state("frameTimes")
            gaps = [(later - earlier, later) for earlier, later in zip(frames, frames[1:]) if later > key]
            page_times.append((max(gaps)[1] - key) / 1000)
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


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page, native = sys.argv[1], os.path.abspath(sys.argv[2])
    figures_file = next((arg.split("=", 1)[1] for arg in sys.argv[3:] if arg.startswith("--figures=")), None)
    figures = measure(page, native)
    for name, measured, target, met in figures:
        print("%-50s %-40s %s" % (name, measured, target))
    if figures_file:
        with open(figures_file, "a") as out:
            for name, measured, target, met in figures:
                out.write("%s\t%s\t%s\t%s\n" % (name, measured, target, "" if met == "" else ("yes" if met else "**no**")))


if __name__ == "__main__":
    main()
