#!/usr/bin/env bash
# Peak memory of baselore-convert converting a random decimal number to hex
# with the fast routine, input and output included (the process's maximum
# resident set, from /usr/bin/time -v), read from a regular file and from a
# pipe, beside the input's own size:
#
#   bench/cli_memory.sh [--converter PATH] [--cpu N] [DIGITS...]
#
# DIGITS defaults to 10000000 100000000. The converter defaults to the
# default preset's build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
converter="$root/build/default/cli/baselore-convert"
pin=()
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --converter) converter=$2; shift ;;
    --cpu) pin=(taskset -c "$2"); shift ;;
    *) sizes+=("$1") ;;
  esac
  shift
done
[ ${#sizes[@]} -gt 0 ] || sizes=(10000000 100000000)
[ -x "$converter" ] || { echo "no converter at $converter; build the default preset" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Max resident KiB and seconds of one run: "<KiB> <seconds>".
measure() {
  /usr/bin/time -f '%M %e' -o "$work/time" "${pin[@]}" "$@" >"$work/out"
  cat "$work/time"
}

printf '| digits | input MB | from file: peak MB | s | from pipe: peak MB | s | output MB |\n'
printf '|---:|---:|---:|---:|---:|---:|---:|\n'
for digits in "${sizes[@]}"; do
  python3 -c "import random,sys; r=random.Random($digits); sys.stdout.write(str(r.randint(1, 9)) + ''.join(r.choices('0123456789', k=$digits - 1)) + '\n')" >"$work/in.txt"
  read -r fileKiB fileSeconds < <(measure "$converter" "$work/in.txt")
  read -r pipeKiB pipeSeconds < <(measure sh -c 'cat "$1" | "$0"' "$converter" "$work/in.txt")
  awk -v d="$digits" -v i="$(stat -c %s "$work/in.txt")" -v f="$fileKiB" -v fs="$fileSeconds" \
      -v p="$pipeKiB" -v ps="$pipeSeconds" -v o="$(stat -c %s "$work/out")" \
      'BEGIN { printf "| %d | %.1f | %.1f | %s | %.1f | %s | %.1f |\n", d, i / 1e6, f * 1024 / 1e6, fs, p * 1024 / 1e6, ps, o / 1e6 }'
done
