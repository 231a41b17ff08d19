#!/usr/bin/env bash
# Installs what is missing, builds the editor and runs it on the bundled game data.
# Arguments are passed to the program (for example -dedicated). The build uses every core;
# CMAKE_BUILD_PARALLEL_LEVEL=<n> limits it to n jobs (cmake --build reads it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEX_TESTS=OFF
cmake --build build --target vexedit
exec build/bin/vexedit "$@"
