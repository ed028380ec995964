#!/usr/bin/env bash
# The window front end as a module loaded at run time: the terminal and headless runs never load SDL,
# cmake --install puts the module where the installed binary finds it, and a binary without its module,
# or with one that cannot be loaded, says why and falls back to the terminal.
# Usage: WindowModule.sh BINARY SOURCE_DIR
set -u
binary=$(realpath "$1")
build=$(dirname "$binary")
passed=0

work=$(mktemp -d)
xserver=""
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
pass() { passed=$((passed + 1)); }

# Runs a command with a time limit, standard input from /dev/null; sets code and err.
run() {
    timeout 20 "$@" </dev/null >"$work/out" 2>"$work/err"
    code=$?
    err=$(cat "$work/err")
    [ "$code" = 124 ] && fail "hung: $*"
}

# The libraries the dynamic loader maps for a run, one name a line.
loaded() { LD_DEBUG=libs "$@" 2>&1 >/dev/null </dev/null | grep -o 'calling init: [^ ]*' | sed 's/.*\///'; }

# Neither --version nor a headless run loads the window's libraries.
libraries=$(loaded "$binary" --version)
[ -n "$libraries" ] || fail "LD_DEBUG shows no libraries for --version"
grep -qi sdl <<<"$libraries" && fail "--version loads SDL: $libraries"
pass
libraries=$(loaded "$binary" --headless --seed=1 --keys="x +10 Esc")
grep -qi sdl <<<"$libraries" && fail "a headless run loads SDL: $libraries"
pass

# Installed: the binary in bin/, the module in lib/wolkenhainer/, found there. A display that is not
# there makes the module's SDL give its reason, so the module was loaded.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"
[ -x "$work/prefix/bin/wolkenhainer" ] || fail "cmake --install put no bin/wolkenhainer"
[ -f "$work/prefix/lib/wolkenhainer/wolkenhainer-window.so" ] || fail "cmake --install put no lib/wolkenhainer/wolkenhainer-window.so"
pass
run env -u WAYLAND_DISPLAY DISPLAY=:97 XDG_RUNTIME_DIR="$work" "$work/prefix/bin/wolkenhainer" --window
[ "$code" = 2 ] && grep -q "no window can be opened" <<<"$err" || fail "installed, display not there: code $code ($err)"
grep -q "neither in" <<<"$err" && fail "the installed binary did not find its module ($err)"
pass

# Without its module, and with a file there that is no module: a message with the reason, then the
# terminal (which refuses here, there being no terminal).
mkdir -p "$work/alone" "$work/broken"
cp "$binary" "$work/alone/"
run env DISPLAY=:97 "$work/alone/wolkenhainer" --window
[ "$code" = 2 ] && grep -q "no window can be opened (wolkenhainer-window.so is neither in $work/alone" <<<"$err" \
    || fail "no module: code $code ($err)"
grep -q "needs a terminal" <<<"$err" || fail "no module: the terminal was not tried ($err)"
pass
cp "$binary" "$work/broken/"
echo "not a module" >"$work/broken/wolkenhainer-window.so"
run env DISPLAY=:97 "$work/broken/wolkenhainer" --window
[ "$code" = 2 ] && grep -q "no window can be opened (.*wolkenhainer-window.so" <<<"$err" || fail "broken module: code $code ($err)"
pass

# The installed binary opens its window on a virtual X server.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xserver=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(head -1 "$work/display")" "$work/prefix/bin/wolkenhainer" --seed=1 </dev/null >"$work/out" 2>"$work/err" &
    program=$!
    DISPLAY=":$(head -1 "$work/display")" timeout 20 xdotool search --sync --name '^Wolkenhainer$' >/dev/null \
        || fail "the installed binary showed no window ($(cat "$work/err"))"
    pass
fi

echo "WindowModule: $passed passed, 0 failed"
