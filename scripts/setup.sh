#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages only. Safe to run again.
# With --fuzz it adds what scripts/fuzz.sh needs (clang with its fuzzer and sanitizer runtimes).
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config ccache
    clang-format  # scripts/check-format.sh, run by CI
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core fonts-liberation2
    liblua5.1-0-dev libzip-dev
    binutils-mingw-w64-x86-64
    libsdl2-dev libx11-dev  # the desktop display back end
    python3  # scripts/check-layers.py and the desktop smoke test
    xvfb xdotool x11-apps xclip  # the desktop smoke test: a screen, a hand, a camera, the clipboard
    libpixman-1-dev  # only the AlphaBlend benchmark uses it, as its yardstick
    libexpat1-dev  # only the mark-up parser benchmark uses it, as its yardstick
    liblitehtml-dev  # only the mark-up layout benchmark uses it, as its yardstick
    lua5.1  # only bench/startup.sh uses it, as the yardstick of the program's start-up
)
if [ "${1:-}" = "--fuzz" ]; then
    PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
