"""What the search road needs from the accessibility bus beyond a11y.py.

Usage:
  search_road.py rows                 the search screen's six rows are named by
                                      their headings and no study button is in
                                      reach before a search
  search_road.py answers RIGHT WRONG  the tone quiz's answer boxes as lines
                                      "x y text": the first RIGHT boxes get the
                                      right tone digits, the next WRONG "0"
  search_road.py button WINDOW NAME   "x y" of that window's button NAME
  search_road.py typed BOX TEXT       the search screen's editable box BOX
                                      holds exactly TEXT
  search_road.py page WINDOW N        that study screen shows page N
Coordinates are on the screen. Waits up to ten seconds for the window; exits
non-zero with a message on failure.
"""
import os
import sys
import time

import pyatspi

import a11y

TERMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "content", "terms.tsv")
SEARCH = "単語総合検索"
TONE_QUIZ = "声調を解答"


def window(name):
    for _ in range(100):
        w = a11y.window(name)
        if w is not None:
            return w
        time.sleep(0.1)
    sys.exit(f"no window {name!r}")


def shown(w, role):
    return [n for n in a11y.walk(w, []) if n.getRoleName() == role and a11y.showing(n)]


def box(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def rows():
    w = window(SEARCH)
    named = {n.name for n in shown(w, "combo box") + shown(w, "text")}
    for heading in ("自由検索", "ランダム検索", "ジャンル検索", "文字数検索", "弱点検索", "声調検索"):
        if heading not in named:
            sys.exit(f"no box named {heading!r}: {sorted(named)}")
    study = {"声調を解答", "日訳を解答", "解答を確認", "ﾋﾟﾝｲﾝを解答", "聞き取り", "聞いて書く"}
    reachable = {n.name for n in shown(w, "push button")} & study
    if reachable:
        sys.exit(f"masked study buttons are reachable: {sorted(reachable)}")
    print("rows: six named boxes, study buttons masked")


def tone_digits():
    """Tone digits by written form, which is unique in the table."""
    digits = {}
    with open(TERMS, encoding="utf-8") as fh:
        next(fh)
        for line in fh:
            _, written, pinyin = line.rstrip("\n").split("\t")[:3]
            digits[written] = "".join(c for c in pinyin if c in "1234")
    return digits


def answers(right, wrong):
    digits = tone_digits()
    w = window(TONE_QUIZ)
    boxes = shown(w, "text")
    if len(boxes) < right + wrong:
        sys.exit(f"the tone quiz shows {len(boxes)} answer boxes")
    # Each row's term picture is named by the term's written form; it speaks,
    # so it is a button.
    pictures = [p for p in shown(w, "push button") if p.name in digits]
    # Reading order: down the left column, then down the right one.
    boxes.sort(key=lambda n: (box(n)[0], box(n)[1]))
    out = []
    for i, b in enumerate(boxes[: right + wrong]):
        bx, by, bw, bh = box(b)
        cy = by + bh / 2
        row = [p.name for p in pictures if abs(box(p)[1] + box(p)[3] / 2 - cy) <= 14 and bx - 400 < box(p)[0] < bx]
        if len(row) != 1 or row[0] not in digits:
            sys.exit(f"row {i}: cannot tell the term from {row}")
        out.append(f"{int(bx + bw / 2)} {int(cy)} {digits[row[0]] if i < right else '0'}")
    print("\n".join(out))


def button(name, caption):
    for n in shown(window(name), "push button"):
        if n.name == caption:
            x, y, w, h = box(n)
            print(f"{int(x + w / 2)} {int(y + h / 2)}")
            return
    sys.exit(f"no button {caption!r} on {name!r}")


def typed(name, want):
    seen = None
    for _ in range(50):
        for n in shown(window(SEARCH), "text"):
            if n.name == name:
                seen = n.queryText().getText(0, -1)
                if seen == want:
                    print(f"{name}: {seen}")
                    return
        time.sleep(0.1)
    sys.exit(f"{name} holds {seen!r}, not {want!r}")


def page(name, want):
    seen = None
    for _ in range(50):
        for n in a11y.walk(window(name), []):
            if n.getRoleName() == "label" and a11y.showing(n) and n.name.endswith("ページ）"):
                seen = n.name
                if seen.startswith(f"{want}ページ目"):
                    print(seen)
                    return
        time.sleep(0.1)
    sys.exit(f"{name} shows {seen!r}, not page {want}")


def main():
    cmd = sys.argv[1] if len(sys.argv) > 1 else ""
    if cmd == "rows":
        rows()
    elif cmd == "answers":
        answers(int(sys.argv[2]), int(sys.argv[3]))
    elif cmd == "button":
        button(sys.argv[2], sys.argv[3])
    elif cmd == "typed":
        typed(sys.argv[2], sys.argv[3])
    elif cmd == "page":
        page(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)


main()
