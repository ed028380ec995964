"""The page's main tests in one browser engine: chromium, webkit, webkit-nosimd (WebKit with WebAssembly's
SIMD switched off, as on older iPads) or firefox. One browser serves every check.

usage: EngineTest.py ENGINE PAGE NATIVE_BINARY [unittest arguments]

In each engine the page runs the native binary's program: headless runs leave its files byte for byte,
the title and the games of WAIT are its frames dot for dot, keys drive it (the views, a pause, one game
a key, the trace, the end, Ctrl+C) and stay off the browser, the table saved is its table, fullscreen comes by the
names the browser has (or the page says there is none), and an address that cannot be used is said so;
the code's QR code reads as its line; the page's scripts leave no error uncaught meanwhile; on a touch
screen (where the engine's driver has one) the on-screen keys drive it. An engine that is not installed, or will not start, is skipped
with the reason."""

import io
import itertools
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from PIL import Image
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import Engines  # noqa: E402
from Browser import at_title, game_number  # noqa: E402
import PageBrowserTest  # noqa: E402  (the headless scripts of Chromium's own tests, and their check)

ENGINE = PAGE = NATIVE = None
BROWSER = None

def page_query(parameters):
    return "?" + urllib.parse.urlencode(parameters, quote_via=urllib.parse.quote)


def native_run(folder, seed, words, script, machine="", *options):
    command = [NATIVE, "--headless", "--seed=%d" % seed, "--keys=" + script, *options]
    if machine:
        command.append("--machine=" + machine)
    return subprocess.run(command + words.split(), cwd=folder, capture_output=True, timeout=120)


def pixels_of_png(data):
    image = Image.open(io.BytesIO(data)).convert("RGB")
    return image.size, image.tobytes()


def setUpModule():
    global BROWSER
    started = time.monotonic()
    try:
        BROWSER = Engines.start(ENGINE)
    except Engines.Unavailable as why:
        print("\n%s: SKIPPED, %s" % (ENGINE, why), flush=True)
        raise unittest.SkipTest(str(why))
    print("\nThe page in %s (started in %.1f s)" % (BROWSER.name, time.monotonic() - started), flush=True)


def tearDownModule():
    if BROWSER is not None:
        BROWSER.close()


class InTheEngine(unittest.TestCase):
    def __str__(self):
        return "%s [%s]" % (self._testMethodName, ENGINE)

    def setUp(self):
        self.browser = BROWSER
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def tearDown(self):
        self.assert_no_script_errors()

    def open_and_wait_for_the_title(self, query):
        """Opens the page live; from its title on, every error its scripts leave uncaught is noted."""
        self.assert_no_script_errors()
        self.browser.open(PAGE, query)
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.browser.script("window.scriptErrors = [];"
                            " addEventListener('error', (e) => scriptErrors.push(String(e.message)));"
                            " addEventListener('unhandledrejection', (e) => scriptErrors.push(String(e.reason)));")

    def assert_no_script_errors(self):
        self.assertEqual(self.browser.script("return window.scriptErrors || []"), [], "errors in the page's scripts")

    def saved(self, button, pattern):
        """Presses the button and reads the file it saves."""
        folder = self.browser.downloads()
        self.browser.wait_for(lambda b: b.script("return !document.getElementById(arguments[0]).disabled", button),
                              what="the button %s usable" % button)
        self.browser.click(button)
        path = self.browser.wait_for_download(folder, pattern, what="the file %s saves" % button)
        with open(path, "rb") as saved:
            data = saved.read()
        os.remove(path)
        return data


class HeadlessRuns(InTheEngine):
    def test_every_script_leaves_the_native_screen_font_and_rows(self):
        for words, machine, script in PageBrowserTest.SAME_RUNS:
            with self.subTest(words=words, machine=machine, script=script):
                PageBrowserTest.check_same_run(self, self.browser, words, machine, script)

    def test_the_table_saved_is_the_native_table(self):
        table = os.path.join(self.folder, "native.csv")
        native_run(self.folder, 3, "STAT 1", "x +400 CtrlBreak", "", "--csv=" + table)
        self.browser.open(PAGE, page_query({"headless": "", "seed": "3", "keys": "x +400 CtrlBreak", "words": "STAT 1"}))
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the headless run")
        with open(table, "rb") as native:
            self.assertEqual(self.saved("save-table", r"wolkenhainer-tabelle-\d{8}-\d{6}\.csv"), native.read())


class LiveRuns(InTheEngine):
    def test_the_title_and_the_games_of_wait_are_the_native_frames(self):
        """The title, its screenshot saved, then one game a key: a game, one more, the bars, the trace (the
        whole picture anew at 640 dots), a game beside it; each drawn dot for dot as natively."""
        words, keys = "WAIT STAT 1", ["x", "y", "4", "s", "y"]
        native_run(self.folder, 1, words, "+10 shot=0.png " + " ".join(
            "%s +300 shot=%d.png" % (key, i + 1) for i, key in enumerate(keys)) + " Esc")
        frames = [Image.open(os.path.join(self.folder, "%d.png" % i)).convert("RGB") for i in range(len(keys) + 1)]
        self.open_and_wait_for_the_title(page_query({"seed": "1", "words": words}))
        self.browser.wait_for_picture(frames[0], what="the title, dot for dot")
        saved = self.saved("screenshot", r"wolkenhainer-\d{8}-\d{6}\.png")
        self.assertEqual(pixels_of_png(saved), (frames[0].size, frames[0].tobytes()), "the screenshot saved")
        self.assertEqual(self.browser.focused(), "screen", "the focus back on the screen")
        for i, key in enumerate(keys):
            self.browser.keys(key)
            self.browser.wait_for_picture(frames[i + 1], what="the screen after the key %r (%d)" % (key, i + 1))

    def test_keys_drive_the_program_and_stay_off_the_browser(self):
        self.open_and_wait_for_the_title("?seed=1&words=STAT+1")
        self.browser.script("window.keyLog = []; document.addEventListener('keydown', "
                            "(e) => window.keyLog.push([e.key, e.defaultPrevented]));")

        def game():
            return game_number(self.browser.rows())

        def standing():
            """The game number once it has stood for 0.3 s."""
            first = game()
            time.sleep(0.3)
            return first if game() == first else None

        self.browser.keys(Keys.F1)  # any key leaves the title
        self.browser.wait_for(lambda b: (game() or 0) > 10, what="games after F1")
        for view, title, heading in (("2", "STATISTIK", "Wahrscheinlichkeit"), ("4", "DIAGRAMM", "Wahrscheinlichkeit"),
                                     ("1", "STATISTIK", "Anzahl der")):
            self.browser.keys(view)
            self.browser.wait_for(lambda b, t=title, h=heading: t in b.rows() and h in b.rows(), what="panel view " + view)
        self.browser.keys(" ")  # a pause: the game number stands
        stood = self.browser.wait_for(lambda b: standing(), what="the games to stand in the pause")
        time.sleep(0.5)
        self.assertEqual(game(), stood, "Space pauses")
        self.browser.keys("x")  # the key that ends the pause
        self.browser.wait_for(lambda b: game() > stood, what="games again")
        self.browser.keys(Keys.TAB)  # one game a key from now on
        first = self.browser.wait_for(lambda b: standing(), what="the games to stand after Tab")
        self.browser.keys("y")
        self.browser.wait_for(lambda b: game() == first + 1, what="one game for the key")
        self.browser.keys("s")
        self.browser.wait_for(lambda b: b.script("return document.getElementById('screen').width") == 640, what="the trace")
        self.assertEqual(self.browser.focused(), "screen", "the focus stays on the screen")
        self.assertEqual(self.browser.script("return [window.scrollX, window.scrollY]"), [0, 0])
        self.browser.keys(Keys.ESCAPE)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end after Esc")
        self.assertEqual(self.browser.state("exitCode"), 0)
        log = self.browser.script("return window.keyLog")
        self.assertEqual([key for key, _ in log], ["F1", "2", "4", "1", " ", "x", "Tab", "y", "s", "Escape"])
        self.assertTrue(all(prevented for _, prevented in log), "the browser acts on none of them: %s" % log)
        self.assertIn("Das Programm ist beendet.", self.browser.text("status"))
        self.assertIn("Und Tschüß...", self.browser.rows(), "the farewell stays on the screen")
        self.browser.click("restart")
        self.browser.wait_for(lambda b: b.state("phase") == "running" and at_title(b.rows()), what="the title again")
        self.browser.keys("x")  # Ctrl+C is the PC's Ctrl-Break, not the browser's copy
        self.browser.wait_for(lambda b: game_number(b.rows()) is not None, what="the games of the new run")
        self.browser.chord(Keys.CONTROL, "c")
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end after Ctrl+C")
        self.assertEqual(self.browser.state("exitCode"), 255)

    def test_the_code_s_qr_code_with_a_name_beyond_ascii_reads_as_its_line(self):
        """The code's QR code, drawn by the page's encoder through the program, with a name in UTF-8: zbar
        reads it off the engine's screen as exactly the class file's line."""
        self.open_and_wait_for_the_title("?seed=9&words=WAIT")
        self.browser.keys("x")
        self.browser.wait_for(lambda b: b.displayed("run-code"), what="the code")
        self.browser.click("show-code")
        self.browser.wait_for(lambda b: b.state("qrText"), what="the code's QR code")
        self.browser.script("const field = document.getElementById('qr-name'); field.value = 'Jürgen Weiß';"
                            " field.dispatchEvent(new Event('input'));")
        line = "Jürgen Weiß: " + self.browser.text("run-code")
        self.assertEqual(self.browser.state("qrText"), line)

        # The engine may still show the code's QR code as it stood before the name until it paints again.
        seen = []

        def read(browser):
            shot = os.path.join(self.folder, "qr.png")
            browser.screenshot().save(shot)
            seen.append(subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", shot],
                                       capture_output=True, text=True).stdout)
            return seen[-1] == line + "\n"
        try:
            self.browser.wait_for(read, what="the QR code of %r on the screen" % line, every=0.2)
        except AssertionError as error:
            self.fail("%s; zbar read at last: %r" % (error, seen[-3:]))
        self.browser.click("qr-close")
        self.browser.wait_for(lambda b: not b.displayed("qr-view"), what="the QR code's dialog closed")

    def test_fullscreen_by_the_standard_or_the_prefixed_names_or_said_not_to_be_had(self):
        """Alt+Enter and the button, with the names the browser has: the standard ones, the prefixed ones
        alone (Safari before iPadOS 16.4), or neither (an iPhone's Safari): fullscreen without the bar, or
        the page says that there is none (headless Firefox has none)."""
        def outcome(browser):
            if browser.script("return (document.fullscreenElement || document.webkitFullscreenElement || null) !== null"):
                return "fullscreen"
            return "refused" if "Vollbild ist hier nicht möglich." in browser.text("status") else None

        prefixed = self.browser.script("return document.documentElement.webkitRequestFullscreen !== undefined")
        cases = [("the standard names", "", "refused" if ENGINE == "firefox" else "fullscreen")]
        if prefixed:
            cases.append(("the prefixed names alone", "delete Element.prototype.requestFullscreen;"
                          " delete Document.prototype.exitFullscreen; delete Document.prototype.fullscreenElement;",
                          "fullscreen"))
        cases.append(("neither", "delete Element.prototype.requestFullscreen; delete Element.prototype.webkitRequestFullscreen;",
                      "refused"))
        presses = (("Alt+Enter", lambda: self.browser.chord(Keys.ALT, Keys.ENTER)),
                   ("the button", lambda: self.browser.click("fullscreen")))
        for (names, removal, expected), (how, press) in itertools.product(cases, presses):
            with self.subTest(names=names, press=how):  # each on a page of its own, the window at rest
                self.open_and_wait_for_the_title("?seed=1")
                self.browser.script(removal)
                press()
                self.assertEqual(self.browser.wait_for(outcome, what="fullscreen or its refusal"), expected)
                if expected == "fullscreen":
                    self.assertFalse(self.browser.displayed("bar"), "no bar in fullscreen")
                    self.browser.chord(Keys.ALT, Keys.ENTER)
                    self.browser.wait_for(lambda b: outcome(b) is None, what="fullscreen left")
                    self.browser.wait_for(lambda b: b.displayed("bar"), what="the bar again")
                self.assertTrue(at_title(self.browser.rows()), "no key of them reached the program")

    def test_an_address_that_cannot_be_used_is_said_so_on_the_page(self):
        for query, named in (("?farbe=rot", "„farbe“"), ("?seed=zwölf", "seed="), ("?words=STAT+%E2%82%AC", "words=")):
            with self.subTest(query=query):
                self.browser.open(PAGE, query)
                self.browser.wait_for(lambda b: b.state("phase") == "refused", what="the refusal")
                self.assertTrue(self.browser.displayed("message"))
                self.assertIn("Die Adresse der Seite ist fehlerhaft.", self.browser.text("message"))
                self.assertIn(named, self.browser.text("message"))
                self.assertTrue(self.browser.displayed("options"), "the form to mend it")


class TouchScreen(unittest.TestCase):
    """The page on a tablet's touch screen (its own browser, started as one): the on-screen keys, a tap on
    the picture for Enter."""

    def __str__(self):
        return "%s [%s]" % (self._testMethodName, ENGINE)

    def setUp(self):
        try:
            self.browser = Engines.start(ENGINE, touch=True)
        except Engines.Unavailable as why:
            self.skipTest(str(why))
        self.addCleanup(self.browser.close)

    def test_on_screen_keys_drive_the_program(self):
        self.browser.open(PAGE, "?seed=1")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.assertTrue(self.browser.displayed("touch-keys"))
        labels = self.browser.script("return [...document.querySelectorAll('#touch-keys button')].map((b) => b.textContent)")
        self.assertEqual(labels, ["Leertaste", "Tab", "1", "2", "3", "4", "5", "s", "m", "Esc"])

        def key(label):
            return "#touch-keys button:nth-of-type(%d)" % (labels.index(label) + 1)

        self.browser.tap("#screen")
        self.browser.wait_for(lambda b: game_number(b.rows()) is not None, what="the main screen")
        self.browser.tap(key("4"))
        self.browser.wait_for(lambda b: "DIAGRAMM" in b.rows(), what="the diagram")
        self.browser.tap(key("Esc"))
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end")
        self.assertEqual(self.browser.state("exitCode"), 0)


if __name__ == "__main__":
    if len(sys.argv) < 4 or sys.argv[1] not in Engines.ENGINES:
        sys.exit(__doc__ + "\nengines: " + ", ".join(Engines.ENGINES))
    ENGINE, PAGE, NATIVE = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    PageBrowserTest.PAGE, PageBrowserTest.NATIVE = PAGE, NATIVE
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
