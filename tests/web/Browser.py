"""Debian's Chromium, headless, driven through Selenium and Debian's chromedriver: for the page's tests
and its figures. The page is opened from its file, as a pupil opens it from a USB stick.

`PageBrowser` is what every engine's driver offers the page's tests (Engines.py has WebKit and Firefox
beside this Chromium): the page opened, its script's state and rows, keys typed, buttons pressed, the
canvas's dots, files saved; each driver gives `script`, `open`, `keys`, `chord`, `mouse_click`,
`screenshot`, `downloads` and `close`, and a touch screen's driver `tap`."""

import base64
import io
import os
import pathlib
import re
import shutil
import tempfile
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By

# The names a browser gives a file it is still writing.
UNFINISHED = (".crdownload", ".part", ".wkdownload")

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--window-size=1000,800",
]


def find_chromium():
    """WOLKEN_CHROMIUM names the browser; otherwise the first chromium on PATH."""
    named = os.environ.get("WOLKEN_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("no chromium on PATH (set WOLKEN_CHROMIUM)")


def find_chromedriver():
    named = os.environ.get("WOLKEN_CHROMEDRIVER")
    if named:
        return named
    found = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return found


def game_number(rows):
    """The number of the game the header shows, or None where no header is shown."""
    shown = re.search(r"Spiel\s*:\s*(-?\d+)", rows)
    return int(shown.group(1)) if shown else None


def at_title(rows):
    """Whether the rows are the title's: the program's name and version, many rows, no game header (the
    farewell has the name in three rows)."""
    return "Wolkenhainer Spiel V" in rows and len(rows.splitlines()) > 10 and game_number(rows) is None


class PageBrowser:
    """The page in one browser, whichever engine: what the page's tests ask of it."""

    name = "a browser"

    def state(self, name):
        return self.script("return window.wolkenhainer ? window.wolkenhainer[arguments[0]] : null", name)

    def rows(self):
        """The rows on the page's screen; none while the page's script has not yet set itself up."""
        return self.script("return window.wolkenhainer ? window.wolkenhainer.screenRows() : ''")

    def text(self, element):
        """The text the element with that id shows."""
        return self.script("return document.getElementById(arguments[0]).innerText", element)

    def displayed(self, element):
        """Whether the element with that id is shown (it and every one around it)."""
        return self.script("const e = document.getElementById(arguments[0]);"
                           " return e !== null && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'",
                           element)

    def click(self, element):
        """Presses the element with that id with the mouse, once the mouse would hit it there (a change of
        the layout, as fullscreen's end, may have it under another for a moment)."""
        self.wait_for(lambda b: b.script(
            "const e = document.getElementById(arguments[0]); e.scrollIntoView({block: 'nearest'});"
            " const r = e.getBoundingClientRect(); const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);"
            " return hit !== null && e.contains(hit)", element), what="the element %s to be pressed" % element)
        self.mouse_click(element)

    def focused(self):
        """The id of the element that has the keyboard's focus."""
        return self.script("return document.activeElement ? document.activeElement.id : null")

    def wait_for(self, condition, timeout=20.0, what="the page", every=0.02):
        """Polls `condition` (a function of this browser) every `every` seconds until it gives something
        true."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition(self)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("waited %.0f s in vain for %s" % (timeout, what))
            time.sleep(every)

    def wait_for_download(self, folder, pattern, what="the saved file"):
        """The path of the file saved into `folder` whose name matches `pattern`, once it is complete:
        a browser puts an empty file of the final name in place as a download begins and writes the data
        beside it (Chromium's ".crdownload", Firefox's ".part", WebKit's ".wkdownload") until it is done."""
        def complete(browser):
            names = os.listdir(folder)
            if any(name.endswith(UNFINISHED) for name in names):
                return None
            found = [name for name in names if re.fullmatch(pattern, name)]
            if found and os.path.getsize(os.path.join(folder, found[0])) > 0:
                return os.path.join(folder, found[0])
            return None
        return self.wait_for(complete, what=what)

    def canvas_picture(self):
        """The canvas's dots as an RGB picture."""
        data = self.script("return document.getElementById('screen').toDataURL('image/png').split(',')[1]")
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def wait_for_picture(self, wanted, timeout=60.0, what="the picture"):
        """Waits until the canvas holds the picture `wanted` (an RGB image) dot for dot; it is looked at
        every fifth of a second, which leaves a slow page most of its processor."""
        wanted = (wanted.size, wanted.tobytes())
        return self.wait_for(lambda b: (lambda p: p if (p.size, p.tobytes()) == wanted else None)(b.canvas_picture()),
                             timeout=timeout, what=what, every=0.2)


class SeleniumBrowser(PageBrowser):
    """A browser driven through Selenium's `driver`."""

    def script(self, source, *arguments):
        """Runs `source` as a function's body in the page with these arguments; what it returns."""
        return self.driver.execute_script(source, *arguments)

    def open(self, page, query=""):
        self.driver.get(pathlib.Path(page).resolve().as_uri() + query)

    def keys(self, *keys):
        """Types the keys (characters, or Selenium's names of keys) to the element that has the focus."""
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, *keys):
        """Holds the keys down in turn (a modifier first), then lets them go."""
        actions = ActionChains(self.driver)
        for key in keys:
            actions.key_down(key)
        for key in reversed(keys):
            actions.key_up(key)
        actions.perform()

    def mouse_click(self, element):
        self.driver.find_element(By.ID, element).click()

    def tap(self, selector):
        """Touches the element the CSS selector finds with a finger."""
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to(self.driver.find_element(By.CSS_SELECTOR, selector)).pointer_down().pointer_up()
        actions.perform()

    def screenshot(self):
        """What the browser's window shows, as an RGB picture."""
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")


class Browser(SeleniumBrowser):
    """One headless Chromium with a fresh profile, removed again when closed.

    A slow machine, as a school's tablet or a two-core CI machine is: `cores` keeps the browser's processes
    (chromedriver and every process of Chromium, which inherit it) on that many of the processors this
    process may use; `throttling` slows the page's processor down by that factor, as Chromium's DevTools
    do (it holds for every page the browser opens after it). `flags`: more of Chromium's own (a camera
    from a video file, for one)."""

    name = "Chromium"

    def __init__(self, touch=False, cores=None, throttling=None, flags=()):
        self.profile = tempfile.mkdtemp(prefix="wolkenhainer-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = find_chromium()
        for flag in [*CHROMIUM_FLAGS, *flags]:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.profile)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        allowed = os.sched_getaffinity(0)
        if cores is not None:
            os.sched_setaffinity(0, sorted(allowed)[:cores])
        try:
            self.driver = webdriver.Chrome(service=Service(find_chromedriver()), options=options)
        finally:
            os.sched_setaffinity(0, allowed)
        if throttling is not None:
            self.throttle(throttling)
        if touch:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self.driver.execute_cdp_cmd("Emulation.setEmitTouchEventsForMouse", {"enabled": True, "configuration": "mobile"})

    def throttle(self, rate):
        """Runs the page's processor `rate` times slower (1 for its own speed)."""
        self.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})

    def downloads(self):
        """The folder the files the page saves go to."""
        folder = os.path.join(self.profile, "downloads")
        if not os.path.isdir(folder):
            os.makedirs(folder)
            self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
        return folder

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
