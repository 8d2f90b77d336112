"""Reads the search screen and the tone quiz through the accessibility bus.

Usage:
  search_road.py label TEXT          wait until a showing label reads TEXT
  search_road.py answers RIGHT WRONG the tone quiz's answer boxes, as lines
                                     "x y text": the first RIGHT boxes get the
                                     right tone digits, the next WRONG "0"
  search_road.py button NAME         "x y" of the showing push button NAME in
                                     the window that holds answer boxes
  search_road.py rows                the six rows named by their headings, and
                                     no study button in reach before a search
  search_road.py boxes               exits 0 once no answer box is showing
Coordinates are on the screen. Exits non-zero with a message on failure.
"""
import os
import sys
import time

import pyatspi

TERMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "content", "terms.tsv")


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == "kivora" and a.childCount:
                return a
        time.sleep(0.1)
    sys.exit("kivora is not on the accessibility bus")


def walk(node, found, frame=None):
    if node.getRoleName() in ("frame", "dialog"):
        frame = node
    found.append((node, frame))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, found, frame)
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def box(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def answer_boxes():
    nodes = walk(app(), [])
    fields = [(n, f) for n, f in nodes if n.getRoleName() == "text" and showing(n)]
    # The quiz's boxes are the ones in a window without the free-word box.
    frames = {}
    for n, f in fields:
        frames.setdefault(f, []).append(n)
    for f, ns in frames.items():
        if not any(n.name == "自由検索" for n in ns):
            return f, ns, [n for n, g in nodes if g == f and n.getRoleName() == "label" and showing(n)]
    return None, [], []


def load_terms():
    """Tone digits by written form (unique in the table)."""
    digits = {}
    with open(TERMS, encoding="utf-8") as fh:
        next(fh)
        for line in fh:
            key, written, pinyin = line.rstrip("\n").split("\t")[:3]
            digits[written] = "".join(c for c in pinyin if c in "1234")
    return digits


def answers(right, wrong):
    digits = load_terms()
    for _ in range(100):
        frame, boxes, _ = answer_boxes()
        if len(boxes) >= right + wrong:
            break
        time.sleep(0.1)
    else:
        sys.exit("the tone quiz shows no answer boxes")
    # Each row's term picture is named by the term's written form.
    pictures = [n for n, f in walk(frame, []) if n.getRoleName() == "image" and showing(n) and n.name]
    # Reading order: down the left column, then down the right one.
    boxes.sort(key=lambda n: (box(n)[0], box(n)[1]))
    out = []
    for i, b in enumerate(boxes[: right + wrong]):
        bx, by, bw, bh = box(b)
        cy = by + bh / 2
        row = [p.name for p in pictures
               if abs(box(p)[1] + box(p)[3] / 2 - cy) <= 14 and bx - 400 < box(p)[0] < bx]
        if len(row) != 1 or row[0] not in digits:
            sys.exit(f"row {i}: cannot tell the term from {row}")
        text = digits[row[0]] if i < right else "0"
        out.append(f"{int(bx + bw / 2)} {int(cy)} {text}")
    print("\n".join(out))


def main():
    cmd = sys.argv[1]
    if cmd == "label":
        want = sys.argv[2]
        for _ in range(50):
            names = [n.name for n, _ in walk(app(), []) if n.getRoleName() == "label" and showing(n)]
            if want in names:
                print(f"label: {want}")
                return
            time.sleep(0.1)
        sys.exit(f"no showing label {want!r}: {names}")
    elif cmd == "answers":
        answers(int(sys.argv[2]), int(sys.argv[3]))
    elif cmd == "button":
        frame, _, _ = answer_boxes()
        if frame is None:
            sys.exit("no quiz window")
        for n, f in walk(frame, []):
            if n.getRoleName() == "push button" and n.name == sys.argv[2] and showing(n):
                x, y, w, h = box(n)
                print(f"{int(x + w / 2)} {int(y + h / 2)}")
                return
        sys.exit(f"no button {sys.argv[2]!r} in the quiz")
    elif cmd == "rows":
        nodes = [n for n, _ in walk(app(), []) if showing(n)]
        named = {n.name for n in nodes if n.getRoleName() in ("combo box", "text")}
        for heading in ("自由検索", "ランダム検索", "ジャンル検索", "文字数検索", "弱点検索", "声調検索"):
            if heading not in named:
                sys.exit(f"no box named {heading!r}: {sorted(named)}")
        buttons = {n.name for n in nodes if n.getRoleName() == "push button"}
        reachable = buttons & {"声調を解答", "日訳を解答", "解答を確認", "ﾋﾟﾝｲﾝを解答"}
        if reachable:
            sys.exit(f"masked study buttons are reachable: {sorted(reachable)}")
        print("rows: six named boxes, study buttons masked")
    elif cmd == "boxes":
        for _ in range(50):
            if answer_boxes()[0] is None:
                return
            time.sleep(0.1)
        sys.exit("the quiz is still open")
    else:
        sys.exit(__doc__)


main()
