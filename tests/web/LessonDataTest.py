"""The lesson's data in the page (headless Chromium), against the native binary.

usage: LessonDataTest.py PAGE NATIVE_BINARY [unittest arguments]

The buttons "Tabelle (CSV)" and "Auswertung" give, while the program runs and after it has ended, the table
and the report the native binary writes for the same run (the report's date aside); the status line shows
the run's seed once the title is left, also a seed from the clock, and copies the link that repeats it."""

import html
import os
import re
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser, at_title, game_number  # noqa: E402

PAGE = None
NATIVE = None


def native_files(folder, seed, words, script):
    """The table and the report of a native headless run."""
    csv, report = os.path.join(folder, "native.csv"), os.path.join(folder, "native.html")
    subprocess.run([NATIVE, "--headless", "--seed=%d" % seed, "--keys=" + script, "--csv=" + csv,
                    "--report=" + report, *words.split()], capture_output=True, timeout=120)
    with open(csv, "rb") as table, open(report, encoding="utf-8") as text:
        return table.read(), text.read()


def without_date(report):
    return re.sub(r'<td id="date">[^<]*</td>', "", report)


class LessonDataInThePage(unittest.TestCase):
    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.folder = tempfile.mkdtemp()
        self.downloads = tempfile.mkdtemp()
        self.browser.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def keys(self, *keys):
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def saved_table(self):
        """Presses "Tabelle (CSV)" and reads the file it saves."""
        button = self.browser.driver.find_element(By.ID, "save-table")
        self.assertEqual(button.text, "Tabelle (CSV)")
        self.browser.wait_for(lambda b: button.is_enabled(), what="the table's button usable")
        button.click()
        path = self.browser.wait_for_download(self.downloads, r"wolkenhainer-tabelle-\d{8}-\d{6}\.csv", what="the saved table")
        with open(path, "rb") as table:
            data = table.read()
        os.remove(path)
        return data

    def opened_report(self, as_native=True):
        """Presses "Auswertung" and reads the report from the tab it opens; `as_native`: its link, the page's
        own address with the run's words and seed, named as a native report names the page."""
        driver = self.browser.driver
        button = driver.find_element(By.ID, "open-report")
        self.assertEqual(button.text, "Auswertung")
        self.browser.wait_for(lambda b: button.is_enabled(), what="the report's button usable")
        # The file the tab is given, as the page hands it over.
        driver.execute_script("if (!window.handedOver) { window.handedOver = []; const make = URL.createObjectURL;"
                              " URL.createObjectURL = (blob) => { window.handedOver.push(blob); return make(blob); }; }")
        home = driver.current_window_handle
        before = set(driver.window_handles)
        button.click()
        tab = self.browser.wait_for(lambda b: set(b.driver.window_handles) - before, what="the report's tab").pop()
        text = driver.execute_async_script("arguments[0](window.handedOver[window.handedOver.length - 1].text())")
        driver.switch_to.window(tab)
        self.browser.wait_for(lambda b: b.driver.title.startswith("Auswertung"), what="the report shown")
        driver.close()
        driver.switch_to.window(home)
        if not as_native:
            return text
        page = driver.execute_script("return window.location.href.split(/[?#]/)[0]")
        link = '<td id="link"><code>' + html.escape(page, quote=False)
        self.assertIn(link, text, "the report's link is the page's own address")
        return text.replace(link, '<td id="link"><code>wolkenhainer.html', 1)

    def test_after_a_headless_run_the_buttons_give_the_native_table_and_report(self):
        # A run of one game (Bild 1's dots), and one whose total leaves the program's 32 bits (the report
        # says so and gives the true one).
        runs = [("STAT 1", "x +400 CtrlBreak"), ("PRECALC 20000 EINSATZ 200", "x +300 Esc"), ("WAIT", "x +100 CtrlBreak"),
                ("PRECALC 40000 EINSATZ 65535", "x +300 Esc")]
        for words, script in runs:
            with self.subTest(words=words, script=script):
                table, report = native_files(self.folder, 3, words, script)
                query = {"headless": "", "seed": "3", "keys": script, "words": words}
                self.browser.open(PAGE, "?" + urllib.parse.urlencode(query, quote_via=urllib.parse.quote))
                self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the headless run")
                self.assertEqual(self.saved_table(), table)
                self.assertEqual(without_date(self.opened_report()), without_date(report))

    def test_while_the_program_runs_and_after_its_end_the_buttons_give_the_native_table_and_report(self):
        # One game per key, so that the page's games are the native run's whatever the browser's pace.
        self.browser.open(PAGE, "?words=WAIT&seed=5")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.assertFalse(self.browser.driver.find_element(By.ID, "run").is_displayed(), "no seed before the games")
        self.keys("x")
        for game in range(2, 6):
            self.browser.wait_for(lambda b: game_number(b.rows()) == game - 1, what="game %d" % (game - 1))
            self.keys(" ")
        self.browser.wait_for(lambda b: game_number(b.rows()) == 5, what="game 5")
        spaces = " +100 Space" * 4
        table, report = native_files(self.folder, 5, "WAIT", "x" + spaces + " +100 CtrlBreak")
        self.assertEqual(self.saved_table(), table)
        self.assertEqual(without_date(self.opened_report()), without_date(report))
        self.assertEqual(self.browser.state("phase"), "running")

        self.browser.driver.find_element(By.ID, "screen").click()
        self.keys(Keys.ESCAPE)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end after Esc")
        table, report = native_files(self.folder, 5, "WAIT", "x" + spaces + " +100 Esc")
        self.assertEqual(self.saved_table(), table)
        self.assertEqual(without_date(self.opened_report()), without_date(report))

        # A new run shows no seed until its title is left, then its own.
        self.assertEqual(self.browser.driver.find_element(By.ID, "run-seed").text, "5")
        self.browser.driver.find_element(By.ID, "restart").click()
        self.browser.wait_for(lambda b: b.state("phase") == "running" and at_title(b.rows()), what="the new run's title")
        self.browser.wait_for(lambda b: not b.driver.find_element(By.ID, "run").is_displayed(), what="no seed at the title")
        self.keys("x")
        self.browser.wait_for(lambda b: b.driver.find_element(By.ID, "run-seed").text == "5", what="the new run's seed")

    def test_the_status_line_shows_a_clock_seed_and_copies_the_link_that_repeats_the_run(self):
        driver = self.browser.driver
        self.browser.open(PAGE, "?words=STAT+4")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.keys("x")
        seed = self.browser.wait_for(lambda b: b.driver.find_element(By.ID, "run-seed").text, what="the seed shown")
        self.assertTrue(driver.find_element(By.ID, "run").is_displayed())
        report = self.opened_report(as_native=False)
        self.assertIn('id="seed">%s (aus der Uhrzeit)' % seed, report)
        driver.execute_script("window.copied = []; navigator.clipboard.writeText = (text) => "
                              "{ window.copied.push(text); return Promise.resolve(); };")
        driver.find_element(By.ID, "copy-run-link").click()
        copied = self.browser.wait_for(lambda b: b.driver.execute_script("return window.copied"), what="the copy")
        self.assertTrue(copied[0].endswith("wolkenhainer.html?words=STAT+4&seed=" + seed), copied[0])
        self.assertIn('<td id="link"><code>%s</code>' % html.escape(copied[0], quote=False), report,
                      "the report's link is the one copied")
        self.assertEqual(driver.switch_to.active_element, driver.find_element(By.ID, "screen"))

        # The link starts the same games: the first ones shown are the same.
        rows = self.browser.rows()
        driver.get(copied[0])
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title of the repeated run")
        self.keys("x")
        self.browser.wait_for(lambda b: b.driver.find_element(By.ID, "run-seed").text == seed, what="the same seed")
        first = re.search(r"^1: .*$", rows, re.M)
        if first is not None:  # the first game is still in the log
            self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 1, what="the games")
            self.assertIn(first.group(0), self.browser.rows())


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, NATIVE = sys.argv[1], os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
