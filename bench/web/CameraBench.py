"""The class's camera in headless Chromium: how many codes a second it reads from a fake camera that plays
a video of pupils' QR codes (a new one every half second, tilted, blurred, with noise), what a look at a
picture costs, and the time from a code held up to its point in the class's funnel (the report drawn in
the view with the new run); the replays in slices that keep the page answering meanwhile: games a second
and how long a key waits. Each as a median with its spread. PageBench.py's part "camera"."""

import base64
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import CameraFrames  # noqa: E402
from Browser import Browser  # noqa: E402

FAKE_CAMERA = ["--use-fake-ui-for-media-stream", "--use-fake-device-for-media-stream"]
CODES = 20


def spread(values, unit, digits=1):
    form = "%." + str(digits) + "f"
    return (form + " %s (%s to %s)") % (statistics.median(values), unit, form % min(values), form % max(values))


def lines(count, first_seed):
    return ["Kind %d: %s" % (n, CameraFrames.result_code(first_seed + n, 5, silent=999999)) for n in range(count)]


def open_view(browser, page):
    browser.open(page, "?klasse")
    browser.wait_for(lambda b: b.state("phase") == "held", what="the class's view")


def codes_a_second(page, folder, seconds_each):
    """Codes read a second and the cost of a look, over ten windows of five seconds, with a new code
    held up every `seconds_each` seconds."""
    pictures = [CameraFrames.code_picture(folder, "code%d" % n, line, n) for n, line in enumerate(lines(CODES, 1))]
    video = CameraFrames.video(folder, pictures, seconds=seconds_each, rate=10)
    browser = Browser(flags=FAKE_CAMERA + ["--use-file-for-fake-video-capture=" + video])
    rates, looks, costs = [], [], []
    try:
        open_view(browser, page)
        browser.click("class-camera")
        browser.wait_for(lambda b: b.state("cameraLooks") > 0, what="the camera's first look")
        for _ in range(10):
            began, codes, looked = time.monotonic(), browser.state("cameraCodes"), browser.state("cameraLooks")
            while time.monotonic() - began < 5:
                costs.append(browser.state("cameraLookMillis"))
                time.sleep(0.05)
            seconds = time.monotonic() - began
            rates.append((browser.state("cameraCodes") - codes) / seconds)
            looks.append((browser.state("cameraLooks") - looked) / seconds)
    finally:
        browser.close()
    every = "(a new one every %g s)" % seconds_each
    return [("page, camera: codes read a second " + every, spread(rates, "codes/s", 2), "", ""),
            ("page, camera: looks a second " + every, spread(looks, "looks/s"), "", ""),
            ("page, camera: a look at a 640x480 picture " + every, spread(costs, "ms"), "", "")]


# The camera as a canvas the bench draws on: getUserMedia answers with the canvas's stream, so that the
# moment a code is held up is the moment it is drawn.
CANVAS_CAMERA = """
(() => {
  const canvas = document.createElement('canvas');
  canvas.width = 640;
  canvas.height = 480;
  const context = canvas.getContext('2d');
  const held = { canvas: canvas, at: null, drawn: [] };
  window.heldUp = held;
  held.show = (address) => {
    const picture = new Image();
    picture.onload = () => { context.drawImage(picture, 0, 0); held.at = performance.now(); };
    picture.src = address;
  };
  held.blank = () => { context.fillStyle = '#777'; context.fillRect(0, 0, 640, 480); held.at = null; };
  held.blank();
  // A canvas's stream has a frame only where it was drawn: it is drawn again at 30 frames a second.
  setInterval(() => { context.globalAlpha = 0.01; context.fillStyle = '#777'; context.fillRect(0, 0, 1, 1);
                      context.globalAlpha = 1; }, 33);
  navigator.mediaDevices.getUserMedia = async () => canvas.captureStream(30);
  navigator.mediaDevices.enumerateDevices = async () => [];
  document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('class-report').addEventListener('load', () => {
      if (held.at !== null) held.drawn.push(performance.now() - held.at);
    });
  });
})();
"""


def held_up_to_funnel(page, folder):
    """From a code drawn into the camera's picture to the class's report with its run loaded in the view,
    for 15 pupils one after another (runs of a million games)."""
    browser = Browser()
    times = []
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CANVAS_CAMERA})
        open_view(browser, page)
        browser.click("class-camera")
        browser.wait_for(lambda b: b.state("cameraLooks") > 0, what="the camera's first look")
        for n, line in enumerate(lines(15, 1000)):
            with open(CameraFrames.code_picture(folder, "pupil%d" % n, line, n), "rb") as picture:
                address = "data:image/png;base64," + base64.b64encode(picture.read()).decode("ascii")
            browser.script("window.heldUp.show(arguments[0])", address)
            browser.wait_for(lambda b: len(b.script("return window.heldUp.drawn")) > n, timeout=30,
                             what="the run of %s in the funnel" % line)
            browser.script("window.heldUp.blank()")
            time.sleep(0.3)  # the pupil steps aside
        times = browser.script("return window.heldUp.drawn")
    finally:
        browser.close()
    return [("page, camera: a code held up to its point in the funnel", spread(times, "ms", 0), "< 300 ms",
             statistics.median(times) < 300)]


def long_replays(page):
    """200 codes of 2^32 - 1 games pasted and pooled: the games replayed a second in slices on the page's
    one thread over ten windows of two seconds, and how late the page took keys meanwhile (from the key's
    event to its handler, 40 keys)."""
    longest = 4294967295 - 2147483646
    text = "\n".join("P%d: %s" % (seed, CameraFrames.result_code(seed, longest, silent=2147483646)) for seed in range(1, 201))
    browser = Browser()
    rates, delays = [], []
    try:
        open_view(browser, page)
        browser.script("document.getElementById('class-codes').value = arguments[0];"
                       "document.getElementById('class-pool').click();", text)
        browser.wait_for(lambda b: b.displayed("class-progress"), what="the replays under way")
        played = lambda: int(browser.script("return wolkenhainerPage.call('WebClassProgress', true)").split()[2])  # noqa: E731
        for _ in range(10):
            began, games = time.monotonic(), played()
            time.sleep(2)
            rates.append((played() - games) / (time.monotonic() - began))
        browser.script("""window.keyDelays = []; const field = document.getElementById('class-codes');
            field.addEventListener('keydown', (event) => window.keyDelays.push(performance.now() - event.timeStamp));
            field.focus();""")
        for _ in range(40):
            browser.keys("a")
            time.sleep(0.05)
        delays = browser.script("return window.keyDelays")
        browser.click("class-cancel")
    finally:
        browser.close()
    return [("page, replaying runs of 2^32 - 1 games in slices", spread([r / 1e6 for r in rates], "10^6 games/s", 0), "", ""),
            ("page, a key's wait while the runs replay", spread(delays, "ms"), "< 100 ms", max(delays) < 100)]


def camera_figures(page):
    with tempfile.TemporaryDirectory(prefix="wolkenhainer-camera-bench-") as folder:
        return (codes_a_second(page, folder, 0.5) + codes_a_second(page, folder, 0.2) + held_up_to_funnel(page, folder)
                + long_replays(page))
