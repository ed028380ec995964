"""The page in a real browser (headless Chromium), opened from its file.

usage: PageBrowserTest.py PAGE NATIVE_BINARY [unittest arguments]

The page runs the same program as the native binary: its headless runs (virtual clock, key script) leave
the same text page, font plane, screenshot and rows, byte for byte. Its live runs draw the native
renderer's picture, take the keys and the on-screen keys, and say what is wrong with a bad address."""

import base64
import io
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser, at_title, game_number  # noqa: E402

PAGE = None
NATIVE = None

# Scripts for both: (words, machine, key script). Every file a script names is compared.
SAME_RUNS = [
    ("", "", "+10 dump=t.bin font=f.bin"),                                          # the title, then the key wait
    ("", "", "x +300 dump=t.bin font=f.bin shot=s.png Esc"),                        # the main screen
    ("WAIT", "", "x +50 Space +50 Space +50 y +50 dump=t.bin Esc"),
    ("PAGE", "", "x +2000 dump=t.bin +10 Space +500 dump=u.bin Esc"),
    ("SCOPE", "", "x +1500 dump=t.bin font=f.bin shot=s.png Esc"),
    ("STAT 1", "", "x +300 dump=t.bin Esc"),
    ("STAT 2", "", "x +300 dump=t.bin Esc"),
    ("STAT 3 EINSATZ 100", "", "x +300 dump=t.bin Esc"),
    ("STAT 4", "", "x +300 dump=t.bin font=f.bin shot=s.png Esc"),
    ("STAT 5 DELAY 20", "", "x +600 dump=t.bin font=f.bin Esc"),
    ("", "", "x +200 1 +100 2 +100 3 +100 dump=t.bin 3 +100 dump=u.bin Esc"),       # the same view again: off
    ("", "", "x +300 s +300 dump=a.bin font=fa.bin s +300 dump=b.bin font=fb.bin shot=s.png Esc"),
    ("PRECALC 100000 STAT 2", "", "x +50 dump=t.bin Esc"),
    ("PRECALC 100000000 STAT 2", "", "x +50 dump=t.bin Esc"),                       # many pieces of silent games
    ("STAT 4", "", "x +20000 dump=t.bin Esc"),                                      # many turns of the browser
    ("SMOOTH", "", "x +500 m +300 Tab +50 Space +50 dump=t.bin F1 Esc"),
    ("", "", "x +200 CtrlBreak +10 dump=t.bin"),                                    # Ctrl-Break: code 255
    ("STAT 4", "", "x +500 dump=t.bin +200"),                                       # spent while the games run: code 3
    ("SCOPE", "vga-8086", "+10 dump=t.bin"),                                        # the requirement message
    ("SCOPE", "ega-386", "x +10 dump=t.bin"),
]


def page_query(parameters):
    return "?" + urllib.parse.urlencode(parameters, quote_via=urllib.parse.quote)


def native_run(folder, seed, words, machine, script):
    command = [NATIVE, "--headless", "--seed=%d" % seed, "--keys=" + script]
    if machine:
        command.append("--machine=" + machine)
    command += words.split()
    return subprocess.run(command, cwd=folder, capture_output=True, timeout=120)


def pixels_of_png(data):
    image = Image.open(io.BytesIO(data)).convert("RGB")
    return image.size, image.tobytes()


def colours_of(image, least=1):
    """The colours of a picture that cover at least `least` dots."""
    counts = image.convert("RGB").getcolors(1 << 24)
    return {colour for count, colour in counts if count >= least}


def check_same_run(test, browser, words, machine, script):
    """The script's headless run in the page (in `browser`, any engine's) ends as the native binary's: its
    exit code, rows and errors, and every file it names byte for byte (a screenshot's dots)."""
    with tempfile.TemporaryDirectory() as folder:
        native = native_run(folder, 1, words, machine, script)
        parameters = {"headless": "", "seed": "1", "keys": script}
        if words:
            parameters["words"] = words
        if machine:
            parameters["machine"] = machine
        browser.open(PAGE, page_query(parameters))
        browser.wait_for(lambda b: b.state("phase") in ("ended", "refused"), timeout=120, what="the headless run")
        test.assertEqual(browser.state("phase"), "ended")
        test.assertEqual(browser.state("exitCode"), native.returncode)
        test.assertEqual(browser.state("rows"), native.stdout.decode("utf-8"))
        test.assertEqual(browser.state("errors"), native.stderr.decode("utf-8"))
        files = browser.state("files")
        test.assertEqual(sorted(files), sorted(os.listdir(folder)))
        for name, data in files.items():
            with open(os.path.join(folder, name), "rb") as native_file:
                native_bytes = native_file.read()
            page_bytes = base64.b64decode(data)
            if name.endswith(".png"):  # compressed differently, the same dots
                test.assertEqual(pixels_of_png(page_bytes), pixels_of_png(native_bytes), name)
            else:
                test.assertEqual(page_bytes, native_bytes, name)


class HeadlessRunsAreTheNativeRuns(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def test_every_script_leaves_the_same_screen_font_and_rows(self):
        for words, machine, script in SAME_RUNS:
            with self.subTest(words=words, machine=machine, script=script):
                check_same_run(self, self.browser, words, machine, script)


class HeadlessWithoutAnEnd(unittest.TestCase):
    """A headless link whose script lasts long (a pause of 10^8 ms, no Esc) runs on, as natively; the page
    keeps answering, says how far the run has come, and Esc or its button stops it with the rows it has
    come to. A spent script ends the run itself, as natively."""

    def test_the_page_answers_and_stops_on_request(self):
        for how in ("Esc", "the button"):
            with self.subTest(how):
                browser = Browser()
                try:
                    browser.driver.set_script_timeout(10)  # a tab that never answers fails here, not at the end
                    browser.open(PAGE, page_query({"headless": "", "seed": "1", "keys": "x +100000000", "words": "STAT 4"}))
                    first = browser.wait_for(lambda b: (lambda p: p if p["game"] > 100 else None)(b.state("progress")),
                                             what="the run's progress")
                    later = browser.wait_for(lambda b: (lambda p: p if p["game"] > first["game"] else None)(b.state("progress")),
                                             what="the run to go on")
                    self.assertGreater(later["virtualMillis"], first["virtualMillis"])
                    status = browser.driver.find_element(By.ID, "status")
                    browser.wait_for(lambda b: re.search(r"Lauf ohne Bildschirm: virtuelle Zeit [\d.]+,\d s, Spiel \d+", status.text),
                                     what="the progress in the status line, not %r" % status.text)
                    self.assertEqual(browser.state("phase"), "running")
                    if how == "Esc":
                        ActionChains(browser.driver).send_keys(Keys.ESCAPE).perform()
                    else:
                        browser.driver.find_element(By.ID, "stop").click()
                    browser.wait_for(lambda b: b.state("phase") == "ended", what="the stop")
                    self.assertTrue(browser.state("stopped"))
                    self.assertEqual(browser.state("exitCode"), 130)
                    rows = browser.state("rows")
                    self.assertEqual(rows, browser.rows(), "the rows the run came to are kept")
                    stopped_at = browser.state("progress")["game"]
                    self.assertIn(game_number(rows), (stopped_at - 1, stopped_at), "the header of the last game or the one before")
                    self.assertIn("Lauf ohne Bildschirm angehalten: virtuelle Zeit", status.text)
                    self.assertFalse(browser.driver.find_element(By.ID, "stop").is_displayed())
                finally:
                    browser.close()


class WhatAPersonSees(unittest.TestCase):
    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.folder = tempfile.mkdtemp()

    def native_frame(self, words, script):
        native_run(self.folder, 1, words, "", script + " shot=native.png +10 x +10 Esc")
        return Image.open(os.path.join(self.folder, "native.png")).convert("RGB")

    def canvas_picture(self):
        return self.browser.canvas_picture()

    def screenshot(self):
        return Image.open(io.BytesIO(self.browser.driver.get_screenshot_as_png())).convert("RGB")

    def keys(self, *keys):
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def test_title_then_the_diagram_with_the_trace(self):
        self.browser.open(PAGE, "?seed=1")
        title = self.native_frame("", "+10")  # the title, before the key that leaves it
        self.browser.wait_for_picture(title, what="the canvas to hold the native title frame")

        # As shown: 4:3, centred, every colour of the title (nearest dots, no blur mixes new ones).
        canvas = self.browser.driver.find_element(By.ID, "screen")
        size = canvas.size
        self.assertAlmostEqual(size["width"] / size["height"], 4 / 3, delta=0.01)
        shown = self.screenshot()
        scale = self.browser.driver.execute_script("return window.devicePixelRatio")
        box = (round(canvas.location["x"] * scale), round(canvas.location["y"] * scale),
               round((canvas.location["x"] + size["width"]) * scale), round((canvas.location["y"] + size["height"]) * scale))
        viewport = self.browser.driver.execute_script("return [window.innerWidth, document.getElementById('stage').clientHeight]")
        self.assertLessEqual(abs(canvas.location["x"] * 2 + size["width"] - viewport[0]), 2, "centred across")
        picture = shown.crop(box)
        self.assertTrue(colours_of(title, 200) <= colours_of(picture), "the title's colours are shown")
        self.assertLessEqual(len(colours_of(picture, 50) - colours_of(title)), 0, "no colours of a blur")

        self.keys("x")
        self.browser.wait_for(lambda b: game_number(b.rows()) is not None, what="the main screen")
        self.keys("4")
        self.browser.wait_for(lambda b: "DIAGRAMM" in b.rows(), what="the diagram")
        self.keys("s")
        self.browser.wait_for(lambda b: b.driver.execute_script("return document.getElementById('screen').width") == 640,
                              what="the 640-dot picture of the trace")
        native = self.native_frame("", "x +300 4 +100 s +300")
        self.assertEqual(native.size, (640, 400))
        # The games run on in real time, so the dots differ; the program's colours are the same (the main
        # screen is built anew for the trace: the first frames may show it half built).
        wanted = colours_of(native, 400)
        page = self.browser.wait_for(lambda b: (lambda p: p if wanted <= colours_of(p) else None)(self.canvas_picture()),
                                     timeout=5, what="every colour of the native frame %s" % sorted(wanted))
        self.assertEqual(page.size, (640, 400))
        strange = colours_of(page, 100) - colours_of(native)
        self.assertEqual(strange, set(), "and no others")
        shown = self.screenshot().crop(box)
        self.assertTrue(colours_of(native, 400) <= colours_of(shown), "the diagram's colours are shown")

    def test_typed_keys_reach_the_program_and_stay_off_the_browser(self):
        self.browser.open(PAGE, "?seed=1&words=STAT+1")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.browser.driver.execute_script("""
            window.keyLog = [];
            document.addEventListener('keydown', (e) => window.keyLog.push([e.key, e.defaultPrevented]));""")
        canvas = self.browser.driver.find_element(By.ID, "screen")

        def game():
            return game_number(self.browser.rows())

        self.keys(Keys.F1)  # any key leaves the title
        self.browser.wait_for(lambda b: game() is not None and game() > 10, what="games after F1")
        views = (("2", "STATISTIK", "Wahrscheinlichkeit"), ("3", "STATISTIK", "Gewinn bei"),
                 ("4", "DIAGRAMM", "Wahrscheinlichkeit"), ("5", "DIAGRAMM", "Gewinn bei"), ("1", "STATISTIK", "Anzahl der"))
        for view, title, heading in views:
            self.keys(view)
            self.browser.wait_for(lambda b, t=title, h=heading: t in b.rows() and h in b.rows(), what="panel view " + view)
        def standing():
            """The game number once it has stood for 0.3 s (a loaded machine may take a while to get there)."""
            first = game()
            time.sleep(0.3)
            return first if game() == first else None

        running = game()
        self.keys(" ")  # a pause: the game number stands
        stood = self.browser.wait_for(lambda b: standing(), what="the games to stand in the pause")
        self.assertGreaterEqual(stood, running)
        time.sleep(0.5)
        self.assertEqual(game(), stood, "Space pauses")
        self.keys("x")  # the key that ends the pause
        self.browser.wait_for(lambda b: game() > stood, what="games again")
        self.keys(Keys.TAB)  # one game per key from now on
        first = self.browser.wait_for(lambda b: standing(), what="the games to stand after Tab")
        time.sleep(0.5)
        self.assertEqual(game(), first, "Tab: one game per key")
        # A key in that wait is one game, and the picture shows it (a waiting page looks at the picture
        # only at the blink phases, but a key is answered at the next frame: make bench measures it).
        before = self.canvas_picture().tobytes()
        self.keys("y")
        self.browser.wait_for(lambda b: game() == first + 1, what="one game for the key")
        self.browser.wait_for(lambda b: self.canvas_picture().tobytes() != before, what="the game drawn")
        self.keys("s")
        self.browser.wait_for(lambda b: b.driver.execute_script("return document.getElementById('screen').width") == 640,
                              what="the trace")
        self.assertEqual(self.browser.driver.switch_to.active_element, canvas, "the focus stays on the screen")
        self.assertEqual(self.browser.driver.execute_script("return [window.scrollX, window.scrollY]"), [0, 0])
        self.keys(Keys.ESCAPE)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end after Esc")
        self.assertEqual(self.browser.state("exitCode"), 0)
        log = self.browser.driver.execute_script("return window.keyLog")
        self.assertEqual([key for key, _ in log], ["F1", "2", "3", "4", "5", "1", " ", "x", "Tab", "y", "s", "Escape"])
        self.assertTrue(all(prevented for _, prevented in log), "the browser acts on none of them: %s" % log)

        # The final screen stays, with the exit code and a way to start again.
        self.assertIn("Das Programm ist beendet.", self.browser.driver.find_element(By.ID, "status").text)
        restart = self.browser.driver.find_element(By.ID, "restart")
        self.assertTrue(restart.is_displayed())
        self.assertIn("Und Tschüß...", self.browser.rows(), "the farewell stays on the screen")
        restart.click()
        self.browser.wait_for(lambda b: b.state("phase") == "running" and at_title(b.rows()), what="the title again")

    def test_the_screenshot_button_saves_the_picture_as_png(self):
        self.browser.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.folder})
        self.browser.open(PAGE, "?seed=1")
        title = self.native_frame("", "+10")
        self.browser.wait_for_picture(title, what="the canvas to hold the native title frame")
        self.browser.driver.find_element(By.ID, "screenshot").click()
        saved = self.browser.wait_for_download(self.folder, r"wolkenhainer-\d{8}-\d{6}\.png", what="the saved screenshot")
        with Image.open(saved) as picture:
            self.assertEqual(picture.convert("RGB").tobytes(), title.tobytes())
        self.assertEqual(self.browser.driver.switch_to.active_element, self.browser.driver.find_element(By.ID, "screen"))

    def test_copy_and_fullscreen_stay_off_the_program(self):
        self.browser.open(PAGE, "?seed=1")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        driver = self.browser.driver
        # The clipboard as the page's script sees it, recorded instead of the system's.
        driver.execute_script("window.copied = []; navigator.clipboard.writeText = (text) => "
                              "{ window.copied.push(text); return Promise.resolve(); };")
        driver.find_element(By.ID, "copy").click()
        copied = self.browser.wait_for(lambda b: b.driver.execute_script("return window.copied"), what="the copy")
        self.assertEqual(copied, [self.browser.rows()])
        self.assertIn("Wolkenhainer Spiel V", copied[0])

        fullscreen = "return document.fullscreenElement !== null"
        ActionChains(driver).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT).perform()
        self.browser.wait_for(lambda b: b.driver.execute_script(fullscreen), what="fullscreen")
        ActionChains(driver).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT).perform()
        self.browser.wait_for(lambda b: not b.driver.execute_script(fullscreen), what="fullscreen left")
        self.assertTrue(at_title(self.browser.rows()), "neither key reached the program")

    def test_the_keyboard_help_opens_at_its_beginning(self):
        self.browser.open(PAGE, "?seed=1")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        driver = self.browser.driver
        driver.set_window_size(1000, 500)  # lower than the help, which then scrolls
        for opening in ("first", "again, after reading to its end"):
            with self.subTest(opening=opening):
                driver.find_element(By.ID, "help-button").click()
                self.browser.wait_for(lambda b: b.driver.execute_script("return document.getElementById('help').open"),
                                      what="the help")
                self.assertEqual(driver.execute_script("return document.activeElement.id"), "close-help")
                seen = driver.execute_script(
                    "const help = document.getElementById('help').getBoundingClientRect();"
                    "const title = document.getElementById('help-title').getBoundingClientRect();"
                    "return [help.top, title.top, title.bottom, help.bottom];")
                self.assertTrue(seen[0] <= seen[1] and seen[2] <= seen[3], "the title in sight: %s" % seen)
                driver.execute_script("document.getElementById('help').scrollTop = 1e6")
                driver.find_element(By.ID, "close-help").click()

    def test_long_silent_games_leave_the_page_answering(self):
        # Two thousand million silent games take a while in the page; meanwhile its timers keep running.
        self.browser.open(PAGE, "?seed=1&words=PRECALC+2147483647+WAIT")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.browser.driver.execute_script(
            "window.tickTimes = []; setInterval(() => { window.tickTimes.push(performance.now()); }, 10);")
        self.keys("x")
        self.browser.wait_for(lambda b: game_number(b.rows()) is not None, timeout=120, what="the games shown")
        shown = self.browser.driver.execute_script("return performance.now()")
        key = self.browser.state("lastKeyAt")
        ticks = [key] + [t for t in self.browser.driver.execute_script("return window.tickTimes") if t > key] + [shown]
        longest = max(later - earlier for earlier, later in zip(ticks, ticks[1:]))
        self.assertLess(longest, 200, "the page's timers waited %.0f ms in the %.0f ms from the key to the games shown" %
                        (longest, shown - key))

    def test_the_end_keeps_the_farewell_on_screen(self):
        self.browser.open(PAGE, "?seed=1&words=STAT+4")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.keys("x")
        self.browser.wait_for(lambda b: game_number(b.rows()) is not None, what="the main screen")
        self.keys(Keys.ESCAPE)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end after Esc")
        self.assertIn("Und Tschüß...", self.browser.rows())
        # The three farewell lines in the colours found at start-up, light grey on black, and nothing of the
        # main screen's colours left in the picture.
        picture = self.canvas_picture()
        self.assertEqual(colours_of(picture), {(0, 0, 0), (170, 170, 170)}, "the picture is the farewell's")

    def test_ctrl_c_is_ctrl_break(self):
        self.browser.open(PAGE, "?seed=1")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.keys("x")
        ActionChains(self.browser.driver).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end after Ctrl-C")
        self.assertEqual(self.browser.state("exitCode"), 255)


class SlowMachines(unittest.TestCase):
    """The page on a machine much slower than this one: the browser on two processors, or its page's
    processor slowed down six times. Every change of the screen is drawn however late it comes, dot for
    dot as the native renderer draws it: the title at start-up (copied while the page may already have
    looked at the blank screen), then games of the one-game-per-key mode, each a key, where the page
    draws only the cells that changed: a game, a game with a new panel, the trace (the whole picture
    anew at 640 dots), a game beside it."""

    SLOW = [("two cores", {"cores": 2}), ("throttled 6x", {"throttling": 6}),
            ("two cores, throttled 6x", {"cores": 2, "throttling": 6})]

    def test_the_title_and_the_main_screen_are_drawn_as_natively(self):
        words = "WAIT STAT 1"
        keys = ["x", "y", "4", "s", "y"]  # after the title: the first game, one more, the bars, the trace, one more
        with tempfile.TemporaryDirectory() as folder:
            native_run(folder, 1, words, "", "+10 shot=0.png " + " ".join("%s +300 shot=%d.png" % (key, i + 1)
                                                                       for i, key in enumerate(keys)) + " Esc")
            frames = [Image.open(os.path.join(folder, "%d.png" % i)).convert("RGB") for i in range(len(keys) + 1)]
        self.assertEqual([frame.size[0] for frame in frames], [720] * 4 + [640] * 2)
        for name, slowness in self.SLOW:
            with self.subTest(name):
                browser = Browser(**slowness)
                try:
                    browser.open(PAGE, page_query({"seed": "1", "words": words}))
                    browser.wait_for_picture(frames[0], what="the title, dot for dot")
                    for i, key in enumerate(keys):
                        ActionChains(browser.driver).send_keys(key).perform()
                        browser.wait_for_picture(frames[i + 1], what="the screen after the key %r (%d)" % (key, i + 1))
                finally:
                    browser.close()


class TouchScreen(unittest.TestCase):
    def test_on_screen_keys_drive_the_program(self):
        browser = Browser(touch=True)
        self.addCleanup(browser.close)
        browser.open(PAGE, "?seed=1")
        browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        keys = browser.driver.find_element(By.ID, "touch-keys")
        self.assertTrue(keys.is_displayed())
        labels = [button.text for button in keys.find_elements(By.TAG_NAME, "button")]
        self.assertEqual(labels, ["Leertaste", "Tab", "1", "2", "3", "4", "5", "s", "m", "Esc"])

        def tap(element):
            actions = ActionBuilder(browser.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
            actions.pointer_action.move_to(element).pointer_down().pointer_up()
            actions.perform()

        tap(browser.driver.find_element(By.ID, "screen"))
        browser.wait_for(lambda b: game_number(b.rows()) is not None, what="the main screen")
        tap(keys.find_element(By.XPATH, "button[text()='4']"))
        browser.wait_for(lambda b: "DIAGRAMM" in b.rows(), what="the diagram")
        tap(keys.find_element(By.XPATH, "button[text()='Esc']"))
        browser.wait_for(lambda b: b.state("phase") == "ended", what="the end")
        self.assertEqual(browser.state("exitCode"), 0)


class TheAddress(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def test_words_and_seed_are_applied(self):
        # WAIT plays one game a key, so the live run matches the native one game for game.
        self.browser.open(PAGE, "?words=WAIT+STAT+3+EINSATZ+100&seed=1995")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        for key in ("x", " ", " ", " "):
            ActionChains(self.browser.driver).send_keys(key).perform()
        with tempfile.TemporaryDirectory() as folder:
            native = native_run(folder, 1995, "WAIT STAT 3 EINSATZ 100", "", "x +100 Space +100 Space +100 Space +100")
        expected = native.stdout.decode("utf-8")
        self.browser.wait_for(lambda b: b.rows() == expected, timeout=10, what="the native run's screen")

    def test_an_address_that_cannot_be_used_is_said_so_on_the_page(self):
        cases = [
            ("?farbe=rot", "„farbe“"),
            ("?seed=zwölf", "seed="),
            ("?words=STAT+%E2%82%AC", "words="),
            ("?words=%F0%9F%98%80", "words="),
            ("?headless&keys=chr%3D999", "keys="),
            ("?words=" + "STAT+" * 280000, "zu lang"),  # 1.4 MB
        ]
        for query, named in cases:
            with self.subTest(query=query[:60]):
                self.browser.open(PAGE, query)
                self.browser.wait_for(lambda b: b.state("phase") == "refused", what="the refusal")
                message = self.browser.driver.find_element(By.ID, "message")
                self.assertTrue(message.is_displayed())
                self.assertIn("Die Adresse der Seite ist fehlerhaft.", message.text)
                self.assertIn(named, message.text)
                self.assertTrue(self.browser.driver.find_element(By.ID, "options").is_displayed(), "the form to mend it")

    def test_the_form_builds_a_link_that_starts_that_run(self):
        self.browser.open(PAGE, "?seed=1")
        self.browser.wait_for(lambda b: b.state("phase") == "running", what="the run")
        driver = self.browser.driver
        driver.find_element(By.ID, "options-button").click()
        form = driver.find_element(By.ID, "options")
        form.find_element(By.NAME, "SCOPE").click()
        form.find_element(By.NAME, "STAT").send_keys("4")
        seed = form.find_element(By.NAME, "seed")
        self.assertEqual(seed.get_attribute("value"), "1", "the address's seed, to be replaced")
        seed.clear()
        seed.send_keys("1995")
        link = driver.find_element(By.ID, "link").get_attribute("value")
        self.assertTrue(link.endswith("wolkenhainer.html?words=SCOPE+STAT+4&seed=1995"), link)
        form.find_element(By.XPATH, ".//button[@type='submit']").click()
        self.browser.wait_for(lambda b: b.driver.current_url == link and b.state("phase") == "running", what="the new run")

    def test_the_form_begins_with_the_run_of_the_address(self):
        cases = [
            ("?words=stat+4+Scope+EINSATZ+200&seed=1995&machine=ega-386&speech=rarely",
             "?words=SCOPE+STAT+4+EINSATZ+200&seed=1995&machine=ega-386&speech=rarely"),
            # A view the list does not offer and a machine it names as its default stand as the defaults.
            ("?words=WAIT+STAT+0+DELAY+100&machine=vga-386", "?words=WAIT+DELAY+100"),
            ("?seed=7", "?seed=7"),
        ]
        driver = self.browser.driver
        for query, wanted in cases:
            with self.subTest(query=query):
                self.browser.open(PAGE, query)
                self.browser.wait_for(lambda b: b.state("phase") == "running", what="the run")
                driver.find_element(By.ID, "options-button").click()
                link = driver.find_element(By.ID, "link").get_attribute("value")
                self.assertTrue(link.endswith("wolkenhainer.html" + wanted), link)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, NATIVE = sys.argv[1], os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
