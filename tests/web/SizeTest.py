"""What the page costs a pupil's device to fetch: the single file at most 1 MiB, everything in it; the web
app's first visit at most 600 KB over the wire from a server that compresses nothing, counted by the
test's own server while headless Chromium visits it until its service worker keeps the site, each file
fetched once (the worker keeps the copies the page was loaded with).

usage: SizeTest.py SITE_FOLDER SINGLE_PAGE   (make web-test: build-web/site build-web/wolkenhainer.html)"""

import collections
import functools
import http.server
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser, at_title  # noqa: E402

SINGLE_FILE_LIMIT = 1048576
FIRST_VISIT_LIMIT = 600000


class Counting:
    """What a connection wrote, header and body, added to the request's path."""

    def __init__(self, out, handler, served):
        self.out, self.handler, self.served = out, handler, served

    def write(self, data):
        self.served[getattr(self.handler, "path", "?")].append(len(data))
        return self.out.write(data)

    def flush(self):
        self.out.flush()


def counting_handler(folder, served, requests):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def setup(self):
            super().setup()
            self.wfile = Counting(self.wfile, self, served)

        def finish(self):
            self.wfile = self.wfile.out
            super().finish()

        def log_request(self, code="-", size="-"):
            requests.append(self.path)

        def log_message(self, *arguments):
            pass
    return functools.partial(Handler, directory=folder)


def kept_files(browser):
    return browser.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name).then((c) => c.keys()))))"
        ".then((lists) => done(lists.flat().map((request) => new URL(request.url).pathname)), () => done([]));")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site_folder, single_page = (os.path.abspath(arg) for arg in sys.argv[1:3])
    failures = []
    single = os.path.getsize(single_page)
    print("the single file: %d bytes (at most %d)" % (single, SINGLE_FILE_LIMIT))
    if single > SINGLE_FILE_LIMIT:
        failures.append("the single file has %d bytes, more than %d" % (single, SINGLE_FILE_LIMIT))

    served = collections.defaultdict(list)
    requests = []
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), counting_handler(site_folder, served, requests))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    on_site = sorted(os.path.relpath(os.path.join(root, name), site_folder)
                     for root, _, names in os.walk(site_folder) for name in names)
    browser = Browser()
    try:
        browser.driver.get("http://127.0.0.1:%d/index.html?seed=1" % server.server_address[1])
        browser.wait_for(lambda b: at_title(b.rows()), timeout=60, what="the title")
        # The first visit ends with the worker in control and every file of the site kept.
        wanted = sorted("/" + name for name in on_site if name != "service-worker.js")
        browser.wait_for(lambda b: b.script("return navigator.serviceWorker.controller !== null")
                         and sorted(kept_files(b)) == wanted, timeout=60, what="the site kept by its worker")
    finally:
        browser.close()
        server.shutdown()
        server.server_close()
    total = sum(sum(sizes) for sizes in served.values())
    for path in sorted(served):
        print("  %-50s %7d bytes, %d request(s)" % (path, sum(served[path]), requests.count(path)))
    print("the web app's first visit: %d bytes over the wire (at most %d)" % (total, FIRST_VISIT_LIMIT))
    if total > FIRST_VISIT_LIMIT:
        failures.append("the first visit took %d bytes, more than %d" % (total, FIRST_VISIT_LIMIT))
    twice = {path: requests.count(path) for path in set(requests) if requests.count(path) > 1}
    if twice:
        failures.append("fetched more than once: %s" % twice)
    missing = sorted(set("/" + name for name in on_site) - set(path.split("?")[0] for path in requests))
    if missing:
        failures.append("never fetched: %s" % missing)
    if failures:
        sys.exit("\n".join(failures))
    print("the sizes' checks passed")


if __name__ == "__main__":
    main()
