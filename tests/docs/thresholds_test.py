#!/usr/bin/env python3
"""scripts/thresholds.py on a small tree of its own: the table it writes,
--check passing on a fresh table and failing (saying how to regenerate) on
a stale one, and the markers it refuses."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "thresholds.py"

HEADER = """// Below this many words, the plain loop.
// threshold: kind=crossover unit=words rows=WordRows/plain set=SetSplitWords
inline constexpr std::size_t SplitWords = std::size_t{3} << 4;
void SetSplitWords(std::size_t words);
"""


class ThresholdScriptTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.directory.name)
        for folder in ("bigint", "conversion", "bench", "docs"):
            (self.root / folder).mkdir()
        (self.root / "bench" / "rows.cpp").write_text('RowName({"WordRows", "plain"});\n')
        self.write(HEADER)

    def tearDown(self):
        self.directory.cleanup()

    def write(self, header):
        (self.root / "bigint" / "split.h").write_text(header)

    def run_script(self, *arguments):
        return subprocess.run([sys.executable, str(SCRIPT), "--root", str(self.root), *arguments],
                              capture_output=True, text=True)

    def test_the_table_holds_each_field_and_check_passes_on_it(self):
        self.assertEqual(self.run_script().returncode, 0)
        table = (self.root / "docs" / "thresholds.md").read_text()
        self.assertIn("| `SplitWords` | 48 (`std::size_t{3} << 4`) | words | crossover | `WordRows/plain` | "
                      "`SetSplitWords` | [bigint/split.h](../bigint/split.h) |", table)
        self.assertEqual(self.run_script("--check").returncode, 0)

    def test_check_fails_and_says_how_to_regenerate_when_the_code_moved_on(self):
        self.run_script()
        self.write(HEADER.replace("{3} << 4", "{3} << 5"))
        result = self.run_script("--check")
        self.assertEqual(result.returncode, 1)
        self.assertIn("+| `SplitWords` | 96", result.stdout)
        self.assertIn("run scripts/thresholds.py to regenerate it", result.stderr)

    def test_bad_markers_are_refused_with_their_place(self):
        cases = {
            "a unit it does not know": HEADER.replace("unit=words", "unit=wordz"),
            "no rows": HEADER.replace(" rows=WordRows/plain", ""),
            "a row family bench/ does not register": HEADER.replace("WordRows", "OtherRows"),
            "a setter declared nowhere": HEADER.replace("void SetSplitWords", "void SetOther"),
            "no definition under it": HEADER.replace("inline constexpr", "inline"),
        }
        for case, header in cases.items():
            with self.subTest(case):
                self.write(header)
                result = self.run_script("--check")
                self.assertEqual(result.returncode, 2)
                self.assertIn("bigint/split.h", result.stderr)


if __name__ == "__main__":
    unittest.main()
