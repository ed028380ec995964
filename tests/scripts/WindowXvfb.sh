#!/usr/bin/env bash
# The window front end under a virtual X server, driven as a person would: it opens by default where a
# display is set, keys typed with xdotool reach the program, the screenshot key saves what the window
# shows, and Esc ends the program with the farewell lines on standard output.
# Usage: WindowXvfb.sh BINARY SOURCE_DIR
set -euo pipefail
binary=$(realpath "$1")
tests="$(dirname "$binary")/wolkenhainer_tests"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh test installs it)"; exit 1; }
done

work=$(mktemp -d)
program=""
xserver=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- standard output"; cat "$work/stdout" 2>/dev/null || true
    echo "--- standard error"; cat "$work/stderr" 2>/dev/null || true
    exit 1
}

# The server picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

cd "$work"
"$binary" --seed=1 STAT 4 >"$work/stdout" 2>"$work/stderr" &
program=$!
window=$(timeout 20 xdotool search --sync --name '^Wolkenhainer$' | head -1) || fail "no window appeared"
xdotool windowfocus --sync "$window"
sleep 1
xdotool key space   # leaves the title
sleep 1
xdotool type s      # the trace on: typed text, through the keyboard layout
sleep 1.5
xdotool key ctrl+shift+s
for _ in $(seq 50); do compgen -G "wolkenhainer-*.png" >/dev/null && break; sleep 0.1; done
shot=$(compgen -G "wolkenhainer-*.png" | head -1) || fail "the screenshot key saved no picture"
xdotool key Escape

for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "Esc did not end the program"
code=0
wait "$program" || code=$?
program=""
[ "$code" -eq 0 ] || fail "exit code $code"

expected=$'Das Wolkenhainer Spiel V2.2\n---------------------------\nUnd Tschüß...'
[ "$(cat "$work/stdout")" = "$expected" ] || fail "the farewell lines are not what standard output shows"

WOLKEN_WINDOW_SCREENSHOT="$work/$shot" "$tests" --gtest_filter='WindowScreenshotCheck.*' >"$work/check" 2>&1 \
    || { cat "$work/check"; fail "the screenshot does not show the main screen"; }
grep -q "1 test.* PASSED\|PASSED.*1 test" "$work/check" || { cat "$work/check"; fail "the screenshot was not checked"; }
echo "PASS: window opened, keys reached the program, screenshot $shot checked, farewell on standard output"
