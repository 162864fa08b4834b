#!/usr/bin/env python3
"""Runs the layering check on a small tree with the real table, clean and with upward includes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check", "check_layers.py")

CLEAN = {
    "src/platform/Window.cpp": '#include <SDL.h>\n#include "platform/Window.h"\n',
    "src/core/SB.cpp": '#include "core/SB.h"\n#include "platform/Log.h"\n',
    "src/ui/GlobalUtils.cpp": '#include "data/TableManager.h"\n#include "ui/UIMainRoot.h"\n#include <string>\n',
    "src/run/CameraMovement.cpp": '#include "ui/UIMainRoot.h"\n#include "Local.h"\n',
    "src/main.cpp": '#include "app/Game.h"\n',
    "tests/platform/render_test.cpp": '#include "EngineFixture.h"\n#include "platform/Engine.h"\n',
}

# (name, file, text, expected finding)
DAMAGE = [
    ("core includes ui", "src/core/SB.cpp", '#include "ui/UIMainRoot.h"\n',
     'src/core/SB.cpp:3: error: #include "ui/UIMainRoot.h" points up: core may use platform'),
    ("ui includes run", "src/ui/GlobalUtils.cpp", '#include "run/ActorBase.h"\n',
     'src/ui/GlobalUtils.cpp:4: error: #include "run/ActorBase.h" points up: '
     "ui may use platform core resources data sound"),
    ("SDL outside the engine", "src/run/CameraMovement.cpp", "#include <SDL_mixer.h>\n",
     "src/run/CameraMovement.cpp:3: error: #include <SDL_mixer.h>: only src/platform/ may see this library"),
    ("engine includes a game header", "src/platform/Window.cpp", '#include "core/SB.h"\n',
     'src/platform/Window.cpp:3: error: #include "core/SB.h" points up: platform may use nothing'),
    ("folder not in the table", "src/extras/Thing.cpp", '#include "core/SB.h"\n',
     "src/extras/Thing.cpp:1: error: folder 'extras' is not in src/layers.txt"),
    ("engine-only test includes the game", "tests/platform/render_test.cpp", '#include "ui/UIMainRoot.h"\n',
     'tests/platform/render_test.cpp:3: error: #include "ui/UIMainRoot.h": the engine-only tests may use platform only'),
]


class LayeringCheck(unittest.TestCase):
    def make_tree(self):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "src"))
        shutil.copy(os.path.join(ROOT, "src", "layers.txt"), os.path.join(root, "src", "layers.txt"))
        for rel, text in CLEAN.items():
            write(root, rel, text)
        return root

    def test_clean_tree_passes(self):
        code, out = run_checker(self.make_tree())
        self.assertEqual(code, 0, out)

    def test_each_upward_include_is_named(self):
        for name, rel, text, expected in DAMAGE:
            with self.subTest(name):
                root = self.make_tree()
                write(root, rel, text, append=True)
                code, out = run_checker(root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out.splitlines())


def write(root, rel, text, append=False):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "a" if append else "w", encoding="utf-8") as f:
        f.write(text)


def run_checker(root):
    p = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)
    return p.returncode, p.stdout


if __name__ == "__main__":
    unittest.main()
