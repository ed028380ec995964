"""The page as a web app (build-web/site/), served from 127.0.0.1 by a server this test starts on a free
port: installable (Chromium's own check), the icons a home screen asks for, and in headless Chromium and in
WebKit (as on an iPad; skipped with the reason where WebKitGTK's driver is missing) the page loading and
running from its service worker's copy once the server is gone, and a new build on the server shown at
the next visit and kept from then on in place of the old one.

usage: SiteTest.py SITE_FOLDER SINGLE_PAGE   (make web-test: build-web/site build-web/wolkenhainer.html)"""

import functools
import http.server
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import traceback

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import Engines  # noqa: E402
from Browser import at_title, game_number  # noqa: E402

REPOSITORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
NEXT_BUILD = "next build of this test"


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class Site:
    """A static web space on 127.0.0.1 serving one folder; stopped and started again on the same port, as
    a school's server that is out of reach and back."""

    def __init__(self, folder, port=0):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Quiet, directory=folder))
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def address(port, path="index.html", query=""):
    return "http://127.0.0.1:%d/%s%s" % (port, path, query)


def generator(browser):
    return browser.script("return document.querySelector('meta[name=generator]').content")


def cache_names(browser):
    return browser.driver.execute_async_script("caches.keys().then(arguments[arguments.length - 1])")


def worker_in_control(browser):
    return browser.script("return navigator.serviceWorker.controller !== null")


def visit(browser, url):
    browser.driver.get(url)
    browser.wait_for(lambda b: at_title(b.rows()), timeout=60, what="the title at " + url)


def runs(browser):
    """The games start at a key and go on."""
    browser.keys("x")
    browser.wait_for(lambda b: (game_number(b.rows()) or 0) >= 3, what="three games")


def test_home_screen_files(site):
    """Every icon the page's head and the manifest name is there at its size; the single file is untouched."""
    page = open(os.path.join(site, "index.html"), encoding="utf-8").read()
    named = re.findall(r'<link rel="(?:icon|apple-touch-icon)"[^>]*sizes="(\d+)x\1" href="([^"]+)"', page)
    assert len(named) >= 3 and any(rel == "180" for rel, _ in named), named
    for size, path in named:
        with Image.open(os.path.join(site, path)) as icon:
            assert icon.size == (int(size), int(size)) and icon.format == "PNG", (path, icon.size)
    assert 'rel="manifest"' in page and "apple-mobile-web-app-capable" in page


def test_offline(browser, site_folder, installable):
    """After the first visit (the worker in control; in Chromium also the installability check), the page
    and the teachers' guide from the copy kept once the server is gone. Gives the server's port."""
    site = Site(site_folder)
    try:
        visit(browser, address(site.port, query="?seed=1"))
        browser.wait_for(worker_in_control, what="the service worker in control")
        if installable:
            errors = browser.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
            assert errors == [], errors
            manifest = browser.driver.execute_cdp_cmd("Page.getAppManifest", {})
            assert manifest["errors"] == [], manifest["errors"]
    finally:
        site.stop()
    # The server is gone: the page, any run's address and the folder's own address come from the copy kept.
    visit(browser, address(site.port, query="?seed=7&words=SCOPE+STAT+4"))
    runs(browser)
    # The teachers' guide beside it as well, to read before the lesson wherever there is no network.
    browser.driver.get(address(site.port, path="lehrkraefte.html"))
    browser.wait_for(lambda b: b.driver.title.startswith("Für Lehrkräfte"), what="the guide from the copy kept")
    visit(browser, address(site.port, path=""))
    return site.port


def test_new_build_replaces_the_old(browser, port, single_page, scratch, visits):
    """A new build on the web space (here the single page with another generator line, put together as
    `make web` does) is the page shown at the next visit (WebKitGTK: within `visits`), and the copy kept
    from then on."""
    first = generator(browser)
    changed = os.path.join(scratch, "next.html")
    with open(single_page, encoding="utf-8") as source, open(changed, "w", encoding="utf-8") as out:
        page = source.read()
        assert first in page
        out.write(page.replace('content="%s"' % first, 'content="%s (%s)"' % (first, NEXT_BUILD), 1))
    second = os.path.join(scratch, "second")
    shutil.rmtree(second, ignore_errors=True)
    subprocess.run(["cmake", "-DPAGE=" + changed, "-DSOURCE=" + os.path.join(REPOSITORY, "frontend", "web", "site"),
                    "-DICONS=" + os.path.join(scratch, "first", "icons"),
                    "-DGUIDE=" + os.path.join(REPOSITORY, "docs", "lehrkraefte.html"), "-DOUTPUT=" + second,
                    "-P", os.path.join(REPOSITORY, "tools", "AssembleSite.cmake")], check=True)
    kept_before = cache_names(browser)
    assert len(kept_before) == 1, kept_before
    site = Site(second, port)
    try:
        for _ in range(visits):
            visit(browser, address(port, query="?seed=1"))
            if NEXT_BUILD in generator(browser):
                break
        assert NEXT_BUILD in generator(browser), generator(browser)
        # The new worker takes over and its copy replaces the old one.
        browser.wait_for(lambda b: (lambda names: len(names) == 1 and names != kept_before)(cache_names(b)),
                         what="the new build's copy in place of the old")
    finally:
        site.stop()
    visit(browser, address(port, query="?seed=3&words=STAT+1"))
    assert NEXT_BUILD in generator(browser), generator(browser)
    runs(browser)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site_folder, single_page = (os.path.abspath(arg) for arg in sys.argv[1:3])
    failures = 0
    scratch = tempfile.mkdtemp(prefix="wolkenhainer-site-", dir=os.environ.get("TEST_TMPDIR"))
    try:
        first = os.path.join(scratch, "first")
        shutil.copytree(site_folder, first)
        try:
            test_home_screen_files(first)
            print("ok   home screen files")
        except Exception:
            failures += 1
            print("FAIL home screen files")
            traceback.print_exc()
        for engine in ("chromium", "webkit"):
            try:
                browser = Engines.start(engine)
            except Engines.Unavailable as why:
                print("skip %s: %s" % (engine, why))
                continue
            try:
                port = test_offline(browser, first, installable=engine == "chromium")
                print("ok   %s: %sthe page offline after the first visit" % (browser.name, "installable, " if engine == "chromium" else ""))
                # WebKitGTK's worker, back on the network after a visit without it, answers the first visit
                # from its copy without asking the network (the server sees no request), the next from it.
                visits = 1 if engine == "chromium" else 2
                test_new_build_replaces_the_old(browser, port, single_page, scratch, visits)
                print("ok   %s: a new build replaces the old one at the %s visit" % (browser.name, "next" if visits == 1 else "second"))
            except Exception:
                failures += 1
                print("FAIL the site in %s" % browser.name)
                traceback.print_exc()
            finally:
                browser.close()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        sys.exit("%d of the site's checks failed" % failures)
    print("the site's checks passed")


if __name__ == "__main__":
    main()
