"""The page's QR codes (headless Chromium), each read off the screen by an independent reader (zbar's
zbarimg): the run's link, the form's link and the class's link, each exactly the link the page builds, and
opened, the same run; the run's Ergebniscode with the pupil's name before it, the class file's own line,
the name kept on the device for the next lesson, and the code in the page's Auswertung; the class's own
camera reader takes each line as drawn, a name beyond ASCII too. Each is a named dialog with the focus
inside, Esc or its button back to where it was opened, a page opened as a file says where its link works
(one served from a web space shows its link alone), and axe-core finds nothing in it.

usage: QrTest.py PAGE AXE_SCRIPT [unittest arguments]"""

import functools
import http.server
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from AccessibilityTest import PageReader  # noqa: E402
from Browser import Browser, at_title, game_number  # noqa: E402

PAGE = None
PAGE_URI = None
AXE_SCRIPT = None


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class Case(unittest.TestCase):
    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.driver = self.browser.driver
        self.folder = tempfile.mkdtemp(prefix="wolkenhainer-qr-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.reader = PageReader(self.browser)
        self.shots = 0

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def start(self, query):
        """The page at `query`, its title left: the run's seed shown."""
        self.browser.open(PAGE, query)
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.browser.keys("x")
        return self.browser.wait_for(lambda b: b.displayed("run-seed") and b.text("run-seed"), what="the run's seed")

    def read_off_the_screen(self):
        """What zbar reads off the browser's window, once it reads a QR code there: one line a code."""
        def read(browser):
            self.shots += 1
            shot = os.path.join(self.folder, "shot%d.png" % self.shots)
            browser.screenshot().save(shot)
            return subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", shot],
                                  capture_output=True, text=True).stdout
        return self.browser.wait_for(read, what="a QR code on the screen", every=0.2)

    def shown(self, opener):
        """Presses `opener`; waits for the QR code's dialog; the text it says it carries, checked against
        what zbar reads off the screen and the text under the picture."""
        self.browser.click(opener)
        text = self.browser.wait_for(lambda b: b.state("qrText"), what="the QR code shown")
        self.assertTrue(self.element("qr-view").is_displayed())
        self.assertEqual(self.read_off_the_screen(), text + "\n")
        self.assertEqual(self.browser.text("qr-text"), text)
        return text

    def closed_by(self, how, opener):
        if how == "Esc":
            self.browser.keys(Keys.ESCAPE)
        else:
            self.element("qr-close").click()
        self.browser.wait_for(lambda b: not b.displayed("qr-view"), what="the QR code's dialog closed")
        self.assertEqual(self.browser.state("qrText"), "")
        self.assertEqual(self.browser.focused(), opener, "the focus back where the dialog was opened")

    def violations(self):
        with open(AXE_SCRIPT, encoding="utf-8") as script:
            self.driver.execute_script(script.read())
        self.driver.set_script_timeout(60)
        return self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa',
                                                                 'best-practice'] } })
              .then((result) => done(result.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target)])),
                    (error) => done([['axe failed', String(error), []]]));""")

    def check_dialog(self, name, focus):
        """The dialog as a screen reader meets it: named, the focus inside, the picture an image named by
        its text; axe finds nothing."""
        dialog = self.reader.node("#qr-view")
        self.assertEqual(self.reader.value(dialog, "role"), "dialog")
        self.assertEqual(self.reader.value(dialog, "name"), name)
        self.assertEqual(self.browser.focused(), focus)
        picture = self.reader.node("#qr-picture svg")
        self.assertEqual(self.reader.value(picture, "role"), "image")
        self.assertEqual(self.reader.value(picture, "name"), name + ": " + self.browser.state("qrText"))
        self.assertEqual(self.violations(), [], name)


class TheLinks(Case):
    def test_the_run_s_link_read_off_the_screen_opens_the_same_run(self):
        seed = self.start("?seed=4711&words=WAIT+STAT+1")
        self.assertEqual(seed, "4711")
        link = self.shown("show-run-link")
        self.assertEqual(link, self.driver.execute_script("return wolkenhainerPage.runLink()"))
        query = urllib.parse.parse_qs(urllib.parse.urlparse(link).query)
        self.assertEqual((query["seed"], query["words"]), (["4711"], ["WAIT STAT 1"]))
        self.check_dialog("Link zu diesem Lauf", "qr-close")
        # Opened from its file: the dialog says where its link works.
        self.assertTrue(self.browser.displayed("qr-file-note"))
        self.closed_by("Esc", "show-run-link")

        # Games by keys up to the fifth, here and at the link read: the same screen.
        def five_games(browser):
            browser.script("document.getElementById('screen').focus()")
            while (game_number(browser.rows()) or 0) < 5:
                played = game_number(browser.rows()) or 0
                browser.keys("a")
                browser.wait_for(lambda b: (game_number(b.rows()) or 0) > played, what="a game")
            self.assertEqual(game_number(browser.rows()), 5)
            return browser.rows()
        here = five_games(self.browser)
        self.driver.get(link)
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title at the link")
        self.browser.keys("x")
        self.browser.wait_for(lambda b: b.displayed("run-seed") and b.text("run-seed") == "4711", what="the link's seed")
        self.assertEqual(five_games(self.browser), here)

    def test_the_form_s_link_and_the_class_s_link_without_a_seed(self):
        self.start("?words=SCOPE+STAT+4&machine=vga-286&speech=often")
        self.browser.click("options-button")
        seed = self.driver.find_element(By.CSS_SELECTOR, "#options input[name=seed]")
        seed.send_keys("99")
        link = self.shown("show-link")
        self.assertEqual(link, self.element("link").get_attribute("value"))
        self.assertIn("seed=99", link)
        self.check_dialog("Link für diesen Lauf", "qr-close")
        self.closed_by("button", "show-link")
        self.element("close-options").click()

        self.browser.click("class-button")
        address = PAGE_URI + "?words=SCOPE+STAT+4&machine=vga-286"
        self.assertEqual(self.element("class-link").get_attribute("value"), address)
        self.assertEqual(self.shown("class-show-link"), address)
        self.check_dialog("Link für die Klasse", "qr-close")
        self.assertTrue(self.browser.displayed("qr-file-note"))
        self.closed_by("Esc", "class-show-link")
        self.assertTrue(self.element("class-view").is_displayed(), "Esc closes the dialog, not the view")

        # The class's link: the words, and a seed of the run's own.
        self.driver.get(address)
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title at the class's link")
        self.browser.keys("x")
        self.browser.wait_for(lambda b: b.displayed("run-seed"), what="a seed")
        repeat = self.driver.execute_script("return wolkenhainer.repeatQuery()")
        self.assertRegex(repeat, r"^words=SCOPE\+STAT\+4&seed=\d+&machine=vga-286$")


    def test_a_page_from_a_web_space_shows_its_link_without_the_file_s_note(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(
            Quiet, directory=os.path.dirname(os.path.abspath(PAGE))))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        self.driver.get("http://127.0.0.1:%d/%s?seed=5" % (server.server_address[1], os.path.basename(PAGE)))
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.browser.keys("x")
        self.browser.wait_for(lambda b: b.displayed("run-seed"), what="the run's seed")
        link = self.shown("show-run-link")
        self.assertEqual(link, "http://127.0.0.1:%d/%s?seed=5" % (server.server_address[1], os.path.basename(PAGE)))
        self.assertFalse(self.browser.displayed("qr-file-note"))


class TheCode(Case):
    def code_shown(self):
        """The run paused, its code shown in the status line."""
        self.browser.keys(" ")
        self.browser.wait_for(lambda b: b.displayed("run-code") and b.text("run-code"), what="the code")

    def test_the_code_carries_the_name_kept_for_the_next_lesson_as_the_class_file_s_line(self):
        self.start("?seed=11&words=STAT+1")
        self.code_shown()
        code = self.shown("show-code")
        self.assertEqual(code, self.browser.text("run-code"), "the code as it stands, without a name alone")
        self.check_dialog("Ergebniscode", "qr-name")
        self.assertFalse(self.browser.displayed("qr-file-note"), "a code works anywhere")
        self.assertEqual(self.reader.value(self.reader.node("#qr-name"), "name"), "Dein Name")
        self.browser.keys("Anna")
        line = self.browser.wait_for(lambda b: b.state("qrText") != code and b.state("qrText"), what="the name in it")
        self.assertEqual(line, "Anna: " + code)
        self.assertEqual(self.read_off_the_screen(), line + "\n")
        self.assertEqual(self.browser.text("qr-text"), line)
        # The class takes the line as it is, under that name.
        problems = self.driver.execute_script(
            "wolkenhainerPage.call('WebClassClear', false); wolkenhainerPage.call('WebClassAddLines', false, arguments[0]);"
            " return wolkenhainerPage.call('WebClassProblems', true)", line)
        self.assertEqual(problems, "")
        self.closed_by("button", "show-code")

        # The page's Auswertung carries the code as it stands as a QR code too (the native report's, byte
        # for byte: LessonDataTest.py).
        report = self.driver.execute_script("return wolkenhainer.report()")
        shown = re.search(r'<td id="code"><code>([^<]+)</code>\n(<svg.*?</svg>)', report, re.S)
        svg, png = os.path.join(self.folder, "report-code.svg"), os.path.join(self.folder, "report-code.png")
        with open(svg, "w", encoding="utf-8") as picture:
            picture.write(shown.group(2))
        subprocess.run(["rsvg-convert", "-w", "300", "-o", png, svg], check=True)
        read = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", png],
                              capture_output=True, text=True)
        self.assertEqual(read.stdout, shown.group(1) + "\n")

        # The next lesson on the same device: the name is there; blanks around it go; emptied, it goes.
        self.start("?seed=12")
        self.code_shown()
        self.browser.click("show-code")
        self.browser.wait_for(lambda b: b.state("qrText"), what="the QR code shown")
        code = self.browser.text("run-code")
        self.assertEqual(self.element("qr-name").get_attribute("value"), "Anna")
        self.assertEqual(self.browser.focused(), "qr-close", "a name given, the field leaves the focus to the code")
        self.assertEqual(self.read_off_the_screen(), "Anna: %s\n" % code)
        self.element("qr-name").send_keys(Keys.CONTROL, "a")
        self.element("qr-name").send_keys(Keys.BACKSPACE, "  Ben Müller ")
        self.browser.wait_for(lambda b: b.state("qrText") == "Ben Müller: " + code, what="the new name")
        self.assertEqual(self.read_off_the_screen(), "Ben Müller: %s\n" % code)
        self.closed_by("Esc", "show-code")
        self.driver.refresh()
        self.start("?seed=12")
        self.code_shown()
        self.browser.click("show-code")
        self.browser.wait_for(lambda b: b.state("qrText"), what="the QR code shown")
        self.assertEqual(self.element("qr-name").get_attribute("value"), "Ben Müller")


class TheClassCamera(Case):
    def test_reads_the_lines_the_pupils_devices_show_names_beyond_ascii_too(self):
        """The class's own reader (its camera's) takes the code's QR code as the pupil's device draws it,
        the name's UTF-8 marked by its ECI, as exactly the line."""
        self.browser.open(PAGE)
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.driver.set_script_timeout(30)
        for line in ("83KS-QTHK-Z6VE", "Anna: 83KS-QTHK-Z6VE", "Jürgen Weiß: 83KS-QTHK-Z6VE", "Ölçü Şahin: 6RWD-V9NP",
                     "Zoë 李: 6XYU-XVYY-HNY5-KE"):
            read = self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
                const svg = wolkenhainerPage.call('WebQrCodeSvg', true, arguments[0], 'Ergebniscode');
                const drawn = new Image();
                drawn.onload = () => {
                  const canvas = document.createElement('canvas');
                  canvas.width = canvas.height = 400;
                  canvas.getContext('2d').drawImage(drawn, 0, 0, 400, 400);
                  const picture = new Image();
                  picture.onload = () => done(wolkenhainerPage.readQr(picture));
                  picture.src = canvas.toDataURL();
                };
                drawn.src = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));""", line)
            self.assertEqual(read, line)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, AXE_SCRIPT = sys.argv[1], sys.argv[2]
    PAGE_URI = pathlib.Path(PAGE).resolve().as_uri()
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
