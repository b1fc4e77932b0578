#!/usr/bin/env python3
"""Times baselore.to_str and baselore.from_str (decimal) at 10^5, 10^6 and
10^7 digits beside CPython's str() and int() (to 10^6 only: they are
quadratic) and gmpy2's mpz.digits() and mpz(s), all in one run on the same
random values, and prints a Markdown table: each time is the median of its
repetitions, each ratio baselore's time over the other's.

    taskset -c 8 /usr/bin/python3 bench/python_bench.py [--build-dir build/default]

It imports the package from BUILD_DIR/python when that exists (else the
installed one)."""

import argparse
import os
import random
import statistics
import sys
import time

import gmpy2

DIGITS = [10**5, 10**6, 10**7]
CPYTHON_LIMIT = 10**6


def median_time(call, repetitions):
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def repetitions_for(digits):
    return {10**5: 15, 10**6: 5}.get(digits, 3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(os.path.dirname(__file__), "..", "build", "default"))
    parser.add_argument("--threads", type=int, default=1, help="baselore.set_threads (default 1)")
    args = parser.parse_args()
    package = os.path.join(args.build_dir, "python")
    if os.path.isdir(os.path.join(package, "baselore")):
        sys.path.insert(0, package)
    import baselore

    sys.set_int_max_str_digits(0)
    baselore.set_threads(args.threads)
    rng = random.Random(20261221)
    rows = []
    for digits in DIGITS:
        text = str(rng.randrange(1, 10)) + "".join(rng.choices("0123456789", k=digits - 1))
        n = int(gmpy2.mpz(text))
        m = gmpy2.mpz(n)
        reps = repetitions_for(digits)
        assert baselore.to_str(n) == text and baselore.from_str(text) == n
        ours_out = median_time(lambda: baselore.to_str(n), reps)
        ours_in = median_time(lambda: baselore.from_str(text), reps)
        gmp_out = median_time(lambda: m.digits(10), reps)
        gmp_in = median_time(lambda: gmpy2.mpz(text), reps)
        cpy_out = cpy_in = None
        if digits <= CPYTHON_LIMIT:
            cpy_reps = 1 if digits >= CPYTHON_LIMIT else 3
            cpy_out = median_time(lambda: str(n), cpy_reps)
            cpy_in = median_time(lambda: int(text), cpy_reps)
        rows.append((digits, "to_str", ours_out, gmp_out, cpy_out))
        rows.append((digits, "from_str", ours_in, gmp_in, cpy_in))
        print(f"{digits} digits done", file=sys.stderr, flush=True)

    def ms(seconds):
        return "-" if seconds is None else f"{seconds * 1e3:,.1f}"

    print(f"baselore {baselore.__version__}, {baselore.threads()} thread(s); gmpy2 {gmpy2.version()}, "
          f"{gmpy2.mp_version()}; CPython {sys.version.split()[0]}")
    print()
    print("| digits | call | baselore ms | gmpy2 ms | baselore / gmpy2 | CPython ms | CPython / baselore |")
    print("|---:|---|---:|---:|---:|---:|---:|")
    for digits, call, ours, gmp, cpy in rows:
        other = "mpz.digits()" if call == "to_str" else "mpz(s)"
        mine = "str()" if call == "to_str" else "int()"
        speedup = "-" if cpy is None else f"{cpy / ours:,.0f}x"
        print(f"| {digits:,} | {call} vs {other}, {mine} | {ms(ours)} | {ms(gmp)} | {ours / gmp:.2f} | "
              f"{ms(cpy)} | {speedup} |")


if __name__ == "__main__":
    main()
