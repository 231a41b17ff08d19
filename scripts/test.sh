#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer),
# checks that each layer library uses only itself and the layers below it, and runs every test. The
# test build compiles the fuzz targets too (with a main that replays inputs, fuzz/StandaloneMain.cpp),
# so they keep compiling without a clang build of their own; the benchmarks are built (not run) for
# the same reason.
#
# Both steps use every core unless told otherwise: CMAKE_BUILD_PARALLEL_LEVEL=<n> limits the build to
# n jobs (cmake --build reads it) and the tests to n at a time, unless CTEST_PARALLEL_LEVEL=<m> gives
# the tests a number of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# VEX_TEST_WHOLE_PROGRAMS=ON runs each test program as one test (CI does) instead of a process per
# case.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEX_SANITIZE=ON -DVEX_TESTS=ON -DVEX_BENCH=ON \
    -DVEX_TEST_WHOLE_PROGRAMS="${VEX_TEST_WHOLE_PROGRAMS:-OFF}"
cmake --build build-test
scripts/check-layers.py symbols build-test
cd build-test
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}" --timeout 300
