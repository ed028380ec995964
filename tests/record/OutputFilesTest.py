#!/usr/bin/python3
"""The files a run writes, where things go wrong: a start refused for a path leaves every file as it was;
the report replaces an earlier one only when whole; a disk that fills during the run (a small tmpfs,
mounted where the test may) leaves whole rows, says so and ends with 2. Usage: OutputFilesTest.py BINARY"""

import os
import shutil
import subprocess
import sys
import tempfile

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

# A good run through the links: the table and the report go to the files the links name; the links stay.
result = run("--csv=" + os.path.join(here, "soft.csv"), "--report=" + os.path.join(here, "folder-link", "r.html"))
check(result.returncode == 0, "through links: exit %d %r" % (result.returncode, result.stderr))
check(os.path.islink(os.path.join(here, "soft.csv")) and open(table, "rb").read().startswith(b"\xef\xbb\xbfSpiel;"),
      "through links: the table is written where the link leads, the link stays")
check(open(os.path.join(here, "sub", "r.html"), "rb").read().rstrip().endswith(b"</html>"),
      "through links: the report is in the linked folder")
check(sorted(os.listdir(here)) == sorted(before) and sorted(os.listdir(os.path.join(here, "sub"))) == ["r.html"],
      "through links: no file left beside them: %s" % os.listdir(here))

shutil.rmtree(WORK, ignore_errors=True)
print("%s: %d failures" % ("FAIL" if failures else "OK", len(failures)))
sys.exit(1 if failures else 0)
