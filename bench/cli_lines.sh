#!/usr/bin/env bash
# --lines against one process per number: 100,000 random decimal lines of 20
# to 40 digits converted to hex by one baselore-convert --lines, beside the
# same conversion started once per line for a sample of them (the time per
# line scaled to all of them). Both outputs are checked against Python's int.
#
#   bench/cli_lines.sh [--converter PATH] [--cpu N] [--lines N] [--sample N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
converter="$root/build/default/cli/baselore-convert"
pin=()
lines=100000
sample=1000
while [ $# -gt 0 ]; do
  case "$1" in
    --converter) converter=$2; shift ;;
    --cpu) pin=(taskset -c "$2"); shift ;;
    --lines) lines=$2; shift ;;
    --sample) sample=$2; shift ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$converter" ] || { echo "no converter at $converter; build the default preset" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$lines" "$work" <<'PY'
import random, sys
count, work = int(sys.argv[1]), sys.argv[2]
r = random.Random(20)
numbers = [r.randint(10 ** (n - 1), 10 ** n - 1) for n in (r.randint(20, 40) for _ in range(count))]
open(f"{work}/in.txt", "w").write("".join(f"{n}\n" for n in numbers))
open(f"{work}/want.txt", "w").write("".join(f"{n:x}\n" for n in numbers))
PY
head -n "$sample" "$work/in.txt" >"$work/sample.txt"
head -n "$sample" "$work/want.txt" >"$work/sample_want.txt"

start=$(date +%s.%N)
"${pin[@]}" "$converter" --lines "$work/in.txt" >"$work/out.txt"
end=$(date +%s.%N)
cmp -s "$work/out.txt" "$work/want.txt" || { echo "--lines output differs from Python's" >&2; exit 1; }
one=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')

start=$(date +%s.%N)
while IFS= read -r number; do
  "${pin[@]}" "$converter" <<<"$number"
done <"$work/sample.txt" >"$work/sample_out.txt"
end=$(date +%s.%N)
cmp -s "$work/sample_out.txt" "$work/sample_want.txt" || { echo "per-process output differs from Python's" >&2; exit 1; }
each=$(awk -v a="$start" -v b="$end" -v n="$sample" 'BEGIN { print (b - a) / n }')

awk -v n="$lines" -v one="$one" -v each="$each" -v s="$sample" 'BEGIN {
  printf "| way | lines | seconds | microseconds per line |\n|---|---:|---:|---:|\n"
  printf "| one process, --lines | %d | %.3f | %.2f |\n", n, one, one * 1e6 / n
  printf "| one process per line (%d sampled) | %d | %.1f (scaled) | %.0f |\n", s, n, each * n, each * 1e6
  printf "\n--lines is %.0f times faster per line\n", each * n / one
}'
