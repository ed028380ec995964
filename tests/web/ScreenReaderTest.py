"""The page through a real screen reader: Orca with Chromium on Xvfb, its speech taken as text.

usage: ScreenReaderTest.py PAGE [unittest arguments]

A blind pupil's way through the page, key by key, each step checked against the words Orca speaks: with
Orca's own defaults (the whole page read aloud at load, which is what a pupil has) and with that reading
turned off. Skipped, with a message, only where Orca or the display server cannot run on this machine."""

import os
import re
import pathlib
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ScreenReader import ScreenReader, missing_programs, run_isolated  # noqa: E402

PAGE = None

# Orca's own words where it is in browse mode and a letter or digit is taken as its quick key.
QUICK_KEY_ANSWER = r"^No more |^Not found"


def url(query):
    return pathlib.Path(PAGE).resolve().as_uri() + query


class ScreenReaderCase(unittest.TestCase):
    say_all = False

    def open(self, query):
        reader = ScreenReader(url(query), say_all=self.say_all)
        self.addCleanup(reader.close)
        return reader

    def step(self, reader, keys, pattern, what, timeout=20.0):
        """Presses `keys` and waits to hear `pattern`; returns what was heard after the keys."""
        mark = reader.mark()
        reader.press(*keys)
        reader.wait_to_hear(pattern, since=mark, timeout=timeout, what=what)
        return mark

    def assert_program_took(self, reader, mark, what):
        """Nothing Orca said since `mark` is its own answer to a quick key: the key reached the program."""
        quick = [text for text in reader.since(mark) if re.search(QUICK_KEY_ANSWER, text)]
        self.assertEqual(quick, [], "%s went to Orca's browse mode, not to the program; heard: %r"
                         % (what, reader.since(mark)))

    def reach_the_screen(self, reader):
        """The title heard, and Orca in focus mode on the screen by itself (no Insert+A)."""
        reader.wait_to_hear(r"Titelbild: Das Wolkenhainer Spiel", timeout=60, what="the title")
        reader.wait_to_hear(r"^Focus mode$", timeout=20, what="Orca switching to focus mode on the screen")


VIEWS = ["Anzahlen", "Häufigkeiten", "Gewinnanteile", "Balken der Häufigkeiten", "Balken der Gewinnanteile"]


class WithoutReadingAtLoad(ScreenReaderCase):
    say_all = False

    def test_free_running_keys_read_out_help_and_ways_off_and_onto_the_screen(self):
        reader = self.open("?seed=7")
        self.reach_the_screen(reader)
        self.step(reader, ["Return"], r"^Die Spiele beginnen und laufen von selbst\.", "the games running after the title")
        for digit, view in zip("12345", VIEWS):
            mark = self.step(reader, [digit], r"Statistik %s: %s\." % (digit, view), "the view of %s" % digit)
            self.assert_program_took(reader, mark, "the digit " + digit)
        self.step(reader, ["Tab"], r"^Warten an: ein Spiel je Taste\.", "Tab switching WAIT on")
        self.step(reader, ["Tab"], r"Warten aus: die Spiele laufen von selbst\.", "Tab switching WAIT off")
        self.step(reader, ["space"], r"Halt\. Spiel \d+, Würfe \d", "the pause's figures")
        self.step(reader, ["ctrl+shift+v"], r"^Angehalten\. Spiel \d+, Würfe \d.* 1 Wurf: .* 9 Würfe: ", "the whole screen read out")
        self.step(reader, ["ctrl+shift+h"], r"^Tastenhilfe offen; Esc schließt sie\.$", "the keyboard help opening")
        self.step(reader, ["Escape"], r"^Auf dem Bildschirm\.$", "the help closed, back on the screen")
        self.step(reader, ["ctrl+m"], r"^Bei den Schaltflächen: Link zu diesem Lauf kopieren\.", "Ctrl+M leading to the buttons")
        self.step(reader, ["shift+Tab"], r"^Auf dem Bildschirm\.$", "Shift+Tab back onto the screen")
        # Still at the pause: any key of the program's goes on, and then a digit changes the view.
        mark = self.step(reader, ["1"], r"^Weiter\.", "the pause's end by a digit, back on the screen")
        self.assert_program_took(reader, mark, "the digit 1 back on the screen")
        mark = self.step(reader, ["2"], r"Statistik 2: Häufigkeiten\.", "a digit once back on the screen")
        self.assert_program_took(reader, mark, "the digit 2 back on the screen")

    def test_one_game_a_key(self):
        reader = self.open("?words=WAIT&seed=7")
        self.reach_the_screen(reader)
        self.step(reader, ["Return"], r"^Die Spiele beginnen, ein Spiel je Taste\. Spiel 1: (Kopf, )*Zahl\. Gewinn",
                  "the first game of WAIT")
        self.step(reader, ["Return"], r"^Spiel 2: (Kopf, )*Zahl\. Gewinn", "the second game")
        self.step(reader, ["Tab"], r"Warten aus: die Spiele laufen von selbst\.", "Tab switching WAIT off")


class WithReadingAtLoadTheWholeWay(WithoutReadingAtLoad):
    """The same way through the page with Orca's reading of the whole page at load, as a pupil has it."""
    say_all = True


class WithOrcasDefaults(ScreenReaderCase):
    """Orca reads the whole page at load; keys pressed meanwhile go to where that reading is, and must
    neither send the options form nor reload the page."""
    say_all = True

    def test_keys_during_the_reading_at_load(self):
        reader = self.open("?seed=7")
        reader.wait_to_hear(r"Finished loading", timeout=60, what="the page loaded")
        mark = reader.mark()
        for _ in range(4):
            reader.press("Return")
        reader.wait_to_hear(r"^Die Spiele beginnen|^Spiel \d+|Halt\.", since=mark, timeout=30, what="the program's games")
        reloads = [text for text in reader.since(0) if text.startswith("Finished loading")]
        self.assertEqual(len(reloads), 1, "the page was loaded again; heard: %r" % reader.since(0))
        mark = reader.mark()
        reader.press("2")
        reader.wait_to_hear(r".", since=mark, timeout=20, what="an answer to 2")
        self.assert_program_took(reader, mark, "the digit 2")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    missing = missing_programs()
    if missing:
        print("ScreenReaderTest skipped: missing " + ", ".join(missing))
        sys.exit(0)
    code = run_isolated(sys.argv)
    if code is not None:
        sys.exit(code)
    if os.getpid() != 1:
        print("ScreenReaderTest skipped: no process namespace of its own can be made here (unshare)")
        sys.exit(0)
    PAGE = sys.argv.pop(1)
    unittest.main(verbosity=2)
