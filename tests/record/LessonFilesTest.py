#!/usr/bin/python3
"""The lesson's table and report, read by the programs a teacher would read them with: the table by pandas
as a German spreadsheet reads it, the report by an HTML5 parser, its pictures by an XML parser, drawn by
librsvg and by Chromium. Runs the real binary headless, and in a terminal (tmux) ended by SIGTERM.
Usage: LessonFilesTest.py BINARY [FOLDER FOR THE PICTURES]"""

import base64
import decimal
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import html5lib
import lxml.etree
import pandas

BINARY = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="wolkenhainer-lesson-")
PICTURES = sys.argv[2] if len(sys.argv) > 2 else WORK
COLUMNS = ["Spiel", "Würfe", "Köpfe", "Gewinn (DM)", "Gesamtgewinn (DM)", "Durchschn. Gewinn (DM)", "Würfe als Text"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def check_code_picture(name, document, text):
    """The Ergebniscode's QR code beside its text, drawn by librsvg, read by zbar's reader as that code."""
    cell = next(cell for cell in document.iter("td") if cell.get("id") == "code")
    code = cell.find("code")
    pictures = list(cell.iter("{http://www.w3.org/2000/svg}svg"))
    if code is None:
        check(pictures == [], name + ": no QR code without a code")
        return
    if not check(len(pictures) == 1, name + ": the code's QR code beside it"):
        return
    svg = re.search(r'<td id="code">.*?(<svg.*?</svg>)', text, re.S).group(1)
    check(lxml.etree.fromstring(svg.encode()).get("viewBox") is not None, name + ": the QR code is an SVG picture")
    svg_file, png = os.path.join(WORK, name + "-code.svg"), os.path.join(WORK, name + "-code.png")
    open(svg_file, "w", encoding="utf-8").write(svg)
    subprocess.run(["rsvg-convert", "-w", "400", "-o", png, svg_file], check=True)
    read = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", png],
                          capture_output=True, text=True)
    check(read.stdout == code.text + "\n", "%s: the QR code reads %r, the code is %s" % (name, read.stdout, code.text))


def headless(name, words, keys, seed=None, extra=()):
    csv, report = os.path.join(WORK, name + ".csv"), os.path.join(WORK, name + ".html")
    args = [BINARY, "--headless", "--csv=" + csv, "--report=" + report, "--keys=" + keys, *extra, *words]
    if seed is not None:
        args.insert(2, "--seed=%d" % seed)
    run = subprocess.run(args, capture_output=True, text=True, timeout=120)
    return run.returncode, run.stdout, csv, report


def money(text):
    """A figure of the screen's header ("-12.00 DM") or of the report ("-12,00 DM") as a number."""
    return float(text.replace("DM", "").replace(",", ".").strip())


def header_of(screen):
    """The five header values of the main screen's rows 2 to 6."""
    rows = screen.split("\n")
    values = [row.split(":", 1)[1].split("│")[0].strip() for row in rows[1:6]]
    return {"Spiel": int(values[0]), "Würfe": int(values[1]), "Gewinn": money(values[2]),
            "Gesamtgewinn": money(values[3]), "Durchschn": money(values[4])}


def log_lines_of(screen):
    """The log lines the screen shows: game number, win in DM, the tosses."""
    lines = []
    for row in screen.split("\n")[7:24]:
        match = re.fullmatch(r"(-?\d+): \(\s*(\d+)\) ((?:Kopf )*Zahl)\s*", row[:60])
        if match:
            lines.append((int(match.group(1)), int(match.group(2)), match.group(3)))
    return lines


def check_table(name, csv, screen, stake, first_game):
    raw = open(csv, "rb").read()
    check(raw.startswith(b"\xef\xbb\xbf"), name + ": the table begins with the byte order mark")
    check(raw.count(b"\n") == raw.count(b"\r\n") and raw.endswith(b"\r\n"), name + ": every line ends with CRLF")
    table = pandas.read_csv(csv, sep=";", decimal=",", encoding="utf-8-sig")
    check(list(table.columns) == COLUMNS, name + ": the columns are %s" % list(table.columns))
    header = header_of(screen)
    check(len(table) == header["Spiel"] - first_game + 1, name + ": one row per game shown (%d rows)" % len(table))
    check(list(table["Spiel"]) == list(range(first_game, header["Spiel"] + 1)), name + ": the games in order")
    last = table.iloc[-1]
    check((last["Spiel"], last["Würfe"]) == (header["Spiel"], header["Würfe"]), name + ": last row's game and tosses")
    for column, key in (("Gewinn (DM)", "Gewinn"), ("Gesamtgewinn (DM)", "Gesamtgewinn"),
                        ("Durchschn. Gewinn (DM)", "Durchschn")):
        check(abs(last[column] - header[key]) < 1e-9, name + ": last row's %s %s, the screen %s" % (column, last[column], header[key]))
    shown = log_lines_of(screen)
    check(len(shown) >= 10, name + ": the screen shows log lines")
    rows = table.set_index("Spiel")
    for game, win, tosses in shown:
        row = rows.loc[game]
        check((row["Gewinn (DM)"], row["Würfe als Text"], row["Köpfe"], row["Würfe"]) ==
              (win, tosses, tosses.count("Kopf"), tosses.count("Kopf") + 1), name + ": row %d as its log line" % game)
    steps = table["Gesamtgewinn (DM)"].diff().dropna().round(2)
    check((steps == (table["Gewinn (DM)"] - stake / 100)[1:].round(2)).all(), name + ": each total is the one before plus win less stake")
    if first_game == 1:
        total = round((table["Gewinn (DM)"] - stake / 100).sum(), 2)
        check(abs(total - header["Gesamtgewinn"]) < 1e-9, name + ": the wins less the stakes sum to the total (%s)" % total)
    return table


def draw_with_chromium(html, png):
    subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--window-size=900,3000", "--screenshot=" + png, "file://" + html],
                   capture_output=True, timeout=120)
    return os.path.exists(png) and os.path.getsize(png) > 10000


def check_report(name, report, header, seed, from_clock, silent):
    text = open(report, encoding="utf-8").read()
    try:
        document = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(text)
    except Exception as error:  # the parser names the first fault
        check(False, name + ": the report is well-formed HTML (%s)" % error)
        return
    cells = {cell.get("id"): "".join(cell.itertext()) for cell in document.iter("td") if cell.get("id")}
    check(cells["games"].split(" ")[0] == str(header["Spiel"]), name + ": the report's games " + cells["games"])
    check(("davon %d still" % silent in cells["games"]) == (silent > 0), name + ": the silent games " + cells["games"])
    check(money(cells["total"]) == header["Gesamtgewinn"], name + ": the report's total " + cells["total"])
    check(money(cells["average"]) == header["Durchschn"], name + ": the report's average " + cells["average"])
    check(cells["seed"].split(" ")[0] == str(seed), name + ": the seed shown %s, used %s" % (cells["seed"], seed))
    check(("aus der Uhrzeit" in cells["seed"]) == from_clock, name + ": the seed says where it came from")
    check("seed=%d" % seed in cells["link"], name + ": the link repeats the seed: " + cells["link"])
    inline = [svg for figure in document.iter("figure") for svg in figure.iter("{http://www.w3.org/2000/svg}svg")]
    saved = [base64.b64decode(link.get("href").split(",", 1)[1]) for link in document.iter("a") if link.get("download")]
    check(len(inline) == 3 and len(saved) == 3, name + ": three pictures, each to be saved")
    check_code_picture(name, document, text)
    for number, svg in enumerate(saved, 1):
        try:
            picture = lxml.etree.fromstring(svg)
        except lxml.etree.XMLSyntaxError as error:
            check(False, "%s: picture %d is well-formed SVG (%s)" % (name, number, error))
            continue
        check(picture.tag == "{http://www.w3.org/2000/svg}svg", "%s: picture %d is SVG" % (name, number))
        check(svg.decode() in text, "%s: picture %d saved as shown" % (name, number))
        svg_file = os.path.join(WORK, "%s-%d.svg" % (name, number))
        open(svg_file, "wb").write(svg)
        png = os.path.join(PICTURES, "%s-picture%d.png" % (name, number))
        drawn = subprocess.run(["rsvg-convert", "-o", png, svg_file], capture_output=True)
        check(drawn.returncode == 0 and os.path.getsize(png) > 5000, "%s: rsvg-convert draws picture %d" % (name, number))
        if number == 1:
            curve = picture.find("{http://www.w3.org/2000/svg}g/{http://www.w3.org/2000/svg}polyline")
            check(curve is not None and int(curve.get("data-last-games")) == header["Spiel"],
                  name + ": the curve ends at the last game")
            # Rounded as the screen rounds: from the first 15 significant digits, halves away from zero
            # (Python's round() takes -1.065 to -1.06, and so do its 17 digits, -1.0649999999999999).
            last = curve.get("data-last-average") if curve is not None else "nan"
            shown = float(decimal.Decimal("%.15g" % float(last)).quantize(decimal.Decimal("0.01"),
                                                                           rounding=decimal.ROUND_HALF_UP))
            check(curve is not None and shown == header["Durchschn"],
                  name + ": the curve's last point is the final average")
            right = max(float(p.split(",")[0]) for p in curve.get("points").split())
            check(right == float(curve.get("points").split()[-1].split(",")[0]), name + ": the last point is the rightmost")
    check(draw_with_chromium(report, os.path.join(PICTURES, name + "-report.png")), name + ": Chromium draws the report")


# A plain run, ended by Ctrl-Break so that the main screen stays: table and report.
code, screen, csv, report = headless("plain", [], "x +2500 CtrlBreak", seed=7)
check(code == 255, "plain: exit code %d" % code)
check_table("plain", csv, screen, 500, 1)
check_report("plain", report, header_of(screen), 7, False, 0)

# Another stake, and the page pause: the game waiting at the pause is not shown and not a row.
code, screen, csv, report = headless("stake", ["EINSATZ", "300", "PAGE"], "x +100 Space +100 Space +100 CtrlBreak", seed=11)
check_table("stake", csv, screen, 300, 1)
check_report("stake", report, header_of(screen), 11, False, 0)

# Silent games first: they are no rows, the report counts them, and the screen is the one without stops.
code, screen, csv, report = headless("precalc", ["PRECALC", "250000", "STAT", "5"], "x +1500 CtrlBreak", seed=3)
check_table("precalc", csv, screen, 500, 250000)
check_report("precalc", report, header_of(screen), 3, False, 249999)
plain = subprocess.run([BINARY, "--headless", "--seed=3", "--keys=x +1500 CtrlBreak", "PRECALC", "250000", "STAT", "5"],
                       capture_output=True, text=True, timeout=60)
check(plain.stdout == screen, "precalc: the screen is the same with and without the report's stops")

# A seed from the clock: the report names it, and that seed repeats the run.
code, screen, csv, report = headless("clock", ["STAT", "1"], "x +800 CtrlBreak")
cells = re.search(r'id="seed">(\d+) \(aus der Uhrzeit\)', open(report, encoding="utf-8").read())
if check(cells is not None, "clock: the report names the clock's seed"):
    seed = int(cells.group(1))
    check_report("clock", report, header_of(screen), seed, True, 0)
    again = subprocess.run([BINARY, "--headless", "--seed=%d" % seed, "--keys=x +800 CtrlBreak", "STAT", "1"],
                           capture_output=True, text=True, timeout=60)
    check(again.stdout == screen, "clock: the seed named repeats the run")

# Esc: the farewell screen follows, the report stands for the last game.
code, screen, csv, report = headless("esc", [], "x +300 Esc", seed=5)
table = pandas.read_csv(csv, sep=";", decimal=",", encoding="utf-8-sig")
check(code == 0 and "Und Tschüß..." in screen, "esc: the program ended as usual")
check(re.search(r'id="games">%d<' % table["Spiel"].iloc[-1], open(report, encoding="utf-8").read()) is not None,
      "esc: the report's games are the table's")

# Files that cannot be written: a message and exit code 2 before the program starts.
for option, path, words in (("--csv", os.path.join(WORK, "no-such-folder", "t.csv"), "table"),
                            ("--report", WORK, "report"), ("--csv", "/dev/full", "table")):
    run = subprocess.run([BINARY, "--headless", "--seed=1", "--keys=x +10 Esc", option + "=" + path],
                         capture_output=True, text=True, timeout=20)
    check(run.returncode == 2 and run.stdout == "" and ("cannot write the %s to %s" % (words, path)) in run.stderr,
          "%s=%s: exit %d, %r" % (option, path, run.returncode, run.stderr))

# Headless, ended by SIGTERM: the program ends at the next chance, the rows follow, then the signal.
csv, report = os.path.join(WORK, "sigterm.csv"), os.path.join(WORK, "sigterm.html")
run = subprocess.Popen([BINARY, "--headless", "--seed=6", "--csv=" + csv, "--report=" + report,
                        "--keys=x +100000000 Esc", "PRECALC", "1000"], stdout=subprocess.PIPE, text=True)
deadline = time.time() + 60
while time.time() < deadline and (not os.path.exists(csv) or open(csv, "rb").read().count(b"\r\n") < 500):
    time.sleep(0.05)
run.terminate()
screen, _ = run.communicate(timeout=60)
check(run.returncode == -15, "sigterm: the process ends by the signal (%s)" % run.returncode)
check_table("sigterm", csv, screen, 500, 1000)
check_report("sigterm", report, header_of(screen), 6, False, 999)

# In a terminal, ended by a signal or by the terminal going away (a dropped SSH session): everything
# shown is in the table and the report is written; the process ends as the signal does. A closed terminal
# takes the screen and the shell that would say the exit code with it.
def terminal_run(name, end):
    socket = "wolken-lesson-%d-%s" % (os.getpid(), name)
    csv, report, status = (os.path.join(WORK, "%s.%s" % (name, ext)) for ext in ("csv", "html", "status"))
    script = os.path.join(WORK, name + ".sh")
    with open(script, "w") as out:
        out.write('ulimit -c 0; "%s" --terminal --seed=9 --csv="%s" --report="%s" DELAY 20; echo $? > "%s"\n'
                  % (BINARY, csv, report, status))
    tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
    subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", "bash --norc --noprofile " + script], check=True)
    subprocess.run(tmux + ["set-option", "-g", "remain-on-exit", "on"], check=True)
    try:
        deadline = time.time() + 60
        while time.time() < deadline and "Das Wolkenhainer Spiel" not in subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True, text=True).stdout:
            time.sleep(0.1)
        subprocess.run(tmux + ["send-keys", "x"], check=True)
        while time.time() < deadline and (not os.path.exists(csv) or open(csv, "rb").read().count(b"\r\n") < 40):
            time.sleep(0.1)
        shell = subprocess.run(tmux + ["display", "-p", "#{pane_pid}"], capture_output=True, text=True).stdout.strip()
        child = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True).stdout.split()
        check(len(child) == 1, "%s: the program runs (%s)" % (name, child))
        if end is None:
            subprocess.run(tmux + ["kill-server"], capture_output=True)
            while time.time() < deadline and not os.path.exists(report):
                time.sleep(0.1)
            table = pandas.read_csv(csv, sep=";", decimal=",", encoding="utf-8-sig")
            check(os.path.exists(report) and re.search(r'id="games">%d<' % table["Spiel"].iloc[-1],
                                                       open(report, encoding="utf-8").read()) is not None,
                  "%s: the report is written, with the table's games" % name)
            return
        os.kill(int(child[0]), end)
        while time.time() < deadline and not os.path.exists(status):
            time.sleep(0.1)
        check(open(status).read().strip() == str(128 + end), "%s: ended by the signal (%s)" % (name, open(status).read().strip()))
        screen = subprocess.run(tmux + ["capture-pane", "-p", "-S", "-100"], capture_output=True, text=True).stdout
        rows = screen.split("\n")
        start = next(i for i, row in enumerate(rows) if row.startswith("╔"))
        screen = "\n".join(rows[start:start + 25])
        check_table(name, csv, screen, 500, 1)
        check_report(name, report, header_of(screen), 9, False, 0)
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)


if shutil.which("tmux"):
    for name, end in (("term-sigterm", signal.SIGTERM), ("term-sighup", signal.SIGHUP), ("term-sigquit", signal.SIGQUIT),
                      ("term-closed", None)):
        terminal_run(name, end)

    # Suspended with Ctrl-Z in an interactive shell when the terminal goes: the shell continues its stopped
    # job and hangs it up, and the run ends with its files complete.
    tmux = ["tmux", "-L", "wolken-lesson-%d-suspended" % os.getpid(), "-f", "/dev/null"]
    csv, report = os.path.join(WORK, "suspended.csv"), os.path.join(WORK, "suspended.html")
    subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", "env PS1='ready> ' bash --norc --noprofile -i"], check=True)
    try:
        def pane():
            return subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True, text=True).stdout
        deadline = time.time() + 60
        while time.time() < deadline and "ready>" not in pane():
            time.sleep(0.1)
        subprocess.run(tmux + ["send-keys", '"%s" --terminal --seed=9 --csv="%s" --report="%s" DELAY 20' % (BINARY, csv, report),
                               "Enter"], check=True)
        while time.time() < deadline and "Das Wolkenhainer Spiel" not in pane():
            time.sleep(0.1)
        subprocess.run(tmux + ["send-keys", "x"], check=True)
        while time.time() < deadline and (not os.path.exists(csv) or open(csv, "rb").read().count(b"\r\n") < 40):
            time.sleep(0.1)
        subprocess.run(tmux + ["send-keys", "C-z"], check=True)
        while time.time() < deadline and "Stopped" not in pane():
            time.sleep(0.1)
        check("Stopped" in pane(), "suspended: the shell's word for a stopped job")
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)
    while time.time() < deadline and not os.path.exists(report):
        time.sleep(0.1)
    table = pandas.read_csv(csv, sep=";", decimal=",", encoding="utf-8-sig")
    check(os.path.exists(report) and re.search(r'id="games">%d<' % table["Spiel"].iloc[-1],
                                               open(report, encoding="utf-8").read()) is not None,
          "suspended, the terminal gone: the report is written, with the table's games")

# In a window (Xvfb), ended by SIGTERM, which SDL turns into a closed window: Ctrl-Break, report written;
# SIGHUP and SIGQUIT close it the same way, and then end the process as the signal does.
def window_run(csv, report, ending):
    """Runs the program in a window on a server of its own until 40 games are in the table, then sends
    the signal: (exit code, rows printed, standard error), or None where the server could not be reached."""
    # The server picks a free display number and writes it to the pipe (a number of our own choosing may
    # be taken by another server on a busy machine).
    number_in, number_out = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(number_out), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(number_out,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(number_out)
    with os.fdopen(number_in) as numbers:
        display = ":" + numbers.readline().strip()
    environment = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software")
    environment.pop("WAYLAND_DISPLAY", None)
    try:
        deadline = time.time() + 60
        while subprocess.run(["xdotool", "getmouselocation"], env=environment, capture_output=True).returncode != 0:
            if time.time() > deadline or display == ":":
                return None
            time.sleep(0.1)
        window = subprocess.Popen([BINARY, "--window", "--seed=4", "--csv=" + csv, "--report=" + report, "DELAY", "20"],
                                  env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                  preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
        while time.time() < deadline and window.poll() is None and subprocess.run(
                ["xdotool", "search", "--name", "Wolkenhainer"], env=environment, capture_output=True).returncode != 0:
            time.sleep(0.1)
        while time.time() < deadline and window.poll() is None and (
                not os.path.exists(csv) or open(csv, "rb").read().count(b"\r\n") < 40):
            subprocess.run(["xdotool", "key", "x"], env=environment, capture_output=True)
            time.sleep(0.2)
        window.send_signal(ending)
        screen, errors = window.communicate(timeout=30)
        return window.returncode, screen, errors
    finally:
        server.terminate()
        server.wait()


for name, ending, expected in (("window", signal.SIGTERM, 255), ("window-sighup", signal.SIGHUP, -signal.SIGHUP),
                               ("window-sigquit", signal.SIGQUIT, -signal.SIGQUIT)):
    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        break
    csv, report = os.path.join(WORK, name + ".csv"), os.path.join(WORK, name + ".html")
    # A server that goes away under a busy machine is the machine's trouble, not the program's: once
    # more on a new one (the window's own opening is the window script test's).
    for attempt in range(2):
        result = window_run(csv, report, ending)
        if result is not None and "no window can be opened" not in result[2]:
            break
        print("%s: the X server could not be reached (%s); once more on a new one"
              % (name, "no answer" if result is None else result[2].strip()))
    if check(result is not None, "%s: an X server to be reached" % name):
        code, screen, errors = result
        check(code == expected, "%s: the signal closes the window, exit %s %r" % (name, code, errors))
        if code == expected:
            check_table(name, csv, screen, 500, 1)
            check_report(name, report, header_of(screen), 4, False, 0)

if PICTURES == WORK:
    shutil.rmtree(WORK, ignore_errors=True)
else:
    print("pictures in", PICTURES)
print("%s: %d failures" % ("FAIL" if failures else "OK", len(failures)))
sys.exit(1 if failures else 0)
