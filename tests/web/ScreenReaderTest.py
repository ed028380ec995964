"""The page through a real screen reader: Orca with Chromium on Xvfb, its speech taken as text.

usage: ScreenReaderTest.py PAGE [unittest arguments]

A blind pupil's way through the page, key by key, each step checked against the words Orca speaks: with
Orca's own defaults (the whole page read aloud at load, which is what a pupil has) and with that reading
turned off, with a voice that speaks at once; and a whole lesson with Orca's defaults in German and a
voice that takes real time (RealtimeVoice.py), where a key cuts off what is being spoken and only what
was spoken to its end counts as heard. Skipped, with a message, only where Orca or the display server
cannot run on this machine."""

import os
import re
import pathlib
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ScreenReader import ScreenReader, missing_programs, run_isolated  # noqa: E402

PAGE = None

# Orca's own words where it is in browse mode and a letter or digit is taken as its quick key, in English
# and in German ("Keine weiteren Überschriften der Ebene 5."), and its lists of elements (Alt+Shift+V:
# "Besuchte Links: 0 Objekte gefunden").
QUICK_KEY_ANSWER = r"^No more |^Not found|^Keine weiteren |^Nicht gefunden|Objekte gefunden|[Oo]bjects found"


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
        quick = [text for text in reader.since(mark) + reader.cut_since(mark) if re.search(QUICK_KEY_ANSWER, text)]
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
        # Pressed at once (the instant voice has spoken the first game, a real one would not have): the
        # second game's text takes the first along.
        self.step(reader, ["Return"], r"^Spiele 1 bis 2, Gewinne \d+ und \d+ DM\.", "the second game")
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


GAME_TEXT = re.compile(r"^(?:.*?)Spiel (\d+): |(?:^|\. )Spiele (\d+) bis (\d+)[,.]")


def games_in(texts):
    """The games the texts tell, one game's line or a stretch."""
    games = set()
    for text in texts:
        for one, first, last in GAME_TEXT.findall(text):
            games |= {int(one)} if one else set(range(int(first), int(last) + 1))
    return games


class ALessonHeardInRealTime(ScreenReaderCase):
    """A pupil's lesson with Orca's defaults in German, heard through a voice that takes real time: the
    title within ten seconds of the page's start, the hint once; twenty games of one key each, at a
    pupil's pace (each heard to its end) and in quick pairs, every game heard; a view, the read-out, the
    games running on their own, a pause; every way off the screen and back (Ctrl+M and Shift+Tab, Tab on to
    a button and back, Code kopieren, the help, the class's view), after each of which a digit reaches the
    program; the page's keys never Orca's. It waits for what it hears, with generous deadlines."""
    say_all = True

    def open(self, query):
        reader = ScreenReader(url(query), say_all=True, realtime=True, german=True)
        self.addCleanup(reader.close)
        return reader

    def hear(self, reader, keys, pattern, what, timeout=60.0, begun=True):
        """Presses `keys` and waits until a text matching `pattern` has begun to be heard (the pupil goes on
        at once, cutting it off, as a pupil who knows the page does); `begun=False`: heard to its end."""
        mark = reader.mark()
        if keys:
            reader.press(*keys)
        reader.wait_to_hear(pattern, since=mark, timeout=timeout, what=what, begun=begun)
        return mark

    def digit_reaches_the_program(self, reader, digit, view, way):
        mark = self.hear(reader, [digit], r"Statistik %s: %s\.|Statistik aus\." % (digit, view), "a digit after " + way)
        self.assert_program_took(reader, mark, "the digit %s after %s" % (digit, way))

    def test_a_lesson(self):
        reader = self.open("?words=WAIT&seed=7")
        title = reader.wait_to_hear(r"^Titelbild: Das Wolkenhainer Spiel", timeout=60, what="the title heard")
        entry = [e for e in reader.heard_entries() if e["text"] == title][0]
        loading = reader.page_loading_at()
        before = ["%.1f s %s" % (e["start"] - loading, e["text"]) for e in reader.voiced if e["start"] <= entry["start"]]
        self.assertLess(entry["start"] - loading, 10.0, "the title began %.1f s after the page began to load; heard:\n  %s"
                        % (entry["start"] - loading, "\n  ".join(before)))

        # Twenty games: ten at a pupil's pace, each heard to its end and a moment more before the next key
        # (where the page took a text for longer than the voice, the next game comes with it), then five
        # quick pairs.
        first_game = self.hear(reader, ["Return"], r"Spiel 1: ", "the first game", begun=False)
        for game in range(2, 11):
            time.sleep(1.5)  # the pupil's moment after the last word: the pace of the keys, not a check
            self.hear(reader, ["Return"], r"^Spiel %d: |^Spiele \d+ bis %d[,.]" % (game, game), "game %d at a pupil's pace" % game,
                      begun=False)
        for pair in range(5):
            last = 12 + 2 * pair
            reader.press("Return")
            time.sleep(0.37)  # the pair's pace: the keys themselves, not a wait for what is checked
            self.hear(reader, ["Return"], r"Spiele \d+ bis %d[,.]" % last, "the quick pair up to %d" % last, begun=False)
        heard = reader.since(first_game)
        self.assertEqual(games_in(heard), set(range(1, 21)), "games not heard; heard:\n  " + "\n  ".join(heard))

        # A view, said with its figures; the read-out; the help by its key.
        self.digit_reaches_the_program(reader, "1", "Anzahlen", "the games of one key")
        mark = self.hear(reader, ["ctrl+shift+v"], r"^Ein Spiel je Taste\. Spiel 21, ", "the read-out")
        self.assert_program_took(reader, mark, "Ctrl+Shift+V")

        # The games on their own, a summary, a pause.
        self.hear(reader, ["Tab"], r"^Warten aus: die Spiele laufen von selbst\.", "Tab: the games on their own")
        self.hear(reader, [], r"^(Spiel \d+|Rund \d+ Spiele)\. Durchschnitt ", "a summary", timeout=90)
        self.hear(reader, ["space"], r"^Halt\. Spiel \d+", "the pause")

        # Every way off the screen and back.
        self.hear(reader, ["ctrl+m"], r"^Bei den Schaltflächen: Link zu diesem Lauf kopieren\.", "Ctrl+M")
        self.hear(reader, ["shift+Tab"], r"Auf dem Bildschirm\.", "Shift+Tab back")
        self.hear(reader, ["y"], r"^Weiter\.", "the pause ended")
        self.digit_reaches_the_program(reader, "2", "Häufigkeiten", "Ctrl+M and Shift+Tab")

        self.hear(reader, ["ctrl+m"], r"^Bei den Schaltflächen", "Ctrl+M again")
        self.hear(reader, ["Tab"], r"Druckknopf", "Tab on to the next button")
        mark = self.hear(reader, ["ctrl+shift+h"], r"Tastenhilfe", "the help by its key from a button")
        self.assert_program_took(reader, mark, "Ctrl+Shift+H on a button")
        self.hear(reader, ["Escape"], r"Druckknopf|Auf dem Bildschirm", "the help closed")
        self.hear(reader, ["shift+Tab"], r"Link zu diesem Lauf kopieren", "Shift+Tab to the first button")
        self.hear(reader, ["shift+Tab"], r"Auf dem Bildschirm\.", "Shift+Tab back from there")
        self.digit_reaches_the_program(reader, "3", "Gewinnanteile", "Tab, Shift+Tab and Shift+Tab")

        self.hear(reader, ["space"], r"^Halt\. Spiel \d+", "a pause, for the code")
        self.hear(reader, ["ctrl+m"], r"^Bei den Schaltflächen", "Ctrl+M to the code")
        mark = reader.mark()
        for _ in range(6):
            said = self.hear(reader, ["Tab"], r"Druckknopf", "Tab towards Code kopieren")
            named = [text for text in reader.since(said) + reader.cut_since(said) if text.startswith("Code kopieren: ")]
            if named:
                break
        self.assertTrue(named, "no Code kopieren with its code; heard: %r" % (reader.since(mark) + reader.cut_since(mark)))
        code = re.match(r"Code kopieren: ([0-9A-Z-]+)", named[0]).group(1)
        mark = self.hear(reader, ["Return"], r"Der Ergebniscode %s ist kopiert\. Auf dem Bildschirm\." % code, "the code copied")
        page_said = [entry["text"] for entry in reader.voiced[mark:]
                     if entry["text"].startswith(("Der Ergebniscode", "Auf dem Bildschirm", "Tastenhilfe"))]
        self.assertTrue(page_said[0].startswith("Der Ergebniscode"), "the confirmation came first: %r" % page_said)
        self.hear(reader, ["y"], r"^Weiter\.", "the pause ended after the copy")
        self.digit_reaches_the_program(reader, "4", "Balken der Häufigkeiten", "Code kopieren")

        self.hear(reader, ["ctrl+shift+h"], r"Tastenhilfe", "the help on the screen")
        self.hear(reader, ["Escape"], r"Auf dem Bildschirm\.", "the help closed, on the screen")
        self.digit_reaches_the_program(reader, "5", "Balken der Gewinnanteile", "the help")

        # The class's view: its button, the code pooled, its figures said, Esc back to the screen.
        self.hear(reader, ["ctrl+m"], r"^Bei den Schaltflächen", "Ctrl+M to the class's view")
        for _ in range(20):
            mark = self.hear(reader, ["Tab"], r"Druckknopf|Schalter|Schaltfläche", "Tab towards Klasse")
            if any(text.startswith("Klasse") for text in reader.since(mark) + reader.cut_since(mark)):
                break
        self.hear(reader, ["Return"], r"Ansicht der Klasse ist offen", "the class's view")
        subprocess.run(["xdotool", "type", "--delay", "20", "Anna: " + code], env=reader.env, check=True, timeout=60)
        self.hear(reader, ["ctrl+Return"], r"^Die Läufe der Klasse sind zusammengefasst: 1 Lauf, [\d.]+ Spiele, Durchschnitt ",
                  "the class's figures")
        self.hear(reader, ["Escape"], r"Auf dem Bildschirm\.", "Esc back to the screen")
        self.digit_reaches_the_program(reader, "5", "Balken der Gewinnanteile", "the class's view")

        # The hint said once in the whole lesson, and no page key taken by Orca.
        hints = [entry["text"] for entry in reader.voiced if "Tastenhilfe: Strg+Umschalt+H" in entry["text"]]
        self.assertEqual(len(hints), 1, hints)
        self.assert_program_took(reader, 0, "the whole lesson")
        sent = [text for _, text in reader.sent if re.search(QUICK_KEY_ANSWER, text)]
        self.assertEqual(sent, [], "Orca answered a key of the program's or the page's itself")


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
