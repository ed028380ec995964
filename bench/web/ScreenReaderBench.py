"""What a blind pupil waits for, through a real screen reader: Orca with its defaults in German, Chromium
on Xvfb and a voice that takes real time (tests/web/RealtimeVoice.py), as the Orca test hears it.

usage: ScreenReaderBench.py PAGE [--figures=FILE] [--loads=N]

Figures, each the median of N page loads (five unless told) with the least and the largest: from the
page's load (Orca's "Es wird geladen.") to the first word of the title heard, and from a key (Return, one game a
key, at a pupil's pace: each game heard to its end and a moment more before the next) to the first word
of its game heard (Orca's echo of the key comes before it).
Skipped, with a message, where Orca or the display server cannot run here."""

import os
import pathlib
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from ScreenReader import ScreenReader, missing_programs, run_isolated  # noqa: E402

KEYS_A_LOAD = 5


def spread(values, unit):
    return "%.2f %s (%.2f to %.2f)" % (statistics.median(values), unit, min(values), max(values))


def one_load(page):
    reader = ScreenReader(pathlib.Path(page).resolve().as_uri() + "?words=WAIT&seed=7", say_all=True, realtime=True,
                          german=True)
    try:
        title = reader.wait_to_hear(r"^Titelbild: ", timeout=90, what="the title")
        title_at = [entry["start"] for entry in reader.heard_entries() if entry["text"] == title][0] - reader.page_loading_at()
        answers = []
        for game in range(1, KEYS_A_LOAD + 1):
            time.sleep(1.5)  # the pupil's moment after the last word heard
            mark = reader.mark()
            pressed = time.monotonic()
            reader.press("Return")
            said = reader.wait_to_hear(r"Spiel %d: |Spiele \d+ bis %d[,.]" % (game, game), since=mark, timeout=60,
                                       what="game %d" % game)
            answers.append([entry["start"] for entry in reader.heard_entries(mark) if entry["text"] == said][0] - pressed)
        return title_at, answers
    finally:
        reader.close()


def main():
    page = sys.argv[1]
    figures_file = next((arg.split("=", 1)[1] for arg in sys.argv[2:] if arg.startswith("--figures=")), None)
    loads = int(next((arg.split("=", 1)[1] for arg in sys.argv[2:] if arg.startswith("--loads=")), "5"))
    titles, answers = [], []
    for _ in range(loads):
        title_at, keys = one_load(page)
        titles.append(title_at)
        answers += keys
    figures = [
        ("screen reader, the page's load to the title heard (Orca's defaults, real-time voice)", spread(titles, "s"),
         "<= 10 s", max(titles) <= 10),
        ("screen reader, a key to its game's first word heard (one game a key)", spread(answers, "s"), "", ""),
    ]
    for name, measured, target, met in figures:
        print("%s: %s" % (name, measured))
    if figures_file:
        with open(figures_file, "a") as out:
            for name, measured, target, met in figures:
                out.write("%s\t%s\t%s\t%s\n" % (name, measured, target, "" if met == "" else ("yes" if met else "**no**")))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    missing = missing_programs()
    if missing:
        print("ScreenReaderBench skipped: missing " + ", ".join(missing))
        sys.exit(0)
    code = run_isolated(sys.argv)
    if code is not None:
        sys.exit(code)
    if os.getpid() != 1:
        print("ScreenReaderBench skipped: no process namespace of its own can be made here (unshare)")
        sys.exit(0)
    main()
