#!/usr/bin/env bash
# An installation as a packager makes it: cmake --install into a temporary DESTDIR, the ecosystem's own
# validators on what it put there, the installed binary run once, and the uninstallation that takes
# away exactly what was installed. Usage: Install.sh BINARY SOURCE_DIR
set -u
binary=$1
source_dir=$2
build=$(dirname "$binary")
app=org.wolkenhainer.Wolkenhainer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
passed=0
pass() { passed=$((passed + 1)); }

# The install writes its manifest into the build folder; the run here keeps the one of a real
# installation from that folder as it was.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$work/manifest.kept"
restore_manifest() { if [ -f "$work/manifest.kept" ]; then mv "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; restore_manifest; fail "cmake --install"; }
for file in bin/wolkenhainer lib/wolkenhainer/wolkenhainer-window.so share/man/man6/wolkenhainer.6 "share/applications/$app.desktop" \
    "share/metainfo/$app.metainfo.xml" share/icons/hicolor/16x16/apps/$app.png share/icons/hicolor/48x48/apps/$app.png \
    share/icons/hicolor/128x128/apps/$app.png share/icons/hicolor/256x256/apps/$app.png; do
    [ -f "$root/usr/$file" ] || { restore_manifest; fail "not installed: /usr/$file"; }
done
[ -x "$root/usr/bin/wolkenhainer" ] || { restore_manifest; fail "the binary is not executable"; }
pass

# Each icon is a PNG of its size (the width and height of the IHDR chunk, bytes 16-23).
for size in 16 22 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
    header=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
    expected=$(printf '%08x%08x' "$size" "$size")
    [ "$header" = "$expected" ] || { restore_manifest; fail "icon $size: IHDR says $header"; }
done
pass

desktop-file-validate "$root/usr/share/applications/$app.desktop" || { restore_manifest; fail "desktop-file-validate"; }
grep -qx "Exec=wolkenhainer --window" "$root/usr/share/applications/$app.desktop" || { restore_manifest; fail "the desktop entry does not start the window"; }
pass
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log"; restore_manifest; fail "appstreamcli validate"; }
pass
mandoc -Tlint -Wwarning "$root/usr/share/man/man6/wolkenhainer.6" || { restore_manifest; fail "mandoc -Tlint"; }
# The page names every host option the program knows and every program word.
help=$("$root/usr/bin/wolkenhainer" --help)
for option in $(grep -o -- '--[a-z-]*' <<<"$help" | sort -u); do
    grep -qF -- "${option//-/\\-}" "$root/usr/share/man/man6/wolkenhainer.6" || { restore_manifest; fail "the manual page lacks $option"; }
done
for word in EINSATZ PRECALC DELAY STAT SCOPE WAIT PAGE SMOOTH; do
    grep -q "^\.B.* $word\b\|^\.B $word" "$root/usr/share/man/man6/wolkenhainer.6" || { restore_manifest; fail "the manual page lacks $word"; }
done
pass

# The page names every environment variable the program reads.
for variable in $(cat "$source_dir"/frontend/*.cpp "$source_dir"/frontend/*/*.cpp | grep -o 'getenv("[A-Za-z_]*")' | sed 's/getenv("\(.*\)")/\1/' | sort -u); do
    grep -q "^\.B.*$variable" "$root/usr/share/man/man6/wolkenhainer.6" || { restore_manifest; fail "the manual page lacks $variable"; }
done
pass

# README, the user's guide, names every host option as well.
for option in $(grep -o -- '--[a-z-]*' <<<"$help" | sort -u); do
    grep -qF -- "\`$option" "$source_dir/README.md" || { restore_manifest; fail "README lacks $option"; }
done
pass

# The installed binary, once, headless.
rows=$("$root/usr/bin/wolkenhainer" --headless --seed=1 --keys="x +100 Esc") || { restore_manifest; fail "the installed binary failed"; }
grep -qxF "Und Tschüß..." <<<"$rows" || { restore_manifest; fail "the installed binary's rows: $rows"; }
pass

# Uninstalling takes away exactly what was installed: no file is left, and a file of someone else's
# beside ours stays.
mkdir -p "$root/usr/share/applications"
echo keep >"$root/usr/share/applications/other.desktop"
DESTDIR="$root" bash "$source_dir/scripts/uninstall.sh" "$build" >"$work/uninstall.log" || { restore_manifest; fail "uninstall"; }
left=$(find "$root" -type f ! -name other.desktop)
[ -z "$left" ] || { restore_manifest; fail "left after uninstalling: $left"; }
[ -f "$root/usr/share/applications/other.desktop" ] || { restore_manifest; fail "uninstalling took a file that was not ours"; }
restore_manifest
pass

echo "Install: $passed passed, 0 failed"
