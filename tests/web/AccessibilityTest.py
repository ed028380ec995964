"""The page for a pupil who cannot see the screen or uses no mouse, in headless Chromium.

usage: AccessibilityTest.py PAGE AXE_SCRIPT [unittest arguments]

What a screen reader is told is read from Chromium's own accessibility tree (the DevTools protocol), not
from the page's DOM, and compared with the rows on the emulated screen: every action answered within a
second in the right words, the read-out, the keyboard help, the screen as text. The keyboard goes into the
page, through every control, into the screen and out of it again without the mouse. axe-core (AXE_SCRIPT,
from the project's pinned npm package) finds no violation of the WCAG 2.2 A and AA rules nor of its
best-practice rules in any state of the page, nor in the report."""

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

    def table(self, selector):
        """A table as the tree holds it: its caption's name and its rows, each a list of its cells' texts."""
        tree = self.tree()
        node = self.node(selector, tree)
        rows = []

        def text_of(current):
            if self.value(current, "role") in ("StaticText", "text"):
                return self.value(current, "name") or ""
            return "".join(text_of(tree[child]) for child in current.get("childIds", []) if child in tree)

        def gather(current):
            if self.value(current, "role") == "row":
                rows.append([text_of(tree[child]) for child in current.get("childIds", []) if child in tree
                             and self.value(tree[child], "role") in ("cell", "gridcell", "rowheader", "columnheader")])
                return
            for child in current.get("childIds", []):
                if child in tree:
                    gather(tree[child])

        gather(node)
        return self.value(node, "role"), self.value(node, "name"), rows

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

    def chord(self, *modifiers_and_key):
        """Modifiers held around one key: chord(Keys.CONTROL, Keys.SHIFT, "v")."""
        *modifiers, key = modifiers_and_key
        chain = ActionChains(self.browser.driver)
        for modifier in modifiers:
            chain.key_down(modifier)
        chain.send_keys(key)
        for modifier in reversed(modifiers):
            chain.key_up(modifier)
        chain.perform()

    def said_since(self, since):
        """What the live region said after the page's moment `since` (performance.now()), in order."""
        return [text for at, text in self.browser.state("spoken") if at > since]

    def page_now(self):
        return self.browser.driver.execute_script("return performance.now()")

    def listen_to_the_end(self):
        """Waits, as a pupil listening to a game's text to its end does, until a screen reader at its usual
        pace has spoken it (a key before then cuts it off, and the next text takes its games along)."""
        self.browser.wait_for(lambda b: b.driver.execute_script(
            "return performance.now() >= wolkenhainer.speakingUntil()"), timeout=60, what="the game's text spoken to its end")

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
        # The one hint, behind the title in the same text, and then in the status line without a word more.
        hint = HINT
        self.assertTrue(title.endswith(" Eine beliebige Taste startet die Spiele. " + hint), title)
        self.assertEqual(self.reader.text("#hint"), hint)
        self.keys("x")
        self.hear(lambda said: said.startswith("Die Spiele beginnen"), "the title left")
        self.assertEqual([said for said in self.said_since(0) if hint in said], [title])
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
                said = said[len("Die Spiele beginnen, ein Spiel je Taste. "):].replace(" " + HINT, "")
            rows = self.browser.rows()
            self.assertEqual(game_number(rows), game)
            figures = header_of(rows)
            self.assertEqual(said, "Spiel %d: %s. Gewinn %s. Durchschnitt %s." % (
                game, tosses_of(rows, game), spoken(figures["Gewinn"]), spoken(figures["Durchschn. Gewinn"])))
            self.listen_to_the_end()  # a pupil's pace: each game heard before the next key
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
        self.hear(lambda said: said.startswith("Die Spiele beginnen und laufen von selbst."), "the title left")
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


def header_heard(rows):
    """The five header figures as the live region says them, from the rows."""
    figures = header_of(rows)
    return ", ".join("%s %s" % (spoken_label, spoken(figures[label])) for label, spoken_label in zip(HEADER_LABELS, SPOKEN_LABELS))


def kinds_heard(rows):
    return "; ".join("%d %s: %s" % (kind, "Wurf" if kind == 1 else "Würfe", spoken(count))
                     for kind, count in zip(range(1, 10), panel_counts(rows)))


COURSE = (r"Die Kurve des mittleren Gewinns beginnt links bei (minus )?\d,\d0 DM, reicht von (minus )?\d,\d0 DM bis "
          r"(minus )?\d,\d0 DM und steht jetzt bei (minus )?\d,\d0 DM, (unter|auf|über) null\.$")


# The page's one hint, said once behind its first text.
HINT = "Tastenhilfe: Strg+Umschalt+H. Strg+M führt zu den Schaltflächen."


class EveryActionIsAnswered(Case):
    """Every key that changes the program, and every button of the page, answered at once (the page's own
    clock from the key to the words) in the words of what it did."""

    def answer(self, action, condition, what):
        """Does `action`, then waits for the live region's answer; the answer came within a second."""
        since = self.page_now()
        action()
        said = self.hear(condition, what)
        at = [at for at, text in self.browser.state("spoken") if at > since and condition(text)][0]
        self.assertLess(at - since, 1000, "%s answered after %.0f ms" % (what, at - since))
        self.listen_to_the_end()
        return said

    def test_every_key_of_the_program(self):
        self.start({"words": "WAIT STAT 1", "seed": "7"})
        self.answer(lambda: self.keys("x"), lambda said: said.startswith("Die Spiele beginnen, ein Spiel je Taste. Spiel 1: "),
                    "the title left")
        # A view chosen is said with its nine figures.
        for key, words in (("3", r"Statistik 3: Gewinnanteile\. 1 bis 9 Würfe: (\d,\d\d DM, ){8}\d,\d\d DM\. Spiel 2: "),
                           ("3", r"Statistik aus\. Spiel 3: "),
                           ("5", r"Statistik 5: Balken der Gewinnanteile\. 1 bis 9 Würfe, etwa: (\d,\d\d, ){8}\d,\d\d DM\. Spiel 4: "),
                           ("m", r"Takt des Bildschirms an\. Spiel 5: "), ("m", r"Takt des Bildschirms aus\. Spiel 6: ")):
            self.answer(lambda key=key: self.keys(key), lambda said, words=words: re.match(words, said), "the key " + key)
        self.answer(lambda: self.keys("s"), lambda said: said.startswith("Kurve an. Spiel 7: "), "the key s")
        self.answer(lambda: self.keys(Keys.TAB), lambda said: said == "Warten aus: die Spiele laufen von selbst.", "Tab")
        self.answer(lambda: self.keys(Keys.TAB), lambda said: said.startswith("Warten an: ein Spiel je Taste. Halt. Spiel "), "Tab again")
        self.answer(lambda: self.keys(Keys.TAB), lambda said: said == "Warten aus: die Spiele laufen von selbst.", "Tab once more")
        self.answer(lambda: self.keys(" "), lambda said: said.startswith("Halt. Spiel "), "Space")
        self.answer(lambda: self.keys("y"), lambda said: said == "Weiter.", "the pause's key")

    def test_every_button_and_its_answer_kept_until_heard(self):
        driver = self.browser.driver
        self.start({"words": "STAT 1", "seed": "7"})
        self.keys("x")
        self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 5, what="the games running")
        status = lambda b: b.driver.find_element(By.ID, "status").text
        for button, answer in (("screenshot", "Bildschirmfoto gespeichert."), ("copy", "Der Text des Bildschirms ist kopiert. Auf dem Bildschirm."),
                               ("save-table", "Die Tabelle der Spiele ist gespeichert. Auf dem Bildschirm."),
                               ("copy-run-link", "Der Link zu diesem Lauf ist kopiert. Auf dem Bildschirm.")):
            driver.find_element(By.ID, button).click()
            # The answer stays, also once the focus is back on the screen, whose hint would replace it.
            self.browser.wait_for(lambda b, answer=answer: status(b) in (answer, "Kopieren ist hier nicht möglich."), what=answer)
            self.assertEqual(driver.execute_script("return document.activeElement.id"), "screen")
            self.assertIn(status(self.browser), (answer, "Kopieren ist hier nicht möglich."))
            self.assertEqual(self.reader.property(self.reader.node("#status"), "live"), "polite")
        # The report opens in a tab of its own; the page's answer stays in the page left behind.
        home, before = driver.current_window_handle, set(driver.window_handles)
        driver.find_element(By.ID, "open-report").click()
        tab = self.browser.wait_for(lambda b: set(b.driver.window_handles) - before, what="the report's tab").pop()
        self.browser.wait_for(lambda b: status(b) == "Die Auswertung des Laufs ist geöffnet. Auf dem Bildschirm.", what="the report's answer")
        self.assertEqual(driver.execute_script("return document.activeElement.id"), "screen")
        driver.switch_to.window(tab)
        driver.close()
        driver.switch_to.window(home)
        self.assertEqual(status(self.browser), "Die Auswertung des Laufs ist geöffnet. Auf dem Bildschirm.")
        # The seed is no live region of its own: a bare "7" would be said out of context.
        self.assertIsNone(self.reader.property(self.reader.node("#run-seed"), "live"))
        # The open form leaves the bar below it uncovered, with the run's seed and its link in it.
        driver.find_element(By.ID, "options-button").click()
        gap = driver.execute_script("""return document.getElementById('bar').getBoundingClientRect().top -
            document.getElementById('options').getBoundingClientRect().bottom""")
        self.assertGreaterEqual(gap, 0)

    def test_keys_faster_than_speech_are_told_in_one_text_each_while(self):
        """Keys pressed before a game's text can have been spoken cut it off (a screen reader stops at every
        key): the text that comes once the keys stop takes every game since the last heard."""
        self.start({"words": "WAIT", "seed": "7"})
        self.keys("x")
        self.hear(lambda said: "Spiel 1:" in said, "the first game")
        self.listen_to_the_end()
        since = self.page_now()
        chain = ActionChains(self.browser.driver)
        for _ in range(20):
            chain.send_keys("y").pause(0.1)
        chain.perform()
        self.browser.wait_for(lambda b: game_number(b.rows()) == 21, what="the 21st game")
        said = self.browser.wait_for(lambda b: (lambda said: said if said and " bis 21" in said[-1] else None)(self.said_since(since)),
                                     what="the last game told")
        # The last text, which no key cut off, has every game since the first, which was heard.
        self.assertTrue(said[-1].startswith("Spiele 2 bis 21. Zuletzt "), said)
        for text in said:
            self.assertNotIn("Halt", text)
            self.assertRegex(text, r"^Spiel(e 2 bis)? \d+[:,.]")

    def test_no_summary_while_typing_in_the_form(self):
        driver = self.browser.driver
        self.start({"seed": "7", "speech": "often"})
        self.keys("x")
        self.hear(lambda said: said.startswith("Die Spiele beginnen"), "the title left")
        driver.find_element(By.ID, "options-button").click()
        field = driver.find_element(By.NAME, "seed")
        field.click()
        since = self.page_now()
        for digit in "1234567890123":  # past the pace of five seconds
            field.send_keys(digit)
            time.sleep(0.5)
        self.assertEqual(self.said_since(since), [])
        driver.execute_script("document.getElementById('screen').focus()")
        self.browser.wait_for(lambda b: self.said_since(since), timeout=10, what="a summary at the screen again")


class TheScreenOnRequest(Case):
    """Ctrl+Shift+V reads the whole screen out without touching the run: its figures are the screen's
    rows as it read them (the page keeps both)."""

    def read_out(self):
        before = len(self.browser.state("readOuts"))
        key_before = self.browser.state("lastKeyAt")
        self.chord(Keys.CONTROL, Keys.SHIFT, "v")
        _, text, rows = self.browser.wait_for(lambda b: len(b.state("readOuts")) > before and b.state("readOuts")[-1],
                                              what="the read-out")
        self.hear(lambda said: said.strip() == text, "the read-out in the live region")
        self.assertEqual(self.browser.state("lastKeyAt"), key_before, "the key never reached the program")
        return text, rows

    def test_at_the_title_running_wait_pause_page_pause_and_with_the_trace(self):
        cases = (("the title", {"seed": "7"}, None, "Titelbild: Das Wolkenhainer Spiel V2.2. "),
                 ("running", {"words": "STAT 1 DELAY 20", "seed": "7"}, "run", "Die Spiele laufen von selbst. Spiel "),
                 ("WAIT", {"words": "WAIT STAT 2", "seed": "7"}, "wait", "Ein Spiel je Taste. Spiel 1, "),
                 ("a pause", {"words": "STAT 3", "seed": "7"}, "space", "Angehalten. Spiel "),
                 ("a PAGE pause", {"words": "PAGE STAT 1", "seed": "7"}, "page", "Halt nach 17 Spielen. Spiel 15, "),
                 ("the trace", {"words": "SCOPE STAT 1", "seed": "7"}, "space", "Angehalten. Spiel "))
        for what, parameters, how, begins in cases:
            with self.subTest(what):
                self.start(parameters)
                if how is not None:
                    self.keys("x")
                if how == "run":
                    self.hear(lambda said: said.startswith("Die Spiele beginnen"), "the title left")
                    self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 5, what="the games running")
                if how == "wait":
                    self.hear(lambda said: "Spiel 1:" in said, "the first game")
                if how == "space":
                    self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 40, what="the games running")
                    self.keys(" ")
                if how in ("space", "page"):
                    self.hear(lambda said: "Halt." in said, "the pause")
                text, rows = self.read_out()
                self.assertTrue(text.startswith(begins), text)
                if how is None:
                    self.assertTrue(at_title(self.browser.rows()), "still the title")
                    continue
                self.assertIn(" " + header_heard(rows) + ".", text)
                if "STAT 2" not in parameters["words"]:
                    self.assertIn(": " + kinds_heard(rows) + ".", text)
                if "SCOPE" in parameters["words"]:
                    self.assertRegex(text, " " + COURSE)
                else:
                    self.assertNotIn("Kurve", text)
                if how in ("wait", "space", "page"):
                    self.assertEqual(self.browser.rows(), rows, "the program still waits as it did")
                    self.assertEqual(self.browser.driver.execute_script("return document.activeElement.id"), "screen")


class TheKeyboardHelp(Case):
    def test_opened_and_closed_by_keyboard_the_focus_back_where_it_was(self):
        driver = self.browser.driver
        self.start({"seed": "7"})
        self.chord(Keys.CONTROL, Keys.SHIFT, "h")
        self.browser.wait_for(lambda b: b.driver.execute_script("return document.getElementById('help').open"), what="the help")
        node = self.reader.node("#help")
        self.assertEqual((self.reader.value(node, "role"), self.reader.value(node, "name")), ("dialog", "Tastenhilfe"))
        self.assertEqual(self.reader.property(node, "modal"), True)
        # Its keys a table each, a row a key: the key, then what it does.
        for selector, first in (("#help table[aria-labelledby=help-program-keys]", "Eine beliebige Taste"),
                                ("#help table[aria-labelledby=help-page-keys]", "Strg+Umschalt+V")):
            role, caption, table = self.reader.table(selector)
            self.assertEqual(role, "table")
            self.assertEqual(table[0][0], first)
            self.assertTrue(all(len(row) == 2 for row in table), table)
        # Tab and Shift+Tab stay inside it, round and round.
        for key in [Keys.TAB] * 4 + [Keys.SHIFT + Keys.TAB] * 4:
            self.keys(key)
            self.assertTrue(driver.execute_script("return document.activeElement.closest('#help') !== null"), key)
        keys = self.reader.text("#help")
        for key in ("Eine beliebige Taste", "Leertaste", "Tab", "1 bis 5", "s", "m", "Esc", "Strg+C", "Strg+Umschalt+V",
                    "Strg+Umschalt+H", "Strg+M", "Alt+Enter", "Strg+Umschalt+S", "WAIT", "PAGE", "Der Bildschirm als Text"):
            self.assertIn(key, keys)
        self.keys(Keys.ESCAPE)
        self.browser.wait_for(lambda b: not b.driver.execute_script("return document.getElementById('help').open"), what="closed")
        self.assertEqual(driver.execute_script("return document.activeElement.id"), "screen")
        self.assertTrue(at_title(self.browser.rows()), "the help's keys never reached the program")
        # From the bar: its button, and Schließen gives the focus back to it.
        self.chord(Keys.CONTROL, "m")
        while driver.execute_script("return document.activeElement.id") != "help-button":
            self.keys(Keys.TAB)
        self.keys(Keys.ENTER)
        self.assertEqual(driver.execute_script("return document.activeElement.id"), "close-help")
        self.keys(Keys.ENTER)
        self.assertFalse(driver.execute_script("return document.getElementById('help').open"))
        self.assertEqual(driver.execute_script("return document.activeElement.id"), "help-button")
        # Ctrl+Shift+H works there too, and its link leads to the screen as text.
        self.chord(Keys.CONTROL, Keys.SHIFT, "h")
        driver.find_element(By.ID, "help-text-view").send_keys(Keys.ENTER)
        self.assertEqual(driver.execute_script("return document.activeElement.id"), "text-view")


class TheScreenAsText(Case):
    """The text view for browse mode, read from the tree: the header as terms and values, the panel as a
    table equal to the screen's panel cell by cell at a pause, in each of the five views."""

    def test_at_a_pause_in_each_view(self):
        for view in "12345":
            with self.subTest(view=view):
                self.start({"words": "STAT " + view + (" SCOPE" if view == "4" else ""), "seed": "7"})
                self.keys("x")
                self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 40, what="the games running")
                self.keys(" ")
                halt = self.hear(lambda said: said.startswith("Halt."), "the pause")
                rows = self.browser.rows()
                game = game_number(rows)
                self.browser.wait_for(lambda b: self.reader.text("#text-view-state") == "Angehalten bei Spiel %d." % game,
                                      what="the text view at the pause")
                heading = self.reader.node("#text-view-title")
                self.assertEqual((self.reader.value(heading, "role"), self.reader.value(heading, "name")),
                                 ("heading", "Der Bildschirm als Text"))
                figures = header_of(rows)
                terms = self.reader.text("#text-view-header")
                expected = "".join(spoken_label + re.sub(r"(?<=\d)\.(?=\d)", ",", figures[label])
                                   for label, spoken_label in zip(HEADER_LABELS, SPOKEN_LABELS))
                self.assertEqual(terms, expected)
                role, caption, table = self.reader.table("#text-view-panel")
                self.assertEqual(role, "table")
                kinds = ["%dx" % kind for kind in range(1, 10)]
                heading = rows.splitlines()[10][61:79].strip()
                heading = {"Anzahl der Ereign.": "Anzahl der Ereignisse", "Gewinn bei Ereign.": "Gewinn bei Ereignis"}.get(heading, heading)
                if view in "123":
                    values = [re.sub(r"(?<=\d)\.(?=\d)", ",", count) for count in panel_counts(rows)]
                    self.assertEqual((caption, table[0]), ("Statistik: " + heading, ["Würfe", heading]))
                else:  # the bars' heights as the pause's words read them from the same glyphs
                    values = re.findall(r"\d (?:Wurf|Würfe): etwa (\d,\d\d)", halt)
                    values = [value + (" DM" if view == "5" else "") for value in values]
                    self.assertEqual((caption, table[0]), ("Diagramm: " + heading, ["Würfe", heading + ", etwa"]))
                self.assertEqual(table[1:], [[kind, value] for kind, value in zip(kinds, values)])
                log = self.reader.text("#text-view-log")
                self.assertIn("Spiel %d: " % game, log)
                trace = self.reader.text("#text-view-trace")
                if view == "4":
                    self.assertRegex(trace, "^" + COURSE)


    def test_it_follows_the_screen_after_fast_keys_in_every_mode(self):
        """Keys faster than a second apart, then the program stands: the text shows the screen's game and
        its last log line, however the keys came (one game a key, a pause, the halt after 17 games, the end)."""
        def fast(*keys):
            chain = ActionChains(self.browser.driver)
            for key in keys:
                chain.send_keys(key).pause(0.15)
            chain.perform()

        def running_a_while():
            self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 30, what="games running")

        ways = (
            ("one game a key", {"words": "WAIT", "seed": "7"}, lambda: fast(*"yyyyyyyyyy")),
            ("a pause after views chosen", {"words": "STAT 1", "seed": "7"}, lambda: (running_a_while(), fast("2", "3", "1", " "))),
            ("pauses ended and made", {"words": "STAT 2", "seed": "7"}, lambda: (running_a_while(), fast(" ", "y", " ", "y", " "))),
            ("the halt after 17 games", {"words": "PAGE STAT 1", "seed": "7"},
             lambda: (self.browser.wait_for(lambda b: b.driver.execute_script("return wolkenhainerPage.call('WebWaitsForKey', false)")
                                            == 1, what="the first halt"), fast("y", "2", "y"))),
        )
        for name, words, keys in ways:
            with self.subTest(name):
                self.start(words)
                self.keys("x")
                self.browser.wait_for(lambda b: game_number(b.rows()), what="the first game")
                keys()

                def matches(browser):
                    if browser.driver.execute_script("return wolkenhainerPage.call('WebWaitsForKey', false)") != 1:
                        return None
                    game = game_number(browser.rows())
                    state = self.reader.text("#text-view-state")
                    log = self.reader.text("#text-view-log")
                    return state.endswith("Spiel %d." % game) and ("Spiel %d: " % game) in log and (state, log)
                self.browser.wait_for(matches, timeout=20, what="the text view of the screen as it stands (%s)" % name)

        # The end: the farewell's words.
        self.start({"words": "WAIT", "seed": "7"})
        self.keys("x")
        fast("y", "y", "y", Keys.ESCAPE)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end")
        farewell = lambda b: b.driver.execute_script("return wolkenhainerPage.textView().split('\\n')[0].split('\\t')[1]")
        self.browser.wait_for(lambda b: farewell(b) and self.reader.text("#text-view-state") == farewell(b),
                              what="the farewell in the text view")

class Fullscreen(Case):
    def test_ctrl_m_leaves_it_for_the_controls(self):
        driver = self.browser.driver
        self.start({"seed": "7"})
        self.keys("x")
        self.chord(Keys.ALT, Keys.ENTER)
        self.browser.wait_for(lambda b: b.driver.execute_script("return document.fullscreenElement !== null"), what="fullscreen")
        # The bar with its status line is hidden: the answer comes through the screen's live region.
        said = self.hear(lambda said: said.startswith("Vollbild an. "), "fullscreen said")
        self.assertIn("Strg+M beendet das Vollbild und führt zu den Schaltflächen.", said)
        self.assertIn("Strg+M beendet das Vollbild", self.reader.value(self.reader.node("#screen"), "description"))
        self.chord(Keys.CONTROL, "m")
        self.browser.wait_for(lambda b: b.driver.execute_script("return document.fullscreenElement === null"), what="fullscreen left")
        self.browser.wait_for(lambda b: b.driver.execute_script("return document.activeElement.closest('#bar') !== null"),
                              what="the focus on the bar")
        self.browser.wait_for(lambda b: self.reader.text("#status").startswith(("Vollbild aus.", "Bei den Schaltflächen: ")),
                              what="the way out said")
        self.assertIn("Strg+M führt zu den Schaltflächen.", self.reader.value(self.reader.node("#screen"), "description"))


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
        self.assertIn("Strg+M führt zu den Schaltflächen", self.reader.text("#hint"))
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
        self.assertEqual(names, ["Leertaste: Pause", "Tab: ein Spiel je Taste an oder aus", "1: Anzahlen", "2: Häufigkeiten",
                                 "3: Gewinnanteile", "4: Balken der Häufigkeiten", "5: Balken der Gewinnanteile",
                                 "s: Kurve", "m: im Takt des Bildschirms", "Esc: Ende"])
        self.ctrl_m()
        self.assertEqual(self.focused()[0], "Leertaste")
        self.back_tab()
        self.assertEqual(self.focused()[0], "screen")


class NoViolations(Case):
    """axe-core's WCAG rules, injected through Selenium: the page fetches nothing for them."""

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
        """WCAG 2.2 A and AA and axe's best practice, in every state of the page."""
        driver = self.browser.driver
        rules = ("wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice")
        self.start({"words": "SCOPE STAT 4", "seed": "7"})
        self.assertEqual(self.violations(rules), [], "the title")
        self.keys("x")
        self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 10, what="the main screen")
        self.chord(Keys.CONTROL, Keys.SHIFT, "v")  # the text view filled
        self.browser.wait_for(lambda b: b.state("readOuts"), what="the read-out")
        self.assertEqual(self.violations(rules), [], "the running main screen with the trace and the bars")
        driver.find_element(By.ID, "options-button").click()
        self.assertTrue(driver.find_element(By.ID, "options").is_displayed())
        self.assertEqual(self.violations(rules), [], "the options form")
        driver.find_element(By.ID, "close-options").click()
        driver.find_element(By.ID, "help-button").click()
        self.assertEqual(self.violations(rules), [], "the keyboard help")
        driver.find_element(By.ID, "close-help").click()
        self.canvas.click()  # the focus back on the screen, whose Esc ends the program
        self.keys(Keys.ESCAPE)
        self.browser.wait_for(lambda b: b.state("phase") == "ended", what="the end")
        self.assertEqual(self.violations(rules), [], "the ended program")
        self.browser.open(PAGE, page_query({"seed": "abc"}))
        self.browser.wait_for(lambda b: b.state("phase") == "refused", what="the refusal")
        self.assertEqual(self.violations(rules), [], "a refused address")


def main():
    global PAGE, AXE_SCRIPT
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, AXE_SCRIPT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()
