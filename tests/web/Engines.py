"""The browser engines the page's tests run in, by name: Chromium, WebKit, WebKit without WebAssembly's
SIMD (as on iPads before iPadOS 16.4) and Firefox ESR. `start` gives one started, or says why it cannot."""

from Browser import Browser, find_chromedriver, find_chromium
from Firefox import Firefox, find_firefox
from WebKit import WebKit, find_webkit_driver

# name: (how to start it, what it needs found first, the page's build it should choose)
ENGINES = {
    "chromium": (Browser, lambda: (find_chromium(), find_chromedriver()), "simd"),
    "webkit": (lambda: WebKit(simd=True), find_webkit_driver, "simd"),
    "webkit-nosimd": (lambda: WebKit(simd=False), find_webkit_driver, "plain"),
    "firefox": (Firefox, find_firefox, "simd"),
}


class Unavailable(Exception):
    """The engine is not installed here, or would not start."""


def start(name):
    """The engine `name` started (twice tried: a busy machine may miss a start's deadline)."""
    make, needs, _ = ENGINES[name]
    try:
        needs()
    except (FileNotFoundError, RuntimeError) as missing:
        raise Unavailable("%s is not installed: %s" % (name, missing)) from None
    failure = None
    for _ in range(2):
        try:
            return make()
        except Exception as error:  # whatever the driver says, it is said in the message
            failure = error
    raise Unavailable("%s would not start: %s" % (name, failure))


def expected_build(name):
    return ENGINES[name][2]
