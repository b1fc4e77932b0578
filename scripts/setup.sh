#!/usr/bin/env bash
# Installs the Debian packages Baselore builds, tests and runs with (GCC and
# clang, with clang's runtimes for libFuzzer and the sanitizers; Python's
# headers, pybind11, pytest and gmpy2 for the Python package), and any
# more named as arguments (the packaging tools, for scripts/package.sh).
# Qt Charts' CMake files need Qt OpenGL's, which Debian packages apart
# (libqt6opengl6-dev) and qt6-charts-dev does not pull in.
# Does nothing when they are all present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev libgmp-dev libtbb-dev libxcb1-dev
  qt6-base-dev libqt6svg6 fonts-liberation xvfb xauth x11vnc
  python3-dev pybind11-dev python3-pytest python3-gmpy2
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
