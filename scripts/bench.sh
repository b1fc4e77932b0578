#!/usr/bin/env bash
# Runs the benchmark suite: installs what is missing, builds with the bench
# preset, runs every row (ours beside GMP and the plain loops), and writes the
# JSON and a markdown table under the build folder, then prints the table.
#
#   scripts/bench.sh [--baseline REF] [--peak-memory] [--filter REGEX] [--build-dir DIR]
#
#   --baseline REF  also build the same benchmark against bigint/ and
#                   conversion/ as they are at git REF, run it in the same
#                   invocation, and add before/after columns
#   --peak-memory   also measure the peak memory of a 1,000,000-digit
#                   decimal-to-hex ConvertToBase (quadratic: many minutes)
#   --filter REGEX  run only the rows whose names match (a quick look)
#   --build-dir DIR build there instead of the preset's build/bench
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

usage() { sed -n '6,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

baseline_ref=""
peak_memory=0
filter=""
build_dir="$root/build/bench"
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) [ $# -ge 2 ] || usage; baseline_ref="$2"; shift 2 ;;
    --peak-memory) peak_memory=1; shift ;;
    --filter) [ $# -ge 2 ] || usage; filter="$2"; shift 2 ;;
    --build-dir) [ $# -ge 2 ] || usage; build_dir="$(mkdir -p "$2" && cd "$2" && pwd)"; shift 2 ;;
    *) usage ;;
  esac
done

scripts/setup.sh
if ! command -v python3 >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends python3
fi

results="$build_dir/results"
mkdir -p "$results"
rm -f "$results"/*.json "$results"/*.md "$results"/*.txt

baseline_src=""
if [ -n "$baseline_ref" ]; then
  commit="$(git rev-parse --verify "$baseline_ref^{commit}")"
  baseline_src="$build_dir/baseline/src"
  rm -rf "$baseline_src"
  mkdir -p "$baseline_src"
  git archive "$commit" bigint conversion | tar -x -C "$baseline_src"
  echo "Baseline: bigint/ and conversion/ at $baseline_ref ($commit)"
fi

cmake --preset bench -B "$build_dir" -DBASELORE_BENCH_BASELINE_DIR="$baseline_src"
cmake --build "$build_dir" -j 4

status=0
bench="$build_dir/bench"
"$bench/baselore_bench" ${filter:+--benchmark_filter="$filter"} \
  --benchmark_out="$results/after.json" --benchmark_out_format=json

report_args=(--after "$results/after.json" --out "$results/table.md")
if [ -n "$baseline_ref" ]; then
  # Only our rows: the references are the same code in both binaries.
  "$bench/baselore_bench_baseline" --benchmark_filter="${filter:--^(GMP|plain|mpz_)}" \
    --benchmark_out="$results/before.json" --benchmark_out_format=json
  report_args+=(--before "$results/before.json" --baseline-label "$baseline_ref")
fi
if [ "$peak_memory" -eq 1 ]; then
  "$bench/baselore_peak_memory" | tee "$results/peak_memory.txt" || status=$?
  report_args+=(--peak-memory "$results/peak_memory.txt")
fi

python3 bench/report.py "${report_args[@]}" || status=$?
echo
cat "$results/table.md"
echo
echo "Written: $results/table.md and the JSON beside it"
exit "$status"
