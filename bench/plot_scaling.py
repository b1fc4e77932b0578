#!/usr/bin/env python3
"""Draws how each conversion routine's time grows with its input (matplotlib).

Reads the JSON that scripts/bench.sh writes (the medians of the repetitions,
wall-clock, through report.py's reader) and draws, for decimal to hex and hex
to decimal, time against input digits on log-log axes: one line per routine
and one for GMP. Each legend entry carries the growth exponent p of
time = c·n^p, fitted by least squares in log-log over that line's points.
Writes PREFIX.png and PREFIX.svg.
"""

import argparse
import math
import os
import sys

import report

try:
    import matplotlib
    matplotlib.use("Agg")  # files only: no display needed
    from matplotlib import pyplot, ticker
except ImportError:
    sys.exit("plot_scaling.py needs matplotlib (Debian package python3-matplotlib)")

HERE = os.path.dirname(os.path.abspath(__file__))
RESULTS = os.path.join(HERE, "..", "build", "bench", "results")

# One panel per conversion, in this order.
PANELS = [("dec_to_hex", "Decimal to hexadecimal"), ("hex_to_dec", "Hexadecimal to decimal")]
# One line per family: colour and marker differ, so lines stay apart
# in grey print too; GMP, the reference, is the black dashed one.
SERIES = [
    ("ConvertToBase", {"color": "tab:blue", "marker": "o", "linestyle": "-"}),
    ("ConvertToBase2", {"color": "tab:orange", "marker": "s", "linestyle": "-"}),
    ("ConvertBase", {"color": "tab:green", "marker": "^", "linestyle": "-"}),
    ("ConvertFast", {"color": "tab:red", "marker": "D", "linestyle": "-"}),
    ("GMP", {"color": "black", "marker": "x", "linestyle": "--"}),
]
NS_PER_S = 1e9


def points_of(times, family, conversion):
    """(input digits, seconds) of every measured row of one line, by length."""
    prefix = f"{family}/{conversion}/"
    found = [(int(name[len(prefix):]), ns / NS_PER_S) for name, ns in times.items()
             if name.startswith(prefix) and name[len(prefix):].isdigit()]
    return sorted(found)


def label_of(family, points):
    if len(points) < 2:
        return family
    exponent = report.fit(points)[0]
    return f"{family} ($n^{{{exponent:.2f}}}$)"


def digits_tick(value, _position):
    """1000 -> '1k', 10**6 -> '1M': short labels for the decades."""
    for suffix, scale in (("M", 1e6), ("k", 1e3)):
        if value >= scale:
            return f"{value / scale:g}{suffix}"
    return f"{value:g}"


def seconds_tick(value, _position):
    """Plain seconds where they are short (0.001 .. 1000), powers of ten beyond."""
    if 1e-3 <= value <= 1e3:
        return f"{value:g}"
    exponent = round(math.log10(value))
    return f"$10^{{{exponent}}}$"


def draw_panel(axes, times, conversion, title):
    for family, style in SERIES:
        points = points_of(times, family, conversion)
        if points:
            axes.plot(*zip(*points), label=label_of(family, points), markersize=5, linewidth=1.5, **style)
    axes.set_xscale("log")
    axes.set_yscale("log")
    axes.xaxis.set_major_formatter(ticker.FuncFormatter(digits_tick))
    axes.yaxis.set_major_formatter(ticker.FuncFormatter(seconds_tick))
    axes.set_title(title)
    axes.set_xlabel("input digits")
    axes.grid(True, which="major", alpha=0.4)
    axes.grid(True, which="minor", alpha=0.12)
    axes.legend(loc="lower right", fontsize="small", title="routine (fitted time ∝ $n^p$)", title_fontsize="small")


def thread_lines(times):
    """{(conversion, digits): [(threads, speed-up over one thread)]} of the thread rows."""
    lines = {}
    for name, ns in times.items():
        parts = name.split("/")
        if len(parts) != 4 or parts[0] != report.THREADS or not parts[3].isdigit():
            continue
        one = times.get(report.reference_of(name))
        if one:
            lines.setdefault((parts[1], int(parts[2])), []).append((int(parts[3]), one / ns))
    return {key: sorted(points) for key, points in sorted(lines.items())}


def draw_threads_panel(axes, lines):
    most = max(threads for points in lines.values() for threads, _ in points)
    axes.plot([1, most], [1, most], color="grey", linestyle=":", label="ideal")
    markers = ["o", "s", "^", "D", "v", "P"]
    for index, ((conversion, digits), points) in enumerate(lines.items()):
        axes.plot(*zip(*points), marker=markers[index % len(markers)], markersize=5, linewidth=1.5,
                  label=f"{conversion}, {digits_tick(digits, None)} digits")
    axes.set_xscale("log", base=2)
    axes.set_yscale("log", base=2)
    for axis in (axes.xaxis, axes.yaxis):
        axis.set_major_formatter(ticker.FuncFormatter(lambda value, _position: f"{value:g}"))
    axes.set_title("ConvertFast on several threads")
    axes.set_xlabel("threads")
    axes.set_ylabel("speed-up over one thread")
    axes.grid(True, which="major", alpha=0.4)
    axes.legend(loc="upper left", fontsize="small")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog="example: bench/plot_scaling.py build/bench/results/after.json "
                                            "--out build/bench/results/scaling")
    parser.add_argument("json", nargs="?", default=os.path.join(RESULTS, "after.json"),
                        help="Google Benchmark JSON (default: build/bench/results/after.json)")
    parser.add_argument("--out", default=os.path.join(RESULTS, "scaling"),
                        help="write OUT.png and OUT.svg (default: build/bench/results/scaling)")
    args = parser.parse_args()

    times = report.load(*report.read_runs([args.json]))[0]
    panels = [(c, t) for c, t in PANELS if any(points_of(times, f, c) for f, _ in SERIES)]
    threads = thread_lines(times)
    if not panels and not threads:
        families = ", ".join(f for f, _ in SERIES)
        conversions = " or ".join(c for c, _ in PANELS)
        print(f"{args.json}: no rows of {families} for {conversions}, nor thread rows; nothing to plot",
              file=sys.stderr)
        return 2

    count = len(panels) + (1 if threads else 0)
    figure, axes_row = pyplot.subplots(1, count, figsize=(6.4 * count, 5.2), squeeze=False, layout="constrained")
    for axes, (conversion, title) in zip(axes_row[0], panels):
        draw_panel(axes, times, conversion, title)
    if panels:
        axes_row[0][0].set_ylabel("time (s)")
        for axes in axes_row[0][1:len(panels)]:
            axes.sharey(axes_row[0][0])
    if threads:
        draw_threads_panel(axes_row[0][-1], threads)
    figure.suptitle("Conversion time against input length (median wall-clock time, log-log)"
                    + (", and the speed-up on several threads" if threads else ""))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    for extension in ("png", "svg"):
        figure.savefig(f"{args.out}.{extension}", dpi=120)
    print(f"Written: {args.out}.png and {args.out}.svg")
    return 0


if __name__ == "__main__":
    sys.exit(main())
