#!/usr/bin/env python3
"""Build assets/content/kanji.tsv, the built-in kanji frequency table.

Inputs: the term table (assets/content/terms.tsv) and the raw exam counts
(tools/content/kanji_counts.tsv: one kanji a row, in ckey order, with its
occurrences in the listening section, the written word questions and the
written sentence questions). Everything else is derived here: the scores, the
classes and the related-term keys. Every rule the program relies on is checked;
if any fails nothing is written and the exit status is 1.

    gen_kanji.py            write assets/content/kanji.tsv
    gen_kanji.py --check    rebuild in memory and compare with the committed file

Standard library only; an offline tool, never part of the build.
"""
import argparse
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TERMS = ROOT / "assets" / "content" / "terms.tsv"
COUNTS = ROOT / "tools" / "content" / "kanji_counts.tsv"
OUT = ROOT / "assets" / "content" / "kanji.tsv"

sys.setrecursionlimit(10000)   # the sort recurses once per partition

KANJI = 582
TERM_COUNT = 517
MAX_TERMS = 13           # most related terms of one kanji
LONGEST_TKEYS = 49       # characters of the longest tkeys text
SUM_ROWS = 454           # rows whose total equals the sum of the three section scores
DIVISOR = 219            # the count that scores 1000 (row 1's overall count)

HEADER = ("ckey\tchar\tnListen\tnWord\tnSentence\ttotal\tlisten\treadWord\treadSentence"
          "\ttkeys\ttotalClass\tlistenClass\treadWordClass\treadSentenceClass")
COUNTS_HEADER = "char\tnListen\tnWord\tnSentence"

# Score range of every class, per field: total, listen, readWord, readSentence.
# None: the class does not occur in that field.
CLASS_RANGES = {
    "total":        [None, (5, 5), (9, 9), (14, 14), (18, 18), (23, 27), (32, 46),
                     (50, 82), (87, 187), (210, 557), (1000, 1000)],
    "listen":       [(0, 0), (5, 5), (9, 9), (14, 14), (18, 18), (23, 23), (27, 32),
                     (37, 55), (59, 96), (110, 192), (205, 708)],
    "readWord":     [(0, 0), None, None, (5, 5), None, (9, 9), (14, 14), (18, 18),
                     (23, 23), None, (32, 32)],
    "readSentence": [(0, 0), None, (5, 5), (9, 9), (14, 18), (23, 27), (32, 41),
                     (46, 50), (55, 82), (87, 160), (183, 292)],
}
SCORE_FIELDS = ("total", "listen", "readWord", "readSentence")

# Rows the program's behaviour is pinned to: ckey -> the ten table fields.
TELLING = {
    1:   ("1000 ", "708 ", "0 ", "292 ", "30,31,432", "10", "10", "0", "10"),
    2:   ("557 ", "374 ", "0 ", "183 ", "230,319", "9", "10", "0", "10"),
    3:   ("447 ", "205 ", "14 ", "228 ", "66,298,400,503", "9", "10", "6", "10"),
    582: ("5 ", "5 ", "0 ", "0 ", "373", "1", "1", "0", "0"),
}
TELLING_CHARS = {1: "的", 2: "了", 3: "是", 582: "熊"}

# Category lists (type = position of the ordering field): length, first ten, last.
LISTS = {
    2: (352, [1, 2, 4, 8, 5, 3, 9, 10, 6, 12], 172),
    3: (308, [43, 65, 59, 208, 197, 177, 7, 182, 51, 25], 124),
    4: (354, [1, 3, 2, 7, 6, 16, 5, 11, 14, 10], 313),
}

# The 51st exam's TOP10 lists (ckey -> occurrences in that exam): a kanji that
# heads the listening list must have been heard, one of the written list read.
TOP10_LISTEN = {12: 14, 13: 13, 9: 13, 25: 12, 181: 12, 147: 12, 7: 11, 62: 10, 58: 10, 4: 10}
TOP10_WRITTEN = {33: 11, 35: 9, 37: 9, 96: 9, 40: 8, 16: 8, 18: 7, 27: 7, 343: 7, 38: 7}

class RuleError(Exception):
    pass


def score(count):
    """round(count * 1000 / 219); never a tie, as 219 is odd and prime to 1000."""
    return (2000 * count + DIVISOR) // (2 * DIVISOR)


def class_of(field, value):
    for cls, rng in enumerate(CLASS_RANGES[field]):
        if rng and rng[0] <= value <= rng[1]:
            return cls
    return None


def sort_char_rows(rows, field, lo, hi):
    """The program's descending quicksort, step by step: its tie order is part of the content."""
    mid = (lo + hi) // 2
    pivot = round(rows[mid][field])
    i, j = lo, hi
    while True:
        while rows[i][field] > pivot:
            i += 1
        while rows[j][field] < pivot:
            j -= 1
        if i >= j:
            break
        rows[i], rows[j] = rows[j], rows[i]
        i += 1
        j -= 1
    if lo < i - 1:
        sort_char_rows(rows, field, lo, i - 1)
    if j + 1 < hi:
        sort_char_rows(rows, field, j + 1, hi)


def category_list(scores, field):
    """buildCategoryCharList: scores is a list of rows (ckey, total, listen, readWord,
    readSentence) for ckeys 1..n; returns the ckeys with a non-zero score in list order."""
    rows = [(0, 0, 0, 0, 0)] + [tuple(r) for r in scores]
    sort_char_rows(rows, field, 1, len(rows) - 1)
    return [r[0] for r in rows[1:] if r[field] != 0]


def read_tsv(path, header):
    try:
        text = Path(path).read_bytes().decode("utf-8")
    except (OSError, UnicodeDecodeError) as e:
        raise RuleError(f"cannot read {path}: {e}")
    if "\r" in text:
        raise RuleError(f"{path}: line ends must be LF only")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0].split("\t")[:len(header.split("\t"))] != header.split("\t"):
        raise RuleError(f"{path}: the header must begin with {header!r}")
    return [line.split("\t") for line in lines[1:]]


def read_terms(path):
    rows = read_tsv(path, "tkey\twritten")
    if len(rows) != TERM_COUNT:
        raise RuleError(f"{path}: {len(rows)} terms, want {TERM_COUNT}")
    terms = {}
    for n, f in enumerate(rows, 1):
        if len(f) < 2 or f[0] != str(n) or not f[1]:
            raise RuleError(f"{path}: row {n} must be term {n} with its written form")
        terms[n] = f[1]
    return terms


def read_counts(path):
    rows = read_tsv(path, COUNTS_HEADER)
    counts = []
    for n, f in enumerate(rows, 2):
        if len(f) != 4 or len(f[0]) != 1 or not all(x.isdigit() for x in f[1:]):
            raise RuleError(f"{path}: line {n} must be a kanji and three whole counts: {f!r}")
        counts.append((f[0], int(f[1]), int(f[2]), int(f[3])))
    return counts


def related_terms(terms):
    where = {}
    for key in sorted(terms):
        for ch in dict.fromkeys(terms[key]):
            where.setdefault(ch, []).append(key)
    return where


def build(terms, counts):
    """Return (table rows, report lines); raise RuleError on the first broken rule group."""
    report = []

    def ok(cond, good, bad):
        if not cond:
            raise RuleError(bad)
        report.append("ok  " + good)

    chars = [c[0] for c in counts]
    ok(len(counts) == KANJI, f"{KANJI} kanji", f"{len(counts)} kanji in the counts, want {KANJI}")
    dup = sorted({c for c in chars if chars.count(c) > 1})
    ok(not dup, "every kanji once", f"kanji listed twice: {''.join(dup)}")

    # The counts come in ckey order: descending overall count, free among equals.
    sums = [sum(c[1:]) for c in counts]
    for i in range(1, KANJI):
        if sums[i] > sums[i - 1]:
            raise RuleError(f"{counts[i][0]} (ckey {i + 1}) counts {sums[i]}, more than the kanji before it")
    report.append("ok  kanji in descending overall count (ckey order)")

    where = related_terms(terms)
    missing = [c for c, *_ in counts if c not in where]
    ok(not missing, "every kanji occurs in a term", f"kanji in no term: {''.join(missing)}")

    ties = sorted({n for c in counts for n in (*c[1:], sum(c[1:])) if (2000 * n) % (2 * DIVISOR) == DIVISOR})
    ok(not ties, "no count falls on a rounding tie", f"counts {ties} fall halfway between two scores")

    table = []
    for ckey, (ch, nl, nw, ns) in enumerate(counts, 1):
        n = nl + nw + ns
        sc = {"total": score(n), "listen": score(nl), "readWord": score(nw), "readSentence": score(ns)}
        cls = {}
        raw = {"total": n, "listen": nl, "readWord": nw, "readSentence": ns}
        for f in SCORE_FIELDS:
            cls[f] = class_of(f, sc[f])
            if cls[f] is None:
                raise RuleError(f"ckey {ckey} {ch}: {f} score {sc[f]} (count {raw[f]}) lies in no class range")
        table.append({"ckey": ckey, "char": ch, "n": (nl, nw, ns), "sum": n, "score": sc,
                      "class": cls, "tkeys": ",".join(map(str, where[ch]))})
    report.append("ok  every score lies in its class range (class 0 only for 0, never a lower class for a higher score)")

    # Related terms.
    lens = [len(where[r["char"]]) for r in table]
    ok(1 <= min(lens) and max(lens) == MAX_TERMS,
       f"1 to {MAX_TERMS} related terms a kanji ({lens.count(MAX_TERMS)} with {MAX_TERMS}, {lens.count(1)} with 1)",
       f"related terms a kanji run {min(lens)}..{max(lens)}, want 1..{MAX_TERMS} with {MAX_TERMS} reached")
    longest = max(len(r["tkeys"]) for r in table)
    ok(longest == LONGEST_TKEYS, f"longest tkeys text {LONGEST_TKEYS} characters",
       f"longest tkeys text has {longest} characters, want {LONGEST_TKEYS}")
    covered = {int(k) for r in table for k in r["tkeys"].split(",")}
    bare = sorted(set(terms) - covered)
    ok(not bare, f"all {TERM_COUNT} terms contain a table kanji", f"terms with no table kanji: {bare[:20]}")

    # Telling rows.
    for ckey, want in TELLING.items():
        r = table[ckey - 1]
        got = fields(r)[1:]
        ok(got == want and r["char"] == TELLING_CHARS[ckey], f"telling row {ckey} ({r['char']})",
           f"ckey {ckey} is {r['char']} {got}, want {TELLING_CHARS[ckey]} {want}")

    # Scores against counts.
    ok(table[0]["sum"] == DIVISOR, f"row 1 counts {DIVISOR} in all (total 1000)",
       f"row 1 counts {table[0]['sum']} in all, want {DIVISOR}")
    sums = sum(1 for r in table
               if r["score"]["total"] == r["score"]["listen"] + r["score"]["readWord"] + r["score"]["readSentence"])
    ok(sums == SUM_ROWS, f"total equals the sum of the section scores in {SUM_ROWS} rows",
       f"total equals the sum of the section scores in {sums} rows, want {SUM_ROWS}")
    totals = [r["score"]["total"] for r in table]

    # Every class range: its endpoints occur, and each class is monotone in the score.
    for f in SCORE_FIELDS:
        seen = {r["score"][f] for r in table}
        absent = [v for rng in CLASS_RANGES[f] if rng for v in rng if v not in seen]
        ok(not absent, f"{f}: every class endpoint occurs", f"{f}: class endpoints never taken: {absent}")

    # Category lists through the program's own sort.
    flat = [(r["ckey"], totals[i], r["score"]["listen"], r["score"]["readWord"], r["score"]["readSentence"])
            for i, r in enumerate(table)]
    for t, (length, head, last) in LISTS.items():
        got = category_list(flat, t)
        ok(len(got) == length and got[:10] == head and got[-1] == last,
           f"list type {t}: {length} kanji, begins {head}, ends {last}",
           f"list type {t}: {len(got)} kanji, begins {got[:10]}, ends {got[-1] if got else None}; "
           f"want {length}, {head}, {last}")

    # The 51st exam's listening and written TOP10 kanji occur in those sections.
    deaf = [k for k in TOP10_LISTEN if table[k - 1]["n"][0] == 0]
    ok(not deaf, "51st exam listening TOP10: every kanji has a listening count",
       f"51st exam listening TOP10: ckeys {deaf} never occur in listening")
    unread = [k for k in TOP10_WRITTEN if table[k - 1]["n"][1] + table[k - 1]["n"][2] == 0]
    ok(not unread, "51st exam written TOP10: every kanji has a written count",
       f"51st exam written TOP10: ckeys {unread} never occur in the written parts")
    return table, report


def fields(r):
    s, c = r["score"], r["class"]
    return (str(r["ckey"]), f"{s['total']} ", f"{s['listen']} ", f"{s['readWord']} ", f"{s['readSentence']} ",
            r["tkeys"], str(c["total"]), str(c["listen"]), str(c["readWord"]), str(c["readSentence"]))


def render(table):
    lines = [HEADER]
    for r in table:
        f = fields(r)
        lines.append("\t".join((f[0], r["char"], *map(str, r["n"]), *f[1:])))
    return ("\n".join(lines) + "\n").encode("utf-8")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--terms", default=TERMS, help="term table (default: %(default)s)")
    ap.add_argument("--counts", default=COUNTS, help="raw counts (default: %(default)s)")
    ap.add_argument("--out", default=OUT, help="kanji table (default: %(default)s)")
    ap.add_argument("--check", action="store_true", help="compare with --out instead of writing it")
    ap.add_argument("-q", "--quiet", action="store_true", help="print failures only")
    args = ap.parse_args(argv)
    try:
        table, report = build(read_terms(args.terms), read_counts(args.counts))
    except RuleError as e:
        print(f"gen_kanji: FAILED: {e}", file=sys.stderr)
        return 1
    if not args.quiet:
        print("\n".join(report))
    data = render(table)
    out = Path(args.out)
    if args.check:
        try:
            old = out.read_bytes()
        except OSError as e:
            print(f"gen_kanji: FAILED: cannot read {out}: {e}", file=sys.stderr)
            return 1
        if old != data:
            a, b = old.decode("utf-8", "replace").split("\n"), data.decode("utf-8").split("\n")
            line = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            print(f"gen_kanji: FAILED: {out} differs from the regenerated table at line {line + 1}:\n"
                  f"  committed:   {a[line] if line < len(a) else '<end>'}\n"
                  f"  regenerated: {b[line] if line < len(b) else '<end>'}", file=sys.stderr)
            return 1
        if not args.quiet:
            print(f"ok  {out.name} matches the regenerated table byte for byte")
        return 0
    out.write_bytes(data)
    if not args.quiet:
        print(f"wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
