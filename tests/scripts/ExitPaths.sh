#!/usr/bin/env bash
# The real binary where its surroundings are missing or odd: standard output closed, full or a pipe, no
# display for --window, no terminal, and in tmux: no display, TERM unset or "dumb", a locale that is not
# UTF-8, SIGINT and SIGQUIT. Each ends with a message or a sensible fallback, never a hang, and leaves
# the terminal as it was. Usage: ExitPaths.sh BINARY SOURCE_DIR
set -u
binary=$1
passed=0

work=$(mktemp -d)
cleanup() {
    [ -n "${socket:-}" ] && tmux -L "$socket" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}
pass() { passed=$((passed + 1)); }

# Runs the binary with a time limit; sets code and err (its standard error).
run() {
    timeout 20 "$@" 2>"$work/err"
    code=$?
    err=$(cat "$work/err")
    [ "$code" = 124 ] && fail "hung: $*"
}
keys="x +10 Esc"

# Standard output closed, or full: the screen cannot be written, and the run says so.
run "$binary" --headless --seed=1 --keys="$keys" >&-
[ "$code" = 2 ] || fail "stdout closed: exit code $code"
grep -q "cannot write the screen to standard output" <<<"$err" || fail "stdout closed: no message ($err)"
pass
run "$binary" --headless --seed=1 --keys="$keys" >/dev/full
[ "$code" = 2 ] || fail "stdout full: exit code $code"
grep -q "No space left" <<<"$err" || fail "stdout full: no reason given ($err)"
pass

# A pipe: the headless screen goes through it whole.
out=$(timeout 20 "$binary" --headless --seed=1 --keys="$keys" | cat)
[ "${PIPESTATUS[0]}" = 0 ] || fail "stdout a pipe: exit code ${PIPESTATUS[0]}"
grep -qx "Und Tschüß..." <<<"$out" || fail "stdout a pipe: the farewell did not come through"
pass

# No terminal: the terminal front end, chosen or fallen back to, refuses with a message.
run "$binary" --terminal </dev/null >"$work/out"
[ "$code" = 2 ] && grep -q "needs a terminal" <<<"$err" || fail "--terminal without a terminal: code $code ($err)"
pass
run env -u DISPLAY -u WAYLAND_DISPLAY "$binary" </dev/null >"$work/out"
[ "$code" = 2 ] && grep -q "needs a terminal" <<<"$err" || fail "no display, no terminal: code $code ($err)"
pass
run env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --window </dev/null >"$work/out"
[ "$code" = 2 ] || fail "--window without a display: exit code $code"
grep -q "no window can be opened" <<<"$err" || fail "--window without a display: no message ($err)"
pass
run env -u WAYLAND_DISPLAY DISPLAY=:97 XDG_RUNTIME_DIR="$work" "$binary" --window </dev/null >"$work/out"
[ "$code" = 2 ] && grep -q "no window can be opened" <<<"$err" || fail "--window with a display that is not there: code $code ($err)"
pass

if ! command -v tmux >/dev/null 2>&1; then
    echo "ExitPaths: $passed passed, 0 failed (tmux is not installed: terminal cases skipped)"
    exit 0
fi

# In tmux: the pane notes the terminal settings around the program, its process id and its code. The
# server and the pane speak UTF-8 unless a case says otherwise.
export LC_ALL=C.UTF-8
runs=0
t() { tmux -L "$socket" -f /dev/null "$@"; }
screen() { t capture-pane -p -t run; }
wait_until() {
    local description=$1
    shift
    local end=$((SECONDS + 20))
    while ((SECONDS < end)); do
        if screen | "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $description; the pane:
$(screen)"
}
wait_for_file() {
    local end=$((SECONDS + 20))
    while ((SECONDS < end)); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "timed out waiting for $1 ($2)"
}
cat >"$work/run.sh" <<SCRIPT
ulimit -c 0
stty -g >"$work/stty.before"
bash -c 'echo \$\$ >"$work/pid"; exec "\$@"' run "\$@" 2>"$work/stderr"
echo \$? >"$work/code"
stty -g >"$work/stty.after"
exec sleep 600
SCRIPT
# start ENVIRONMENT... -- WORDS...: the binary in an 80 x 25 pane under that environment.
start() {
    rm -f "$work/code" "$work/pid" "$work/stty.before" "$work/stty.after" "$work/stderr"
    [ -n "${socket:-}" ] && t kill-server >/dev/null 2>&1
    runs=$((runs + 1))
    socket="wolken-exit-$$-$runs"
    local environment=()
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    t new-session -d -s run -x 80 -y 25 \
        "env ${environment[*]} bash --norc --noprofile $work/run.sh $binary $*" || fail "tmux would not start"
}
expect_restored() {
    cmp -s "$work/stty.before" "$work/stty.after" || fail "$1: stty -g differs"
    [ "$(t display-message -p -t run '#{alternate_on}')" = 0 ] || fail "$1: the alternate screen is still on"
    [ "$(t display-message -p -t run '#{cursor_flag}')" = 1 ] || fail "$1: the cursor is still hidden"
}
# The title, a key, the main screen, Esc, the farewell and code 0.
play_through() {
    wait_until "the title ($1)" grep -q Wolkenhainer
    t send-keys -t run x
    wait_until "the main screen ($1)" grep -q "Durchschn. Gewinn :"
    t send-keys -t run Escape
    wait_for_file "$work/code" "$1"
    [ "$(cat "$work/code")" = 0 ] || fail "$1: exit code $(cat "$work/code")"
    wait_until "the farewell ($1)" grep -qF "Und Tschüß..."
    expect_restored "$1"
}

# --window without a display falls back to this terminal, and says so.
start -u DISPLAY -u WAYLAND_DISPLAY -- --window
play_through "--window without a display"
grep -q "showing the screen in this terminal instead" "$work/stderr" || fail "--window fallback without a message"
pass

# TERM unset, a locale without UTF-8: the front end still draws (it speaks ANSI and UTF-8 to whatever
# terminal it is given) and ends cleanly.
for environment in "-u TERM" "LC_ALL=C" "LC_ALL=POSIX LANG="; do
    # shellcheck disable=SC2086
    start $environment -- --terminal
    play_through "$environment"
    screen | grep -qxF -- "---------------------------" || fail "$environment: farewell line missing"
    pass
done

# TERM dumb: a clear refusal with code 2, the terminal untouched.
start TERM=dumb -- --terminal
wait_for_file "$work/code" "TERM=dumb"
[ "$(cat "$work/code")" = 2 ] || fail "TERM=dumb: exit code $(cat "$work/code")"
grep -q "TERM=dumb" "$work/stderr" || fail "TERM=dumb: no message"
wait_for_file "$work/stty.after" "TERM=dumb"
expect_restored "TERM=dumb"
pass

# SIGINT and SIGQUIT from outside (the keyboard sends neither: Ctrl-C is Ctrl-Break in raw mode).
for signal in INT:130 QUIT:131; do
    start -- --terminal
    wait_until "the title before SIG${signal%:*}" grep -q Wolkenhainer
    wait_for_file "$work/pid" "SIG${signal%:*}"
    kill -"${signal%:*}" "$(cat "$work/pid")"
    wait_for_file "$work/code" "SIG${signal%:*}"
    [ "$(cat "$work/code")" = "${signal#*:}" ] || fail "exit code $(cat "$work/code") after SIG${signal%:*}"
    expect_restored "SIG${signal%:*}"
    pass
done

echo "ExitPaths: $passed passed, 0 failed"
