"""The layer check passes a tree that runs one way and finds each kind of breach."""
import tempfile
import unittest
from pathlib import Path

import layers

GUI = {"QWidget", "QPixmap"}


def tree(files):
    root = Path(tempfile.mkdtemp())
    for rel, text in files.items():
        (root / rel).parent.mkdir(parents=True, exist_ok=True)
        (root / rel).write_text(text, encoding="utf-8")
    return root


def errors_of(root):
    return layers.check_includes(root, GUI) + layers.check_links(root)


class LayerCheck(unittest.TestCase):
    def test_downward_includes_and_links_pass(self):
        root = tree({
            "core/content/content.h": "#include <QString>\n#include <vector>\n",
            "core/study/quizsession.h": '#include "core/content/content.h"\n',
            "gui/kit/context.h": '#include "core/study/quizsession.h"\n#include <QWidget>\n',
            "app/mainmenu.cpp": '#include "gui/kit/context.h"\n#include "mainmenu.h"\n',
            "app/mainmenu.h": "",
            "core/content/CMakeLists.txt": "add_library(content STATIC content.h)\n"
                                           "target_link_libraries(content PUBLIC Qt6::Core)\n",
            "gui/kit/CMakeLists.txt": "add_library(kivora_kit STATIC context.h)\n"
                                      "target_link_libraries(kivora_kit PUBLIC content Qt6::Widgets)\n",
            "app/CMakeLists.txt": "add_library(kivora_app STATIC mainmenu.cpp)\n"
                                  "target_link_libraries(kivora_app PUBLIC kivora_kit)\n",
        })
        self.assertEqual(errors_of(root), [])

    def test_each_kind_of_breach(self):
        cases = [
            ("quoted include upwards",
             {"gui/kit/context.cpp": '#include "app/mainmenu.h"\n', "app/mainmenu.h": ""},
             "gui/kit/ includes app/mainmenu.h"),
            ("logic reaching the kit, named beside the folder",
             {"core/study/quizsession.cpp": '#include "gui/kit/context.h"\n', "gui/kit/context.h": ""},
             "core/study/ includes gui/kit/context.h"),
            ("an include that climbs with ..",
             {"gui/kit/context.cpp": '#include "../search/screen.h"\n', "gui/search/screen.h": ""},
             "gui/kit/ includes gui/search/screen.h"),
            ("angled include of a project header upwards",
             {"core/search/engine.cpp": "#include <gui/search/screen.h>\n", "gui/search/screen.h": ""},
             "core/search/ includes gui/search/screen.h"),
            ("a Widgets class header in core",
             {"core/study/quizsession.cpp": "#include <QWidget>\n"}, "display header <QWidget>"),
            ("a module-qualified Gui header in core",
             {"core/kanji/chart.cpp": "#include <QtGui/QPolygon>\n"}, "display header <QtGui/QPolygon>"),
            ("a source file outside every layer",
             {"gui/stray/thing.cpp": ""}, "its folder is no layer"),
            ("folders including each other",
             {"gui/kanji/card.cpp": '#include "gui/search/screen.h"\n', "gui/search/screen.h": "",
              "gui/search/screen.cpp": '#include "gui/kanji/card.h"\n', "gui/kanji/card.h": ""},
             "folders include each other in a circle"),
            ("a library linking one above it",
             {"gui/kit/CMakeLists.txt": "add_library(kivora_kit STATIC a.h)\n"
                                        "target_link_libraries(kivora_kit PUBLIC search_screen)\n",
              "gui/search/CMakeLists.txt": "add_library(search_screen STATIC b.h)\n"},
             "links search_screen of gui/search/ above it"),
            ("libraries in a circle",
             {"gui/search/CMakeLists.txt": "add_library(search_screen STATIC a.h)\n"
                                           "target_link_libraries(search_screen PUBLIC kanji_screens)\n",
              "gui/kanji/CMakeLists.txt": "add_library(kanji_screens STATIC b.h)\n"
                                          "target_link_libraries(kanji_screens PUBLIC search_screen)\n"},
             "libraries link in a circle"),
            ("a core library linking Widgets",
             {"core/study/CMakeLists.txt": "add_library(study STATIC a.h)\n"
                                           "target_link_libraries(study PUBLIC Qt6::Widgets)\n"},
             "links the display library Qt6::Widgets"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                errors = errors_of(tree(files))
                self.assertTrue(any(expected in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
