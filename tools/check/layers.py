#!/usr/bin/env python3
"""The house runs one way: each layer uses only the layers below it.

Checks two things and exits non-zero on the first breach of either:
- every quoted #include of a project file names a header of the same layer or
  of one below it;
- the libraries the CMakeLists link form no circle, and none links a library
  of a higher layer.

With --counts it prints how many #include lines go from each folder to each.
"""
import re
import sys
from pathlib import Path

# Bottom to top. A file belongs to the first layer whose pattern matches it.
LAYERS = [
    ("content", ["content/*"]),
    ("record", ["record/*"]),
    ("logic", ["study/quizsession.*", "search/searchengine.*", "browser/browserlogic.*"]),
    ("speech", ["speech/*"]),
    ("kit", ["kit/*"]),
    ("screens", ["study/*", "search/*", "browser/*"]),
    ("app", ["app/*"]),
]
# Libraries by layer; assets' embedded pictures stand beside content.
LIBRARIES = {
    "content": "content", "images": "content", "record": "record",
    "study": "logic", "search": "logic", "browser_logic": "logic",
    "speech": "speech", "speech_playback": "speech", "kivora_espeak": "speech",
    "kivora_kit": "kit",
    "study_screens": "screens", "search_screen": "screens", "browser": "screens",
    "kivora_app": "app", "kivora": "app",
}
RANK = {name: i for i, (name, _) in enumerate(LAYERS)}
SOURCES = (".h", ".cpp")


def layer_of(rel: str):
    for name, patterns in LAYERS:
        if any(Path(rel).match(p) for p in patterns):
            return name
    return None


def project_files(root: Path):
    for folder in {p.split("/")[0] for _, ps in LAYERS for p in ps}:
        for f in sorted((root / folder).glob("*")):
            if f.suffix in SOURCES:
                yield f.relative_to(root).as_posix()


def includes(root: Path, rel: str):
    text = (root / rel).read_text(encoding="utf-8")
    for n, line in enumerate(text.splitlines(), 1):
        m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
        if not m:
            continue
        target = m.group(1)
        if "/" not in target:  # beside the including file
            target = str(Path(rel).parent / target)
        if (root / target).exists():
            yield n, target


def check_includes(root: Path):
    errors = []
    for rel in project_files(root):
        mine = layer_of(rel)
        if mine is None:
            errors.append(f"{rel}: belongs to no layer; add it to LAYERS in {Path(__file__).name}")
            continue
        for n, target in includes(root, rel):
            theirs = layer_of(target)
            if theirs is not None and RANK[theirs] > RANK[mine]:
                errors.append(f"{rel}:{n}: the {mine} layer includes {target} of the {theirs} layer above it")
    return errors


def link_graph(root: Path):
    graph = {}
    for cml in root.rglob("CMakeLists.txt"):
        rel = cml.relative_to(root).parts
        if rel[0] in ("tests", "bench") or any(p.startswith("build") for p in rel[:-1]):
            continue
        text = re.sub(r"#.*", "", cml.read_text(encoding="utf-8"))
        for m in re.finditer(r"target_link_libraries\s*\(([^)]*)\)", text):
            words = m.group(1).split()
            target, deps = words[0], [w for w in words[1:] if w in LIBRARIES]
            graph.setdefault(target, set()).update(deps)
    return graph


def check_links(root: Path):
    errors = []
    graph = link_graph(root)
    for target, deps in sorted(graph.items()):
        if target not in LIBRARIES:
            errors.append(f"library {target} belongs to no layer; add it to LIBRARIES in {Path(__file__).name}")
            continue
        for d in sorted(deps):
            if RANK[LIBRARIES[d]] > RANK[LIBRARIES[target]]:
                errors.append(f"{target} ({LIBRARIES[target]}) links {d} of the {LIBRARIES[d]} layer above it")
    # A circle, even within one layer.
    state = {}

    def visit(node, path):
        state[node] = 1
        for d in sorted(graph.get(node, ())):
            if state.get(d) == 1:
                errors.append("libraries link in a circle: " + " -> ".join(path[path.index(d):] + [d]))
            elif d not in state:
                visit(d, path + [d])
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node, [node])
    return errors


def counts(root: Path):
    table = {}
    for rel in project_files(root):
        src = rel.split("/")[0]
        for _, target in includes(root, rel):
            dst = target.split("/")[0]
            if dst != src:
                table[(src, dst)] = table.get((src, dst), 0) + 1
    for (src, dst), n in sorted(table.items()):
        print(f"{src:>8} -> {dst:<8} {n}")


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
