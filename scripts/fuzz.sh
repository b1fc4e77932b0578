#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang), replays their seed
# corpora, then fuzzes each target for SECONDS (default 30), all targets
# side by side. The corpus each run grows stays outside the repository
# in build/fuzz/corpus/<target>; a crash, mismatch, leak or hang is saved
# under build/fuzz/artifacts/<target>/ and printed in hex. Exits 1 on any
# finding, 2 on bad usage.
#
#   scripts/fuzz.sh          about 30 seconds per target
#   scripts/fuzz.sh 3600     an hour per target
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/fuzz.sh [SECONDS]   (seconds per target, default 30)" >&2; exit 2; }
[ $# -le 1 ] || usage
seconds=${1:-30}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage

targets=(arithmetic readers library)
# The longest input each target reads in full (arithmetic: two operands and an
# Int64; readers: a settings byte, two alphabets, a mode, a 2000-byte text and
# the leaf sizes; library: a mode byte, two alphabets of up to 299 bytes, a
# mode and the text).
declare -A max_len=([arithmetic]=512 [readers]=2601 [library]=2700)

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz || { echo "== a seed input fails (above)"; exit 1; }

build=build/fuzz
mkdir -p "$build/logs"
# Artifacts of earlier runs stay where they are; only this run's are reported.
started="$build/logs/started"
touch "$started"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  # New inputs go to the first folder; the seeds are read, never written.
  "$build/tests/fuzz/${target}_fuzzer" \
    -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" \
    "$build/corpus/$target" "tests/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "== $target: no finding in ${seconds}s; corpus $build/corpus/$target: $(ls "$build/corpus/$target" | wc -l) inputs"
    grep -E '^stat::number_of_executed_units' "$build/logs/$target.log" || true
  else
    status=1
    echo "== $target: FINDING (whole log: $build/logs/$target.log)"
    tail -n 60 "$build/logs/$target.log"
  fi
done

for artifact in $(find "$build/artifacts" -type f -newer "$started" | sort); do
  status=1
  echo "== artifact $artifact ($(stat -c %s "$artifact") bytes), hex:"
  od -An -v -tx1 "$artifact" | tr -d ' \n' | fold -w 64
  echo
  echo "   replay: $build/tests/fuzz/$(basename "$(dirname "$artifact")")_fuzzer $artifact"
done
exit $status
