#!/usr/bin/env bash
# make bench: the benchmarks of the program's own work (Google Benchmark, virtual time), then the real
# binary with the real clock (headless, in a pseudo-terminal, in a window on Xvfb), then one table of
# every figure with its target. Every figure is a median of repeated runs with their least and largest
# value. Usage: bench/Bench.sh BUILD_DIRECTORY
set -euo pipefail
build=${1:-build}
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT

"$build/wolkenhainer_bench" --figures="$figures"
echo

# The yardstick of the silent games, bitlimit (AVX2), is built from its source where that is found:
# WOLKEN_YARDSTICKS names its folder.
yardsticks=${WOLKEN_YARDSTICKS:-../shared/yardsticks}
yardstick=()
if [ ! -f "$yardsticks/bitlimit.cpp" ]; then
    echo "no yardstick: $yardsticks/bitlimit.cpp is missing (set WOLKEN_YARDSTICKS to its folder)"
elif ! grep -q avx2 /proc/cpuinfo; then
    echo "no yardstick: bitlimit needs AVX2, which this processor lacks"
elif g++ -std=c++20 -O3 -march=x86-64-v3 -pthread -o "$build/bitlimit" "$yardsticks/bitlimit.cpp"; then
    yardstick=(--yardstick="$build/bitlimit")
else
    echo "no yardstick: $yardsticks/bitlimit.cpp did not build"
fi
if [ -x "$build/wolkenhainer_live_bench" ]; then
    "$build/wolkenhainer_live_bench" "$build/wolkenhainer" --reference="$build/wolkenhainer_reference" "${yardstick[@]}" \
        --figures="$figures"
else
    echo "wolkenhainer_live_bench was not built (libvterm, libx11 or libxtst missing): no real-clock figures"
fi

page=${WOLKEN_PAGE:-build-web/wolkenhainer.html}  # make bench builds it (make web)
echo
if [ -f "$page" ]; then
    /usr/bin/python3 bench/web/PageBench.py "$page" "$build/wolkenhainer" --figures="$figures"
    echo
    /usr/bin/python3 bench/web/ScreenReaderBench.py "$page" --figures="$figures"
else echo "$page was not built (make web): no figures of the page"; fi
site=$(dirname "$page")/site
if [ -f "$site/index.html" ]; then /usr/bin/python3 bench/web/LoadBench.py "$site" --figures="$figures"
else echo "$site was not built (make web): no figures of the web app's loading"; fi

echo
echo "Summary ($(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)):"
awk -F'\t' '
    { figure[NR] = $1; measured[NR] = $2; target[NR] = $3; met[NR] = $4
      for (i = 1; i <= 3; ++i) if (length($i) > width[i]) width[i] = length($i) }
    END {
        format = "%-" width[1] "s  %-" width[2] "s  %-" width[3] "s  %s\n"
        printf format, "figure", "measured", "target", "met?"
        for (r = 1; r <= NR; ++r) printf format, figure[r], measured[r], target[r], met[r]
    }' "$figures"
