"""Reads the main menu through the accessibility bus, as a screen reader would.

Usage: menu_state.py EXPECTED_PINYIN EXPECTED_TRANSLATION EXPECTED_MOOD
Exits non-zero with a message when the menu differs.
"""
import sys
import time

import pyatspi


def walk(node, found):
    found.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, found)
    return found


def main():
    pinyin, translation, mood = sys.argv[1:4]
    desktop = pyatspi.Registry.getDesktop(0)
    app = None
    for _ in range(100):
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        app = next((a for a in apps if a is not None and a.name == "kivora"), None)
        if app is not None and app.childCount:
            break
        time.sleep(0.1)
    if app is None:
        sys.exit("kivora is not on the accessibility bus")
    nodes = walk(app, [])
    buttons = [n for n in nodes if n.getRoleName() == "push button"]
    names = [b.name for b in buttons]
    for expected in ["総合出る順", "ヒアリング出る順", "筆記単語出る順", "筆記文出る順",
                     "単語総合検索", "第51回試験必勝分析", "ヘルプ", "終了", "パンダ"]:
        if expected not in names:
            sys.exit(f"no button named {expected!r}: {names}")
    if any(not n for n in names):
        sys.exit(f"a clickable control has no name: {names}")
    # A coverage label's description names the figure, then the counts behind it.
    labels = {n.description.split("：")[0]: n.name for n in nodes if n.getRoleName() == "label" and n.description}
    got = (labels.get("ピンイン達成率（％）"), labels.get("日訳達成率（％）"))
    if got != (pinyin, translation):
        sys.exit(f"coverage reads {got}, expected {(pinyin, translation)}")
    panda = next(b for b in buttons if b.name == "パンダ")
    if not panda.description.startswith(mood):
        sys.exit(f"mascot is {panda.description!r}, expected {mood!r}")
    print(f"menu: coverage {got}, mascot {panda.description}, {len(buttons)} named buttons")


main()
