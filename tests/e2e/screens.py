"""Reads the program's screens through the accessibility bus, as a screen
reader would, for the end-to-end shell scripts.

  screens.py wait SCREEN            wait until a window of that name shows
  screens.py gone SCREEN            wait until no window of that name shows
  screens.py point SCREEN NAME      print the centre "x y" (desktop pixels) of
                                    the control NAME ("prefix*" matches a prefix)
  screens.py row SCREEN NAME        print the names on NAME's row, left to right
  screens.py has SCREEN NAME        exit 0 when a control NAME shows
  screens.py desc SCREEN NAME       print the control's description
Exits non-zero with a message when something is missing.
"""
import sys
import time

import pyatspi


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == "kivora" and a.childCount:
                return a
        time.sleep(0.1)
    sys.exit("kivora is not on the accessibility bus")


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def windows(name):
    a = app()
    out = []
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is not None and w.name == name and showing(w):
            out.append(w)
    return out


def walk(node, found):
    for i in range(node.childCount):
        c = node.getChildAtIndex(i)
        if c is not None:
            found.append(c)
            walk(c, found)
    return found


def matches(node, name):
    if name.endswith("*"):
        return node.name.startswith(name[:-1])
    return node.name == name


def controls(screen):
    ws = windows(screen)
    if not ws:
        sys.exit(f"no window {screen!r}")
    return [n for n in walk(ws[-1], []) if showing(n)]


def find(screen, name):
    for _ in range(50):
        ws = windows(screen)
        if ws:
            # Names first: one call a control, the state only for a match.
            hits = [n for n in walk(ws[-1], []) if matches(n, name) and showing(n)]
            if hits:
                return hits[0]
        time.sleep(0.1)
    names = sorted({n.name for n in controls(screen) if n.name})
    sys.exit(f"no control {name!r} on {screen!r}: {names}")


def box(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def main():
    cmd, screen = sys.argv[1], sys.argv[2]
    if cmd == "wait":
        for _ in range(100):
            if windows(screen):
                return
            time.sleep(0.1)
        sys.exit(f"window {screen!r} did not show")
    if cmd == "gone":
        for _ in range(100):
            if not windows(screen):
                return
            time.sleep(0.1)
        sys.exit(f"window {screen!r} is still up")
    node = find(screen, sys.argv[3])
    if cmd == "has":
        return
    if cmd == "desc":
        print(node.description)
        return
    b = box(node)
    if cmd == "point":
        print(b.x + b.width // 2, b.y + b.height // 2)
    elif cmd == "row":
        mid = b.y + b.height / 2.0
        row = []
        for n in controls(screen):
            if not n.name:
                continue
            e = box(n)
            if abs(e.y + e.height / 2.0 - mid) <= 4 and e.x >= b.x:
                row.append((e.x, n.name))
        print("|".join(name for _, name in sorted(row)))


main()
