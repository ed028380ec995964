#!/usr/bin/env bash
# The real binary's silent games on one thread, two, three and every processor it may use (under
# taskset: two), with the screens after them byte for byte the same; a --threads that is no count of
# threads is refused with a message and exit code 2. Usage: SilentThreads.sh BINARY SOURCE_DIR
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# The screen ten shown games after the silent ones: the dump of the text page and the rows left.
screen() {
    local name=$1 seed=$2 precalc=$3
    shift 3
    timeout 120 "$@" --headless --seed="$seed" --keys="x +100 dump=$work/$name.bin Esc" STAT 1 PRECALC "$precalc" \
        >"$work/$name.txt" || fail "exit code $? from $* PRECALC $precalc, seed $seed"
}

compared=0
for precalc in 1 2 1000 1000003 100000000 2147483647; do
    for seed in 1 7 1995 4294967295; do
        screen one "$seed" "$precalc" "$binary" --threads=1
        for way in "default:$binary" "two:$binary --threads=2" "three:$binary --threads=3" \
            "taskset:taskset -c 0,1 $binary"; do
            name=${way%%:*}
            # shellcheck disable=SC2086 # the command's words
            screen "$name" "$seed" "$precalc" ${way#*:}
            cmp -s "$work/one.bin" "$work/$name.bin" && cmp -s "$work/one.txt" "$work/$name.txt" ||
                fail "PRECALC $precalc, seed $seed: the screen with $name threads differs from one thread's"
            compared=$((compared + 1))
        done
    done
done
grep -q "Spiel" "$work/one.txt" || fail "no main screen after the silent games"

# Where the system starts fewer threads than there are processors (a limit on a user's processes), the
# counting goes on with those it has. Root is not held to such a limit: the run is nobody's.
if [ "$(id -u)" = 0 ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1; then
    limited=$work/limited
    mkdir -m 777 "$limited" && chmod 755 "$work" && cp "$binary" "$limited/wolkenhainer"
    screen one 1 100000000 "$binary" --threads=1
    allowed=$(($(ps -u nobody --no-headers | wc -l) + 4))  # the shell, the program and two threads
    runuser -u nobody -- bash -c "ulimit -u $allowed; cd '$limited' && ./wolkenhainer --headless --seed=1 \
        --keys='x +100 dump=limited.bin Esc' STAT 1 PRECALC 100000000 > limited.txt" ||
        fail "with $allowed processes allowed: exit code $?"
    cmp -s "$work/one.bin" "$limited/limited.bin" && cmp -s "$work/one.txt" "$limited/limited.txt" ||
        fail "with $allowed processes allowed the screen differs from one thread's"
fi

for bad in 0 -1 "" x 2x 4097 " 3"; do
    "$binary" "--threads=$bad" --headless --keys="x Esc" >/dev/null 2>"$work/err"
    code=$?
    [ "$code" = 2 ] || fail "--threads=$bad: exit code $code, not 2"
    grep -q -- "--threads takes a number from 1 to" "$work/err" || fail "--threads=$bad: message $(cat "$work/err")"
done
echo "silent games on every thread count: $compared screens the same as one thread's; bad counts refused"
