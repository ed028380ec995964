#!/usr/bin/env bash
# The window front end under a virtual X server, driven as a person would: it opens by default where a
# display is set, keys typed with xdotool reach the program, Alt+Enter twice leaves the window its size
# where no window manager answers, the screenshot key saves what the window shows in ~/Pictures and the
# title says so for two seconds, and Esc ends the program with the farewell lines on standard output;
# on the window surface's drawing path and on an OpenGL renderer's.
# Usage: WindowXvfb.sh BINARY SOURCE_DIR
set -euo pipefail
binary=$(realpath "$1")
tests="$(dirname "$binary")/wolkenhainer_tests"
probe="$(dirname "$binary")/window_probe"
[ -x "$probe" ] || { echo "FAIL: $probe is missing (it is built where Xlib is installed: scripts/setup.sh test)"; exit 1; }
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

# One run on the drawing path that SDL_RENDER_DRIVER gives ("" lets the window choose).
run_on() {
    local driver=$1
    rm -rf "$work/home" "$work"/wolkenhainer-*.png
    mkdir -p "$work/home/Pictures"
    HOME="$work/home" SDL_RENDER_DRIVER="$driver" "$binary" --seed=1 STAT 4 >"$work/stdout" 2>"$work/stderr" &
    program=$!
    window=$(timeout 20 xdotool search --sync --name '^Wolkenhainer$' | head -1) || fail "${driver:-chosen path}: no window appeared"
    xdotool windowfocus --sync "$window"
    sleep 1
    xdotool key space   # leaves the title
    sleep 1
    xdotool type s      # the trace on: typed text, through the keyboard layout
    sleep 1.5
    # The 4:3 picture fills the 4:3 window to its edges; so it must again after fullscreen and back.
    shown=$("$probe" "$window")
    read -r size _ <<<"$shown"
    width=${size%x*}
    height=${size#*x}
    [ "$shown" = "$size 0,0-$((width - 1)),$((height - 1))" ] || fail "${driver:-chosen path}: the picture does not fill the window: $shown"
    xdotool key alt+Return
    sleep 1
    xdotool key alt+Return
    sleep 1
    after=$("$probe" "$window")
    [ "$after" = "$shown" ] || fail "${driver:-chosen path}: after fullscreen and back the window shows $after instead of $shown"
    xdotool key ctrl+shift+s
    for _ in $(seq 50); do compgen -G "home/Pictures/wolkenhainer-*.png" >/dev/null && break; sleep 0.1; done
    shot=$(compgen -G "home/Pictures/wolkenhainer-*.png" | head -1) || fail "${driver:-chosen path}: the screenshot key saved no picture in ~/Pictures"
    # The title follows the file: on a slow machine it may not be set yet when the file is there.
    for _ in $(seq 50); do
        title=$(xdotool getwindowname "$window")
        [[ "$title" == "Wolkenhainer - screenshot saved as "* ]] && break
        sleep 0.02
    done
    [[ "$title" == "Wolkenhainer - screenshot saved as ~/Pictures/wolkenhainer-"*.png ]] || fail "${driver:-chosen path}: the title says \"$title\""
    sleep 2.5
    [ "$(xdotool getwindowname "$window")" = "Wolkenhainer" ] || fail "${driver:-chosen path}: the title did not return to the program's name"
    xdotool key Escape

    for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$program" 2>/dev/null && fail "${driver:-chosen path}: Esc did not end the program"
    code=0
    wait "$program" || code=$?
    program=""
    [ "$code" -eq 0 ] || fail "${driver:-chosen path}: exit code $code"

    expected=$'Das Wolkenhainer Spiel V2.2\n---------------------------\nUnd Tschüß...'
    [ "$(cat "$work/stdout")" = "$expected" ] || fail "${driver:-chosen path}: the farewell lines are not what standard output shows"

    WOLKEN_WINDOW_SCREENSHOT="$work/$shot" "$tests" --gtest_filter='WindowScreenshotCheck.*' >"$work/check" 2>&1 \
        || { cat "$work/check"; fail "${driver:-chosen path}: the screenshot does not show the main screen"; }
    grep -q "1 test.* PASSED\|PASSED.*1 test" "$work/check" || { cat "$work/check"; fail "${driver:-chosen path}: the screenshot was not checked"; }
    echo "${driver:-chosen path}: window opened, keys reached the program, fullscreen and back showed the whole picture, screenshot $shot checked and named in the title, farewell on standard output"
}

cd "$work"
run_on ""        # without a graphics processor here: the window surface
run_on opengl    # the renderer path, rasterised by Mesa
echo "PASS: both drawing paths"
