#!/usr/bin/env bash
# The terminal front end in a real terminal: tmux runs the binary at 80 x 25, keys go in with
# send-keys, the screen comes back with capture-pane. Usage: terminal_tmux.sh BINARY SOURCE_DIR
set -u
binary=$1

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 0
fi

work=$(mktemp -d)
# Each run gets a server of its own: a server being killed may still answer on its socket for a moment.
runs=0
socket() { echo "wolken-tmux-$$-$runs"; }
export LC_ALL=C.UTF-8
t() { tmux -L "$(socket)" -f /dev/null "$@"; }
cleanup() {
    t kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

screen() { t capture-pane -p -t run "$@"; }
fail() {
    echo "FAIL: $*"
    echo "--- the pane:"
    screen 2>/dev/null
    exit 1
}
# Polls the pane until the command given succeeds on its text, for at most $limit seconds.
limit=20
wait_until() {
    local description=$1
    shift
    local end=$((SECONDS + limit))
    while ((SECONDS < end)); do
        if screen | "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $description"
}
wait_for_file() {
    local end=$((SECONDS + limit))
    while ((SECONDS < end)); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "timed out waiting for the program to end ($1)"
}
pane_format() { t display-message -p -t run "$1"; }

# The pane runs this script: it notes the terminal settings around the program, the program's process
# id and its exit code, then keeps the pane open for reading. No core file is left behind.
cat >"$work/run.sh" <<SCRIPT
ulimit -c 0
stty -g >"$work/stty.before"
COLORTERM=truecolor bash -c 'echo \$\$ >"$work/pid"; exec "\$0" --terminal "\$@"' "$binary" "\$@"
echo \$? >"$work/code"
stty -g >"$work/stty.after"
exec sleep 600
SCRIPT
start() {
    local columns=$1 rows=$2
    shift 2
    rm -f "$work/code" "$work/pid" "$work/stty.before" "$work/stty.after"
    t kill-server >/dev/null 2>&1
    runs=$((runs + 1))
    t new-session -d -s run -x "$columns" -y "$rows" "bash --norc --noprofile $work/run.sh $*" || fail "tmux would not start"
}
expect_terminal_restored() {
    cmp -s "$work/stty.before" "$work/stty.after" || fail "stty -g differs: $(cat "$work/stty.before") / $(cat "$work/stty.after")"
    [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"
    [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
}

# 1. Title, main screen with the palette's colours, bars, the trace, Esc and the farewell lines.
start 80 25 STAT 4
wait_until "the title" grep -q Wolkenhainer
[ "$(pane_format '#{alternate_on}')" = 1 ] || fail "the program does not use the alternate screen"
screen | grep -q "Spiel             :" && fail "the main screen came before a key"
t send-keys -t run x
wait_until "the main screen" grep -q "Durchschn. Gewinn :"
screen | grep -q "Gesamtgewinn      :" || fail "label Gesamtgewinn missing"
screen | grep -qF "» Das Wolkenhainer Spiel «" || fail "status line title missing"
screen | grep -qF "╔══════" || fail "header frame missing"
# Row 25: the tag in colour 3 on 6 of the program's palette, orange on yellow.
status=$(screen -e | sed -n 25p)
grep -qF "38;2;255;170;0" <<<"$status" || fail "no orange foreground on row 25: $(cat -v <<<"$status")"
grep -qF "48;2;255;255;0" <<<"$status" || fail "no yellow background on row 25: $(cat -v <<<"$status")"
# STAT 4: the bars of the panel (rows 12 to 18) as block characters.
wait_until "bars in the panel" bash -c "sed -n '12,18p' | grep -q -e '▁' -e '▂' -e '▃' -e '▄' -e '▅' -e '▆' -e '▇' -e '█'"
# "s": the trace canvas, its zero axis as a row of braille dots.
t send-keys -t run s
wait_until "the trace's axis in braille" bash -c "sed -n 4p | grep -qF '⠒⠒⠒⠒'"
t send-keys -t run Escape
wait_for_file "$work/code"
[ "$(cat "$work/code")" = 0 ] || fail "exit code $(cat "$work/code") after Esc"
wait_until "the farewell lines" grep -qF "Und Tschüß..."
screen | grep -qxF "Das Wolkenhainer Spiel V2.2" || fail "farewell title line missing"
screen | grep -qxF -- "---------------------------" || fail "farewell hyphen line missing"
expect_terminal_restored

# 2. A terminal one row short gets the message, and the screen once it has grown.
start 80 24
wait_until "the size message" grep -qF "80 x 24"
screen | grep -qF "80 x 25" || fail "the message does not name the size needed"
t resize-window -t run -x 80 -y 25
wait_until "the title after growing" grep -q Wolkenhainer
screen | grep -qF "80 x 24" && fail "the message stayed after growing"
t send-keys -t run Escape
wait_until "the main screen after Esc at the title" grep -q "Durchschn. Gewinn :"
t send-keys -t run Escape
wait_for_file "$work/code"
[ "$(cat "$work/code")" = 0 ] || fail "exit code $(cat "$work/code") after the resize run"
expect_terminal_restored

# 3. Ctrl-C is Ctrl-Break: exit code 255, the terminal restored.
start 80 25
wait_until "the title" grep -q Wolkenhainer
t send-keys -t run x
wait_until "the main screen" grep -q "Durchschn. Gewinn :"
t send-keys -t run C-c
wait_for_file "$work/code"
[ "$(cat "$work/code")" = 255 ] || fail "exit code $(cat "$work/code") after Ctrl-C"
expect_terminal_restored

# 4. Signals from outside: the terminal restored, then the signal ends the process as it would have.
# SIGTERM, SIGINT, SIGHUP (here sent while the terminal is still there) and SIGQUIT let the program's
# screen end as any other end does, its rows printed on the normal screen; a crash prints nothing.
for signal in TERM:143:rows INT:130:rows HUP:129:rows QUIT:131:rows SEGV:139:none ABRT:134:none; do
    name=${signal%%:*}
    rest=${signal#*:}
    code=${rest%%:*}
    rows=${rest#*:}
    start 80 25
    wait_until "the title" grep -q Wolkenhainer
    t send-keys -t run x
    wait_until "the main screen before SIG$name" grep -q "Durchschn. Gewinn :"
    wait_for_file "$work/pid"
    kill -"$name" "$(cat "$work/pid")"
    wait_for_file "$work/code"
    [ "$(cat "$work/code")" = "$code" ] || fail "exit code $(cat "$work/code") after SIG$name"
    expect_terminal_restored
    if [ "$rows" = rows ]; then
        screen | grep -qF "Durchschn. Gewinn :" || fail "SIG$name: the rows left on the screen were not printed"
        screen | grep -qF "» Das Wolkenhainer Spiel «" || fail "SIG$name: the status line was not printed"
    else
        screen | grep -qF "Durchschn. Gewinn :" && fail "SIG$name: rows printed"
    fi
done

# 5. Ctrl-Z in a shell with job control: the terminal given back and the program stopped; fg takes the
# terminal again and draws the whole page anew.
rm -f "$work/code" "$work/stty.before" "$work/stty.stopped" "$work/stty.after"
t kill-server >/dev/null 2>&1
runs=$((runs + 1))
t new-session -d -s run -x 80 -y 25 "env PS1='ready> ' bash --norc --noprofile -i" || fail "tmux would not start"
wait_until "the shell's prompt" grep -qF "ready>"
t send-keys -t run "stty -g >$work/stty.before; COLORTERM=truecolor $binary --terminal" Enter
wait_until "the title" grep -q Wolkenhainer
t send-keys -t run x
wait_until "the main screen" grep -q "Durchschn. Gewinn :"
t send-keys -t run C-z
wait_until "the shell's word for a stopped job" grep -q "Stopped"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "Ctrl-Z: the alternate screen is still on"
[ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "Ctrl-Z: the cursor is still hidden"
t send-keys -t run "stty -g >$work/stty.stopped" Enter
wait_for_file "$work/stty.stopped"
cmp -s "$work/stty.before" "$work/stty.stopped" || fail "Ctrl-Z: the terminal's settings were not given back"
t send-keys -t run "fg" Enter
wait_until "the main screen after fg" grep -q "Durchschn. Gewinn :"
[ "$(pane_format '#{alternate_on}')" = 1 ] || fail "fg: the alternate screen is not on"
screen | grep -qF "╔══════" || fail "fg: the header frame was not drawn again"
screen | grep -qF "» Das Wolkenhainer Spiel «" || fail "fg: the status line was not drawn again"
screen | grep -qF "Stopped" && fail "fg: the shell's lines are still on the page"
t send-keys -t run Escape
wait_until "the farewell lines after fg" grep -qF "Und Tschüß..."
t send-keys -t run "echo \$? >$work/code; stty -g >$work/stty.after" Enter
wait_for_file "$work/stty.after"
[ "$(cat "$work/code")" = 0 ] || fail "exit code $(cat "$work/code") after Ctrl-Z, fg and Esc"
cmp -s "$work/stty.before" "$work/stty.after" || fail "stty -g differs after Ctrl-Z, fg and Esc"

# 6. At full speed every frame shows a whole pass of the game loop: the header's game is the log's last
# line, written to its end. Twenty looks at the pane at moments of their own; one or two may catch a
# frame that a busy machine took late.
start 80 25
wait_until "the title" grep -q Wolkenhainer
t send-keys -t run x
wait_until "the log's bottom row" bash -c "sed -n 24p | grep -q Zahl"
whole=0
for look in $(seq 1 20); do
    sleep 0.07
    pane=$(screen)
    game=$(sed -n 2p <<<"$pane" | sed 's/^[^:]*: *\([-0-9]*\).*/\1/')
    last=$(sed -n 24p <<<"$pane" | sed 's/ *$//')
    case "$last" in "$game: ("*Zahl) whole=$((whole + 1)) ;; esac
done
((whole >= 18)) || fail "only $whole of 20 looks showed the header's game as the log's whole last line"
t send-keys -t run Escape
wait_for_file "$work/code"
expect_terminal_restored

echo "terminal_tmux: 9 passed, 0 failed"
