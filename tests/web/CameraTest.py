"""The class's camera and its replays in slices (headless Chromium with a camera played from a video file;
the decoder also in WebKit and Firefox), against the native binary.

usage: CameraTest.py PAGE NATIVE_BINARY AXE_SCRIPT [unittest arguments]

A class's QR codes held up one after another, each tilted, blurred, unevenly lit and with noise, are read
code by code and pooled live; the class's table is then the native --class's of the same lines byte for
byte and its report but the date; a code held up twice, a mistyped one, another stake, a seed twice are
refused by name and a QR code that is no class's line is passed over. The page's decoder reads the same
pictures in WebKit and Firefox. A refused camera, a missing one and a page without a secure context give
their messages, and typing still pools. The view with the camera on is used by the keyboard, read through
the accessibility tree, and axe-core finds nothing in it. A class of 200 runs of 2^32 - 1 games replays
while the page answers its keys within a tenth of a second, and "Abbrechen" stops it."""

import base64
import functools
import http.server
import os
import shutil
import socketserver
import sys
import tempfile
import threading
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import CameraFrames  # noqa: E402
import ClassViewTest  # noqa: E402
import Engines  # noqa: E402
from AccessibilityTest import FOCUS_SEEN, REACHABLE, PageReader  # noqa: E402
from Browser import Browser  # noqa: E402
from CameraFrames import result_code  # noqa: E402
from ClassViewTest import class_rows, native_class, without_date  # noqa: E402

PAGE = None
NATIVE = None
AXE_SCRIPT = None

FAKE_CAMERA = ["--use-fake-ui-for-media-stream", "--use-fake-device-for-media-stream"]

# The class held up: (what the QR code says, what the page is to say of it). Anna's code comes twice,
# Finn's run has Anna's seed (another run of the same draws), Emil's another stake, and the link and a
# comment are no lines.
ANNA, BEN, CEM, GABI = (result_code(1, 300), result_code(2, 2000, silent=99999), result_code(3, 40),
                        result_code(4, 700, silent=5))
DORA = result_code(5, 300)
DORA_MISTYPED = DORA[:-1] + ("2" if DORA[-1] != "2" else "3")
HELD_UP = [
    ("Anna: " + ANNA, "Anna: aufgenommen"),
    ("Ben: " + BEN, "Ben: aufgenommen"),
    ("Anna: " + ANNA, "Anna: schon aufgenommen"),
    ("Cem: " + CEM, "Cem: aufgenommen"),
    ("Dora: " + DORA_MISTYPED, "Dora: die Prüfzeichen stimmen nicht"),
    ("Emil: " + result_code(6, 300, stake=300), "Emil: Einsatz 3,00 DM, nicht 5,00 DM"),
    ("https://schule.example/wolkenhainer/index.html?words=STAT+1", "Kein Ergebniscode, übergangen."),
    ("# Gruppe 2: " + result_code(7, 300), "Kein Ergebniscode, übergangen."),  # the field's comment
    ("Finn: " + result_code(1, 500), "Finn: derselbe Startwert wie Zeile"),
    ("Gabi: " + GABI, "Gabi: aufgenommen"),
]


def pictures_of_the_class(folder):
    return [CameraFrames.code_picture(folder, "code%d" % number, text, number)
            for number, (text, _) in enumerate(HELD_UP)]


class Case(unittest.TestCase):
    flags = FAKE_CAMERA
    video = True  # a video of the class as the camera

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="wolkenhainer-camera-")
        cls.pictures = pictures_of_the_class(cls.folder)
        cls.camera = CameraFrames.video(cls.folder, cls.pictures, seconds=1.5)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def start(self, flags):
        self.browser = Browser(flags=flags)
        self.addCleanup(self.browser.close)
        self.driver = self.browser.driver
        self.reader = PageReader(self.browser)

    def setUp(self):
        self.downloads = tempfile.mkdtemp(prefix="wolkenhainer-camera-saved-")
        self.addCleanup(shutil.rmtree, self.downloads, ignore_errors=True)
        self.start(self.flags + (["--use-file-for-fake-video-capture=" + self.camera] if self.video else []))
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def open_class_view(self, address=None):
        if address is None:
            self.browser.open(PAGE, "?klasse")
        else:
            self.driver.get(address)
        self.browser.wait_for(lambda b: b.state("phase") == "held", what="the class's view holding the run")

    def said(self):
        return self.browser.state("cameraSaid") or []

    def camera_problem(self):
        return self.browser.wait_for(lambda b: self.element("class-camera-problem").text, what="the camera's message")

    def type_and_pool(self, line):
        """Types a line into the class's field and pools it with Ctrl+Enter; the problems named."""
        pools = self.browser.state("classPools")
        self.element("class-codes").click()
        self.browser.keys(line)
        self.browser.chord(Keys.CONTROL, Keys.ENTER)
        self.browser.wait_for(lambda b: b.state("classPools") > pools, what="the pooling")
        return [item.text for item in self.driver.find_elements(By.CSS_SELECTOR, "#class-problems li")]


class TheCameraReadsTheClass(Case):
    def test_codes_held_up_one_after_another_are_pooled_live_as_the_native_class(self):
        self.open_class_view()
        self.element("class-camera").click()
        self.browser.wait_for(lambda b: self.element("class-camera-picture").is_displayed(), what="the camera's picture")
        self.assertEqual(self.reader.property(self.reader.node("#class-camera"), "pressed"), "true")

        # Pooled live: Anna's run is in the report before anything is pressed.
        self.browser.wait_for(lambda b: "Anna: aufgenommen" in self.said(), timeout=60, what="Anna's code taken")
        self.browser.wait_for(lambda b: "Anna" in (self.element("class-report").get_attribute("srcdoc") or ""),
                              what="Anna's run in the class's report")
        expected = [said for _, said in HELD_UP]

        def all_said(browser):
            said = self.said()
            return all(any(line.startswith(wanted) for line in said) for wanted in expected)
        self.browser.wait_for(all_said, timeout=90, what="every code held up said: %s" % expected)
        said = self.said()
        for wanted in expected:  # each said once in the video's first round
            self.assertTrue(any(line.startswith(wanted) for line in said[:len(expected)]), (wanted, said))

        # The field holds the lines taken, each once; the class's table is the native --class's of them.
        lines = [line for line in self.element("class-codes").get_attribute("value").split("\n") if line]
        self.assertEqual(sorted(lines), sorted(text for text, said in HELD_UP if said.endswith(": aufgenommen")))
        self.assertGreaterEqual(self.browser.state("classPools"), 4)
        self.browser.wait_for(lambda b: self.element("class-save-table").is_enabled(), what="the class's table")
        code, errors, report, table = native_class(self.folder, "\n".join(lines) + "\n")
        self.assertEqual(code, 0, errors)
        self.element("class-save-table").click()
        path = self.browser.wait_for_download(self.downloads, r"wolkenhainer-klasse-\d{8}-\d{6}\.csv", what="the table")
        with open(path, "rb") as saved:
            self.assertEqual(saved.read(), table)
        self.assertEqual(list(class_rows(table)), [line.split(":")[0] for line in lines] + ["Klasse"])
        shown = self.element("class-report").get_attribute("srcdoc")
        self.assertEqual(without_date(shown), without_date(report))

        # Said to a screen reader at once, by name: the log of what the camera read.
        log = self.reader.node("#class-camera-said")
        self.assertEqual(self.reader.value(log, "role"), "log")
        self.assertEqual(self.reader.property(log, "live"), "assertive")
        self.browser.wait_for(lambda b: any(line in self.reader.text("#class-camera-said") for line in said[-3:]),
                              what="the last codes in the accessibility tree")

    def test_the_view_by_the_keyboard_and_for_a_screen_reader_with_the_camera_on_axe_clean(self):
        self.open_class_view()
        self.assertEqual(self.browser.focused(), "class-codes")
        self.browser.keys(Keys.TAB)
        self.assertEqual(self.browser.focused(), "class-camera")
        self.browser.keys(Keys.ENTER)
        self.browser.wait_for(lambda b: self.element("class-camera-picture").is_displayed(), what="the camera's picture")
        self.browser.wait_for(lambda b: self.element("class-save-table").is_enabled(), timeout=60,
                              what="a code read and pooled")
        self.assertEqual(self.browser.focused(), "class-camera")
        button = self.reader.node("#class-camera")
        self.assertEqual(self.reader.value(button, "name"), "Kamera")
        self.assertIn("QR-Codes", self.reader.value(button, "description"))
        self.assertEqual(self.reader.value(self.reader.node("#class-camera-picture"), "name"), "Bild der Kamera")
        # Every control in order, its focus seen; the camera's one camera needs no switch.
        controls = self.driver.execute_script(REACHABLE, "#class-view textarea, #class-view input, #class-view button")
        self.assertEqual(controls, ["class-link", "class-copy-link", "class-show-link", "class-codes", "class-camera",
                                    "class-files", "class-pool", "class-open-report", "class-save-table", "class-close"])
        self.assertEqual(self.driver.execute_script(FOCUS_SEEN), ["class-camera", True])
        with open(AXE_SCRIPT, encoding="utf-8") as script:
            self.driver.execute_script(script.read())
        self.driver.set_script_timeout(60)
        violations = self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa',
                                                                 'best-practice'] } })
              .then((result) => done(result.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target)])),
                    (error) => done([['axe failed', String(error), []]]));""")
        self.assertEqual(violations, [])
        # Pressed again, the camera is off; Esc closes the view.
        self.browser.keys(Keys.ENTER)
        self.browser.wait_for(lambda b: not self.element("class-camera-picture").is_displayed(), what="the camera off")
        self.assertEqual(self.reader.property(self.reader.node("#class-camera"), "pressed"), "false")


class RefusedCamera(Case):
    flags = ["--use-fake-device-for-media-stream", "--deny-permission-prompts"]

    def test_a_refused_camera_says_why_and_typing_still_pools(self):
        self.open_class_view()
        self.element("class-camera").click()
        self.assertTrue(self.camera_problem().startswith("Die Kamera ist dieser Seite nicht erlaubt."))
        self.assertEqual(self.reader.value(self.reader.node("#class-camera-problem"), "role"), "alert")
        self.assertFalse(self.element("class-camera-picture").is_displayed())
        self.assertEqual(self.type_and_pool("Anna: " + ANNA), [])
        self.assertTrue(self.element("class-save-table").is_enabled())


class MissingCamera(Case):
    flags = ["--use-fake-ui-for-media-stream"]
    video = False

    def test_a_missing_camera_says_so_and_typing_still_pools(self):
        self.open_class_view()
        self.element("class-camera").click()
        self.assertTrue(self.camera_problem().startswith("Keine Kamera gefunden."), self.camera_problem())
        self.assertEqual(self.type_and_pool("Anna: " + ANNA), [])


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class InsecurePage(Case):
    """The page served over plain HTTP under a name that is not this machine's own (mapped to 127.0.0.1
    inside Chromium alone): no secure context, so no camera."""
    flags = FAKE_CAMERA + ["--host-resolver-rules=MAP klasse.test 127.0.0.1"]

    def test_a_page_without_a_secure_context_says_what_to_do(self):
        served = tempfile.mkdtemp(prefix="wolkenhainer-served-")
        self.addCleanup(shutil.rmtree, served, ignore_errors=True)
        shutil.copy(PAGE, os.path.join(served, "index.html"))
        server = socketserver.TCPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=served))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        self.open_class_view("http://klasse.test:%d/index.html?klasse" % server.server_address[1])
        self.assertFalse(self.driver.execute_script("return window.isSecureContext"))
        self.element("class-camera").click()
        self.assertTrue(self.camera_problem().startswith("Die Kamera geht nur auf einer sicheren Seite"))
        self.assertEqual(self.type_and_pool("Anna: " + ANNA), [])


class LongReplays(Case):
    video = False

    def test_200_runs_of_four_billion_games_replay_while_keys_answer_and_abbrechen_stops_them(self):
        longest = 4294967295 - 2147483646
        lines = "\n".join("P%d: %s" % (seed, result_code(seed, longest, silent=2147483646)) for seed in range(1, 201))
        self.open_class_view()
        field = self.element("class-codes")
        field.click()
        self.driver.execute_cdp_cmd("Input.insertText", {"text": lines + "\n"})
        pools = self.browser.state("classPools")
        self.browser.chord(Keys.CONTROL, Keys.ENTER)
        self.browser.wait_for(lambda b: self.element("class-progress").is_displayed(), what="the replays' progress")
        self.driver.execute_script("""window.keyDelays = [];
            document.getElementById('class-codes').addEventListener('keydown',
              (event) => window.keyDelays.push(performance.now() - event.timeStamp));""")
        self.assertRegex(self.element("class-progress-text").text,
                         r"^Die Läufe werden nachgespielt: \d+ von 200, [\d,]+ % der Spiele\.$")
        # Keys answer while the runs replay: each typed letter is in the field, its key handled within a tenth
        # of a second of its coming.
        for letter in "abcdefghij":
            self.browser.keys(letter)
            self.browser.wait_for(lambda b: field.get_attribute("value").endswith(letter), what="the letter %s" % letter)
        delays = self.driver.execute_script("return window.keyDelays")
        self.assertEqual(len(delays), 10)
        self.assertLess(max(delays), 100, delays)
        self.assertTrue(self.element("class-progress").is_displayed(), "still replaying")
        self.assertEqual(self.browser.state("classPools"), pools)

        # "Abbrechen" by the keyboard: the replays end, the runs not yet whole are named.
        self.element("class-cancel").send_keys(Keys.ENTER)
        self.browser.wait_for(lambda b: b.state("classPools") > pools, what="the pooling ended")
        self.assertFalse(self.element("class-progress").is_displayed())
        self.assertEqual(self.browser.focused(), "class-pool")
        problems = [item.text for item in self.driver.find_elements(By.CSS_SELECTOR, "#class-problems li")]
        self.assertGreater(len(problems), 150)
        self.assertTrue(all(problem.endswith(": nicht nachgespielt, das Nachspielen wurde abgebrochen")
                            for problem in problems[1:]), problems[:3])
        progress = self.browser.script("return wolkenhainerPage.call('WebClassProgress', true)")
        self.browser.wait_for(lambda b: b.script("return wolkenhainerPage.call('WebClassProgress', true)") == progress,
                              what="no more games played")
        runs, whole = progress.split()[1], progress.split()[0]
        self.assertEqual(runs, whole)


class TheDecoderInEveryEngine(unittest.TestCase):
    """The page's own decoder on pictures of the class's codes, in each engine the page is tested in."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="wolkenhainer-pictures-")
        cls.pictures = pictures_of_the_class(cls.folder)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def read_in(self, name):
        try:
            browser = Engines.start(name)
        except Engines.Unavailable as why:
            self.skipTest(str(why))
        self.addCleanup(browser.close)
        browser.open(PAGE, "?klasse")
        browser.wait_for(lambda b: b.state("phase") == "held", timeout=60, what="the page in %s" % name)
        for picture, (text, _) in zip(self.pictures, HELD_UP):
            with open(picture, "rb") as data:
                address = "data:image/png;base64," + base64.b64encode(data.read()).decode("ascii")
            read = browser.script("""return (async () => {
                const picture = new Image();
                picture.src = arguments[0];
                await picture.decode();
                return wolkenhainerPage.readQr(picture);
              })()""", address)
            self.assertEqual(read, text, "%s in %s" % (os.path.basename(picture), name))

    def test_chromium(self):
        self.read_in("chromium")

    def test_webkit(self):
        self.read_in("webkit")

    def test_firefox(self):
        self.read_in("firefox")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PAGE, NATIVE, AXE_SCRIPT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    ClassViewTest.NATIVE = NATIVE
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
