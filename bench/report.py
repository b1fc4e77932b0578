#!/usr/bin/env python3
"""Turns the benchmark's JSON into a markdown table (standard library only).

Every row is the median of its repetitions (wall-clock). Each of our rows is
set beside its reference row from the same run: GMP for the conversions, the
plain loop for the passes. With a baseline JSON, our rows also get the time of
the earlier engine and the speed-up. A least-squares fit of the quadratic
routines' growth over 1,000 .. 30,000 digits predicts their time at 1,000,000
digits, next to GMP's measured time there. ConvertFast's rows get their
ratio to GMP (and to FLINT where FLINT rows ran) and, like GMP's, a growth
exponent fitted over 10^4 .. 10^7 digits; the thread rows (ConvertFastThreads)
get their speed-up over the one-thread row of the same conversion and length,
the leaf sweep's (ConvertFastLeaf) their ratio to the default-leaf row;
the long-product kernel's rows (LongProduct, WordProduct) get their ratio to
mpz_mul of the same length and their growth exponent.
"""

import argparse
import json
import math
import re
import statistics
import sys

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
ROUTINES = ["ConvertToBase", "ConvertToBase2", "ConvertBase"]
CONVERSIONS = ["dec_to_hex", "hex_to_dec", "dec_to_bin", "dec_to_256", "256_to_dec"]
FIT_LENGTHS = [1000, 3000, 10000, 30000]
EXTRAPOLATED = 1000000
PASS_LIMBS = 100000
DECIMAL_REFERENCE = {"AssignDecimal": "mpz_set_str", "ToDecimalString": "mpz_get_str"}
FAST = "ConvertFast"
FAST_FIT_LENGTHS = [10000, 100000, 1000000, 10000000]
HUGE = 100000000
THREADS = "ConvertFastThreads"
LEAVES = "ConvertFastLeaf"
LEAF = "RadixLimbLeaf"
FLINT = "FLINT"
# At 10^8 digits, this many threads at least this much faster than one.
THREAD_GOAL = (8, 5.0)
PRODUCTS = ["LongProduct", "WordProduct"]
PRODUCT_REFERENCE = "mpz_mul"
PEAK_MEMORY_LIMIT_MIB = 1024
# A conversion of 10^9 digits may take up to 5 GiB.
HUGE_PEAK_MEMORY_LIMIT_MIB = 5120


def clean_name(run_name):
    """'DivModInt64/10/min_time:0.200/repeats:3/real_time' -> 'DivModInt64/10'."""
    parts = [p for p in run_name.split("/") if ":" not in p and p != "real_time"]
    return "/".join(parts)


def read_runs(paths):
    """The runs of every JSON file, in order, and the first file's context."""
    runs, context = [], None
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError) as error:
            sys.exit(f"no benchmark results in {path}: {error}")
        runs += data.get("benchmarks", [])
        context = context or data.get("context", {})
    return runs, context


def save(runs, context, path):
    with open(path, "w") as f:
        json.dump({"context": context, "benchmarks": runs}, f, indent=1)


def load(runs, context):
    """Median wall time in ns per row, the rows that failed, and the context."""
    samples, errors, order = {}, {}, []
    for run in runs:
        name = clean_name(run.get("run_name", run["name"]))
        if name not in samples:
            samples[name] = []
            order.append(name)
        if run.get("error_occurred"):
            errors[name] = run.get("error_message", "error")
        if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
            continue
        samples[name].append(run["real_time"] * NS_PER_UNIT[run.get("time_unit", "ns")])
    medians = {n: statistics.median(s) for n, s in samples.items() if s}
    return medians, errors, order, context


def fmt_time(ns):
    if ns is None:
        return "–"
    for unit, scale in (("min", 60e9), ("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def fmt_ratio(value):
    if value is None:
        return "–"
    return f"{value:.3g}" if value < 1000 else f"{value:,.0f}"


def ratio(a, b):
    return a / b if a is not None and b else None


def reference_of(name):
    parts = name.split("/")
    if parts[0] in ROUTINES or parts[0] == FAST:
        return "/".join(["GMP"] + parts[1:])
    if parts[0] == THREADS:
        return "/".join(parts[:-1] + ["1"])
    if parts[0] == LEAVES:
        return "/".join([FAST] + parts[1:3])
    if parts[0] in PRODUCTS:
        return "/".join([PRODUCT_REFERENCE] + parts[1:])
    if parts[0] in DECIMAL_REFERENCE:
        return "/".join([DECIMAL_REFERENCE[parts[0]]] + parts[1:])
    if parts[0] == LEAF:
        return "/".join([LEAF, "division"] + parts[2:]) if parts[1] != "division" else None
    if parts[0] in ("GMP", "plain", FLINT) or parts[0].startswith("mpz_"):
        return None
    return "plain/" + name


class Report:
    def __init__(self, after, before, baseline_label):
        self.times, self.errors, self.order, self.context = after
        self.before = before[0] if before else None
        self.before_errors = before[1] if before else {}
        self.baseline_label = baseline_label
        self.fast_peaks = []  # (label, peak MiB) of the ConvertFast peak-memory runs
        self.lines = []

    def out(self, line=""):
        self.lines.append(line)

    def before_columns(self, name):
        if self.before is None:
            return []
        was = self.before.get(name)
        return [fmt_time(was), fmt_ratio(ratio(was, self.times.get(name)))]

    def table(self, title, header, names, cells):
        extra = [f"before ({self.baseline_label})", "speed-up"] if self.before is not None else []
        self.out(f"## {title}")
        self.out()
        self.out("| " + " | ".join(header + extra) + " |")
        self.out("|" + "---|" * (len(header) + len(extra)))
        for name in names:
            row = cells(name)
            if name in self.errors:
                row[-1] += f" **{self.errors[name]}**"
            self.out("| " + " | ".join(row + self.before_columns(name)) + " |")
        self.out()

    def ours(self, families):
        """Our rows of these families, by conversion, then length, then family."""
        def key(name):
            parts = name.split("/")
            conversion = CONVERSIONS.index(parts[1]) if parts[1] in CONVERSIONS else -1
            return (conversion, int(parts[-1]) if parts[-1].isdigit() else 0, families.index(parts[0]))
        return sorted((n for n in self.order if n.split("/")[0] in families), key=key)

    def write_header(self):
        c = self.context
        self.out("# Baselore benchmarks")
        self.out()
        self.out(f"{c.get('date', '')} on {c.get('host_name', '?')}: {c.get('num_cpus', '?')} CPUs "
                 f"at {c.get('mhz_per_cpu', '?')} MHz. "
                 "Median of the repetitions, wall-clock time. A ratio is our time divided by "
                 "the reference's (below 1 is faster); a speed-up is the earlier engine's "
                 "time divided by ours.")
        self.out()

    def write_routines(self):
        def cells(name):
            ref = reference_of(name)
            return [f"`{name}`", fmt_time(self.times.get(name)), fmt_time(self.times.get(ref)),
                    fmt_ratio(ratio(self.times.get(name), self.times.get(ref)))]
        self.table("Conversion routines (input text to output text)",
                   ["row", "time", "GMP", "ratio to GMP"], self.ours(ROUTINES), cells)

    def write_fast(self):
        names = self.ours([FAST])
        with_flint = any(n.split("/")[0] == FLINT for n in self.order)

        def cells(name):
            ref = reference_of(name)
            row = [f"`{name}`", fmt_time(self.times.get(name)), fmt_time(self.times.get(ref)),
                   fmt_ratio(ratio(self.times.get(name), self.times.get(ref)))]
            if with_flint:
                flint = self.times.get("/".join([FLINT] + name.split("/")[1:]))
                row += [fmt_time(flint), fmt_ratio(ratio(self.times.get(name), flint))]
            return row
        header = ["row", "time", "GMP", "ratio to GMP"] + (["FLINT", "ratio to FLINT"] if with_flint else [])
        if names:
            self.table("Subquadratic conversion (input text to output text)", header, names, cells)

    def thread_rows(self):
        """The thread rows by conversion, length, then thread count."""
        def key(name):
            _, conversion, length, threads = name.split("/")
            order = CONVERSIONS.index(conversion) if conversion in CONVERSIONS else -1
            return (order, int(length), int(threads))
        return sorted((n for n in self.order if n.split("/")[0] == THREADS and len(n.split("/")) == 4), key=key)

    def write_threads(self):
        names = self.thread_rows()
        if not names:
            return

        def cells(name):
            one = self.times.get(reference_of(name))
            return [f"`{name}`", name.split("/")[-1], fmt_time(self.times.get(name)),
                    fmt_ratio(ratio(one, self.times.get(name)))]
        self.table("ConvertFast on several threads (speed-up: the one-thread row's time divided by the row's)",
                   ["row", "threads", "time", "speed-up over one thread"], names, cells)

    def write_leaves(self):
        def key(name):
            _, conversion, length, leaf = name.split("/")
            return (CONVERSIONS.index(conversion) if conversion in CONVERSIONS else -1, int(length), int(leaf))
        names = sorted((n for n in self.order if n.split("/")[0] == LEAVES), key=key)
        if not names:
            return

        def cells(name):
            default = self.times.get(reference_of(name))
            return [f"`{name}`", name.split("/")[-1], fmt_time(self.times.get(name)),
                    fmt_ratio(ratio(self.times.get(name), default))]
        self.table("ConvertFast with one leaf size swept (the chunk leaf on dec_to_hex, the word leaf on "
                   "hex_to_dec; ratio: the row's time over the default's, `ConvertFast/<conversion>/<digits>`)",
                   ["row", "leaf", "time", "ratio to the default"], names, cells)

    def write_products(self):
        names = sorted((n for n in self.order if n.split("/")[0] in PRODUCTS),
                       key=lambda n: (PRODUCTS.index(n.split("/")[0]), int(n.split("/")[-1])
                                      if n.split("/")[-1].isdigit() else 0))
        if not names:
            return

        def cells(name):
            ref = reference_of(name)
            return [f"`{name}`", fmt_time(self.times.get(name)), fmt_time(self.times.get(ref)),
                    fmt_ratio(ratio(self.times.get(name), self.times.get(ref)))]
        self.table(f"Long products (reference: `{PRODUCT_REFERENCE}` of the same length)",
                   ["row", "time", PRODUCT_REFERENCE, "ratio"], names, cells)

    def growth_points(self, prefix, lengths=None):
        """(n, time) of the rows prefix/<n>, for the given lengths or all."""
        points = []
        for name in self.order:
            head, _, tail = name.rpartition("/")
            if head == prefix and tail.isdigit() and name in self.times:
                if lengths is None or int(tail) in lengths:
                    points.append((int(tail), self.times[name]))
        return sorted(points)

    def write_growth(self):
        rows = []
        for routine in (FAST, "GMP"):
            for conversion in CONVERSIONS:
                points = self.growth_points(f"{routine}/{conversion}", FAST_FIT_LENGTHS)
                if len(points) >= 2:
                    rows.append((f"`{routine}`", conversion, points))
        for family in PRODUCTS + [PRODUCT_REFERENCE]:
            points = self.growth_points(family)
            if len(points) >= 2:
                rows.append((f"`{family}`", "n × n", points))
        if not rows:
            return
        self.out("## Growth of the subquadratic routines")
        self.out()
        self.out("Least squares in log-log: time = c·n^p over the lengths measured "
                 "(10^4 .. 10^7 digits for the conversions).")
        self.out()
        self.out("| routine | conversion | lengths | p |")
        self.out("|---|---|---|---|")
        for routine, conversion, points in rows:
            p, _, _ = fit(points)
            span = f"{points[0][0]:,} .. {points[-1][0]:,}"
            self.out(f"| {routine} | {conversion} | {span} | {p:.2f} |")
        self.out()

    def write_decimal_text(self):
        def cells(name):
            ref = reference_of(name)
            return [f"`{name}`", fmt_time(self.times.get(name)), f"`{ref}`", fmt_time(self.times.get(ref)),
                    fmt_ratio(ratio(self.times.get(name), self.times.get(ref)))]
        self.table("Decimal text", ["row", "time", "reference", "reference time", "ratio"],
                   self.ours(list(DECIMAL_REFERENCE)), cells)

    def write_passes(self):
        names = [n for n in self.order if (reference_of(n) or "").startswith("plain/")]

        def cells(name):
            ours, plain = self.times.get(name), self.times.get(reference_of(name))
            per_limb = f"{ours / PASS_LIMBS:.2f}" if ours is not None else "–"
            return [f"`{name}`", fmt_time(ours), per_limb, fmt_time(plain), fmt_ratio(ratio(ours, plain))]
        self.table(f"Passes over {PASS_LIMBS:,} limbs (reference: a plain loop with the hardware division)",
                   ["row", "time", "ns per limb", "plain loop", "ratio to plain"], names, cells)

    def write_radix_leaf(self):
        names = [n for n in self.order if n.startswith(LEAF + "/fraction/")]

        def cells(name):
            ours, division = self.times.get(name), self.times.get(reference_of(name))
            return [f"`{name}`", fmt_time(ours), fmt_time(division), fmt_ratio(ratio(ours, division))]
        if names:
            self.table("The radix leaf: the fraction leaf against the division (words to radix-10^9 limbs)",
                       ["row", "time", "division", "ratio to division"], names, cells)

    def write_fit(self, measured_1m):
        self.out(f"## Growth of the quadratic routines, extrapolated to {EXTRAPOLATED:,} digits")
        self.out()
        self.out("Least squares in log-log over " + ", ".join(f"{n:,}" for n in FIT_LENGTHS) +
                 " input digits: time = c·n^p (p fitted) and time = c·n² (p fixed at 2).")
        self.out()
        self.out(f"| routine | conversion | p | c·n^p at 1M | c·n² at 1M | GMP measured at 1M | (c·n^p) ÷ GMP |")
        self.out("|---|---|---|---|---|---|---|")
        for routine in ROUTINES:
            for conversion in CONVERSIONS:
                points = [(n, self.times.get(f"{routine}/{conversion}/{n}")) for n in FIT_LENGTHS]
                points = [(n, t) for n, t in points if t]
                if len(points) < 2:
                    continue
                p, c_p, c_2 = fit(points)
                free = c_p * EXTRAPOLATED ** p
                square = c_2 * EXTRAPOLATED ** 2
                gmp = self.times.get(f"GMP/{conversion}/{EXTRAPOLATED}")
                self.out(f"| `{routine}` | {conversion} | {p:.2f} | {fmt_time(free)} | {fmt_time(square)} | "
                         f"{fmt_time(gmp)} | {fmt_ratio(ratio(free, gmp))} |")
        self.out()
        if measured_1m is not None:
            self.out(f"Measured (`--peak-memory`): `ConvertToBase` dec_to_hex of 1,000,000 digits "
                     f"took {fmt_time(measured_1m)}.")
            self.out()

    def write_targets(self):
        self.out("## Targets")
        self.out()
        self.out("| target | measured | met |")
        self.out("|---|---|---|")

        def row(label, value, goal, higher_is_better=True, unit="×"):
            if value is None:
                self.out(f"| {label} | – | – |")
                return
            met = value >= goal if higher_is_better else value < goal
            self.out(f"| {label} | {value:.2f}{unit} | {'yes' if met else 'no'} |")

        for name in self.order:
            family = name.split("/")[0]
            if family not in ("DivModInt64", "MultiplyInt64", "AddInt64"):
                continue
            goal = 3.0 if family == "DivModInt64" else 2.0
            row(f"`{name}` at least {goal:g}× as fast as its plain loop",
                ratio(self.times.get(reference_of(name)), self.times.get(name)), goal)
        for routine in ("ConvertToBase", "ConvertBase"):
            for conversion in ("dec_to_hex", "hex_to_dec"):
                name = f"{routine}/{conversion}/30000"
                was = self.before.get(name) if self.before else None
                row(f"`{name}` at least 2.5× as fast as before ({self.baseline_label or 'no baseline run'})",
                    ratio(was, self.times.get(name)), 2.5)
        read = self.times.get(f"AssignDecimal/{EXTRAPOLATED}")
        write = self.times.get(f"ToDecimalString/{EXTRAPOLATED}")
        gmp = self.times.get(f"mpz_set_str/{EXTRAPOLATED}")
        both = read + write if read is not None and write is not None else None
        label = (f"`AssignDecimal` + `ToDecimalString` of 1M digits ({fmt_time(both)}) under "
                 f"`mpz_set_str` ({fmt_time(gmp)}); ratio")
        row(label, ratio(both, gmp), 1.0, higher_is_better=False, unit="")
        fast_goals = [("dec_to_hex", 1000000, 1.0), ("dec_to_hex", 10000000, 0.3),
                      ("hex_to_dec", 1000000, 1.0), ("hex_to_dec", 10000000, 0.2),
                      ("dec_to_hex", HUGE, 0.3), ("hex_to_dec", HUGE, 0.2)]
        for conversion, length, goal in fast_goals:
            name = f"{FAST}/{conversion}/{length}"
            if length == HUGE and name not in self.times:
                continue
            row(f"`{name}` at most {goal:g} of GMP's time; ratio",
                ratio(self.times.get(name), self.times.get(reference_of(name))), goal,
                higher_is_better=False, unit="")
        threads, goal = THREAD_GOAL
        for conversion in ("dec_to_hex", "hex_to_dec"):
            name = f"{THREADS}/{conversion}/{HUGE}/{threads}"
            if name in self.times:
                row(f"`{name}` at least {goal:g}× as fast as one thread",
                    ratio(self.times.get(reference_of(name)), self.times.get(name)), goal)
        for label, peak in self.fast_peaks:
            limit = HUGE_PEAK_MEMORY_LIMIT_MIB if f"{HUGE * 10} input digits" in label else PEAK_MEMORY_LIMIT_MIB
            row(f"{label}: peak resident memory under {limit} MiB", peak, limit, higher_is_better=False,
                unit=" MiB")
        self.out()


def fit(points):
    """(p, c) of the least-squares line through (log n, log t), and c for p = 2."""
    xs = [math.log(n) for n, _ in points]
    ys = [math.log(t) for _, t in points]
    mx, my = statistics.fmean(xs), statistics.fmean(ys)
    p = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
    c_p = math.exp(my - p * mx)
    c_2 = math.exp(statistics.fmean(y - 2 * x for x, y in zip(xs, ys)))
    return p, c_p, c_2


def peak_memory_mib(text):
    found = re.search(r"peak resident memory: ([0-9.]+) MiB", text)
    return float(found.group(1)) if found else None


def peak_memory_label(text):
    return text.strip().splitlines()[0] if text.strip() else "?"


def peak_memory_time(text):
    found = re.search(r"time: ([0-9.]+) s", text)
    return float(found.group(1)) * 1e9 if found else None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--after", required=True, nargs="+", help="JSON files of the engine under test")
    parser.add_argument("--before", nargs="+", help="JSON files of the baseline engine")
    parser.add_argument("--save-after", help="write the runs of --after here as one JSON file")
    parser.add_argument("--save-before", help="write the runs of --before here as one JSON file")
    parser.add_argument("--baseline-label", default="", help="what the baseline is (a git ref)")
    parser.add_argument("--peak-memory", help="output of baselore_peak_memory")
    parser.add_argument("--fast-peak-memory", nargs="+", default=[],
                        help="outputs of baselore_peak_memory for ConvertFast")
    parser.add_argument("--out", required=True, help="markdown file to write")
    args = parser.parse_args()

    after_runs = read_runs(args.after)
    before_runs = read_runs(args.before) if args.before else None
    if args.save_after:
        save(*after_runs, args.save_after)
    if args.save_before and before_runs:
        save(*before_runs, args.save_before)
    after = load(*after_runs)
    before = load(*before_runs) if before_runs else None
    report = Report(after, before, args.baseline_label)
    peak_text = open(args.peak_memory).read() if args.peak_memory else None

    fast_peak_texts = [open(path).read() for path in args.fast_peak_memory]
    report.fast_peaks = [(peak_memory_label(t), peak_memory_mib(t)) for t in fast_peak_texts]

    report.write_header()
    report.write_fast()
    report.write_threads()
    report.write_leaves()
    report.write_routines()
    report.write_decimal_text()
    report.write_passes()
    report.write_radix_leaf()
    report.write_fit(peak_memory_time(peak_text) if peak_text else None)
    report.write_products()
    report.write_growth()
    peak_texts = ([peak_text] if peak_text else []) + fast_peak_texts
    if peak_texts:
        report.out("## Peak memory")
        report.out()
        report.out("```")
        report.out("\n\n".join(t.strip() for t in peak_texts))
        report.out("```")
        report.out()
    report.write_targets()

    with open(args.out, "w") as f:
        f.write("\n".join(report.lines))
    failed = sorted(set(report.errors) | set(report.before_errors))
    for name in failed:
        print(f"row failed: {name}: {report.errors.get(name) or report.before_errors.get(name)}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
