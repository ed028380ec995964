"""The teachers' guide in the web app, served from 127.0.0.1 as a school's web space serves it, in headless
Chromium: reached by keyboard alone from the page's bar
and from its keyboard help, every link of it opens (each ready link starts the run it names: its words and
its seed in the run's report), axe-core finds nothing in it nor in the worksheet the page opens, and that
worksheet's solutions are the native --worksheet's, byte for byte, its link the page's own address, which
starts the run the sheet is for.

usage: GuidePageTest.py SITE BINARY AXE_SCRIPT [unittest arguments]"""

import functools
import html
import http.server
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser, at_title, game_number  # noqa: E402

SITE = BINARY = AXE_SCRIPT = None
SERVED = None  # the site's address on the test's own web server


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass

FOCUSED = """const e = document.activeElement, style = getComputedStyle(e);
return [e.id, style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2];"""


class Case(unittest.TestCase):
    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.driver = self.browser.driver

    def open(self, path, query=""):
        self.driver.get(SERVED + path + query)

    def start(self, query=""):
        self.open("index.html", query)
        self.browser.wait_for(lambda b: b.state("phase") == "running", what="the program to run")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, *modifiers_and_key):
        *modifiers, key = modifiers_and_key
        chain = ActionChains(self.driver)
        for modifier in modifiers:
            chain.key_down(modifier)
        chain.send_keys(key)
        for modifier in reversed(modifiers):
            chain.key_up(modifier)
        chain.perform()

    def tab_to(self, ident, most=40):
        """Tab until the element `ident` has the focus, its focus ring seen."""
        for _ in range(most):
            focused = self.driver.execute_script(FOCUSED)
            if focused[0] == ident:
                self.assertTrue(focused[1], "the focus on %s is seen" % ident)
                return
            self.keys(Keys.TAB)
        self.fail("Tab never reached " + ident)

    def opened_tab(self, before, title):
        """Switches to the tab opened since `before` (the handles then); waits for its title."""
        handle = self.browser.wait_for(lambda b: set(b.driver.window_handles) - before, what="the new tab").pop()
        self.driver.switch_to.window(handle)
        self.browser.wait_for(lambda b: b.driver.title.startswith(title), what="the tab titled " + title)

    def check_run_of(self, query):
        """The page just opened starts the run its address `query` names (parsed): its words and its seed
        in the run's report once its first game is shown."""
        self.browser.wait_for(lambda b: b.state("phase") == "running", what="the program to run")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.driver.execute_script("document.getElementById('screen').focus()")
        self.keys("x")
        words = query.get("words", [""])[0]
        silent = int(words.split("PRECALC ")[1].split()[0]) - 1 if "PRECALC " in words else 0
        self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > silent, timeout=60, what="the first game")
        report = self.driver.execute_script("return window.wolkenhainer.report()")
        shown = html.unescape(re.sub("<[^>]+>", "", re.search(r'<td id="words">(.*?)</td>', report).group(1)))
        self.assertEqual(shown, words or "keine")
        seed = re.search(r'<td id="seed">(.*?)</td>', report).group(1)
        if "seed" in query:
            self.assertEqual(seed, query["seed"][0])
        else:
            self.assertIn("aus der Uhrzeit", seed)

    def violations(self):
        with open(AXE_SCRIPT, encoding="utf-8") as script:
            self.driver.execute_script(script.read())
        self.driver.set_script_timeout(60)
        rules = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"]
        return self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            axe.run(document, { runOnly: { type: 'tag', values: arguments[0] } })
              .then((result) => done(result.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target)])),
                    (error) => done([['axe failed', String(error), []]]));""", rules)


class TheGuideByKeyboard(Case):
    def test_from_the_bar(self):
        self.start("?seed=7")
        self.driver.execute_script("document.getElementById('screen').focus()")
        self.chord(Keys.CONTROL, "m")  # from the screen to the first control
        self.tab_to("guide-link")
        before = set(self.driver.window_handles)
        self.keys(Keys.ENTER)
        self.opened_tab(before, "Für Lehrkräfte")
        self.assertTrue(self.driver.current_url.endswith("/lehrkraefte.html"), self.driver.current_url)

    def test_from_the_keyboard_help(self):
        self.start("?seed=7")
        self.driver.execute_script("document.getElementById('screen').focus()")
        self.chord(Keys.CONTROL, Keys.SHIFT, "h")
        self.browser.wait_for(lambda b: b.driver.execute_script("return document.getElementById('help').open"),
                              what="the keyboard help")
        self.tab_to("help-guide")
        before = set(self.driver.window_handles)
        self.keys(Keys.ENTER)
        self.opened_tab(before, "Für Lehrkräfte")


class TheGuidesLinks(Case):
    def test_axe_finds_nothing(self):
        self.open("lehrkraefte.html")
        self.assertEqual(self.violations(), [])

    def test_every_ready_link_starts_the_run_it_names(self):
        self.open("lehrkraefte.html")
        links = self.driver.execute_script("return [...document.querySelectorAll('a[href]')].map((a) => a.getAttribute('href'))")
        ready = sorted({href for href in links if href.startswith("index.html")})
        self.assertGreaterEqual(len(ready), 8, ready)
        for href in ready:
            with self.subTest(link=href):
                query = urllib.parse.parse_qs(urllib.parse.urlsplit(href).query, keep_blank_values=True)
                self.open(href)
                if "klasse" in query:
                    self.browser.wait_for(lambda b: b.driver.find_element(By.ID, "class-view").is_displayed(),
                                          what="the class's view")
                    continue
                self.check_run_of(query)


class TheWorksheetInThePage(Case):
    def test_the_native_worksheets_solutions_and_the_pages_link(self):
        for query, words, seed in [("?words=STAT+4&seed=1995", ["STAT", "4"], ["--seed=1995"]),
                                   ("?words=EINSATZ+600+PRECALC+300&seed=12", ["EINSATZ", "600", "PRECALC", "300"], ["--seed=12"]),
                                   ("?words=STAT+2", ["STAT", "2"], [])]:
            with self.subTest(query=query):
                self.start(query)
                page = self.driver.current_window_handle
                mine = self.driver.execute_script("return window.wolkenhainer.worksheet()")
                address = self.driver.execute_script("return window.location.href.split(/[?#]/)[0]")
                before = set(self.driver.window_handles)
                self.driver.find_element(By.ID, "open-worksheet").click()
                self.opened_tab(before, "Arbeitsblatt")
                link = html.unescape(re.search(r'<p id="link">[^<]*<br><code>([^<]+)</code>', mine).group(1))
                self.assertEqual(link, address + query)
                self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#link code").text, link)
                self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".lesson-link svg.qr")), 1)
                self.assertEqual(self.violations(), [])
                native = os.path.join(tempfile.mkdtemp(prefix="wolkenhainer-sheet-"), "blatt.html")
                subprocess.run([BINARY, "--headless", *seed, "--worksheet=" + native, "--keys=x +1 Esc", *words],
                               capture_output=True, timeout=60)
                written = pathlib.Path(native).read_text(encoding="utf-8")
                self.assertEqual(mine.split('<h2 class="solutions">')[1], written.split('<h2 class="solutions">')[1])
                self.assertEqual(mine.split('<h2>Das Spiel</h2>')[1], written.split('<h2>Das Spiel</h2>')[1])
                # The sheet's link starts the run it names.
                self.driver.get(link)
                self.check_run_of(urllib.parse.parse_qs(urllib.parse.urlsplit(link).query))
                self.driver.close()
                self.driver.switch_to.window(page)


def main():
    global SITE, BINARY, AXE_SCRIPT
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    global SERVED
    SITE, BINARY, AXE_SCRIPT = sys.argv[1], sys.argv[2], sys.argv[3]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    SERVED = "http://127.0.0.1:%d/" % server.server_address[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == "__main__":
    main()
