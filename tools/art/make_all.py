#!/usr/bin/python3
"""Regenerate every picture in assets/images/ (byte for byte the same).

  python3 tools/art/make_all.py            everything
  python3 tools/art/make_all.py --no-glyphs   UI art only
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common as C  # noqa: E402  (re-runs under /usr/bin/python3 if PIL is missing)
import make_browser  # noqa: E402
import make_buttons  # noqa: E402
import make_glyphs  # noqa: E402
import make_panda  # noqa: E402
import make_search  # noqa: E402
import make_study  # noqa: E402
import make_ui  # noqa: E402


def main():
    make_buttons.main()
    make_panda.main()
    make_ui.main()
    make_browser.main()
    make_search.main()
    make_study.main()
    if "--no-glyphs" not in sys.argv[1:]:
        make_glyphs.main([])
    print("pictures written to %s" % C.OUT, file=sys.stderr)


if __name__ == "__main__":
    main()
