#!/usr/bin/env bash
# Fails when a tracked C or C++ file is not formatted as .clang-format says.
# Fix with: git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git ls-files '*.cpp' '*.h' '*.c' | xargs -P "$(nproc)" -n 25 clang-format --dry-run --Werror; then
    echo "check-format: the files above are not formatted; run clang-format -i on them" >&2
    exit 1
fi
echo "check-format: every file is formatted"
