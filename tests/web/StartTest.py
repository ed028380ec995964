"""How the page starts, opened from its file: WebKit without WebAssembly's SIMD (as Safari before iPadOS
16.4) runs the page's one build and shows the native binary's frames dot for dot; a page that cannot
start (its WebAssembly damaged, no WebAssembly, memory refused, a script that fails) says in German what is
missing and what to do, in Chromium and in WebKit, within seconds.

usage: StartTest.py PAGE NATIVE_BINARY [unittest arguments]"""

import base64
import gzip
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser, game_number  # noqa: E402
from WebKit import WebKit, find_webkit_driver  # noqa: E402

PAGE = None
NATIVE = None
# A failure to start is said within seconds; the deadline is generous for a loaded machine.
SAID_WITHIN = 20


def webkit_missing():
    """Why WebKit cannot be driven here, or None."""
    try:
        find_webkit_driver()
    except FileNotFoundError as missing:
        return "WebKit is not installed: %s" % missing
    return None if shutil.which("Xvfb") else "WebKit has no X server: Xvfb (package xvfb) is not installed"


WEBKIT_MISSING = webkit_missing()


def native_run(folder, words, script):
    command = [NATIVE, "--headless", "--seed=1", "--keys=" + script] + words.split()
    return subprocess.run(command, cwd=folder, capture_output=True, timeout=120)


def native_frames(words, keys):
    """The native frames of the title and after each key, 300 ms of virtual time apart."""
    with tempfile.TemporaryDirectory() as folder:
        shots = " ".join("%s +300 shot=%d.png" % (key, i + 1) for i, key in enumerate(keys))
        native_run(folder, words, "+10 shot=0.png " + shots + " Esc")
        return [Image.open(os.path.join(folder, "%d.png" % i)).convert("RGB") for i in range(len(keys) + 1)]


def page_query(parameters):
    return "?" + urllib.parse.urlencode(parameters, quote_via=urllib.parse.quote)


@unittest.skipIf(WEBKIT_MISSING, WEBKIT_MISSING)
class WebKitWithoutSimd(unittest.TestCase):
    """The page draws what the native binary draws in a browser without SIMD, also after many silent games
    (the title and WAIT's games are EngineTest's, in webkit-nosimd)."""

    def setUp(self):
        self.browser = WebKit(simd=False)
        self.addCleanup(self.browser.close)

    def play(self, words, keys):
        frames = native_frames(words, keys)
        self.browser.open(PAGE, page_query({"seed": "1", "words": words}))
        self.browser.wait_for_picture(frames[0], what="the title, dot for dot")
        for i, key in enumerate(keys):
            ActionChains(self.browser.driver).send_keys(key).perform()
            self.browser.wait_for_picture(frames[i + 1], what="the screen after the key %r (%d)" % (key, i + 1))

    def test_a_precalc_run_shows_the_native_screen(self):
        # Many pieces of silent games through the counting's lanes, jumps and exact ends, then one shown.
        self.play("PRECALC 100000000 WAIT STAT 2", ["x"])
        self.assertEqual(game_number(self.browser.rows()), 100000000)


# How the page's packed WebAssembly (base64) is damaged: cut off halfway, as a download that broke off,
# and one character changed in its middle, as a copy gone wrong.
DAMAGES = {
    "cut off": lambda data: data[:len(data) // 8 * 4],
    "one character changed": lambda data: data[:len(data) // 2] + ("B" if data[len(data) // 2] == "A" else "A") + data[len(data) // 2 + 1:],
}


def damaged_copy(folder, damage):
    text = pathlib.Path(PAGE).read_text(encoding="utf-8")

    def change(match):
        return match.group(1) + DAMAGES[damage](match.group(2))
    text, changes = re.subn(r'(<script type="application/octet-stream" id="program-code" data-bytes="\d+">)([A-Za-z0-9+/=]{1000,})', change, text)
    assert changes == 1, "the page carries its WebAssembly as the test expects"
    copy = os.path.join(folder, "damaged.html")
    pathlib.Path(copy).write_text(text, encoding="utf-8")
    return copy


def with_program_script(text, change):
    """The page with emscripten's script, which it carries packed (gzip, base64), changed by `change`."""
    def repack(match):
        script = change(gzip.decompress(base64.b64decode(match.group(2))))
        return '%s%d">%s' % (match.group(1), len(script), base64.b64encode(gzip.compress(script)).decode())
    changed, count = re.subn(r'(<script type="application/octet-stream" id="program-script" data-bytes=")\d+">([A-Za-z0-9+/=]+)',
                             repack, text)
    assert count == 1, "the page carries emscripten's script as the test expects"
    return changed


def copy_with(folder, name, change):
    text = pathlib.Path(PAGE).read_text(encoding="utf-8")
    changed = change(text)
    assert changed != text
    copy = os.path.join(folder, name)
    pathlib.Path(copy).write_text(changed, encoding="utf-8")
    return copy


class FailuresToStart(unittest.TestCase):
    """Every failure to start is said on the page, in German, with what to do, instead of the picture."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def said(self, browser, wanted, phase="failed"):
        message = browser.driver.find_element(By.ID, "message")
        browser.wait_for(lambda b: message.is_displayed() and wanted in message.text, timeout=SAID_WITHIN,
                         what="the message %r" % wanted)
        self.assertIn("Bitte", message.text, "it says what to do")
        self.assertIn("nicht gestartet", browser.driver.find_element(By.ID, "status").text)
        if phase is not None:
            self.assertEqual(browser.state("phase"), phase)
        return message.text

    def test_a_damaged_page_says_so(self):
        engines = [("Chromium", Browser, {})]
        if not WEBKIT_MISSING:
            engines += [("WebKit", WebKit, {}), ("WebKit without SIMD", WebKit, {"simd": False})]
        for name, kind, settings in engines:
            browser = kind(**settings)
            try:
                for damage in DAMAGES:
                    with self.subTest(name, damage=damage):
                        browser.open(damaged_copy(self.folder, damage), "?seed=1")
                        self.said(browser, "Das Programm der Seite ist unvollständig oder beschädigt")
            finally:
                browser.close()

    def test_chromium_without_webassembly_memory_or_a_whole_script(self):
        # What the browser lacks is taken from it before the page's scripts run.
        refuse_memory = ("WebAssembly.instantiate = () => Promise.reject(new RangeError("
                         "'WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance'));")
        program_cut = copy_with(self.folder, "cut.html", lambda text: with_program_script(
            text, lambda script: script.replace(b"var WolkenhainerProgram = ", b"var = ", 1)))
        script_old = copy_with(self.folder, "old.html", 
                             lambda text: text.replace("// The page around the program:", "?.\n// The page around the program:", 1))
        # A browser that lacks a part of WebAssembly the program uses refuses to compile it, in its own words.
        refuse_module = ("WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError("
                         "'WebAssembly.instantiate(): invalid opcode 0xfc'));")
        cases = [
            ("no WebAssembly", PAGE, "delete window.WebAssembly;", "Ihm fehlt WebAssembly", "failed"),
            ("a module it cannot compile", PAGE, refuse_module, "invalid opcode 0xfc", "failed"),
            ("memory refused", PAGE, refuse_memory, "fehlt der Speicher", "failed"),
            ("the program's script broken", program_cut, "", "Im Skript der Seite ist ein Fehler aufgetreten", "failed"),
            ("the page's script not understood", script_old, "", "Er versteht ihr Skript nicht", None),
        ]
        browser = Browser()
        self.addCleanup(browser.close)
        added = None
        for name, page, before, wanted, phase in cases:
            with self.subTest(name):
                if added is not None:
                    browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added})
                    added = None
                if before:
                    added = browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})["identifier"]
                browser.open(page, "?seed=1")
                self.said(browser, wanted, phase)
                self.assertFalse(browser.driver.find_element(By.ID, "options").is_displayed(), "no form: the address is right")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if WEBKIT_MISSING:
        print("WebKit SKIPPED: %s" % WEBKIT_MISSING)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
