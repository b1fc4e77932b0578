#!/usr/bin/env bash
# Installs the library's two components from a build tree into a temporary
# prefix, then builds the consumer project against it twice, with CMake
# (find_package(Baselore CONFIG), the shared and the static library) and with
# pkg-config (the shared one), and runs every program built.
# usage: consumer_test.sh BUILD_DIR CONSUMER_SOURCE CXX [FLAGS]
set -euo pipefail
build=$1 source=$2 cxx=$3 flags=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
for component in libbaselore1 libbaselore-dev; do
  cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
bash "$source/build_consumer.sh" "$prefix" "$work/consumer" "$cxx" "$flags"
