#!/usr/bin/env bash
# Peak memory of switching themes: the frame made and painted 100 times in one theme, and 100 times
# with the eight themes taking turns, each in a process of its own (a process's peak never falls);
# prints both peaks and the ratio (goal: within 1.2x).
# Usage: bench/theme-memory.sh [path/to/themes_bench]   (default: build-rel/bin/themes_bench)
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH=${1:-build-rel/bin/themes_bench}
[ -x "$BENCH" ] || { echo "theme-memory.sh: no program at $BENCH (build the themes_bench target)" >&2; exit 1; }

peak() {
    "$BENCH" --benchmark_filter="ThemeSwitch/$1/100" --benchmark_format=csv 2> /dev/null |
        awk -F, '/^"ThemeSwitch/ { print $NF }'
}
one=$(peak 1)
eight=$(peak 8)
echo "one theme, 100 frames:    ${one} MB peak"
echo "eight themes, 100 frames: ${eight} MB peak"
awk -v a="$eight" -v b="$one" 'BEGIN { printf "ratio: %.2fx (goal: within 1.2x)\n", a / b }'
