"""How soon the web app shows its title over a school's line: build-web/site/ served from 127.0.0.1 by a
plain static server that compresses nothing, headless Chromium with its network throttled through DevTools
(1 Mbit/s with 150 ms latency, 4 Mbit/s with 150 ms) and its processor at its own speed and 6x slower, a
fresh profile for each first visit; the second visit from the copy the service worker kept. The figure is
the page's own clock from the navigation to the frame that drew the title. Five runs each, median with the
least and largest.

usage: LoadBench.py SITE_FOLDER [--figures=FILE] [--runs=N]"""

import functools
import http.server
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from Browser import Browser, at_title  # noqa: E402

LINES = [("1 Mbit/s, 150 ms", 1_000_000, 150), ("4 Mbit/s, 150 ms", 4_000_000, 150)]
THROTTLING = (1, 6)
FIRST_VISIT_TARGET_MS = 8000   # at 1 Mbit/s
KEPT_COPY_TARGET_MS = 1000


class Line(http.server.SimpleHTTPRequestHandler):
    """The static server. DevTools' throttling holds for the page's own requests, not for those of its
    service worker: the worker's revalidation of the page at the next visit (the only request it makes
    then, a conditional one answered 304) is held back here by the line's latency instead."""
    latency_ms = 0

    def send_head(self):
        if "If-Modified-Since" in self.headers:
            time.sleep(self.latency_ms / 1000)
        return super().send_head()

    def log_message(self, *arguments):
        pass


def title_drawn_at(browser):
    """The page's clock (from the navigation) at the frame that drew the title: the last frame when the
    title is first seen standing (the next ones, a blink phase later, only blink)."""
    browser.wait_for(lambda b: at_title(b.rows()), timeout=120, what="the title", every=0.005)
    return browser.state("lastFrameAt")


def kept(browser, files):
    return browser.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "if (!navigator.serviceWorker.controller) { done(0); return; }"
        "caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name).then((c) => c.keys()))))"
        ".then((lists) => done(lists.flat().length), () => done(0));") >= files


def visit_times(address, line, rate, files):
    """One first visit in a fresh profile and the next visit from the copy kept, in ms."""
    _, bits, latency = line
    Line.latency_ms = latency
    browser = Browser(throttling=rate)
    try:
        browser.driver.execute_cdp_cmd("Network.enable", {})
        browser.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": latency, "downloadThroughput": bits / 8, "uploadThroughput": bits / 8})
        browser.driver.get(address)
        first = title_drawn_at(browser)
        browser.wait_for(lambda b: kept(b, files), timeout=120, what="the site kept by its worker")
        browser.driver.get(address)
        second = title_drawn_at(browser)
        return first, second
    finally:
        browser.close()


def spread(values):
    return "%.0f ms (%.0f-%.0f)" % (statistics.median(values), min(values), max(values))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    figures_file = next((arg.split("=", 1)[1] for arg in sys.argv[2:] if arg.startswith("--figures=")), None)
    runs = int(next((arg.split("=", 1)[1] for arg in sys.argv[2:] if arg.startswith("--runs=")), "5"))
    files = sum(len(names) for _, _, names in os.walk(folder)) - 1  # all but the worker itself
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Line, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = "http://127.0.0.1:%d/index.html?seed=1" % server.server_address[1]
    figures = []
    try:
        for line in LINES:
            for rate in THROTTLING:
                times = [visit_times(address, line, rate, files) for _ in range(runs)]
                first, second = [t[0] for t in times], [t[1] for t in times]
                what = "web app, title, %s, processor %dx" % (line[0], rate)
                slow_line = line[1] == 1_000_000
                figures.append((what + ", first visit", spread(first), "< %d ms" % FIRST_VISIT_TARGET_MS if slow_line else "",
                                statistics.median(first) < FIRST_VISIT_TARGET_MS if slow_line else ""))
                figures.append((what + ", from the copy kept", spread(second), "< %d ms" % KEPT_COPY_TARGET_MS,
                                statistics.median(second) < KEPT_COPY_TARGET_MS))
                print("%-70s %s / %s" % (what, figures[-2][1], figures[-1][1]), flush=True)
    finally:
        server.shutdown()
        server.server_close()
    if figures_file:
        with open(figures_file, "a") as out:
            for name, measured, target, met in figures:
                out.write("%s\t%s\t%s\t%s\n" % (name, measured, target, "" if met == "" else ("yes" if met else "**no**")))


if __name__ == "__main__":
    main()
