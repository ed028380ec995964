"""An environment in which a spreadsheet runs as on a German teacher's PC."""

import os
import subprocess


def german_locale(work):
    """An environment with a German UTF-8 locale: the system's where it has one, else one made from the
    locales package's sources into `work` (LOCPATH), which needs no root."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower().replace("-", "") == "de_de.utf8" for name in listed):
        return dict(os.environ, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", LANGUAGE="de")
    folder = os.path.join(work, "locale")
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, "de_DE.UTF-8")],
                   check=True, capture_output=True, timeout=120)
    return dict(os.environ, LOCPATH=folder, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", LANGUAGE="de")
