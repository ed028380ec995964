"""The browser engines the page's tests run in, by name: Chromium, WebKit, WebKit without WebAssembly's
SIMD (as on iPads before iPadOS 16.4) and Firefox ESR. `start` gives one started, says why where one
is not installed, and fails where one is but will not start."""

from Browser import Browser, find_chromedriver, find_chromium
from Firefox import Firefox, find_firefox
from WebKit import WebKit, find_webkit_driver

# name: (how to start it, as a touch screen or not; what it needs found first)
ENGINES = {
    "chromium": (lambda touch: Browser(touch=touch), lambda: (find_chromium(), find_chromedriver())),
    "webkit": (lambda touch: WebKit(simd=True), find_webkit_driver),
    "webkit-nosimd": (lambda touch: WebKit(simd=False), find_webkit_driver),
    "firefox": (lambda touch: Firefox(touch=touch), find_firefox),
}
# Engines whose driver offers no touch screen, and why.
WITHOUT_TOUCH = {name: "WebKitGTK gives the page no touch points and no touch events, nor can its WebDriver make them"
                 for name in ("webkit", "webkit-nosimd")}


class Unavailable(Exception):
    """The engine is not installed here (or cannot be a touch screen): its tests are skipped, saying why."""


def start(name, touch=False):
    """The engine `name` started, as a touch screen where `touch` (twice tried: a busy machine may miss a
    start's deadline)."""
    make, needs = ENGINES[name]
    if touch and name in WITHOUT_TOUCH:
        raise Unavailable("%s as a touch screen: %s" % (name, WITHOUT_TOUCH[name]))
    try:
        needs()
    except (FileNotFoundError, RuntimeError) as missing:
        raise Unavailable("%s is not installed: %s" % (name, missing)) from None
    failure = None
    for _ in range(2):
        try:
            return make(touch)
        except Exception as error:  # whatever the driver says, it is said in the message
            failure = error
    # Installed and still not started is a fault to be seen, not a skip: a broken engine must fail the tests.
    raise RuntimeError("%s is installed but would not start: %s" % (name, failure))
