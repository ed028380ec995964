#!/usr/bin/python3
"""The files a run writes, where things go wrong: a start refused for a path leaves every file as it was;
a disk that fills during the run (a small tmpfs, mounted where the test may) leaves whole rows in the
table, which the report counts, is said at once (in a terminal's bottom row while the games go on) and
ends with 2; an earlier report on the full disk stays whole. A spent key script ends the run with every
file complete. Usage: OutputFilesTest.py BINARY"""

import os
import pty
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from XServer import XServer  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])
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
        elif stat.S_ISFIFO(os.stat(path).st_mode):
            seen[name] = ("fifo", None)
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
os.symlink("nothing-there.csv", os.path.join(here, "dangling.csv"))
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
    ("two dumps to one file", ["--csv=" + table], "x +10 dump=%s +10 dump=%s Esc" % ((os.path.join(here, "d.bin"),) * 2),
     "cannot write the screen dump to %s: the screen dump is written there" % os.path.join(here, "d.bin")),
    ("a screenshot onto the table through a link", ["--csv=" + table],
     "x +10 shot=%s Esc" % os.path.join(here, "soft.csv"), "cannot write the screenshot to %s: the table is written there"
     % os.path.join(here, "soft.csv")),
    ("a font dump onto a new report", ["--report=" + os.path.join(here, "new.html")],
     "x +10 font=%s Esc" % os.path.join(here, "sub", "..", "new.html"), "the report is written there"),
    ("a link to nothing as the table", ["--csv=" + os.path.join(here, "dangling.csv")], None,
     "cannot write the table to %s: it is a symbolic link to a file that is not there" % os.path.join(here, "dangling.csv")),
    ("a link to nothing as the report", ["--csv=" + table, "--report=" + os.path.join(here, "dangling.csv")], None,
     "it is a symbolic link to a file that is not there"),
    ("a FIFO named twice", ["--csv=" + os.path.join(here, "fifo"), "--report=" + os.path.join(here, "fifo")], None,
     "the table is written there"),
    # A start the key script refuses: found before the table is created.
    ("a key the script does not know", ["--csv=" + table, "--report=" + report], "x +100 Foo", 'unknown token: "Foo"'),
    ("a character code past 255", ["--csv=" + table], "x chr=300", "chr= takes a character code"),
    ("a scan code 0", ["--csv=" + table], "x ext=0", "ext= takes a scan code"),
    ("a pause below zero", ["--csv=" + table], "x +-1", "a pause is +"),
    ("a dump without a name", ["--csv=" + table], "x dump=", "a dump needs a file name"),
]
os.mkfifo(os.path.join(here, "fifo"))
before = snapshot(here)
for what, options, keys, said in cases:
    result = run(*options, keys=keys or "x +10 Esc")
    check(result.returncode == 2 and result.stdout == "" and said in result.stderr,
          "%s: exit %d, %r" % (what, result.returncode, result.stderr))
    check(snapshot(here) == before, "%s: every file as it was" % what)

# A start the front end refuses touches no file either: it is refused before the table is created.
def refused_start(args, environment, with_terminal):
    """Runs the binary with standard input and output a new terminal (pty) or /dev/null; (code, errors)."""
    if with_terminal:
        main, side = pty.openpty()
        process = subprocess.Popen([BINARY, *args], stdin=side, stdout=side, stderr=subprocess.PIPE, env=environment)
        os.close(side)
    else:
        process = subprocess.Popen([BINARY, *args], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, env=environment)
    _, errors = process.communicate(timeout=60)
    if with_terminal:
        os.close(main)
    return process.returncode, errors.decode()


no_display = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
for what, args, environment, with_terminal, said in (
        ("--terminal without a terminal", ["--terminal"], no_display, False, "needs a terminal on standard input"),
        ("TERM=dumb", ["--terminal"], dict(no_display, TERM="dumb"), True, "TERM=dumb"),
        ("no display and no terminal", [], no_display, False, "needs a terminal on standard input"),
        ("--window with no display and no terminal", ["--window"], no_display, False, "needs a terminal on standard input")):
    code, errors = refused_start(["--seed=1", "--csv=" + table, "--report=" + report, *args], environment, with_terminal)
    check(code == 2 and said in errors, "%s: exit %d, %r" % (what, code, errors))
    check(snapshot(here) == before, "%s: every file as it was" % what)

# The same file standing for standard output: the screen's rows would be lost with the file renamed over.
with open(os.path.join(here, "k.csv"), "ab") as screen_file:
    result = subprocess.run([BINARY, "--headless", "--seed=1", "--keys=x +10 Esc", "--csv=" + table], stdout=screen_file,
                            stderr=subprocess.PIPE, text=True, timeout=60)
check(result.returncode == 2 and "cannot write the table to %s: standard output is written there" % table in result.stderr,
      "the table is standard output's file: exit %d, %r" % (result.returncode, result.stderr))
check(snapshot(here) == before, "the table is standard output's file: every file as it was")

# The class's codes are never overwritten: by the report, the table, through a link, or read from standard input.
pupil = subprocess.run([BINARY, "--headless", "--seed=1", "--keys=x +10 Esc", "--report=" + os.path.join(WORK, "pupil.html")],
                       capture_output=True, timeout=60)
codes = os.path.join(here, "klasse.txt")
pupils = "Anna: %s\n" % re.search(r'id="code"><code>([^<]+)</code>', open(os.path.join(WORK, "pupil.html"), encoding="utf-8").read()).group(1)
open(codes, "w").write(pupils)
os.symlink("klasse.txt", os.path.join(here, "klasse-link.txt"))
before = snapshot(here)
for what, args, given in (
        ("the class's report onto its codes", ["--class=" + codes, "--report=" + codes], None),
        ("the class's table onto its codes", ["--class=" + codes, "--report=" + report, "--csv=" + codes], None),
        ("the class's table onto its codes through a link",
         ["--class=" + codes, "--report=" + report, "--csv=" + os.path.join(here, "klasse-link.txt")], None),
        ("the class's codes through a link, the report onto them",
         ["--class=" + os.path.join(here, "klasse-link.txt"), "--report=" + codes], None),
        ("the class's codes on standard input, the report onto them", ["--class=-", "--report=" + codes], codes)):
    with open(given or os.devnull, "rb") as given_input:
        result = subprocess.run([BINARY, *args], stdin=given_input, capture_output=True, text=True, timeout=60)
    check(result.returncode == 2 and "aus dieser Datei werden die Codes der Klasse gelesen" in result.stderr,
          "%s: exit %d, %r" % (what, result.returncode, result.stderr))
    check(snapshot(here) == before, "%s: every file as it was" % what)
    open(codes, "w").write(pupils)
result = subprocess.run([BINARY, "--class=" + codes, "--report=" + report], capture_output=True, text=True, timeout=60)
check(result.returncode == 0 and open(codes).read().startswith("Anna: "), "the class pooled beside its codes: exit %d %r"
      % (result.returncode, result.stderr))
os.remove(codes)
os.remove(os.path.join(here, "klasse-link.txt"))
open(report, "wb").write(b"<p>earlier report</p>")
before = snapshot(here)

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


# Streams, as a shell hands them over: each table and report written once, whole and in order, and the
# screen's rows after them; never renamed over, never truncated. The files of a run to regular files are
# what each must hold.
streams = os.path.join(WORK, "streams")
os.mkdir(streams)
plain = subprocess.run([BINARY, "--headless", "--seed=1", "--keys=x +300 Esc", "--csv=" + os.path.join(streams, "t.csv"),
                        "--report=" + os.path.join(streams, "r.html")], capture_output=True, timeout=60)
plain_table = open(os.path.join(streams, "t.csv"), "rb").read()
plain_report = open(os.path.join(streams, "r.html"), "rb").read()
subprocess.run([BINARY, "--headless", "--seed=1", "--keys=x +300 Esc", "--report=" + os.path.join(streams, "r.html")],
               capture_output=True, timeout=60)
report_alone = open(os.path.join(streams, "r.html"), "rb").read()  # it says that no table was written


def without_date(report):
    return re.sub(rb"\d\d\.\d\d\.\d{4}, \d\d:\d\d Uhr", b"DATE", report)


def shell(command):
    """Runs the command line in bash in the streams folder, the binary as $W; its exit code."""
    return subprocess.run(["bash", "-c", command], cwd=streams, env=dict(os.environ, W=BINARY), capture_output=True,
                          timeout=120).returncode


run_words = '--headless --seed=1 --keys="x +300 Esc"'
for what, command, file_name, expected in (
        ("the table to standard output appended to a log", 'echo earlier > log; "$W" %s --csv=/dev/stdout >> log' % run_words,
         "log", b"earlier\n" + plain_table + plain.stdout),
        ("the table to standard output into a file", '"$W" %s --csv=/dev/stdout > out' % run_words,
         "out", plain_table + plain.stdout),
        ("the report to standard output into a file", '"$W" %s --report=/dev/stdout > out' % run_words,
         "out", report_alone + plain.stdout),
        ("the table and the report to standard output, a pipe",
         '"$W" %s --csv=/dev/stdout --report=/dev/stdout | cat > out' % run_words, "out", plain_table + plain_report + plain.stdout),
        ("the table to a process substitution", '"$W" %s --csv=>(cat > sub.csv) > /dev/null; wait $!' % run_words,
         "sub.csv", plain_table),
        ("the report to a process substitution", '"$W" %s --report=>(cat > sub.html) > /dev/null; wait $!' % run_words,
         "sub.html", report_alone),
        ("the table to a FIFO", 'rm -f p; mkfifo p; cat p > fifo.csv & "$W" %s --csv=p > /dev/null; wait $!' % run_words,
         "fifo.csv", plain_table),
        ("the report to a FIFO", 'rm -f p; mkfifo p; cat p > fifo.html & "$W" %s --report=p > /dev/null; wait $!' % run_words,
         "fifo.html", report_alone),
        ("the table to a descriptor of the shell's", '"$W" %s --csv=/dev/fd/3 3> fd.csv > /dev/null' % run_words,
         "fd.csv", plain_table)):
    code = shell(command)
    got = open(os.path.join(streams, file_name), "rb").read() if os.path.exists(os.path.join(streams, file_name)) else b""
    check(code == 0 and without_date(got) == without_date(expected),
          "%s: exit %d, %d bytes of %d, the header %d times" % (what, code, len(got), len(expected), got.count(b"Spiel;")))
    check(not [name for name in os.listdir(streams) if name.startswith(".")], "%s: no file left beside" % what)

# An early signal leaves no hidden file beside the table: the signals wait while it has its hidden name.
# Each run is signalled a moment after its start, at every point of the start in turn.
early = os.path.join(WORK, "early")
os.mkdir(early)
earlier_table = b"Spiel;earlier\r\n"
left = []
for attempt in range(200):
    open(os.path.join(early, "s.csv"), "wb").write(earlier_table)
    process = subprocess.Popen([BINARY, "--headless", "--seed=1", "--keys=x +100000 Esc", "--csv=" + os.path.join(early, "s.csv")],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
    time.sleep((attempt % 50) / 10000)
    process.send_signal((signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1)[attempt % 5])
    process.wait(timeout=60)
    hidden = [name for name in os.listdir(early) if name != "s.csv"]
    content = open(os.path.join(early, "s.csv"), "rb").read()
    if hidden or not (content == earlier_table or content.startswith(b"\xef\xbb\xbfSpiel;")):
        left.append((attempt, hidden, content[:20]))
    for name in hidden:
        os.remove(os.path.join(early, name))
check(not left, "early signals: a hidden file or a broken table left in %d of 200 runs: %s" % (len(left), left[:3]))

# So does a signal at the end, when the silent games' counting threads are there: they block every signal,
# which only the program's own thread takes.
process = subprocess.Popen([BINARY, "--headless", "--seed=1", "--threads=4", "--keys=x +100000 Esc",
                            "--report=" + os.path.join(early, "r.html"), "PRECALC", "2000000000"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
tasks = "/proc/%d/task" % process.pid
deadline = time.time() + 60
while time.time() < deadline and process.poll() is None and len(os.listdir(tasks)) < 2:
    time.sleep(0.01)
masks = {}
for task in os.listdir(tasks) if process.poll() is None else []:
    status = open(os.path.join(tasks, task, "status")).read()
    masks[int(task)] = int(re.search(r"SigBlk:\s*([0-9a-f]+)", status).group(1), 16)
process.kill()
process.wait()
workers = [mask for task, mask in masks.items() if task != process.pid]
standard = sum(1 << (number - 1) for number in range(1, 32) if number not in (signal.SIGKILL, signal.SIGSTOP))
check(workers and all(mask & standard == standard for mask in workers) and masks.get(process.pid) == 0,
      "counting threads: every signal blocked in each (%s)" % {task: hex(mask) for task, mask in masks.items()})

# Headless, signalled: SIGINT, SIGTERM, SIGHUP and SIGQUIT each end the run with the table and the report
# complete, the screen's rows after them, and then end the process as the signal does.
for name in ("SIGINT", "SIGTERM", "SIGHUP", "SIGQUIT"):
    number = getattr(signal, name)
    table, report = os.path.join(WORK, "signalled.csv"), os.path.join(WORK, "signalled.html")
    for path in (table, report):
        if os.path.exists(path):
            os.remove(path)
    process = subprocess.Popen([BINARY, "--headless", "--seed=6", "--csv=" + table, "--report=" + report,
                                "--keys=x +100000000 Esc", "DELAY", "1"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
    deadline = time.time() + 60
    while time.time() < deadline and (not os.path.exists(table) or open(table, "rb").read().count(b"\r\n") < 100):
        time.sleep(0.05)
    process.send_signal(number)
    screen, errors = process.communicate(timeout=60)
    game = re.search(r"Spiel\s*:\s*(\d+)", screen)
    rows = open(table, "rb").read().split(b"\r\n")[1:-1]
    check(process.returncode == -number, "%s: the process ends by the signal (%s, %r)" % (name, process.returncode, errors))
    check(game is not None and rows and int(rows[-1].split(b";")[0]) == int(game.group(1)),
          "%s: the table's last row is the game on the screen" % name)
    check(os.path.exists(report) and game is not None and 'id="games">%s<' % game.group(1) in open(report, encoding="utf-8").read(),
          "%s: the report is written, with the screen's games" % name)

# Links are the system's to follow: a file a link names is written in place through the link (the same
# file, nothing written beside it in its folder), and a link planted in a shared sticky folder is refused
# where the kernel protects such links (fs.protected_symlinks), as any program's open is.
elsewhere = os.path.join(WORK, "elsewhere")
linked = os.path.join(WORK, "linked")
os.mkdir(elsewhere)
os.mkdir(linked)
for name, text in (("t.csv", b"Spiel;earlier\r\n"), ("r.html", b"<p>earlier report</p>")):
    open(os.path.join(elsewhere, name), "wb").write(text)
    os.symlink(os.path.join(elsewhere, name), os.path.join(linked, name))
inodes = {name: os.stat(os.path.join(elsewhere, name)).st_ino for name in ("t.csv", "r.html")}
result = run("--csv=" + os.path.join(linked, "t.csv"), "--report=" + os.path.join(linked, "r.html"), keys="x +300 Esc")
check(result.returncode == 0, "written through links: exit %d %r" % (result.returncode, result.stderr))
check(sorted(os.listdir(elsewhere)) == ["r.html", "t.csv"] and
      {name: os.stat(os.path.join(elsewhere, name)).st_ino for name in inodes} == inodes,
      "written through links: the same files, nothing beside them: %s" % os.listdir(elsewhere))
check(open(os.path.join(elsewhere, "t.csv"), "rb").read().startswith(b"\xef\xbb\xbfSpiel;") and
      open(os.path.join(elsewhere, "r.html"), "rb").read().rstrip().endswith(b"</html>"),
      "written through links: the table and the report in the files the links name")
check(all(os.path.islink(os.path.join(linked, name)) for name in inodes), "written through links: the links stay")
protected = open("/proc/sys/fs/protected_symlinks").read().strip() == "1"
if not protected or os.geteuid() != 0:
    print("SKIP: a link planted in a sticky folder: fs.protected_symlinks is off here, or the test is not root")
else:
    shared = os.path.join(WORK, "shared")
    os.mkdir(shared)
    os.chmod(shared, 0o1777)
    planted = os.path.join(shared, "t.csv")
    os.symlink(os.path.join(elsewhere, "t.csv"), planted)
    os.lchown(planted, 65534, 65534)  # another user's link
    earlier = open(os.path.join(elsewhere, "t.csv"), "rb").read()
    result = run("--csv=" + planted)
    check(result.returncode == 2 and "cannot write the table to %s: Permission denied" % planted in result.stderr,
          "a link planted in a sticky folder: exit %d, %r" % (result.returncode, result.stderr))
    check(open(os.path.join(elsewhere, "t.csv"), "rb").read() == earlier and os.listdir(shared) == ["t.csv"],
          "a link planted in a sticky folder: the file it names as it was, nothing beside the link")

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
# A script that ends with Esc, or at a wait, as before; Esc read at the page pause as the script's last
# key ends the games as Esc does, with the farewell.
result = run(keys="x +2000 Esc")
check(result.returncode == 0 and "Und Tschüß" in result.stdout, "a script ending with Esc: exit %d" % result.returncode)
result = run("PAGE", "--csv=" + os.path.join(WORK, "page.csv"), keys="x +100 Esc")
check(result.returncode == 0 and "Und Tschüß" in result.stdout and result.stderr == "",
      "Esc at the page pause, the script's last key: exit %d, %r" % (result.returncode, result.stderr))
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
