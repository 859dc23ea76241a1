#!/usr/bin/env python3
"""The layer check refuses every way round the stack, and the build's views make an upward include fail.

    check_layers_test.py CHECK    (with CXX_FOR_VIEWS, VIEWS and TEST_VIEWS, the build's folders of views of
                                   the libraries and of the test programs, set: the views too)
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None

TABLE = """outside: tests
app
flow
game popups
puzzle
engine
"""
# Headers every fixture has, so that each include below names a real file.
HEADERS = ["app/A.h", "flow/F.h", "game/G.h", "popups/P.h", "puzzle/Q.h", "engine/E.h", "engine/core/C.h",
           "engine/render/R.h", "docs/D.json", "tests/support/S.h", "tests/app/AW.h",
           "tests/game/GW.h", "tests/puzzle/QW.h"]

# (what, {file: text}, the refusal printed, or None where the check passes)
CASES = [
    ("a quoted include down the stack", {"game/X.cpp": '#include "puzzle/Q.h"\n'}, None),
    ("an angle-bracket include down the stack", {"game/X.cpp": "#include <engine/E.h>\n"}, None),
    ("a relative include down the stack", {"game/X.cpp": '#include "../puzzle/Q.h"\n'}, None),
    ("an include beside the file", {"game/X.cpp": '#include "G.h"\n'}, None),
    ("system headers", {"puzzle/X.cpp": "#include <vector>\n#include <SDL2/SDL.h>\n"}, None),
    ("the app's test including from the top", {"tests/app/X.cpp": '#include "app/A.h"\n'}, None),
    ("a test including its folder, those below and their tests' headers",
     {"tests/game/sub/X.cpp": '#include "game/G.h"\n#include <puzzle/Q.h>\n#include "support/S.h"\n'
                              '#include "tests/puzzle/QW.h"\n#include "tests/game/GW.h"\n#include "../GW.h"\n'}, None),
    ("a test including up the stack", {"tests/puzzle/X.cpp": '#include "flow/F.h"\n'},
     "tests/puzzle/X.cpp:1: the tests of puzzle/ must not include flow/"),
    ("a test including sideways", {"tests/game/X.cpp": "#include <popups/P.h>\n"},
     "tests/game/X.cpp:1: the tests of game/ must not include popups/"),
    ("a test including an upper folder's test header", {"tests/game/X.cpp": '#include "tests/app/AW.h"\n'},
     "tests/game/X.cpp:1: the tests of game/ must not include tests/app/"),
    ("a test including an upper test header by a relative path", {"tests/game/X.cpp": '#include "../app/AW.h"\n'},
     "tests/game/X.cpp:1: the tests of game/ must not include tests/app/"),
    ("a test including up the stack through a macro",
     {"tests/puzzle/X.cpp": '#define UP "tests/game/GW.h"\n#include UP\n'},
     "tests/puzzle/X.cpp:2: the tests of puzzle/ must not include tests/game/"),
    ("the support code including above the engine", {"tests/support/X.h": '#include "puzzle/Q.h"\n'},
     "tests/support/X.h:1: the tests of engine/ must not include puzzle/"),
    ("a test in a folder not in the table", {"tests/newfolder/X.cpp": '#include "engine/E.h"\n'},
     "tests/newfolder/X.cpp: not in a test folder of a folder of layers.txt"),
    ("a test beside the test folders", {"tests/X.cpp": '#include "app/A.h"\n'},
     "tests/X.cpp: not in a test folder of a folder of layers.txt"),
    ("a quoted include up the stack", {"puzzle/X.cpp": '#include "flow/F.h"\n'},
     "puzzle/X.cpp:1: puzzle/ must not include flow/"),
    ("an angle-bracket include up the stack", {"puzzle/X.cpp": "#include <flow/F.h>\n"},
     "puzzle/X.cpp:1: puzzle/ must not include flow/"),
    ("spacing of the directive", {"puzzle/X.cpp": '  #  include"flow/F.h"\n'},
     "puzzle/X.cpp:1: puzzle/ must not include flow/"),
    ("a relative include up the stack", {"game/X.cpp": '#include "../flow/F.h"\n'},
     "game/X.cpp:1: game/ must not include flow/"),
    ("a relative include from a subfolder", {"game/sub/X.cpp": '#include "../../flow/F.h"\n'},
     "game/sub/X.cpp:1: game/ must not include flow/"),
    ("a relative include out of the tree", {"game/X.cpp": '#include "../../F.h"\n'}, "outside the source tree"),
    ("an include through a macro", {"puzzle/X.cpp": '#define UP "flow/F.h"\n#include UP\n'},
     "puzzle/X.cpp:2: puzzle/ must not include flow/"),
    ("a macro defined in another file",
     {"puzzle/Names.h": "#define UP <flow/F.h>\n", "puzzle/X.cpp": '#include "Names.h"\n#include UP\n'},
     "puzzle/X.cpp:2: puzzle/ must not include flow/"),
    ("a macro the check cannot follow", {"puzzle/X.cpp": "#include HEADER_OF(flow)\n"},
     "which the check cannot follow"),
    ("an __has_include up the stack", {"puzzle/X.cpp": "#if __has_include(<flow/F.h>)\n#endif\n"},
     "puzzle/X.cpp:1: puzzle/ must not include flow/"),
    ("an .inl file", {"puzzle/X.inl": '#include "flow/F.h"\n'}, "puzzle/X.inl:1: puzzle/ must not include flow/"),
    ("an .hpp file", {"puzzle/X.hpp": '#include "flow/F.h"\n'}, "puzzle/X.hpp:1: puzzle/ must not include flow/"),
    ("an .ipp file", {"puzzle/X.ipp": '#include "flow/F.h"\n'}, "puzzle/X.ipp:1: puzzle/ must not include flow/"),
    ("a .cc file", {"puzzle/X.cc": '#include "flow/F.h"\n'}, "puzzle/X.cc:1: puzzle/ must not include flow/"),
    ("a sideways include on one line of the table", {"game/X.cpp": '#include "popups/P.h"\n'},
     "game/X.cpp:1: game/ must not include popups/"),
    ("a new folder including app/", {"newfolder/X.cpp": '#include "app/A.h"\n'},
     "newfolder/X.cpp: newfolder/ holds code but is not in layers.txt"),
    ("a new folder with only a header", {"newfolder/X.h": "#pragma once\n"},
     "newfolder/X.h: newfolder/ holds code but is not in layers.txt"),
    ("an include of a folder not in the table", {"game/X.cpp": '#include "docs/D.json"\n'},
     "includes from docs/, which is not in layers.txt"),
    ("product code including tests/", {"app/X.cpp": '#include "tests/app/AW.h"\n'}, "app/ must not include tests/"),
    ("an engine subfolder cycle",
     {"engine/core/X.cpp": '#include "engine/render/R.h"\n', "engine/render/Y.cpp": '#include "engine/core/C.h"\n'},
     "engine subfolders on an include cycle: core render"),
]


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_bypasses(self):
        for what, files, refusal in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write(root, {"layers.txt": TABLE, **{h: "#pragma once\n" for h in HEADERS}, **files})
                run = subprocess.run([CHECK, root], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if refusal else 0, run.stdout + run.stderr)
                if refusal:
                    self.assertIn(refusal, run.stdout)

    def test_refused_line_names_file_and_line(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, {"layers.txt": TABLE, **{h: "" for h in HEADERS},
                         "puzzle/X.cpp": '// down\n#include "engine/E.h"\n#include <flow/F.h>\n'})
            run = subprocess.run([CHECK, root], capture_output=True, text=True)
            self.assertIn("check-layers: puzzle/X.cpp:3: puzzle/ must not include flow/", run.stdout)


@unittest.skipUnless(os.environ.get("CXX_FOR_VIEWS"), "no compiler and views given")
class ViewsTest(unittest.TestCase):
    """A folder's view of the tree finds the folders below it and not those above."""

    def compiles(self, folder, header):
        run = subprocess.run([os.environ["CXX_FOR_VIEWS"], "-std=c++20", "-fsyntax-only", "-x", "c++", "-",
                              "-I", os.path.join(os.environ["VIEWS"], folder)],
                             input=f"#include {header}\n", capture_output=True, text=True,
                             cwd=tempfile.gettempdir())
        return run.returncode == 0

    def test_views(self):
        for folder, header, found in [
            ("puzzle", '"puzzle/BallBoard.h"', True),
            ("game", '"puzzle/BallBoard.h"', True),
            ("progress", '"progress/PlayerProgress.h"', True),
            ("puzzle", '"flow/GameController.h"', False),
            ("puzzle", "<flow/GameController.h>", False),
            ("puzzle", '"game/LevelController.h"', False),
            ("progress", '"zest/ZestKit.h"', False),
            ("game", '"flow/BackButton.h"', False),
            ("engine", '"base/Singleton.h"', False),
        ]:
            with self.subTest(folder=folder, header=header):
                self.assertEqual(self.compiles(folder, header), found)

    def program_finds(self, folder, header):
        """Whether the test program of a folder finds a header (its libraries' views and its tests' view)."""
        run = subprocess.run([os.environ["CXX_FOR_VIEWS"], "-std=c++20", "-fsyntax-only", "-x", "c++", "-",
                              "-I", os.path.join(os.environ["VIEWS"], folder),
                              "-I", os.path.join(os.environ["TEST_VIEWS"], folder)],
                             input=f"#if !__has_include({header})\n#error not found\n#endif\n",
                             capture_output=True, text=True, cwd=tempfile.gettempdir())
        return run.returncode == 0

    @unittest.skipUnless(os.environ.get("TEST_VIEWS"), "no views of the test programs given")
    def test_test_programs(self):
        """A test sees its folder and those below, and their tests' headers; nothing above."""
        for folder, header, found in [
            ("puzzle", '"support/HeadlessWorld.h"', True),
            ("puzzle", '"puzzle/BallBoard.h"', True),
            ("sdk", '"tests/sdk/ServiceEvents.h"', True),
            ("rules", '"tests/zest/ads/AdsTestRun.h"', True),
            ("zest", '"servers/promoserver/PromoServer.h"', True),
            ("app", '"tests/app/screens/ScreensWorld.h"', True),
            ("engine", '"tests/sdk/ServiceEvents.h"', False),
            ("zest", '"app/ProductInfo.h"', False),
            ("zest", '"tests/app/RealScene.h"', False),
            ("kit", '"tests/app/screens/ScreensWorld.h"', False),
            ("kit", '"screens/ScreensWorld.h"', False),
            ("game", '"flow/GameController.h"', False),
            ("game", '"tests/popups/UICompatibilityTest.cpp"', False),
            ("app", '"tools/iconmaker/AppIcon.h"', False),
            ("puzzle", '"tests/game/GameWorld.h"', False),
        ]:
            with self.subTest(folder=folder, header=header):
                self.assertEqual(self.program_finds(folder, header), found)


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()
