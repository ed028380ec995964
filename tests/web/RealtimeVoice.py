"""A voice for speech-dispatcher that takes as long as a pupil's: speech-dispatcher's generic module runs this
for every text it speaks, with the text on standard input.

usage: RealtimeVoice.py LOG

The text is made into sound by espeak-ng in German at its normal rate (170 words a minute, as
speech-dispatcher drives it), and then the voice is silent for as long as that sound lasts: no sound card
is needed, and a text only ends when a listener would have heard it. Each text's start (once its sound is
made) and its end go to LOG as JSON lines with the monotonic clock's time; a text that speech-dispatcher
stops meanwhile (a key pressed, a newer text) is logged as cut if the signal lets this process say so, and
otherwise has no end: either way it was not heard."""

import json
import os
import re
import signal
import subprocess
import sys
import time

RATE = 22050 * 2  # espeak-ng's sound: 22050 samples a second, 16 bits each, after a 44-byte header


def log(path, entry):
    entry.update({"pid": os.getpid(), "at": time.monotonic()})
    with open(path, "a", encoding="utf-8") as out:
        out.write(json.dumps(entry, ensure_ascii=False) + "\n")


def main():
    path = sys.argv[1]
    text = re.sub(r"<[^>]*>", "", sys.stdin.read()).strip()
    if not text:
        return
    sound = subprocess.run(["espeak-ng", "-v", "de", "-s", "170", "--stdout", text], capture_output=True).stdout
    seconds = max(0, len(sound) - 44) / RATE

    def cut(signum, frame):
        log(path, {"event": "cut", "text": text})
        os._exit(0)
    signal.signal(signal.SIGTERM, cut)
    signal.signal(signal.SIGINT, cut)
    log(path, {"event": "start", "text": text, "seconds": seconds})
    time.sleep(seconds)
    log(path, {"event": "end", "text": text})


if __name__ == "__main__":
    main()
