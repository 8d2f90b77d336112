"""The layer check finds a header reached upwards and a circle of libraries."""
import tempfile
import unittest
from pathlib import Path

import layers


def tree(files):
    root = Path(tempfile.mkdtemp())
    for rel, text in files.items():
        (root / rel).parent.mkdir(parents=True, exist_ok=True)
        (root / rel).write_text(text, encoding="utf-8")
    return root


class LayerCheck(unittest.TestCase):
    def test_downward_includes_and_links_pass(self):
        root = tree({
            "content/content.h": "",
            "kit/context.h": '#include "content/content.h"\n',
            "app/frmtoc.cpp": '#include "kit/context.h"\n#include "frmtoc.h"\n',
            "app/frmtoc.h": "",
            "kit/CMakeLists.txt": "target_link_libraries(kivora_kit PUBLIC content)\n",
            "app/CMakeLists.txt": "target_link_libraries(kivora_app PUBLIC kivora_kit)\n",
        })
        self.assertEqual(layers.check_includes(root) + layers.check_links(root), [])

    def test_breaches(self):
        cases = [
            ({"kit/context.cpp": '#include "app/frmtoc.h"\n', "app/frmtoc.h": ""}, "includes app/frmtoc.h"),
            ({"study/quizsession.cpp": '#include "kit/context.h"\n', "kit/context.h": ""}, "logic layer includes"),
            ({"kit/new.cpp": '#include "study/studyscreen.h"\n', "study/studyscreen.h": ""}, "screens layer above"),
            ({"kit/CMakeLists.txt": "target_link_libraries(kivora_kit PUBLIC search_screen)\n"}, "above it"),
            ({"search/CMakeLists.txt": "target_link_libraries(search_screen PUBLIC browser)\n",
              "browser/CMakeLists.txt": "target_link_libraries(browser PUBLIC search_screen)\n"}, "circle"),
        ]
        for files, expected in cases:
            with self.subTest(expected=expected):
                root = tree(files)
                errors = layers.check_includes(root) + layers.check_links(root)
                self.assertTrue(any(expected in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
