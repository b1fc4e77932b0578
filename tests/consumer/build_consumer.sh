#!/usr/bin/env bash
# Builds and runs the consumer against Baselore installed under PREFIX:
# with CMake (shared and static) and with pkg-config. The installed system
# check (scripts/check_installed.sh) runs it against /usr.
# usage: build_consumer.sh PREFIX WORK_DIR [CXX [FLAGS]]
set -euo pipefail
prefix=$1 work=$2 cxx=${3:-c++} flags=${4:-}
source=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"

cmake -S "$source" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer" cmake-shared
"$work/cmake/consumer_static" cmake-static

pc=$(find "$prefix" -name baselore.pc -print -quit)
[ -n "$pc" ] || { echo "no baselore.pc under $prefix"; exit 1; }
export PKG_CONFIG_PATH=$(dirname "$pc")
libdir=$(pkg-config --variable=libdir baselore)
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $flags "$source/consumer.cpp" -o "$work/consumer_pc" $(pkg-config --cflags --libs baselore)
LD_LIBRARY_PATH=$libdir "$work/consumer_pc" pkg-config
