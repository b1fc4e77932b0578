#!/usr/bin/env bash
# Runs the benchmark suite: installs what is missing, builds with the bench
# preset, runs every row (ours beside GMP and the plain loops), and writes the
# JSON, a markdown table and a log-log picture of the conversions' growth
# under the build folder, then prints the table.
#
#   scripts/bench.sh [--baseline REF] [--peak-memory] [--huge] [--filter REGEX] [--threads-only]
#                    [--build-dir DIR] [--cpu N] [--thread-cpus LIST] [--flint PREFIX] [--no-plot]
#
#   --baseline REF  also build the same benchmark against bigint/ and
#                   conversion/ as they are at git REF, run it in the same
#                   invocation, and add before/after columns
#   --peak-memory   also measure the peak memory of a 1,000,000-digit
#                   decimal-to-hex ConvertToBase (quadratic: many minutes)
#   --huge          also time ConvertFast, GMP (and FLINT) at 10^8 digits,
#                   the thread rows at 10^9, and measure ConvertFast's peak
#                   memory at 10^9 digits on 8 threads (about 10 GB free
#                   memory needed; GMP's check alone takes many minutes)
#   --filter REGEX  run only the rows whose names match (a quick look, or
#                   one family: '^(ConvertFast|GMP)/')
#   --threads-only  only ConvertFast on 1, 2, 4, 8 and all cores' threads,
#                   and its peak memory at 10^8 digits on 1 and 8 threads
#   --build-dir DIR build there instead of the preset's build/bench
#   --cpu N         run the one-thread benchmarks pinned to core N (taskset),
#                   the build not
#   --thread-cpus LIST  run the thread rows and threaded peak-memory runs
#                   on these cores (taskset -c LIST; default: every core
#                   this process may use); the thread counts stop at their
#                   number
#   --flint PREFIX  add FLINT's rows (fmpz_set_str + fmpz_get_str) from a
#                   FLINT 3 installed under PREFIX, beside GMP's
#   --no-plot       skip the picture (and matplotlib)
#
# ConvertFast's peak memory at 10^7 digits (one thread) and 10^8 digits (1
# and 8 threads), decimal to hex and back, is measured on every run without
# --filter.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

usage() { sed -n '7,37p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

baseline_ref=""
peak_memory=0
huge=0
pin=()
thread_pin=()
threads_only=0
flint_prefix=""
filter=""
build_dir="$root/build/bench"
plot=1
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) [ $# -ge 2 ] || usage; baseline_ref="$2"; shift 2 ;;
    --peak-memory) peak_memory=1; shift ;;
    --huge) huge=1; shift ;;
    --cpu) [ $# -ge 2 ] || usage; pin=(taskset -c "$2"); shift 2 ;;
    --filter) [ $# -ge 2 ] || usage; filter="$2"; shift 2 ;;
    --threads-only) threads_only=1; shift ;;
    --thread-cpus) [ $# -ge 2 ] || usage; thread_pin=(taskset -c "$2"); shift 2 ;;
    --flint) [ $# -ge 2 ] || usage; flint_prefix="$(cd "$2" && pwd)"; shift 2 ;;
    --build-dir) [ $# -ge 2 ] || usage; build_dir="$(mkdir -p "$2" && cd "$2" && pwd)"; shift 2 ;;
    --no-plot) plot=0; shift ;;
    *) usage ;;
  esac
done

apt_install() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$@"
}

# Prints a python3 that has matplotlib, installing Debian's package when none
# has it; Debian's package serves Debian's interpreter, which may not be the
# first python3 on the PATH.
plotting_python() {
  local candidate
  for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import matplotlib' 2>/dev/null; then
      echo "$candidate"
      return 0
    fi
  done
  apt_install python3-matplotlib >&2 && /usr/bin/python3 -c 'import matplotlib' && echo /usr/bin/python3
}

scripts/setup.sh
command -v python3 >/dev/null || apt_install python3
plot_python=""
if [ "$plot" -eq 1 ]; then
  plot_python="$(plotting_python)" || echo "No matplotlib: the run goes on without the picture" >&2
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

if [ "$threads_only" -eq 1 ]; then filter='^ConvertFastThreads/'; fi
cmake --preset bench -B "$build_dir" -DBASELORE_BENCH_BASELINE_DIR="$baseline_src" \
  -DBASELORE_FLINT_PREFIX="$flint_prefix"
cmake --build "$build_dir" -j 4

status=0
bench="$build_dir/bench"
if [ "$huge" -eq 1 ]; then export BASELORE_BENCH_HUGE=1; fi
parts="$results/parts"
rm -rf "$parts"
mkdir -p "$parts"

is_reference() { case "$1" in GMP | FLINT | plain | mpz_*) return 0 ;; esac; return 1; }
# The thread rows run on their own cores, everything else pinned by --cpu.
pin_of() { case "$1" in *ConvertFastThreads*) echo thread ;; *) echo single ;; esac; }
# The repetitions of a run's rows interleave at random, so that a row and
# its reference in the same run see the same drift of a shared machine. The
# thread rows' do not: at 10^8 digits a repetition's time depends on the
# residue arrays the row before left kept (eight threads hex to decimal took
# 0.70 to 1.06 s interleaved, 0.56 to 0.64 s back to back), so each row's
# repetitions run one after the other, the first of them from the state
# the row before left, and the median is that of the row's own.
run_rows() {  # binary, output tag, filter
  local how=("${pin[@]}") interleave=true
  if [ "$(pin_of "$3")" = thread ]; then how=("${thread_pin[@]}"); interleave=false; fi
  "${how[@]}" "$bench/$1" --benchmark_filter="$3" --benchmark_enable_random_interleaving="$interleave" \
    --benchmark_out="$parts/$2.json" --benchmark_out_format=json
}

# Whether a binary has rows matching a filter (the baseline lacks the rows
# of entry points an earlier engine does not have).
has_rows() { "$bench/$1" --benchmark_list_tests --benchmark_filter="$2" 2>/dev/null | grep -q .; }

if [ -n "$filter" ]; then
  run_rows baselore_bench after "$filter"
  if [ -n "$baseline_ref" ] && has_rows baselore_bench_baseline "$filter"; then
    run_rows baselore_bench_baseline before "$filter"
  fi
else
  # One family of rows at a time ("ConvertToBase", "GMP", "DivModInt64", ...).
  # With a baseline, each of our families runs in both builds back to back,
  # in alternating order, so a before/after pair is timed within a minute
  # rather than a whole run apart: the machine is shared and drifts.
  index=0
  for family in $("$bench/baselore_bench" --benchmark_list_tests | cut -d/ -f1 | awk '!seen[$0]++'); do
    index=$((index + 1))
    tag="$(printf '%02d' "$index")-$family"
    if [ -z "$baseline_ref" ] || is_reference "$family" || ! has_rows baselore_bench_baseline "^$family/"; then
      run_rows baselore_bench "after-$tag" "^$family/"
    elif [ $((index % 2)) -eq 1 ]; then
      run_rows baselore_bench "after-$tag" "^$family/"
      run_rows baselore_bench_baseline "before-$tag" "^$family/"
    else
      run_rows baselore_bench_baseline "before-$tag" "^$family/"
      run_rows baselore_bench "after-$tag" "^$family/"
    fi
  done
fi

report_args=(--after "$parts"/after*.json --save-after "$results/after.json" --out "$results/table.md")
if [ -n "$baseline_ref" ] && compgen -G "$parts/before*.json" >/dev/null; then
  report_args+=(--before "$parts"/before*.json --save-before "$results/before.json"
    --baseline-label "$baseline_ref")
fi
if [ "$peak_memory" -eq 1 ]; then
  "${pin[@]}" "$bench/baselore_peak_memory" | tee "$results/peak_memory.txt" || status=$?
  report_args+=(--peak-memory "$results/peak_memory.txt")
fi

# ConvertFast's peak memory, one conversion per process: digits:threads.
fast_peaks=()
peak_runs=()
if [ -z "$filter" ] || [ "$peak_memory" -eq 1 ]; then peak_runs+=(10000000:1); fi
if [ -z "$filter" ] || [ "$threads_only" -eq 1 ]; then peak_runs+=(100000000:1 100000000:8); fi
if [ "$huge" -eq 1 ] && { [ -z "$filter" ] || [ "$threads_only" -eq 1 ]; }; then peak_runs+=(1000000000:8); fi
for run in "${peak_runs[@]}"; do
  digits="${run%:*}"
  threads="${run#*:}"
  how=("${pin[@]}")
  if [ "$threads" -gt 1 ]; then how=("${thread_pin[@]}"); fi
  for conversion in dec_to_hex hex_to_dec; do
    out="$results/fast_peak_memory_${conversion}_${digits}_${threads}.txt"
    "${how[@]}" "$bench/baselore_peak_memory" "$digits" ConvertFast "$conversion" "$threads" | tee "$out" ||
      status=$?
    fast_peaks+=("$out")
  done
done
if [ ${#fast_peaks[@]} -gt 0 ]; then report_args+=(--fast-peak-memory "${fast_peaks[@]}"); fi

python3 bench/report.py "${report_args[@]}" || status=$?
# The picture is drawn before the table is printed, so that whatever the
# plotting says stays above the table. A run with no conversion rows (a
# filter) has nothing to draw (status 2 of the plot) and does not fail.
written="table.md, after.json${baseline_ref:+, before.json}"
if [ "$plot" -eq 1 ]; then
  plot_status=1
  if [ -n "$plot_python" ]; then
    plot_status=0
    "$plot_python" bench/plot_scaling.py "$results/after.json" --out "$results/scaling" || plot_status=$?
  fi
  if [ "$plot_status" -eq 0 ]; then
    written+=", scaling.png and scaling.svg"
  elif [ "$plot_status" -ne 2 ]; then
    echo "The picture was not drawn (see above); the table follows" >&2
    status=1
  fi
fi
echo
cat "$results/table.md"
echo
echo "Written in $results: $written"
exit "$status"
