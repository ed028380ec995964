"""An X server of its own (Xvfb) for a browser that needs a display: it picks a free display number itself
and says which (a number of our own choosing may be taken by another server on a busy machine)."""

import os
import shutil
import subprocess


class XServer:
    def __init__(self, size="1280x1024x24"):
        if not shutil.which("Xvfb"):
            raise FileNotFoundError("Xvfb (package xvfb)")
        number_in, number_out = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(number_out), "-screen", "0", size, "-nolisten", "tcp"],
                                       pass_fds=(number_out,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(number_out)
        with os.fdopen(number_in) as numbers:
            number = numbers.readline().strip()  # written once the server takes connections
        if not number:
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()
