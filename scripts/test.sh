#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three times:
# optimised with GCC, with GCC under AddressSanitizer and
# UndefinedBehaviorSanitizer, and optimised with clang; then the threaded
# tests (names with "Thread") once more under ThreadSanitizer; then the
# Python package's tests (pytest) against the default build's module.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
for preset in default sanitize clang tsan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# The module is built by the default preset; pytest's status ends the script.
build/default/python/run_pytest.sh -q
