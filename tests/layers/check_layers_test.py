#!/usr/bin/env python3
"""The layer check on small planted trees: a clean one passes; each upward
include fails with its file, line, layer and target.

usage: check_layers_test.py CHECK_LAYERS_PY
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = None

# A clean tree: each layer includes its own and the ones below it.
CLEAN = {
    "bigint/limbs/passes.h": '#include <cstdint>\n',
    "bigint/limbs/passes.cpp": '#include "bigint/limbs/passes.h"\n',
    "bigint/tinteger.h": '#include "bigint/limbs/passes.h"\n',
    "conversion/convert.h": '#include "bigint/tinteger.h"\n',
    "lib/include/baselore/baselore.h": '#include <string>\n',
    "lib/src/text.cpp": '#include "baselore/baselore.h"\n#include "conversion/convert.h"\n',
    "cli/program.cpp": '#include "conversion/convert.h"\n',
    "app/form1.h": '#include <QWidget>\n#include "bigint/tinteger.h"\n',
    "python/module.cpp": '#include "baselore/baselore.h"\n',
    "tests/app/fixture.h": '#include "app/form1.h"\n',
    "tests/app/window_test.cpp": '#include "fixture.h"\n#include "cli/program.cpp"\n',
}

# (file, its text, the line the check must print)
PLANTED = [
    ("bigint/limbs/kernel.cpp", '#include <vector>\n#include "bigint/tinteger.h"\n',
     "bigint/limbs/kernel.cpp:2: bigint/limbs may not include bigint/tinteger.h"),
    ("bigint/limbs/kernel.h", '#include "../tinteger.h"\n',
     "bigint/limbs/kernel.h:1: bigint/limbs may not include bigint/tinteger.h"),
    ("bigint/radix.h", '#include "conversion/convert.h"\n',
     "bigint/radix.h:1: bigint may not include conversion/convert.h"),
    ("conversion/stage.cpp", '#include "lib/src/text.cpp"\n',
     "conversion/stage.cpp:1: conversion may not include lib/src/text.cpp"),
    ("conversion/digits.h", '#  include <QString>\n',
     "conversion/digits.h:1: conversion may not include <QString>"),
    ("cli/window.cpp", '#include "app/form1.h"\n',
     "cli/window.cpp:1: cli may not include app/form1.h"),
    ("app/run.cpp", '#include "cli/program.cpp"\n',
     "app/run.cpp:1: app may not include cli/program.cpp"),
    ("bigint/lost.h", '#include "bigint/nowhere.h"\n',
     'bigint/lost.h:1: bigint includes "bigint/nowhere.h", which is in no layer'),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class LayerCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        status, output = run_check(CLEAN)
        self.assertEqual(status, 0, output)
        self.assertIn(f"{len(CLEAN)} files, every include downward", output)

    def test_each_planted_include_fails_with_its_line(self):
        for path, text, expected in PLANTED:
            with self.subTest(path=path):
                status, output = run_check({**CLEAN, path: text})
                self.assertEqual(status, 1, output)
                self.assertEqual(output.splitlines()[0], expected)

    def test_build_trees_are_not_read(self):
        built = {"bigint/limbs/build/CMakeCache.txt": "",
                 "bigint/limbs/build/generated.h": '#include "bigint/tinteger.h"\n'}
        status, output = run_check({**CLEAN, **built})
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()
