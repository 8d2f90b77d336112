"""Reads the program through the accessibility bus, as a screen reader would.

Usage: a11y.py COMMAND WINDOW [ARGS...]   (WINDOW: a window's accessible name)
  window WINDOW              the window is up
  gone WINDOW                the window is no longer up
  buttons WINDOW NAME...     its showing buttons are exactly these, each once
  focused WINDOW NAME        the control with the keyboard focus is NAME
  label WINDOW TEXT          it shows a label reading TEXT
  absent WINDOW TEXT...      no control's name or description holds any TEXT
  action WINDOW ACTION       runs the window's action ACTION
  control WINDOW NAME        a control NAME shows ("prefix*" matches a prefix)
  point WINDOW NAME          prints the centre "x y" of control NAME, in
                             desktop pixels, for a real click
  row WINDOW NAME            prints the names on NAME's row from it rightwards,
                             joined by "|"
  describe WINDOW NAME       prints control NAME's description
  name WINDOW NAME           prints control NAME's whole name (for a prefix)
Waits up to ten seconds for the condition; exits non-zero with a message
when it does not come.
"""
import sys
import time

import pyatspi


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "kivora":
            return a
    return None


def windows():
    a = app()
    if a is None:
        return []
    found = []
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_SHOWING):
            found.append(w)
    return found


def window(name):
    return next((w for w in windows() if w.name == name), None)


def walk(node, found):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found.append(child)
            walk(child, found)
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(nodes, pattern):
    """The first showing control named pattern; names are read before states."""
    for n in nodes:
        hit = n.name.startswith(pattern[:-1]) if pattern.endswith("*") else n.name == pattern
        if hit and showing(n):
            return n
    return None


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def check(command, name, args):
    """Returns None when the condition holds, else what was seen."""
    w = window(name)
    if command == "gone":
        return None if w is None else "still up"
    if w is None:
        return f"no window {name!r} among {[x.name for x in windows()]}"
    nodes = walk(w, [])
    if command == "window":
        return None
    if command == "buttons":
        heard = sorted(n.name for n in nodes if n.getRoleName() == "push button" and showing(n))
        return None if heard == sorted(args) else f"buttons {heard}"
    if command == "focused":
        focused = [n.name for n in nodes if n.getState().contains(pyatspi.STATE_FOCUSED)]
        want = args[0]
        hit = len(focused) == 1 and (focused[0].startswith(want[:-1]) if want.endswith("*") else focused[0] == want)
        return None if hit else f"focused {focused}"
    if command == "absent":
        said = [f"{n.name} {n.description}" for n in nodes]
        told = [t for t in said if any(a in t for a in args)]
        return None if not told else f"heard {told}"
    if command == "label":
        labels = [n.name for n in nodes if n.getRoleName() == "label" and showing(n)]
        return None if args[0] in labels else f"labels {labels}"
    if command in ("control", "point", "row", "describe", "name"):
        n = find(nodes, args[0])
        if n is None:
            return f"no control {args[0]!r} among {sorted({x.name for x in nodes if x.name})}"
        b = extents(n)
        if command == "point":
            print(b.x + b.width // 2, b.y + b.height // 2)
        elif command == "describe":
            print(n.description)
        elif command == "name":
            print(n.name)
        elif command == "row":
            mid = b.y + b.height / 2.0
            row = []
            for x in nodes:
                if x.name and showing(x):
                    e = extents(x)
                    if abs(e.y + e.height / 2.0 - mid) <= 4 and e.x >= b.x:
                        row.append((e.x, x.name))
            print("|".join(nm for _, nm in sorted(row)))
        return None
    if command == "action":
        action = w.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if args[0] not in names:
            return f"actions {names}"
        action.doAction(names.index(args[0]))
        return None
    sys.exit(f"unknown command {command!r}")


def main():
    command, name, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    seen = None
    for _ in range(100):
        seen = check(command, name, args)
        if seen is None:
            return
        if command == "action" and seen.startswith("actions"):
            break
        time.sleep(0.1)
    sys.exit(f"{command} {name} {args}: {seen}")


if __name__ == "__main__":
    main()
