#!/usr/bin/python3
"""The files a run writes, where things go wrong: a start refused for a path leaves every file as it was;
a disk that fills during the run (a small tmpfs, mounted where the test may) leaves whole rows in the
table, which the report counts, is said at once (in a terminal's bottom row while the games go on) and
ends with 2; an earlier report on the full disk stays whole. A spent key script ends the run with every
file complete. Usage: OutputFilesTest.py BINARY"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from XServer import XServer  # noqa: E402

BINARY = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="wolkenhainer-files-")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def run(*args, keys="x +10 Esc", timeout=120):
    return subprocess.run([BINARY, "--headless", "--seed=1", "--keys=" + keys, *args], capture_output=True,
                          text=True, timeout=timeout)


def snapshot(folder):
    """Every entry of the folder: a link's target, a file's bytes, a folder's own snapshot."""
    seen = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.islink(path):
            seen[name] = ("link", os.readlink(path))
        elif os.path.isdir(path):
            seen[name] = ("folder", snapshot(path))
        else:
            seen[name] = ("file", open(path, "rb").read())
    return seen


# Refused starts: each bad path, the same file twice (by name, through a symbolic link, a hard link), a
# dump of the key script onto the table. Nothing changes, nothing is left behind.
here = os.path.join(WORK, "refused")
os.mkdir(here)
os.mkdir(os.path.join(here, "sub"))
for name, text in (("k.csv", b"Spiel;earlier table\r\n1;2\r\n"), ("r.html", b"<p>earlier report</p>"), ("d.bin", b"dump")):
    open(os.path.join(here, name), "wb").write(text)
os.symlink("k.csv", os.path.join(here, "soft.csv"))
os.link(os.path.join(here, "k.csv"), os.path.join(here, "hard.csv"))
os.symlink("sub", os.path.join(here, "folder-link"))
before = snapshot(here)
table, report = os.path.join(here, "k.csv"), os.path.join(here, "r.html")
cases = [
    # (what is wrong, the options, the key script, what the message says)
    ("the report's folder is missing", ["--csv=" + table, "--report=" + os.path.join(here, "missing", "x.html")], None,
     "cannot write the report to %s: No such file or directory" % os.path.join(here, "missing", "x.html")),
    ("the table's folder is missing", ["--csv=" + os.path.join(here, "missing", "t.csv"), "--report=" + report], None,
     "cannot write the table to"),
    ("the report is a folder", ["--csv=" + table, "--report=" + os.path.join(here, "sub")], None, "Is a directory"),
    ("the report is a folder through a link", ["--csv=" + table, "--report=" + os.path.join(here, "folder-link")], None,
     "Is a directory"),
    ("the report's folder is a file", ["--csv=" + table, "--report=" + os.path.join(table, "x.html")], None,
     "Not a directory"),
    ("the same file twice", ["--csv=" + table, "--report=" + table], None, "the table is written there"),
    ("the same file by another name", ["--csv=" + table, "--report=" + os.path.join(here, "sub", "..", "k.csv")], None,
     "the table is written there"),
    ("the same file through a symbolic link", ["--csv=" + os.path.join(here, "soft.csv"), "--report=" + table], None,
     "the table is written there"),
    ("the same file through a hard link", ["--csv=" + table, "--report=" + os.path.join(here, "hard.csv")], None,
     "the table is written there"),
    ("a dump onto the report", ["--csv=" + table, "--report=" + report], "x +10 dump=%s Esc" % report,
     "cannot write the screen dump to %s: the report is written there" % report),
    ("a dump's folder is missing", ["--csv=" + table, "--report=" + report],
     "x +10 shot=%s Esc" % os.path.join(here, "missing", "s.png"), "cannot write the screenshot to"),
]
for what, options, keys, said in cases:
    result = run(*options, keys=keys or "x +10 Esc")
    check(result.returncode == 2 and result.stdout == "" and said in result.stderr,
          "%s: exit %d, %r" % (what, result.returncode, result.stderr))
    check(snapshot(here) == before, "%s: every file as it was" % what)

# A folder that cannot be written: a read-only tmpfs (root writes anywhere else; skipped where none mounts).
readonly = os.path.join(WORK, "readonly")
os.mkdir(readonly)
if subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=16k", "tmpfs", readonly], capture_output=True).returncode != 0:
    print("SKIP: a folder that cannot be written: no read-only tmpfs could be mounted")
else:
    try:
        result = run("--csv=" + table, "--report=" + os.path.join(readonly, "r.html"))
        check(result.returncode == 2 and "cannot write the report to %s: Read-only file system" % os.path.join(readonly, "r.html")
              in result.stderr, "a folder that cannot be written: exit %d, %r" % (result.returncode, result.stderr))
        check(snapshot(here) == before, "a folder that cannot be written: every file as it was")
    finally:
        subprocess.run(["umount", readonly], capture_output=True)

# A good run through the links: the table and the report go to the files the links name; the links stay.
result = run("--csv=" + os.path.join(here, "soft.csv"), "--report=" + os.path.join(here, "folder-link", "r.html"))
check(result.returncode == 0, "through links: exit %d %r" % (result.returncode, result.stderr))
check(os.path.islink(os.path.join(here, "soft.csv")) and open(table, "rb").read().startswith(b"\xef\xbb\xbfSpiel;"),
      "through links: the table is written where the link leads, the link stays")
check(open(os.path.join(here, "sub", "r.html"), "rb").read().rstrip().endswith(b"</html>"),
      "through links: the report is in the linked folder")
check(sorted(os.listdir(here)) == sorted(before) and sorted(os.listdir(os.path.join(here, "sub"))) == ["r.html"],
      "through links: no file left beside them: %s" % os.listdir(here))


# A key script that is spent while the games run on ends the run at the next key check, every file
# complete: free running, after silent games, paced to the display, with the trace.
for words in ([], ["PRECALC", "50000"], ["SMOOTH"], ["SCOPE", "STAT", "4"]):
    name = "spent " + (" ".join(words) or "free running")
    table, report = os.path.join(WORK, "spent.csv"), os.path.join(WORK, "spent.html")
    result = run("--csv=" + table, "--report=" + report, *words, keys="x +2000", timeout=60)
    check(result.returncode == 3 and result.stderr == "key script ended\n",
          "%s: exit %d, %r" % (name, result.returncode, result.stderr))
    game = re.search(r"Spiel\s*:\s*(\d+)", result.stdout)
    rows = open(table, "rb").read().split(b"\r\n")[1:-1]
    check(game is not None and rows and int(rows[-1].split(b";")[0]) == int(game.group(1)),
          "%s: the table's last row is the game on the screen" % name)
    check(game is not None and 'id="games">%s' % game.group(1) in open(report, encoding="utf-8").read(),
          "%s: the report is written, with the screen's games" % name)
# A script that ends with Esc, or at a wait, as before.
result = run(keys="x +2000 Esc")
check(result.returncode == 0 and "Und Tschüß" in result.stdout, "a script ending with Esc: exit %d" % result.returncode)
result = run("WAIT", keys="x +100 Space +100 Space")
check(result.returncode == 3 and re.search(r"Spiel\s*:\s*3\b", result.stdout), "a script ending at a wait: exit %d" % result.returncode)


def table_rows(path):
    """The table's rows after its header, each checked whole: seven fields, the last one the tosses."""
    raw = open(path, "rb").read()
    check(raw.endswith(b"\r\n"), "%s ends with a whole row" % path)
    rows = raw.split(b"\r\n")[1:-1]
    broken = [row for row in rows if len(row.split(b";")) != 7 or not row.endswith(b"Zahl")]
    check(not broken, "%s: only whole rows (%s)" % (path, broken[:1]))
    return rows


def report_count(path):
    """The number of games the report says the table holds."""
    text = open(path, encoding="utf-8").read()
    note = text[text.index('id="table-note"'):]
    match = re.search(r"nur die ersten (\d+) der (\d+) gezeigten Spiele, jedes in einer ganzen Zeile: danach war "
                      r"der Datenträger voll", note)
    return int(match.group(1)) if match else None


# A disk that fills during the run: a tmpfs of 64 KiB, mounted for the test (as root; skipped elsewhere).
disk = os.path.join(WORK, "disk")
os.mkdir(disk)
mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=0755", "tmpfs", disk], capture_output=True, text=True)
if mounted.returncode != 0:
    print("SKIP: the full disk: no tmpfs could be mounted (%s)" % mounted.stderr.strip())
else:
    try:
        # The table on the full disk, the report beside: whole rows, said at once, the report's count.
        table, report = os.path.join(disk, "t.csv"), os.path.join(WORK, "full.html")
        result = run("--csv=" + table, "--report=" + report, keys="x +20000 Esc")
        rows = table_rows(table)
        check(result.returncode == 2, "full disk: exit %d" % result.returncode)
        said = "cannot write the table to %s: No space left on device (it holds the first %d games shown, whole rows)" % (table, len(rows))
        check(result.stderr.count(said) == 1, "full disk: said once, with the table's games: %r" % result.stderr)
        check(0 < len(rows) < 20000, "full disk: the table stops early (%d rows)" % len(rows))
        check(report_count(report) == len(rows), "full disk: the report's count %s, the table's rows %d" % (report_count(report), len(rows)))
        check("Und Tschüß" in result.stdout, "full disk: the run went on to its end")
        os.remove(table)

        # The report on the full disk too: the earlier report stays whole, and no file is left beside it.
        earlier = os.path.join(disk, "r.html")
        open(earlier, "w").write("<!DOCTYPE html>\n<html><p>the earlier report</p></html>\n")
        result = run("--csv=" + table, "--report=" + earlier, keys="x +20000 Esc")
        check(result.returncode == 2 and "cannot write the report to " + earlier in result.stderr,
              "full disk, the report too: exit %d, %r" % (result.returncode, result.stderr))
        check(open(earlier).read() == "<!DOCTYPE html>\n<html><p>the earlier report</p></html>\n",
              "full disk: the earlier report stays whole")
        check(sorted(os.listdir(disk)) == ["r.html", "t.csv"], "full disk: nothing left beside: %s" % os.listdir(disk))
        table_rows(table)
        os.remove(table)

        # In a terminal one row taller than the page: the bottom row says it while the games run on.
        if shutil.which("tmux"):
            socket = "wolken-files-%d" % os.getpid()
            status = os.path.join(WORK, "term.status")
            script = os.path.join(WORK, "term.sh")
            open(script, "w").write('"%s" --terminal --seed=9 --csv="%s" DELAY 1 2>"%s.err"; echo $? > "%s"\n'
                                    % (BINARY, table, status, status))
            tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
            subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "26", "bash --norc --noprofile " + script], check=True)
            subprocess.run(tmux + ["set-option", "-g", "remain-on-exit", "on"], check=True)
            try:
                deadline = time.time() + 60
                def pane():
                    return subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True, text=True).stdout
                while time.time() < deadline and "Das Wolkenhainer Spiel" not in pane():
                    time.sleep(0.1)
                subprocess.run(tmux + ["send-keys", "x"], check=True)
                while time.time() < deadline and "cannot write the table" not in pane():
                    time.sleep(0.1)
                bottom = pane().rstrip("\n").split("\n")[-1]
                check(bottom.startswith("cannot write the table to "), "terminal: the bottom row says it: %r" % bottom)
                check(not os.path.exists(status), "terminal: the run goes on meanwhile")
                subprocess.run(tmux + ["send-keys", "Escape"], check=True)
                while time.time() < deadline and not os.path.exists(status):
                    time.sleep(0.1)
                check(os.path.exists(status) and open(status).read().strip() == "2", "terminal: exit code 2")
                check("cannot write the table to " in open(status + ".err").read(), "terminal: standard error says it after the run")
                table_rows(table)
            finally:
                subprocess.run(tmux + ["kill-server"], capture_output=True)
            os.remove(table)

        # In a window (Xvfb): its title says it while the games go on.
        if shutil.which("Xvfb") and shutil.which("xdotool"):
            x_server = XServer("1024x768x24")
            display = x_server.display
            environment = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software")
            environment.pop("WAYLAND_DISPLAY", None)
            window = None
            try:
                deadline = time.time() + 60
                def xdotool(*words):
                    return subprocess.run(["xdotool", *words], env=environment, capture_output=True, text=True)
                while time.time() < deadline and xdotool("getmouselocation").returncode != 0:
                    time.sleep(0.1)
                window = subprocess.Popen([BINARY, "--window", "--seed=4", "--csv=" + table, "DELAY", "1"], env=environment,
                                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                while time.time() < deadline and window.poll() is None and xdotool("search", "--name", "cannot write the table").returncode != 0:
                    xdotool("key", "x")
                    time.sleep(0.2)
                found = xdotool("search", "--name", "cannot write the table")
                check(found.returncode == 0 and window.poll() is None,
                      "window: the title says it while the games go on (%s)" % window.poll())
                if found.returncode == 0:
                    title = xdotool("getwindowname", found.stdout.split()[0]).stdout.strip()
                    check(title.startswith("Wolkenhainer - cannot write the table to %s: No space left on device" % table),
                          "window: the title %r" % title)
                window.terminate()
                _, errors = window.communicate(timeout=30)
                check(window.returncode == 2 and "cannot write the table to " in errors,
                      "window: exit %s, standard error after the run %r" % (window.returncode, errors))
                table_rows(table)
            finally:
                if window is not None and window.poll() is None:
                    window.kill()
                x_server.close()
    finally:
        subprocess.run(["umount", disk], capture_output=True)

shutil.rmtree(WORK, ignore_errors=True)
print("%s: %d failures" % ("FAIL" if failures else "OK", len(failures)))
sys.exit(1 if failures else 0)
