#!/usr/bin/env python3
"""Tests of gen_kanji.py: the committed table is current, and broken counts are refused.

    python3 -m unittest tools/content/test_gen_kanji.py
"""
import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_kanji as gk  # noqa: E402


def run(*args):
    err = io.StringIO()
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
        code = gk.main(list(args))
    return code, err.getvalue()


class GenKanjiTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = Path(self.tmp.name)
        self.counts = gk.COUNTS.read_text(encoding="utf-8").split("\n")

    def tearDown(self):
        self.tmp.cleanup()

    def write_counts(self, lines):
        path = self.dir / "counts.tsv"
        path.write_text("\n".join(lines), encoding="utf-8")
        return path

    def row_of(self, ch):
        return next(i for i, line in enumerate(self.counts) if line.startswith(ch + "\t"))

    def test_committed_table_is_current(self):
        code, err = run("--check")
        self.assertEqual(code, 0, err)

    def test_check_finds_a_changed_byte(self):
        table = gk.OUT.read_bytes().replace(b"\t1000 \t", b"\t1000\t", 1)
        out = self.dir / "kanji.tsv"
        out.write_bytes(table)
        code, err = run("--check", "--out", str(out))
        self.assertEqual(code, 1)
        self.assertIn("differs from the regenerated table at line 2", err)

    def test_broken_counts_are_refused(self):
        def set_counts(ch, counts):
            def edit(lines):
                i = self.row_of(ch)
                lines[i] = "\t".join([ch, *map(str, counts)])
            return edit

        def swap_counts(a, b):
            # rows of one total may come in any order, but the lists built from them
            # through the quicksort must still end with the same kanji
            def edit(lines):
                i, j = self.row_of(a), self.row_of(b)
                ci, cj = lines[i].split("\t")[1:], lines[j].split("\t")[1:]
                lines[i], lines[j] = "\t".join([a, *cj]), "\t".join([b, *ci])
            return edit

        ch_w = self.counts[20].split("\t")[0]
        total_w = self.counts[20].split("\t")[1:]
        cases = [
            ("word count 6 scores 27, which no class takes",
             set_counts(ch_w, [int(total_w[0]) - 6 + int(total_w[1]), 6, total_w[2]]),
             "readWord score 27 (count 6) lies in no class range"),
            ("的 heard once less", set_counts("的", [154, 1, 64]), "ckey 1 is 的"),
            ("熊 read instead of heard", set_counts("熊", [0, 0, 1]), "ckey 582 is 熊"),
            ("车 no longer ends the listening list", swap_counts("车", self.same_total_other("车")), "list type 2"),
        ]
        for name, edit, message in cases:
            with self.subTest(name):
                lines = list(self.counts)
                edit(lines)
                out = self.dir / "kanji.tsv"
                code, err = run("--counts", str(self.write_counts(lines)), "--out", str(out))
                self.assertEqual(code, 1, name)
                self.assertIn("FAILED", err)
                self.assertIn(message, err)
                self.assertFalse(out.exists(), "nothing is written when a rule breaks")

    def same_total_other(self, ch):
        """Another kanji with the same overall and word counts but a different split."""
        mine = [int(x) for x in self.counts[self.row_of(ch)].split("\t")[1:]]
        for line in self.counts[1:]:
            f = line.split("\t")
            if len(f) == 4 and f[0] != ch:
                n = [int(x) for x in f[1:]]
                if sum(n) == sum(mine) and n[1] == mine[1] and n[0] != mine[0] and n[0] > 0:
                    return f[0]
        self.fail(f"no kanji shares {ch}'s totals")


if __name__ == "__main__":
    unittest.main()
