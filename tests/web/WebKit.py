"""WebKit, as every browser on an iPad has it: Debian's WebKitGTK through its WebDriver (WebKitWebDriver,
which starts WebKitGTK's MiniBrowser in automation mode), driven by Selenium's WebKitGTK driver, in a
window on an X server of its own. `simd=False` switches WebAssembly's SIMD off in the browser's
JavaScript engine, as in Safari before iPadOS 16.4."""

import os
import shutil
import tempfile
import time
import warnings

from selenium.webdriver.remote.webdriver import WebDriver
from selenium.webdriver.webkitgtk.options import Options
from selenium.webdriver.webkitgtk.service import Service

from Browser import SeleniumBrowser
from XServer import XServer


def find_webkit_driver():
    named = os.environ.get("WOLKEN_WEBKITDRIVER")
    if named:
        return named
    found = shutil.which("WebKitWebDriver")
    if not found:
        raise FileNotFoundError("WebKitWebDriver (package webkit2gtk-driver)")
    return found


class WebKit(SeleniumBrowser):
    def __init__(self, simd=True):
        self.simd = simd
        self.profile = tempfile.mkdtemp(prefix="wolkenhainer-webkit-")
        self.server = self.service = self.driver = None
        try:
            executable = find_webkit_driver()
            self.server = XServer()
            # WebKitGTK saves into the user's download folder, which the user's folders file names: one of
            # its own here, as are the browser's data and cache folders.
            self.download_folder = os.path.join(self.profile, "downloads")
            config = os.path.join(self.profile, "config")
            os.makedirs(self.download_folder)
            os.makedirs(config)
            with open(os.path.join(config, "user-dirs.dirs"), "w") as folders:
                folders.write('XDG_DOWNLOAD_DIR="%s"\n' % self.download_folder)
            environment = dict(os.environ, DISPLAY=self.server.display, XDG_CONFIG_HOME=config,
                               XDG_DATA_HOME=os.path.join(self.profile, "data"),
                               XDG_CACHE_HOME=os.path.join(self.profile, "cache"))
            environment.pop("WAYLAND_DISPLAY", None)
            if not simd:
                environment["JSC_useWasmSIMD"] = "false"
            self.service = Service(executable, env=environment, log_path=os.path.join(self.profile, "driver.log"))
            self.service.start()
            with warnings.catch_warnings():  # Selenium's own WebKitGTK capabilities still name the old "platform"
                warnings.filterwarnings("ignore", "platform is not a w3c capability", DeprecationWarning)
                self.driver = WebDriver(command_executor=self.service.service_url, options=Options())
            self.driver.set_window_size(1000, 800)
        except BaseException:
            self.close()
            raise
        version = self.driver.capabilities.get("browserVersion", "")
        self.name = "WebKit %s (WebKitGTK under Xvfb%s)" % (version, "" if simd else ", WebAssembly without SIMD")

    def downloads(self):
        return self.download_folder

    def close(self):
        browser = descendants(self.service.process.pid) if self.service is not None and self.service.process else []
        try:
            if self.driver is not None:
                self.driver.quit()
        finally:
            if self.service is not None:
                self.service.stop()
            # The browser's processes end after the driver's and may still write into the profile's folders.
            deadline = time.monotonic() + 10
            while any(alive(pid) for pid in browser) and time.monotonic() < deadline:
                time.sleep(0.05)
            if self.server is not None:
                self.server.close()
            shutil.rmtree(self.profile, ignore_errors=True)


def descendants(pid):
    """The processes started by `pid`, and by them in turn."""
    parents = {}
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as stat:
                parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (ValueError, OSError, IndexError):
            pass
    found, last = [], [pid]
    while last:
        last = [child for child, parent in parents.items() if parent in last]
        found += last
    return found


def alive(pid):
    """Whether the process is there and not yet ended (a zombie has ended)."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False
