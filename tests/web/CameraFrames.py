"""What the camera's tests and figures hold up to the page: Ergebniscodes written as the program writes them
(for runs far too long to play here), QR codes of class lines made by Debian's qrencode and placed by
ImageMagick as a phone or a tablet held to a screen sees them (tilted, blurred, unevenly lit, with
noise), and a video of them one after another (ffmpeg) that Chromium takes as its camera."""

import os
import subprocess

ALPHABET = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ"
CONVERT = "/usr/bin/convert"  # ImageMagick's, not a stand-in earlier on PATH

# GF(32) modulo x^5 + x^2 + 1, as the program's codes are checked.
EXP, LOG = [0] * 62, [0] * 32
_value = 1
for _i in range(31):
    EXP[_i] = EXP[_i + 31] = _value
    LOG[_value] = _i
    _value <<= 1
    if _value & 32:
        _value ^= 0b100101


def _times(a, b):
    return 0 if a == 0 or b == 0 else EXP[LOG[a] + LOG[b]]


def _over(a, b):
    return 0 if a == 0 else EXP[LOG[a] + 31 - LOG[b]]


def _number(value):
    groups = 1
    while groups < 16 and value >> (4 * groups):
        groups += 1
    return [((value >> (4 * g)) & 15) | (16 if g > 0 else 0) for g in range(groups - 1, -1, -1)]


def result_code(seed, shown, stake=500, silent=0):
    """The Ergebniscode of a run of `silent` silent and `shown` shown games."""
    symbols = [1 << 2 | (1 if stake != 500 else 0) | (2 if silent else 0)] + _number(seed)
    if stake != 500:
        symbols += _number(stake)
    if silent:
        symbols += _number(silent)
    symbols += _number(shown)
    first = second = 0
    for i, symbol in enumerate(symbols, 1):
        first ^= _times(symbol, EXP[i % 31])
        second ^= _times(symbol, EXP[(2 * i) % 31])
    p, q = EXP[(len(symbols) + 1) % 31], EXP[(len(symbols) + 2) % 31]
    symbols.append(_over(_times(first, q) ^ second, _times(p, p ^ q)))
    symbols.append(_over(second ^ _times(first, p), _times(q, p ^ q)))
    text = "".join(ALPHABET[s] for s in symbols)
    return "-".join(text[i:i + 4] for i in range(0, len(text), 4))


# How each picture is held: turned by degrees, blurred (sigma in dots), noise, and the light falling off
# from one side to the other (the darker side's brightness).
LOOKS = [(8, 1.2, 0.4, "#999"), (-12, 1.0, 0.5, "#bbb"), (4, 1.6, 0.3, "#888"), (-6, 1.3, 0.6, "#aaa")]


def code_picture(folder, name, text, look=0, size=(640, 480)):
    """A picture of the QR code of `text` as a camera sees it held up; its path."""
    plain, held = os.path.join(folder, name + "-qr.png"), os.path.join(folder, name + ".png")
    subprocess.run(["qrencode", "-s", "9", "-m", "4", "-o", plain, text], check=True)
    turn, blur, noise, dark = LOOKS[look % len(LOOKS)]
    width, height = size
    subprocess.run([CONVERT, plain, "-background", "#777", "-rotate", str(turn),
                    "-gravity", "center", "-extent", "%dx%d" % size,
                    "(", "-size", "%dx%d" % (height, width), "gradient:#fff-" + dark, "-rotate", "90", ")",
                    "-compose", "multiply", "-composite",
                    "-blur", "0x%g" % blur, "-attenuate", str(noise), "+noise", "Gaussian",
                    "-colorspace", "sRGB", "-type", "TrueColor", held], check=True)
    return held


def blank_picture(folder, name, size=(640, 480)):
    """A camera's picture with no code in it (between two pupils)."""
    path = os.path.join(folder, name + ".png")
    subprocess.run([CONVERT, "-size", "%dx%d" % size, "xc:#777", "-attenuate", "0.4", "+noise", "Gaussian",
                    "-type", "TrueColor", path], check=True)
    return path


def video(folder, pictures, seconds=2.0, rate=5):
    """A Y4M video of the pictures one after another, `seconds` each, that Chromium plays as its camera
    (in a loop); its path."""
    path = os.path.join(folder, "camera.y4m")
    inputs, filters = [], []
    for number, picture in enumerate(pictures):
        inputs += ["-loop", "1", "-framerate", str(rate), "-t", str(seconds), "-i", picture]
        filters.append("[%d:v]format=yuv420p[v%d]" % (number, number))
    joined = "".join("[v%d]" % n for n in range(len(pictures)))
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", *inputs, "-filter_complex",
                    ";".join(filters) + ";" + joined + "concat=n=%d:v=1:a=0[out]" % len(pictures),
                    "-map", "[out]", "-r", str(rate), "-pix_fmt", "yuv420p", "-f", "yuv4mpegpipe", path],
                   check=True)
    return path
