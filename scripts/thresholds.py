#!/usr/bin/env python3
"""Writes docs/thresholds.md, the index of the engine's thresholds, from the
marker comments on their definitions.

A threshold is a size at which the code changes method (a crossover), a leaf
size, a cache size, or the size of a piece of parallel work. Its definition,
a constexpr in bigint/ or conversion/, carries a one-line marker directly
above it:

    // threshold: kind=crossover unit=words rows=LongProductMethods/words
    inline constexpr std::size_t KaratsubaWords = 24;

kind, unit and rows are required (rows: the benchmark row families whose
timings chose the value, comma-separated, or "none"); set names the
function that overrides the value at run time, if there is one. A hyphen in
a unit reads as a space ("radix-limbs"). The reasons for each value stay in
the comment above its definition; the index only points there.

    scripts/thresholds.py          rewrite docs/thresholds.md
    scripts/thresholds.py --check  exit 1, saying how to regenerate, when the
                                   committed table differs from the code
"""
import argparse
import ast
import difflib
import operator
import pathlib
import re
import sys

SOURCES = ("bigint", "conversion")
SUFFIXES = (".h", ".cpp", ".inc")
INDEX = pathlib.Path("docs") / "thresholds.md"

KINDS = {
    "crossover": "from this size on (or up to it) another method takes over",
    "leaf": "the largest block a divide and conquer leaves to its basecase",
    "cache": "how much a cache of freed memory keeps",
    "parallel": "the smallest work handed to another thread, or the size from which work is split",
    "unroll": "how many steps one loop runs side by side",
}
UNITS = {
    "digits", "chunks", "words", "limbs", "radix-limbs", "coefficients", "residues", "quads",
    "bytes", "arrays", "units", "passes", "divisor", "base",
}
KEYS = {"kind", "unit", "rows", "set"}

MARKER = re.compile(r"^\s*// threshold:(.*)$")
DEFINITION = re.compile(
    r"^\s*(?:inline\s+)?(?:static\s+)?constexpr\s+[\w:]+\s+(\w+)\s*=\s*([^;]+);")
TYPED_LITERAL = re.compile(r"\b[\w:]+\{(\d+)\}")

OPERATORS = {
    ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul,
    ast.LShift: operator.lshift, ast.FloorDiv: operator.floordiv,
}


class MarkerError(Exception):
    pass


def evaluate(expression, known):
    """The integer value of a constexpr's initializer: literals (typed ones
    too, std::size_t{1}), earlier constants, + - * / <<."""
    text = TYPED_LITERAL.sub(r"\1", expression).replace("/", "//")

    def walk(node):
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.Name) and node.id in known:
            return known[node.id]
        if isinstance(node, ast.BinOp) and type(node.op) in OPERATORS:
            return OPERATORS[type(node.op)](walk(node.left), walk(node.right))
        raise MarkerError(f"cannot evaluate '{expression}'")

    return walk(ast.parse(text, mode="eval").body)


def parse_marker(text, where):
    fields = {}
    for item in text.split():
        key, equals, value = item.partition("=")
        if not equals or key not in KEYS:
            raise MarkerError(f"{where}: '{item}' is not one of {sorted(KEYS)} as key=value")
        fields[key] = value
    for key in ("kind", "unit", "rows"):
        if key not in fields:
            raise MarkerError(f"{where}: the marker has no {key}=")
    if fields["kind"] not in KINDS:
        raise MarkerError(f"{where}: kind '{fields['kind']}' is not one of {sorted(KINDS)}")
    if fields["unit"] not in UNITS:
        raise MarkerError(f"{where}: unit '{fields['unit']}' is not one of {sorted(UNITS)}")
    return fields


def source_files(root):
    for top in SOURCES:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                yield path


def collect(root):
    """Every marked definition, in file order."""
    found, known = [], {}
    for path in source_files(root):
        lines = path.read_text(encoding="utf-8").splitlines()
        relative = path.relative_to(root).as_posix()
        for number, line in enumerate(lines):
            definition = DEFINITION.match(line)
            if definition:
                try:
                    known[definition.group(1)] = evaluate(definition.group(2), known)
                except (MarkerError, SyntaxError):
                    pass
            marker = MARKER.match(line)
            if not marker:
                continue
            where = f"{relative}:{number + 1}"
            fields = parse_marker(marker.group(1), where)
            following = DEFINITION.match(lines[number + 1]) if number + 1 < len(lines) else None
            if not following:
                raise MarkerError(f"{where}: a threshold marker must stand directly above a constexpr definition")
            name, expression = following.groups()
            found.append({"name": name, "expression": expression.strip(),
                          "value": evaluate(expression, known), "file": relative, **fields})
    return found


def check_names(thresholds, root):
    """Each name once; each row family registered by bench/; each setter declared."""
    bench = "".join(p.read_text(encoding="utf-8") for p in sorted((root / "bench").glob("*.cpp")))
    headers = "".join(p.read_text(encoding="utf-8") for p in source_files(root) if p.suffix == ".h")
    seen = set()
    for threshold in thresholds:
        name = threshold["name"]
        if name in seen:
            raise MarkerError(f"{threshold['file']}: a second threshold named {name}")
        seen.add(name)
        if threshold["rows"] != "none":
            for row in threshold["rows"].split(","):
                if f'"{row.split("/")[0]}"' not in bench:
                    raise MarkerError(f"{threshold['file']}: {name}'s row family '{row}' is not registered in bench/")
        if "set" in threshold and not re.search(rf"\b{threshold['set']}\(", headers):
            raise MarkerError(f"{threshold['file']}: {name}'s setter {threshold['set']} is declared nowhere")


def shown_value(threshold):
    value, expression = threshold["value"], threshold["expression"]
    text = f"{value:,}"
    if threshold["unit"] == "bytes" and value >= 1 << 20 and value % (1 << 20) == 0:
        text += f" ({value >> 20} MiB)"
    elif not expression.isdigit():
        text += f" (`{expression}`)"
    return text


def render(thresholds):
    lines = [
        "# Thresholds",
        "",
        "<!-- Generated by scripts/thresholds.py from the `// threshold:` markers in the code; do not edit. -->",
        "",
        "Every size at which the engine changes method, every leaf and cache size, and every size that decides",
        "what work goes to other threads, with its unit and the benchmark rows whose timings chose it. The",
        "reasons and the figures stand in the comment above each definition; \"none\" under the rows means the",
        "comment argues the value rather than a benchmark choosing it. A run-time setting overrides the value",
        "(the benchmarks sweep it, the tests shrink it); the value is then the default.",
        "",
        "Not listed: exactness bounds and mathematical constants (the primes, `KaratsubaLimit`,",
        "`LaneFactorLimit`, `LargestVectorSplitDivisor`, ...), the transform's length limits, the sizes of",
        "stack buffers inside a function, and the yield and progress intervals.",
        "",
        "| Threshold | Value | Unit | Kind | Chosen by (bench rows) | Run-time setting | Defined in |",
        "|---|---|---|---|---|---|---|",
    ]
    for t in thresholds:
        rows = "none" if t["rows"] == "none" else ", ".join(f"`{row}`" for row in t["rows"].split(","))
        setting = f"`{t['set']}`" if "set" in t else ""
        lines.append(f"| `{t['name']}` | {shown_value(t)} | {t['unit'].replace('-', ' ')} | {t['kind']} | "
                     f"{rows} | {setting} | [{t['file']}](../{t['file']}) |")
    lines += ["", "Kinds:", ""]
    lines += [f"- {kind}: {meaning}." for kind, meaning in KINDS.items()]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare docs/thresholds.md with the code instead of writing it")
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent,
                        help="the source tree (default: the one holding this script)")
    arguments = parser.parse_args()
    root, index = arguments.root, arguments.root / INDEX
    try:
        thresholds = collect(root)
        check_names(thresholds, root)
    except MarkerError as error:
        print(f"thresholds.py: {error}", file=sys.stderr)
        return 2
    text = render(thresholds)
    if not arguments.check:
        index.write_text(text, encoding="utf-8")
        print(f"wrote {INDEX} ({len(thresholds)} thresholds)")
        return 0
    committed = index.read_text(encoding="utf-8") if index.exists() else ""
    if committed == text:
        return 0
    sys.stdout.writelines(difflib.unified_diff(committed.splitlines(True), text.splitlines(True),
                                               "docs/thresholds.md (committed)", "docs/thresholds.md (from the code)"))
    print("docs/thresholds.md differs from the `// threshold:` markers in the code: "
          "run scripts/thresholds.py to regenerate it, then commit it.", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
