"""The page for a pupil who cannot see the screen or uses no mouse, in headless Chromium.

usage: AccessibilityTest.py PAGE AXE_SCRIPT [unittest arguments]

What a screen reader is told is read from Chromium's own accessibility tree (the DevTools protocol), not
from the page's DOM, and compared with the rows on the emulated screen. The keyboard goes into the page,
through every control, into the screen and out of it again without the mouse. axe-core (AXE_SCRIPT, from
the project's pinned npm package) finds no violation of the WCAG 2.1 A and AA rules in any state, nor in the
report, which is held to axe's best-practice rules as well."""

import os
import re
import sys
import time
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Browser import Browser, at_title, game_number  # noqa: E402

PAGE = None
AXE_SCRIPT = None

HEADER_LABELS = ["Spiel", "Würfe", "Gewinn", "Gesamtgewinn", "Durchschn. Gewinn"]
SPOKEN_LABELS = ["Spiel", "Würfe", "Gewinn", "Gesamtgewinn", "Durchschnittlicher Gewinn"]


def page_query(parameters):
    return "?" + urllib.parse.urlencode(parameters, quote_via=urllib.parse.quote)


def spoken(figure):
    """A figure as the screen shows it, read the German way: "-0.25 DM" is "minus 0,25 DM"."""
    figure = re.sub(r"(?<![^ ])-(?=\d)", "minus ", figure)
    return re.sub(r"(?<=\d)\.(?=\d)", ",", figure)


def header_of(rows):
    """The five header figures as the screen shows them, by label."""
    figures = {}
    for label in HEADER_LABELS:
        shown = re.search(r"║ " + re.escape(label) + r" *: *(.*?) *│", rows)
        figures[label] = shown.group(1) if shown else None
    return figures


def tosses_of(rows, game):
    shown = re.search(r"^%d: \( *\d+\) ((?:Kopf )*Zahl)" % game, rows, re.MULTILINE)
    return ", ".join(shown.group(1).split()) if shown else None


def panel_counts(rows):
    """The nine figures of a table view of the panel, from the rows' right-hand part."""
    return [re.search(r"│ %dx: +(.*?) *│" % kind, rows).group(1) for kind in range(1, 10)]


class PageReader:
    """What a screen reader gets of the page: Chromium's accessibility tree through the DevTools protocol."""

    def __init__(self, browser):
        self.browser = browser
        self.driver = browser.driver
        self.driver.execute_cdp_cmd("Accessibility.enable", {})

    def backend_id(self, selector):
        document = self.driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})
        found = self.driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": selector})
        return self.driver.execute_cdp_cmd("DOM.describeNode", {"nodeId": found["nodeId"]})["node"]["backendNodeId"]

    def tree(self):
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return {node["nodeId"]: node for node in nodes}

    def node(self, selector, tree=None):
        tree = tree or self.tree()
        backend = self.backend_id(selector)
        for node in tree.values():
            if node.get("backendDOMNodeId") == backend:
                return node
        return None

    @staticmethod
    def value(node, key):
        return (node.get(key) or {}).get("value")

    @staticmethod
    def property(node, name):
        for entry in node.get("properties", []):
            if entry["name"] == name:
                return entry["value"].get("value")
        return None

    def text(self, selector):
        """The text of an element as the tree holds it: its static text pieces in order."""
        tree = self.tree()
        node = self.node(selector, tree)
        if node is None:
            return None
        pieces = []

        def gather(current):
            if self.value(current, "role") in ("StaticText", "text"):
                pieces.append(self.value(current, "name") or "")
                return
            for child in current.get("childIds", []):
                if child in tree:
                    gather(tree[child])

        gather(node)
        return "".join(pieces)

    def speech(self):
        return self.text("#speech")

    def focused(self):
        """The accessibility node of the element that has the focus: its role and name."""
        for node in self.tree().values():
            if self.property(node, "focused"):
                return self.value(node, "role"), self.value(node, "name")
        return None, None


class Case(unittest.TestCase):
    touch = False

    def setUp(self):
        self.browser = Browser(touch=self.touch)
        self.addCleanup(self.browser.close)
        self.reader = PageReader(self.browser)

    def start(self, parameters):
        self.browser.open(PAGE, page_query(parameters))
        self.browser.wait_for(lambda b: b.state("phase") == "running", what="the program to run")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.canvas = self.browser.driver.find_element(By.ID, "screen")

    def keys(self, *keys):
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def hear(self, condition, what, timeout=20.0):
        """Waits until the live region, as the accessibility tree holds it, says what `condition` accepts."""
        return self.browser.wait_for(lambda b: (lambda said: said if said and condition(said) else None)(self.reader.speech()),
                                     timeout=timeout, what=what)


class TheScreenIsTold(Case):
    def test_the_live_region_is_polite_and_outside_the_canvas(self):
        self.start({"seed": "7"})
        node = self.reader.node("#speech")
        self.assertEqual(self.reader.property(node, "live"), "polite")
        self.assertTrue(self.browser.driver.execute_script(
            "return !document.getElementById('screen').contains(document.getElementById('speech'))"))
        title = self.hear(lambda said: said.startswith("Titelbild:"), "the title told")
        self.assertIn("Das Wolkenhainer Spiel V2.2", title)
        canvas = self.reader.node("#screen")
        self.assertIn("Wolkenhainer", self.reader.value(canvas, "name"))
        self.assertIn("Strg+M", self.reader.value(canvas, "description"))

    def test_the_requirement_message_is_told_as_its_words(self):
        self.browser.open(PAGE, page_query({"words": "SCOPE", "machine": "vga-8086", "seed": "7"}))
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.keys("x")
        said = self.hear(lambda said: "Konfiguration" in said, "the requirement message told")
        self.assertIn("Dieser Rechner entspricht nicht der erforderlichen Konfiguration! Sie benötigen für dieses "
                      "Programm mindestens einen 80286-Prozessor und eine VGA-Grafikkarte!", said)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end")

    def test_one_game_per_key_is_told_game_by_game(self):
        self.start({"words": "WAIT", "seed": "7"})
        self.keys("x")
        for game in (1, 2, 3):
            said = self.hear(lambda said, game=game: "Spiel %d:" % game in said, "game %d told" % game)
            if game == 1:
                self.assertTrue(said.startswith("Die Spiele beginnen, ein Spiel je Taste. "), said)
                said = said[len("Die Spiele beginnen, ein Spiel je Taste. "):]
            rows = self.browser.rows()
            self.assertEqual(game_number(rows), game)
            figures = header_of(rows)
            self.assertEqual(said, "Spiel %d: %s. Gewinn %s. Durchschnitt %s." % (
                game, tosses_of(rows, game), spoken(figures["Gewinn"]), spoken(figures["Durchschn. Gewinn"])))
            self.keys("y")

    def test_a_pause_tells_the_header_and_the_panel_as_shown(self):
        # Space holds the games; PAGE holds them by itself every 17 games.
        for words, trace, space in (("STAT 1", False, True), ("SCOPE STAT 2 DELAY 5", True, True),
                                    ("PAGE STAT 3", False, False)):
            with self.subTest(words=words):
                self.start({"words": words, "seed": "7"})
                self.keys("x")
                if space:
                    self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 40, what="games running")
                    self.keys(" ")
                said = self.hear(lambda said: "Halt." in said, "the pause told")
                rows = self.browser.rows()
                figures = header_of(rows)
                heard = ", ".join("%s %s" % (spoken_label, spoken(figures[label]))
                                  for label, spoken_label in zip(HEADER_LABELS, SPOKEN_LABELS))
                self.assertIn("Halt. " + heard + ".", said)
                counts = panel_counts(rows)
                kinds = "; ".join("%d %s: %s" % (kind, "Wurf" if kind == 1 else "Würfe", spoken(count))
                                  for kind, count in zip(range(1, 10), counts))
                self.assertIn(kinds + ".", said)
                if trace:
                    # The trace's newest dot: the average in 0.10 DM rows, halves away from zero.
                    average = float(figures["Durchschn. Gewinn"].split()[0]) * 10
                    dot = int(abs(average) + 0.5) * (1 if average > 0 else -1)
                    side = "unter" if dot < 0 else "über" if dot > 0 else "auf"
                    self.assertRegex(said, r" Die Kurve des mittleren Gewinns beginnt links bei (minus )?\d,\d0 DM, reicht von "
                                     r"(minus )?\d,\d0 DM bis (minus )?\d,\d0 DM und steht jetzt bei (minus )?\d,\d0 DM, %s null\.$" % side)
                else:
                    self.assertNotIn("Kurve", said)
                self.keys(Keys.ESCAPE)  # the pause's key goes; Esc then ends the program
                self.keys(Keys.ESCAPE)
                farewell = self.hear(lambda said: "Tschüß" in said, "the farewell told")
                self.assertEqual(farewell, "Das Wolkenhainer Spiel V2.2. Und Tschüß...")

    def test_games_running_on_their_own_are_summed_up_now_and_then(self):
        self.start({"seed": "7", "speech": "often"})  # every 5 s; 10 s by default
        self.keys("x")
        self.hear(lambda said: said == "Die Spiele beginnen und laufen von selbst.", "the title left")
        heard = []  # (time, text) of every change the tree shows
        deadline = time.monotonic() + 12
        while time.monotonic() < deadline:
            said = self.reader.speech()
            if said and (not heard or heard[-1][1] != said):
                heard.append((time.monotonic(), said))
            time.sleep(0.1)
        summaries = [(at, said) for at, said in heard if not said.startswith(("Titelbild", "Die Spiele beginnen"))]
        self.assertGreaterEqual(len(summaries), 2, heard)
        for at, said in summaries:
            # Short: where the games run fast, their number in thousands.
            self.assertRegex(said, r"^(Spiel \d+|Rund \d+000 Spiele)\. Durchschnitt (minus )?\d+,\d\d DM\.$")
        # The page's own record of what it said, with the browser's clock: never two within the pace.
        times = [at for at, said in self.browser.state("spoken") if not said.startswith(("Titelbild", "Die Spiele beginnen"))]
        self.assertEqual(len(times), len(summaries))
        for earlier, later in zip(times, times[1:]):
            self.assertGreaterEqual(later - earlier, 4900)


# The focus as a pupil sees it: an outline of at least 2 px around the element, and its name as the tree has it.
FOCUS_SEEN = """const e = document.activeElement, style = getComputedStyle(e);
return [e.id || e.name || e.textContent.trim(), style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2];"""

# The controls a keyboard can reach, in the page's order: shown, enabled, not taken out of the order.
REACHABLE = """return [...document.querySelectorAll(arguments[0])].filter((e) => e.offsetParent !== null && !e.disabled &&
  e.tabIndex >= 0).map((e) => e.id || e.name || e.textContent.trim());"""


class TheKeyboardAlone(Case):
    """The keyboard's whole way: into the page, through every control, into the screen and out again."""

    def back_tab(self):
        ActionChains(self.browser.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def ctrl_m(self):
        ActionChains(self.browser.driver).key_down(Keys.CONTROL).send_keys("m").key_up(Keys.CONTROL).perform()

    def focused(self):
        """The focused element's id (or name) and whether its focus is seen, after checking its accessible name."""
        role, name = self.reader.focused()
        self.assertTrue(name, "the focused %s has a name" % role)
        return self.browser.driver.execute_script(FOCUS_SEEN)

    def test_into_the_page_through_every_control_into_the_screen_and_out(self):
        driver = self.browser.driver
        self.start({"words": "WAIT", "seed": "7"})
        # As if coming from the browser's own controls: a stand-in for them ahead of the page, Tab from there.
        driver.execute_script("const before = document.createElement('button'); before.id = 'before';"
                              "document.body.prepend(before); before.focus();"
                              "document.getElementById('status').textContent = '';")
        self.keys(Keys.TAB)
        driver.execute_script("document.getElementById('before').remove()")
        self.assertEqual(self.focused(), ["screen", True])
        status = self.browser.wait_for(lambda b: self.reader.text("#status"), what="the status line")
        self.assertIn("Strg+M führt zu den Schaltflächen", status)
        self.assertEqual(self.reader.property(self.reader.node("#status"), "live"), "polite")

        # The program keeps Tab: WAIT goes off, the games run without keys, the focus stays.
        self.keys("x")
        self.hear(lambda said: "Spiel 1:" in said, "the first game")
        self.keys(Keys.TAB)
        self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 20, what="the games running after Tab")
        self.assertEqual(self.focused()[0], "screen")

        # Ctrl+M leads out to the first control; Tab goes through every control in the page's order.
        self.ctrl_m()
        controls = driver.execute_script(REACHABLE, "#touch-keys button, #bar button")
        self.assertGreaterEqual(len(controls), 4, controls)
        for number, control in enumerate(controls):
            if number > 0:
                self.keys(Keys.TAB)
            self.assertEqual(self.focused(), [control, True])
        # Back from the first control into the screen, where Tab is the program's again: WAIT back on.
        for _ in controls[1:]:
            self.back_tab()
        self.assertEqual(self.focused(), [controls[0], True])
        self.back_tab()
        self.assertEqual(self.focused(), ["screen", True])
        # The ring around the picture is seen whole: the picture and its ring inside the stage, also now
        # that the bar below has grown by the run's seed.
        room = driver.execute_script("""const c = document.getElementById('screen').getBoundingClientRect(),
            s = document.getElementById('stage').getBoundingClientRect(), style = getComputedStyle(document.activeElement),
            ring = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
            return Math.min(c.left - s.left, c.top - s.top, s.right - c.right, s.bottom - c.bottom) - ring;""")
        self.assertGreaterEqual(room, 0)
        self.keys(Keys.TAB)
        halt = self.hear(lambda said: "Halt." in said, "the games standing after Tab")
        self.assertTrue(halt.startswith("Warten an: ein Spiel je Taste. Halt. "), halt)
        standing = int(re.search(r"Halt\. Spiel (\d+),", halt).group(1))
        self.assertEqual(game_number(self.browser.rows()), standing)
        self.assertEqual(self.focused()[0], "screen")
        self.keys("y")
        self.hear(lambda said: said.startswith("Spiel %d:" % (standing + 1)), "the next game after the key")


    def test_the_options_form_by_keyboard(self):
        driver = self.browser.driver
        self.start({"seed": "7"})
        self.ctrl_m()
        while self.focused()[0] != "options-button":
            self.keys(Keys.TAB)
        self.keys(Keys.ENTER)
        self.assertTrue(driver.find_element(By.ID, "options").is_displayed())
        # Return on a box sends nothing: keys a pupil presses while a screen reader still reads the page at
        # load go where that reading is, and once opened the form and sent it, loading the page anew.
        driver.execute_script("window.stillThisPage = true")
        self.keys(Keys.ENTER)
        self.assertTrue(driver.execute_script("return window.stillThisPage === true"), "Return sent the form")
        self.assertTrue(driver.find_element(By.ID, "options").is_displayed())
        fields = driver.execute_script(REACHABLE, "#options input, #options select, #options button")
        for number, field in enumerate(fields):
            if number > 0:
                self.keys(Keys.TAB)
            self.assertEqual(self.focused(), [field, True])
        self.assertEqual(fields[-1], "close-options")
        self.keys(Keys.ENTER)
        self.assertFalse(driver.find_element(By.ID, "options").is_displayed())
        self.assertEqual(self.focused()[0], "options-button")
        # Esc closes it too, from any of its fields, and the focus goes back to its button.
        self.keys(Keys.ENTER)
        self.keys(Keys.TAB)
        self.keys(Keys.ESCAPE)
        self.assertFalse(driver.find_element(By.ID, "options").is_displayed())
        self.assertEqual(self.focused()[0], "options-button")


class TheOnScreenKeys(TheKeyboardAlone):
    """On a touch screen the program's keys are controls too, next after the screen: the same ways again."""

    touch = True

    def test_named_by_what_they_do_and_next_after_the_screen(self):
        self.start({"seed": "7"})
        names = [self.reader.value(self.reader.node("#touch-keys button:nth-of-type(%d)" % number), "name")
                 for number in range(1, 11)]
        self.assertEqual(names, ["Leertaste: Pause", "Tab: ein Spiel je Taste", "1: Anzahlen", "2: Häufigkeiten",
                                 "3: Gewinnanteile", "4: Balken der Häufigkeiten", "5: Balken der Gewinnanteile",
                                 "s: Kurve", "m: im Takt des Bildschirms", "Esc: Ende"])
        self.ctrl_m()
        self.assertEqual(self.focused()[0], "Leertaste")
        self.back_tab()
        self.assertEqual(self.focused()[0], "screen")


class NoViolations(Case):
    """axe-core's WCAG 2.1 A and AA rules, injected through Selenium: the page fetches nothing for them."""

    def violations(self, tags=("wcag2a", "wcag2aa", "wcag21a", "wcag21aa")):
        driver = self.browser.driver
        with open(AXE_SCRIPT, encoding="utf-8") as script:
            driver.execute_script(script.read())
        driver.set_script_timeout(60)
        return driver.execute_async_script("""const done = arguments[arguments.length - 1];
            axe.run(document, { runOnly: { type: 'tag', values: arguments[0] } })
              .then((result) => done(result.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target)])),
                    (error) => done([['axe failed', String(error), []]]));""", list(tags))

    def test_the_report_also_by_best_practice(self):
        """The report the page opens (the native one, byte for byte), with axe's best-practice rules too:
        one main landmark, every part of it in a landmark, headings in order."""
        driver = self.browser.driver
        self.browser.open(PAGE, page_query({"headless": "", "seed": "3", "keys": "x +300 CtrlBreak",
                                            "words": "PRECALC 2000 EINSATZ 300"}))
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the headless run")
        before = set(driver.window_handles)
        driver.find_element(By.ID, "open-report").click()
        driver.switch_to.window(self.browser.wait_for(lambda b: set(b.driver.window_handles) - before, what="the report's tab").pop())
        self.browser.wait_for(lambda b: b.driver.title.startswith("Auswertung"), what="the report shown")
        self.assertEqual(self.violations(("wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice")), [])

    def test_every_state_of_the_page(self):
        driver = self.browser.driver
        self.start({"words": "SCOPE STAT 4", "seed": "7"})
        self.assertEqual(self.violations(), [], "the title")
        self.keys("x")
        self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 10, what="the main screen")
        self.assertEqual(self.violations(), [], "the running main screen with the trace and the bars")
        driver.find_element(By.ID, "options-button").click()
        self.assertTrue(driver.find_element(By.ID, "options").is_displayed())
        self.assertEqual(self.violations(), [], "the options form")
        driver.find_element(By.ID, "close-options").click()
        self.canvas.click()  # the focus back on the screen, whose Esc ends the program
        self.keys(Keys.ESCAPE)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end")
        self.assertEqual(self.violations(), [], "the ended program")
        self.browser.open(PAGE, page_query({"seed": "abc"}))
        self.browser.wait_for(lambda b: b.state("phase") == "refused", what="the refusal")
        self.assertEqual(self.violations(), [], "a refused address")


def main():
    global PAGE, AXE_SCRIPT
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, AXE_SCRIPT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()
