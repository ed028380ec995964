"""A real screen reader listening to the page: Orca, the GNOME screen reader, beside a real Chromium window on
Xvfb, with no desktop, sound card or window manager. Everything Orca would speak is taken as text from its
debug output (the lines it hands to speech-dispatcher), so a test hears what a blind pupil would.

The whole session runs in a process namespace of its own (see `run_isolated`), so that the helpers D-Bus
starts by itself (the accessibility registry, speech-dispatcher, dconf, portals) end with the test."""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Browser import find_chromium

ISOLATED = "WOLKEN_SCREEN_READER_ISOLATED"

# Orca's own settings file: the same as its defaults but for the reading of the whole page at load.
NO_SAY_ALL = {"general": {"sayAllOnLoad": False},
              "profiles": {"default": {"profile": ["Default", "default"], "sayAllOnLoad": False}},
              "pronunciations": {}, "keybindings": {}}

SPEECHD_CONF = """AudioOutputMethod "alsa"
AudioALSADevice "default"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
"""
# Speech must have somewhere to go, or Orca stops after two sentences: a sound device that plays at once.
ASOUNDRC = "pcm.!default { type null }\nctl.!default { type hw card 0 }\n"

SPOKEN = re.compile(r"SPEECH DISPATCHER: Speaking '(.*)'\s*$")

# A voice that takes real time (RealtimeVoice.py) in place of the instant one: speech-dispatcher's generic
# module runs it for each text, whole (no splitting at full stops: a text is heard or cut as Orca sent it).
REALTIME_SPEECHD_CONF = """AudioOutputMethod "alsa"
AudioALSADevice "default"
AddModule "realtime" "sd_generic" "realtime.conf"
DefaultModule realtime
DefaultLanguage "de"
"""
REALTIME_MODULE_CONF = """GenericExecuteSynth "printf %%s \\'$DATA\\' | /usr/bin/python3 %s %s"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "de" "utf-8"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "de"
DefaultVoice "de"
GenericMaxChunkLength 100000
GenericDelimiters "\x01"
"""
VOICE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "RealtimeVoice.py")


def german_locale(folder):
    """The environment of a German system: de_DE.UTF-8, made by localedef into a folder of the test's own
    where the system has none installed."""
    if "de_DE.utf8" in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout:
        return {"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}
    locales = os.path.join(folder, "locale")
    os.makedirs(locales, exist_ok=True)
    subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(locales, "de_DE.UTF-8")],
                   check=True, capture_output=True, timeout=120)
    return {"LANG": "de_DE.UTF-8", "LANGUAGE": "de", "LOCPATH": locales}


def missing_programs():
    wanted = ["orca", "Xvfb", "dbus-launch", "xdotool", "script", "unshare", "espeak-ng", "localedef",
              "/usr/libexec/at-spi-bus-launcher"]
    return [name for name in wanted if shutil.which(name) is None and not os.access(name, os.X_OK)]


def run_isolated(argv):
    """Runs this process again inside a PID namespace of its own, which ends every process started in it
    when the test ends; as root directly, otherwise in a user namespace. Returns the exit code, or None
    where neither can be made."""
    if os.environ.get(ISOLATED):
        return None
    env = dict(os.environ, **{ISOLATED: "1"})
    ways = [["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]]
    if os.geteuid() != 0:
        ways = [["unshare", "--user", "--map-root-user", "--pid", "--fork", "--kill-child", "--mount-proc"]]
    for way in ways:
        probe = subprocess.run(way + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if probe.returncode == 0:
            return subprocess.run(way + [sys.executable] + argv, env=env).returncode
    return None


class ScreenReader:
    """Orca and one Chromium window showing `url`, each in a private home. `say_all` is Orca's own
    default: the whole page read aloud once it has loaded. `realtime`: a voice that takes as long as a
    pupil's ear (RealtimeVoice.py), where a key cuts off what is still being spoken, and only what was
    spoken to its end counts as heard; otherwise every text Orca sends counts at once. `german`: the
    system's language German, so that Orca's own words are German, as a German pupil's are."""

    def __init__(self, url, say_all, realtime=False, german=False):
        if os.getpid() != 1:
            raise RuntimeError("a screen reader session runs only as the first process of its own namespace")
        self.folder = tempfile.mkdtemp(prefix="wolkenhainer-orca-")
        self.processes = []
        self.typescript = os.path.join(self.folder, "orca.typescript")
        self.voice_log = os.path.join(self.folder, "voice.log") if realtime else None
        self.german = german
        self.sent = []      # [monotonic time read, text] of every text Orca handed to speech
        self.voiced = []    # {"text", "start", "end" or None, "seconds"} of every text the voice began
        self.started_at = time.monotonic()
        self.env = self._environment()
        try:
            self._start_display()
            self._start_bus()
            self._start_orca(say_all)
            self.loaded_at = time.monotonic()
            self._start_chromium(url)
        except BaseException:
            self.close()
            raise

    @property
    def heard(self):
        """The texts heard, in order: with the real-time voice those spoken to their end."""
        self._read()
        if self.voice_log is None:
            return [text for _, text in self.sent]
        return [entry["text"] for entry in self.voiced if entry["end"] is not None]

    def _environment(self):
        home = os.path.join(self.folder, "home")
        env = dict(os.environ)
        env.update({
            "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.folder, "runtime"),
            "NO_AT_BRIDGE": "0", "ACCESSIBILITY_ENABLED": "1", "GTK_MODULES": "gail:atk-bridge",
            "LANG": "C.UTF-8",
        })
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            os.makedirs(env[name], mode=0o700, exist_ok=True)
        if self.german:
            env.update(german_locale(self.folder))
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(speechd, "modules"), exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
            conf.write(REALTIME_SPEECHD_CONF if self.voice_log else SPEECHD_CONF)
        if self.voice_log:
            with open(os.path.join(speechd, "modules", "realtime.conf"), "w") as conf:
                conf.write(REALTIME_MODULE_CONF % (VOICE, self.voice_log))
        with open(os.path.join(home, ".asoundrc"), "w") as conf:
            conf.write(ASOUNDRC)
        return env

    def _spawn(self, command, **kwargs):
        with open(os.path.join(self.folder, os.path.basename(command[0]) + ".log"), "ab") as log:
            process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def _start_display(self):
        reading, writing = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(writing), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                    pass_fds=(writing,))
        os.close(writing)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(reading, 16)
            if not chunk:
                break
            number += chunk
        os.close(reading)
        if not number.strip():
            raise RuntimeError("Xvfb named no display")
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _start_bus(self):
        launched = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, capture_output=True, text=True,
                                  check=True, timeout=30)
        for name, value in re.findall(r"^(\w+)='([^']*)'", launched.stdout, re.MULTILINE):
            self.env[name] = value
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # The accessibility bus comes up a moment after its launcher: switch it on once it answers.
        deadline = time.monotonic() + 30
        while True:
            switched = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                 "variant:boolean:true"], env=self.env, capture_output=True, timeout=30)
            if switched.returncode == 0:
                return
            if time.monotonic() > deadline:
                raise RuntimeError("the accessibility bus did not answer: " + switched.stderr.decode())
            time.sleep(0.1)

    def _start_orca(self, say_all):
        prefs = os.path.join(self.folder, "orca-prefs")
        os.makedirs(prefs)
        if not say_all:
            with open(os.path.join(prefs, "user-settings.conf"), "w") as conf:
                json.dump(NO_SAY_ALL, conf)
        # Orca writes its debug log in blocks to a file; through a terminal it comes line by line.
        self._spawn(["script", "-qfec", "orca -u %s --debug-file=/dev/tty" % prefs, self.typescript])
        self.wait_to_hear(r"Screen reader on|Bildschirmleser an", timeout=60, what="Orca to start")

    def _start_chromium(self, url):
        profile = os.path.join(self.folder, "chromium")
        os.makedirs(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
            json.dump({"translate": {"enabled": False}}, preferences)  # else a translation bubble opens
        command = [find_chromium(), "--force-renderer-accessibility", "--disable-gpu", "--no-first-run",
                   "--disable-quic", "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--window-size=1200,900", "--user-data-dir=" + profile, url]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self._spawn(command)
        deadline = time.monotonic() + 60
        while True:
            found = subprocess.run(["xdotool", "search", "--name", "Wolkenhainer"], env=self.env,
                                   capture_output=True, text=True)
            if found.stdout.split():
                self.window = found.stdout.split()[0]
                break
            if time.monotonic() > deadline:
                raise RuntimeError("no Chromium window came")
            time.sleep(0.1)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.env, check=True, timeout=30)

    def _read(self):
        now = time.monotonic()
        for line in self._new_lines("typescript", self.typescript):
            spoken = SPOKEN.search(line)
            if spoken:
                text = re.sub(r"<[^>]*>", "", spoken.group(1)).strip()
                if text:
                    self.sent.append([now, text])
        if self.voice_log is None:
            return
        for line in self._new_lines("voice", self.voice_log):
            entry = json.loads(line)
            if entry["event"] == "start":
                self.voiced.append({"pid": entry["pid"], "text": entry["text"], "start": entry["at"],
                                    "end": None, "seconds": entry["seconds"]})
            elif entry["event"] == "end":
                for voiced in reversed(self.voiced):
                    if voiced["pid"] == entry["pid"]:
                        voiced["end"] = entry["at"]
                        break

    def _new_lines(self, which, path):
        try:
            with open(path, "rb") as log:
                log.seek(getattr(self, "%s_offset" % which, 0))
                data = log.read()
        except FileNotFoundError:
            return []
        end = data.rfind(b"\n") + 1
        setattr(self, "%s_offset" % which, getattr(self, "%s_offset" % which, 0) + end)
        return data[:end].decode("utf-8", "replace").splitlines()

    def mark(self):
        """Where what is heard from now on begins: with the real-time voice, the texts begun from now on."""
        self._read()
        return len(self.voiced) if self.voice_log else len(self.sent)

    def since(self, mark):
        """What was heard after `mark`, in order (with the real-time voice: begun after it and ended)."""
        self._read()
        if self.voice_log is None:
            return [text for _, text in self.sent[mark:]]
        return [entry["text"] for entry in self.voiced[mark:] if entry["end"] is not None]

    def cut_since(self, mark):
        """With the real-time voice: the texts begun after `mark` and cut off (or still being spoken)."""
        self._read()
        return [entry["text"] for entry in self.voiced[mark:] if entry["end"] is None] if self.voice_log else []

    def page_loading_at(self):
        """When the page began to load, as the pupil hears it: Orca's "Es wird geladen." ("Loading."), or
        else Chromium's start."""
        self._read()
        return next((entry["start"] for entry in self.voiced if re.match(r"Es wird geladen|Loading", entry["text"])),
                    self.loaded_at)

    def heard_entries(self, mark=0):
        """With the real-time voice: the entries (text, start, end) begun after `mark` and spoken to their end."""
        self._read()
        return [entry for entry in self.voiced[mark:] if entry["end"] is not None]

    def wait_to_hear(self, pattern, since=0, timeout=20.0, what=None, begun=False):
        """Waits until a text matching `pattern` (after `since`) has been heard and returns it; a failure
        names all that was heard meanwhile (and, with the real-time voice, what was cut). `begun`: with the
        real-time voice, a text that has begun is enough (a long one the next key will cut off)."""
        wanted = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            texts = self.since(since) + (self.cut_since(since) if begun else [])
            for text in texts:
                if wanted.search(text):
                    return text
            if time.monotonic() > deadline:
                heard = "\n  ".join(self.since(since)) or "(nothing)"
                cut = "\n  ".join(self.cut_since(since))
                raise AssertionError("waited %.0f s in vain to hear %s (%r); heard:\n  %s%s"
                                     % (timeout, what or "it", pattern, heard, "\ncut off:\n  " + cut if cut else ""))
            time.sleep(0.05)

    def wait_until_quiet(self, timeout=120.0):
        """Waits until the voice has nothing left to say (with the instant voice: at once)."""
        deadline = time.monotonic() + timeout
        while self.voice_log is not None:
            self._read()
            last = self.voiced[-1] if self.voiced else None
            busy = last is not None and last["end"] is None and time.monotonic() < last["start"] + last["seconds"] + 1.0
            if not busy and time.monotonic() - self._last_voice_event() > 1.5:
                return
            if time.monotonic() > deadline:
                raise AssertionError("the voice did not fall silent within %.0f s" % timeout)
            time.sleep(0.1)

    def _last_voice_event(self):
        times = [self.started_at] + [e["start"] for e in self.voiced] + [e["end"] for e in self.voiced if e["end"]]
        return max(times)

    def press(self, *keys):
        """Presses keys as xdotool names them ("Return", "ctrl+m", "shift+Tab", "1") into the window."""
        subprocess.run(["xdotool", "key", *keys], env=self.env, check=True, timeout=30)

    def close(self):
        """Ends every other process of the namespace: Orca runs in a terminal session of its own under
        `script`, and the bus starts daemons of its own; one left over keeps the next Orca from starting."""
        for entry in os.listdir("/proc"):  # this namespace's processes only (we are its first)
            if entry.isdigit() and int(entry) != os.getpid():
                try:
                    os.kill(int(entry), signal.SIGKILL)
                except ProcessLookupError:
                    pass
        for process in self.processes:
            process.wait()
        # As the namespace's first process this one inherits the orphans: reap them all, or Orca's own
        # check for another screen reader finds the last one's remains.
        while True:
            try:
                os.wait()
            except ChildProcessError:
                break
        shutil.rmtree(self.folder, ignore_errors=True)
