#!/usr/bin/env bash
# Peak memory of building mark-up, each case in a process of its own (a process's peak never falls):
# a start tag with one Width attribute and with a million copies of it (goal: the million costs about
# what its document does, not a value a copy), and the 10 MB document end to end (goal: within 20x
# the document's size).
# Usage: bench/markup-memory.sh [path/to/markup_bench]   (default: build-rel/bin/markup_bench)
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH=${1:-build-rel/bin/markup_bench}
[ -x "$BENCH" ] || { echo "markup-memory.sh: no program at $BENCH (build the markup_bench target)" >&2; exit 1; }

# Prints the document's size and the peak, in MB, of the one benchmark the filter names.
run() {
    "$BENCH" --benchmark_filter="^$1\$" --benchmark_format=csv 2> /dev/null |
        awk -F, -v name="\"$1\"" '$1 == name { printf "%.1f %.1f\n", $(NF - 1), $NF }'
}
read -r one_doc one_peak < <(run "RepeatedAttribute/1/iterations:3")
read -r many_doc many_peak < <(run "RepeatedAttribute/1000000/iterations:3")
read -r big_doc big_peak < <(run "MarkupDocument10MB")
echo "one Width attribute:          ${one_peak} MB peak (document ${one_doc} MB)"
echo "a million Width attributes:   ${many_peak} MB peak (document ${many_doc} MB)"
awk -v a="$many_peak" -v b="$one_peak" -v d="$many_doc" \
    'BEGIN { printf "  the million copies add: %.1f MB, %.2fx its document\n", a - b, (a - b) / d }'
echo "10 MB document end to end:    ${big_peak} MB peak (document ${big_doc} MB)"
awk -v a="$big_peak" -v d="$big_doc" 'BEGIN { printf "  ratio: %.1fx the document (goal: within 20x)\n", a / d }'
