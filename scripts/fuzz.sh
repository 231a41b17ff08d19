#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer and the address and undefined-behaviour
# sanitizers, runs each for a given time from its seeds with its dictionary, and prints one table:
# per target its seeds, runs, coverage (edges and features), the corpus it ended with, and its
# findings. Rerun it after a change; it exits non-zero when a target found something.
#
#   scripts/fuzz.sh [-t seconds] [-j targets at once] [-J build jobs] [-b build folder] [target...]
#
# Defaults: 60 seconds a target, 3 targets at once, every target of fuzz/CMakeLists.txt, build
# folder build-fuzz. Each target runs in <build>/fuzz-runs/<target>/ (its own working folder, so
# what the engine writes beside the program stays there): "log" is libFuzzer's output, "corpus" the
# inputs it added to the seeds (fuzz/corpus/<name> itself is only read), "findings" the inputs that
# crashed, leaked, hung or ran out of memory. A finding replays in the test build:
# build-test/bin/<target> <build>/fuzz-runs/<target>/findings/crash-...; mend it with a test and add
# the input to the target's seeds.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
parallel=3
build_jobs=$(nproc)
build=build-fuzz
usage() {
    echo "usage: scripts/fuzz.sh [-t seconds] [-j targets at once] [-J build jobs] [-b build folder] [target...]" >&2
    exit 2
}
while getopts "t:j:J:b:h" opt; do
    case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    J) build_jobs=$OPTARG ;;
    b) build=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))

# clang and its sanitizer and fuzzer runtimes come from Debian's packages, as everything else.
scripts/setup.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEX_FUZZ=ON \
    -DVEX_TESTS=OFF -DVEX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$build_jobs" --target fuzz_targets
build=$(cd "$build" && pwd)

# The targets: "<name> <seed folder> <dictionary or ->" a line, as fuzz/CMakeLists.txt lists them.
declare -A seeds_of dict_of
targets=()
while read -r name corpus dict; do
    seeds_of[$name]=$corpus
    dict_of[$name]=$dict
    targets+=("$name")
done <"$build/fuzz/targets.txt"
if [ $# -gt 0 ]; then
    for name in "$@"; do
        [ -n "${seeds_of[$name]:-}" ] || { echo "no fuzz target $name" >&2; exit 2; }
    done
    targets=("$@")
fi

run_target() {
    local name=$1 dir=$build/fuzz-runs/$1
    rm -rf "$dir"
    mkdir -p "$dir/bin" "$dir/corpus" "$dir/findings"
    local args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=20 -artifact_prefix="$dir/findings/")
    [ "${dict_of[$name]}" != "-" ] && args+=(-dict="${dict_of[$name]}")
    local status=0
    (cd "$dir/bin" && XDG_CONFIG_HOME="$dir/config" VEXEDIT_HEADLESS=1 \
        "$build/bin/$name" "${args[@]}" "$dir/corpus" "${seeds_of[$name]}") >"$dir/log" 2>&1 || status=$?
    echo "$status" >"$dir/status"
}

echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, $parallel at a time"
running=0
for name in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$name" &
    running=$((running + 1))
done
wait

# One line a target: libFuzzer's last status line ("#N DONE cov: E ft: F corp: C/...") and its
# final statistics.
found=0
printf '\n%-26s %6s %10s %8s %7s %7s %8s  %s\n' target seeds runs "runs/s" edges features corpus findings
for name in "${targets[@]}"; do
    dir=$build/fuzz-runs/$name
    seeds=$(find "${seeds_of[$name]}" -type f | wc -l)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$dir/log" | tail -1 || true)
    edges=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    findings=$(find "$dir/findings" -type f -printf '%f ' | sed 's/ $//')
    status=$(cat "$dir/status")
    if [ -z "$findings" ] && [ "$status" != 0 ]; then
        findings="exit $status, see $dir/log"
    fi
    if [ -n "$findings" ]; then
        found=1
    else
        findings=none
    fi
    printf '%-26s %6s %10s %8s %7s %7s %8s  %s\n' "$name" "$seeds" "${runs:-?}" "${speed:-?}" "${edges:-?}" \
        "${features:-?}" "${corpus:-?}" "$findings"
done
exit $found
