#!/usr/bin/env python3
"""The house runs one way: the folders are the layers, and each uses only the
folders below it.

Fails (exit 1) on:
- a source file in a folder that is no layer;
- an #include, quoted or angled, of a project header in a folder above the
  including file's own;
- a Qt Gui, Widgets or Multimedia header included anywhere under core/;
- folders that include each other in a circle;
- a library that links one defined in a higher folder, libraries that link in
  a circle, or a library under core/ that links Qt's Gui, Widgets or
  Multimedia.

With --counts it prints how many #include lines go from each folder to each.
"""
import os
import re
import sys
from pathlib import Path

# Bottom to top. A file belongs to the folder it sits in.
FOLDERS = [
    "assets",
    "core/content",
    "core/record",
    "core/review",
    "core/speech",
    "core/study",
    "core/search",
    "core/kanji",
    "gui/speech",
    "gui/kit",
    "gui/help",
    "gui/study",
    "gui/search",
    "gui/kanji",
    "gui/progress",
    "app",
]
RANK = {name: i for i, name in enumerate(FOLDERS)}
SOURCES = (".h", ".cpp")
# Looked for outside the layers only to say a source file stands in none.
SOURCE_ROOTS = ("core", "gui", "app", "assets")
DISPLAY_MODULES = ("QtGui", "QtWidgets", "QtMultimedia", "QtMultimediaWidgets")
DISPLAY_LIBRARIES = re.compile(r"Qt6?::(Gui|Widgets|Multimedia\w*|Charts|Svg\w*|OpenGL\w*)\b")
# Used when no Qt headers are installed where the checker runs.
FALLBACK_DISPLAY_HEADERS = {
    "QWidget", "QApplication", "QGuiApplication", "QPixmap", "QImage", "QPainter", "QColor", "QFont",
    "QIcon", "QLabel", "QDialog", "QAudioSink", "QMediaDevices", "QAudioDevice", "QAccessible",
}


def display_headers():
    names = set()
    for base in Path("/usr/include").glob("*/qt6"):
        for module in DISPLAY_MODULES:
            d = base / module
            if d.is_dir():
                names.update(f.name for f in d.iterdir() if f.name.startswith("Q") and not f.suffix)
                names.update(f.name for f in d.iterdir() if f.suffix == ".h")
    return names or FALLBACK_DISPLAY_HEADERS


def folder_of(rel: str):
    parent = Path(rel).parent.as_posix()
    return parent if parent in RANK else None


def project_files(root: Path):
    for top in SOURCE_ROOTS:
        for f in sorted((root / top).rglob("*")):
            if f.suffix in SOURCES and f.is_file():
                yield f.relative_to(root).as_posix()


def includes(root: Path, rel: str):
    """(line, target, angled) of every #include; target is a project path
    when the header is the project's own, else the text between the marks."""
    text = (root / rel).read_text(encoding="utf-8")
    for n, line in enumerate(text.splitlines(), 1):
        m = re.match(r'\s*#\s*include\s+([<"])([^>"]+)[>"]', line)
        if not m:
            continue
        angled, target = m.group(1) == "<", m.group(2)
        # Resolved, so that "../search/x.h" is placed by where it leads.
        for candidate in (os.path.normpath(Path(rel).parent / target), os.path.normpath(target)):
            if (root / candidate).is_file():
                yield n, Path(candidate).as_posix(), False
                break
        else:
            yield n, target, angled


def check_includes(root: Path, gui_headers=None):
    gui_headers = display_headers() if gui_headers is None else gui_headers
    errors = []
    edges = {}
    for rel in project_files(root):
        mine = folder_of(rel)
        if mine is None:
            errors.append(f"{rel}: its folder is no layer; add it to FOLDERS in {Path(__file__).name}")
            continue
        for n, target, system in includes(root, rel):
            if system:
                if mine.startswith("core/"):
                    module, _, name = target.rpartition("/")
                    if module in DISPLAY_MODULES or (not module and name in gui_headers):
                        errors.append(f"{rel}:{n}: core/ includes the display header <{target}>")
                continue
            theirs = folder_of(target)
            if theirs is None or theirs == mine:
                continue
            edges.setdefault(mine, set()).add(theirs)
            if RANK[theirs] > RANK[mine]:
                errors.append(f"{rel}:{n}: {mine}/ includes {target} of {theirs}/ above it")
    errors += circles(edges, "folders include each other in a circle")
    return errors


def circles(graph, what):
    errors = []
    state = {}

    def visit(node, path):
        state[node] = 1
        for d in sorted(graph.get(node, ())):
            if state.get(d) == 1:
                errors.append(f"{what}: " + " -> ".join(path[path.index(d):] + [d]))
            elif d not in state:
                visit(d, path + [d])
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node, [node])
    return errors


def cmake_files(root: Path):
    for cml in sorted(root.rglob("CMakeLists.txt")):
        parts = cml.relative_to(root).parts
        if parts[0] in SOURCE_ROOTS:
            yield cml, cml.parent.relative_to(root).as_posix()


def check_links(root: Path):
    errors = []
    home = {}  # library -> the folder that defines it
    links = {}
    for cml, folder in cmake_files(root):
        text = re.sub(r"#.*", "", cml.read_text(encoding="utf-8"))
        for m in re.finditer(r"\b(?:add_library|qt_add_executable|add_executable)\s*\(\s*([\w-]+)", text):
            home[m.group(1)] = folder
        for m in re.finditer(r"target_link_libraries\s*\(([^)]*)\)", text):
            words = m.group(1).split()
            links.setdefault(words[0], set()).update(words[1:])
    graph = {}
    for target, deps in sorted(links.items()):
        mine = home.get(target)
        if mine not in RANK:
            errors.append(f"library {target} is defined in no layer's folder ({mine})")
            continue
        for d in sorted(deps):
            if mine.startswith("core/") and DISPLAY_LIBRARIES.match(d):
                errors.append(f"{target} ({mine}/) links the display library {d}")
            theirs = home.get(d)
            if theirs is None:
                continue
            graph.setdefault(target, set()).add(d)
            if theirs in RANK and RANK[theirs] > RANK[mine]:
                errors.append(f"{target} ({mine}/) links {d} of {theirs}/ above it")
    errors += circles(graph, "libraries link in a circle")
    return errors


def counts(root: Path):
    table = {}
    for rel in project_files(root):
        src = folder_of(rel)
        for _, target, system in includes(root, rel):
            dst = None if system else folder_of(target)
            if src and dst and dst != src:
                table[(src, dst)] = table.get((src, dst), 0) + 1
    for (src, dst), n in sorted(table.items()):
        print(f"{src:>14} -> {dst:<14} {n}")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = Path(args[0] if args else Path(__file__).resolve().parents[2])
    if "--counts" in sys.argv:
        counts(root)
        return 0
    errors = check_includes(root) + check_links(root)
    for e in errors:
        print(e)
    print("layers: " + ("one way" if not errors else f"{len(errors)} breaches"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
