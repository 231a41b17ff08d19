#!/usr/bin/env bash
# The program's start-up beside the Lua interpreter's: `vexedit -script ''` headless, from exec to
# exit, against `lua5.1 -e ""`, each run N times (default 20) in the same run of this script; prints
# the mean of each and the ratio (goal: within 8x).
# Usage: bench/startup.sh [path/to/vexedit] [N]   (default: build-rel/bin/vexedit)
set -euo pipefail
cd "$(dirname "$0")/.."
VEXEDIT=${1:-build-rel/bin/vexedit}
N=${2:-20}
command -v lua5.1 > /dev/null || { echo "startup.sh: lua5.1 is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x "$VEXEDIT" ] || { echo "startup.sh: no program at $VEXEDIT (build the vexedit target)" >&2; exit 1; }

# The mean wall time of N runs of the command, in microseconds.
mean_us() {
    local start end
    "$@" > /dev/null 2>&1 # once to warm the page cache
    start=$(date +%s%N)
    for _ in $(seq "$N"); do
        "$@" > /dev/null 2>&1
    done
    end=$(date +%s%N)
    echo $(((end - start) / 1000 / N))
}

export VEXEDIT_HEADLESS=1
program=$(mean_us "$VEXEDIT" -script '')
lua=$(mean_us lua5.1 -e '')
echo "vexedit -script '' (headless): ${program} us"
echo "lua5.1 -e \"\":                  ${lua} us"
awk -v p="$program" -v l="$lua" 'BEGIN { printf "ratio: %.1fx (goal: within 8x)\n", p / l }'
