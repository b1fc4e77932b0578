#!/usr/bin/env bash
# Fails unless every symbol the shared library defines in its dynamic table
# is in namespace baselore (or is its version node BASELORE_1).
# usage: check_exports.sh LIBRARY NM CXXFILT
set -euo pipefail
library=$1 nm=$2 cxxfilt=$3
symbols=$("$nm" -D --defined-only "$library" | "$cxxfilt")
others=$(awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' <<<"$symbols" | grep -v -e '^baselore::' -e '^BASELORE_1$' || true)
if [ -n "$others" ]; then
  echo "exported beside the API:"
  echo "$others"
  exit 1
fi
count=$(grep -c 'baselore::' <<<"$symbols" || true)
[ "$count" -gt 0 ] || { echo "no baselore:: symbol exported"; exit 1; }
echo "$count symbols exported, all in namespace baselore"
