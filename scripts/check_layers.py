#!/usr/bin/env python3
"""Fails when a source file includes from a layer above its own.

The layers, lowest first:
  bigint/limbs  the limb kernels: passes over arrays, nothing of the integer type
  bigint        TInteger, its scratch pool and the platform hooks, over the kernels
  conversion    ConvertToBase, ConvertFast and their stages, over TInteger
Above the engine, each using it and none used by it: lib (libbaselore; its
public header is lib/include/baselore/), cli (the command-line converter),
app (the window), bench, python (through lib's public header) and tests.
The window and the converter are two hosts of the engine and know nothing of
each other; Qt belongs to the window and its tests alone.

Every #include "..." is found as the compiler finds it (beside the including
file, then from the source root, then under lib/include/) and must land in a
layer that ALLOWED lets the including file's layer see; an include that lands
nowhere in the tree fails too, so that no path slips past the table. Of the
#include <...> lines only Qt's are checked. Each fault is printed as
"file:line: <layer> may not include <target>".

usage: check_layers.py [SOURCE_ROOT]   (default: the tree holding this script)
"""
import os
import re
import sys

ENGINE = {"bigint/limbs", "bigint", "conversion"}

# What each layer may include besides itself. "Qt" stands for <Q...> headers.
ALLOWED = {
    "bigint/limbs": set(),
    "bigint": {"bigint/limbs"},
    "conversion": {"bigint", "bigint/limbs"},
    "lib": ENGINE,
    "cli": ENGINE,
    "app": ENGINE | {"Qt"},
    "bench": ENGINE,
    "python": {"lib"},
    "tests": ENGINE | {"lib", "cli", "app", "bench", "Qt"},
}

# Longest first, so that bigint/limbs/ wins over bigint/.
LAYER_FOLDERS = sorted(ALLOWED, key=len, reverse=True)
# Where a quoted include is looked for after the including file's folder.
INCLUDE_ROOTS = ["", "lib/include"]
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QT = re.compile(r"^\s*#\s*include\s*<(Q[A-Za-z][^>]*)>")


def layer_of(path):
    """The layer a root-relative path (with '/') belongs to, or None."""
    for folder in LAYER_FOLDERS:
        if path.startswith(folder + "/"):
            return folder
    return None


def sources(root):
    """Root-relative paths of every source file in the layers' folders."""
    for top in sorted({folder.split("/")[0] for folder in ALLOWED}):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            # Build trees and hidden folders hold no sources of ours.
            if "CMakeCache.txt" in files:
                subfolders[:] = []
                continue
            subfolders[:] = sorted(d for d in subfolders if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def resolve(root, including, written):
    """The root-relative path a quoted include names, or None outside the tree."""
    bases = [os.path.dirname(including)] + INCLUDE_ROOTS
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, written)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def faults_in(root, path):
    layer = layer_of(path)
    seen = ALLOWED[layer] | {layer}
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            quoted, qt = QUOTED.match(line), QT.match(line)
            if quoted:
                target = resolve(root, path, quoted.group(1))
                if target is None:
                    yield f'{path}:{number}: {layer} includes "{quoted.group(1)}", which is in no layer'
                elif layer_of(target) not in seen:
                    yield f"{path}:{number}: {layer} may not include {target}"
            elif qt and "Qt" not in seen:
                yield f"{path}:{number}: {layer} may not include <{qt.group(1)}>"


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    files = list(sources(root))
    faults = [fault for path in files for fault in faults_in(root, path)]
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers in {len(files)} files")
        return 1
    print(f"{len(files)} files, every include downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
