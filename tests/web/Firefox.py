"""Debian's Firefox ESR, headless, with a fresh profile, driven over WebDriver BiDi (Bidi.py): Firefox
speaks it itself, so no driver program of its own is needed (Mozilla's geckodriver is not in Debian)."""

import base64
import io
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import threading

from PIL import Image

from Bidi import Bidi, BidiError, argument, value_of
from Browser import PageBrowser

# A saved file goes to the profile's own folder, without asking, and the window is that of the others.
PREFERENCES = {
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": True,
    "browser.download.always_ask_before_handling_new_types": False,
    "browser.download.start_downloads_in_tmp_dir": False,
    "browser.download.alwaysOpenPanel": False,
    "browser.download.panel.shown": True,
    "browser.shell.checkDefaultBrowser": False,
}


def find_firefox():
    named = os.environ.get("WOLKEN_FIREFOX")
    if named:
        if not os.access(named, os.X_OK):
            raise FileNotFoundError(named + " (WOLKEN_FIREFOX)")
        return named
    for name in ("firefox-esr", "firefox"):
        found = shutil.which(name)
        if found:
            return found
    raise FileNotFoundError("firefox-esr (package firefox-esr)")


# A touch screen, as a tablet's: touch events, five points, taps as touches.
TOUCH_PREFERENCES = {"dom.w3c_touch_events.enabled": 1, "dom.maxtouchpoints.testing.value": 5}


class Firefox(PageBrowser):
    def __init__(self, touch=False, start_timeout=60.0):
        self.profile = tempfile.mkdtemp(prefix="wolkenhainer-firefox-")
        self.process = self.bidi = self.reader = None
        try:
            self.download_folder = os.path.join(self.profile, "downloads")
            os.makedirs(self.download_folder)
            preferences = dict(PREFERENCES, **{"browser.download.dir": self.download_folder})
            if touch:
                preferences.update(TOUCH_PREFERENCES)
            with open(os.path.join(self.profile, "user.js"), "w") as settings:
                for key, value in preferences.items():
                    settings.write("user_pref(%s, %s);\n" % (_js(key), _js(value)))
            # Port 0: Firefox takes a free one and says which on its standard error.
            self.process = subprocess.Popen(
                [find_firefox(), "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port=0",
                 "about:blank"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
            address = self._address(start_timeout)
            self.bidi = Bidi(address)
            capabilities = self.bidi.command("session.new", capabilities={})["capabilities"]
            self.context = self.bidi.command("browsingContext.getTree")["contexts"][0]["context"]
            self.bidi.command("browsingContext.setViewport", context=self.context, viewport={"width": 1000, "height": 800})
        except BaseException:
            self.close()
            raise
        self.name = "Firefox %s (headless, WebDriver BiDi)" % capabilities.get("browserVersion", "")

    def _address(self, timeout):
        """The BiDi address from Firefox's standard error; the rest of it is read and dropped meanwhile,
        so that the browser never waits on a full pipe."""
        found = []
        ready = threading.Event()

        def read():
            for line in self.process.stderr:
                shown = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
                if shown and not found:
                    found.append(shown.group(1))
                    ready.set()
            ready.set()
        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()
        if not ready.wait(timeout) or not found:
            raise RuntimeError("Firefox did not start its WebDriver BiDi (exit code %s)" % self.process.poll())
        return found[0]

    def script(self, source, *arguments):
        answer = self.bidi.command("script.callFunction", functionDeclaration="function() {\n%s\n}" % source,
                                   arguments=[argument(value) for value in arguments], awaitPromise=True,
                                   target={"context": self.context}, resultOwnership="none",
                                   serializationOptions={"maxObjectDepth": 20})
        if answer["type"] == "exception":
            raise BidiError("the page's script failed: " + answer["exceptionDetails"]["text"])
        return value_of(answer["result"])

    def open(self, page, query=""):
        self.bidi.command("browsingContext.navigate", context=self.context,
                          url=pathlib.Path(page).resolve().as_uri() + query, wait="complete")

    def keys(self, *keys):
        pressed = [{"type": kind, "value": key} for text in keys for key in text for kind in ("keyDown", "keyUp")]
        self.bidi.command("input.performActions", context=self.context,
                          actions=[{"type": "key", "id": "keyboard", "actions": pressed}])

    def chord(self, *keys):
        pressed = [{"type": "keyDown", "value": key} for key in keys] + [{"type": "keyUp", "value": key} for key in reversed(keys)]
        self.bidi.command("input.performActions", context=self.context,
                          actions=[{"type": "key", "id": "keyboard", "actions": pressed}])

    def mouse_click(self, element):
        self._point("mouse", "document.getElementById(arguments[0])", element)

    def tap(self, selector):
        self._point("touch", "document.querySelector(arguments[0])", selector)

    def _point(self, pointer, finding, argument_value):
        """Presses the element `finding` gives with the mouse or a finger, at its middle."""
        node = self.bidi.command("script.callFunction", functionDeclaration="function() { return %s; }" % finding,
                                 arguments=[argument(argument_value)], awaitPromise=False,
                                 target={"context": self.context}, resultOwnership="none")["result"]
        origin = {"type": "element", "element": {"sharedId": node["sharedId"]}}
        self.bidi.command("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": pointer, "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "x": 0, "y": 0, "origin": origin},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])
        self.bidi.command("input.releaseActions", context=self.context)

    def screenshot(self):
        data = self.bidi.command("browsingContext.captureScreenshot", context=self.context)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def downloads(self):
        return self.download_folder

    def close(self):
        try:
            if self.bidi is not None:
                try:
                    self.bidi.command("browser.close")
                except (BidiError, OSError):
                    pass
                self.bidi.close()
        finally:
            if self.process is not None:
                if self.bidi is None:
                    self.process.terminate()
                try:
                    self.process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
                if self.reader is not None:
                    self.reader.join(timeout=10)  # to the end of the browser's standard error
                self.process.stderr.close()
            shutil.rmtree(self.profile, ignore_errors=True)


def _js(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"')
