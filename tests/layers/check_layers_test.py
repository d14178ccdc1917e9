#!/usr/bin/env python3
"""scripts/check-layers on small trees made here: each case is one source file added to a tree that
passes, and whether the check must then fail, naming that file."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

# A tree that passes: every layer including what it may.
GOOD_TREE = {
    "engine/core/Node.h": "#pragma once\n#include <string>\n",
    "engine/render/sdl/SdlRenderer.h": '#include <SDL2/SDL.h>\n#include "engine/core/Node.h"\n',
    "app/AppConfig.h": '#include "engine/core/Node.h"\n',
    "install/LoadScene.h": '#include "app/AppConfig.h"\n',
    "frame/SceneGUI.h": '#include "install/LoadScene.h"\n#include "Local.h"\n',
    "frame/Local.h": "#pragma once\n",
    "pages/BookPages.h": '#include "frame/SceneGUI.h"\n',
    "pages/P3.cpp": '#include "pages/BookPages.h"\n#include "frame/SceneGUI.h"\n',
    "desktop/Host.cpp": '#include <SDL.h>\n#include "engine/core/Node.h"\n',
    "main/BookMain.cpp": '#include "pages/BookPages.h"\n#include "desktop/Host.cpp"\n',
    "tests/engine/node_test.cpp": '#include <SDL.h>\n#include "pages/P3.cpp"\n',
}

# (file added, its text, whether the check must fail)
CASES = [
    ("engine/core/Scene.h", '#include "app/AppConfig.h"\n', True),
    ("engine/render/Sprite.cpp", '#include "frame/SceneGUI.h"\n', True),
    ("engine/input/Touch.h", '#include "pages/P3.cpp"\n', True),
    ("engine/core/Director.cpp", '#include "main/BookMain.cpp"\n', True),
    ("engine/core/Loop.cpp", '#include "desktop/Host.cpp"\n', True),
    ("engine/core/Near.cpp", '#include "../../frame/Local.h"\n', True),
    ("engine/core/Scheduler.cpp", '#include "engine/core/Node.h"\n', False),
    ("frame/Cover.cpp", '#include "pages/P3.cpp"\n', True),
    ("install/Layer.cpp", '#include "pages/P3.cpp"\n', True),
    ("app/Helpers.cpp", '#include "pages/P3.cpp"\n', True),
    ("frame/Factory.cpp", '#include "pages/BookPages.h"\n', False),
    ("app/Config.cpp", '#include "install/LoadScene.h"\n', True),
    ("desktop/Script.cpp", '#include "frame/SceneGUI.h"\n', True),
    ("frame/Window.cpp", "#include <SDL.h>\n", True),
    ("pages/P9.cpp", "#include <SDL2/SDL_image.h>\n", True),
    ("engine/render/Texture.cpp", '#include "SDL_image.h"\n', True),
    ("engine/platform/sdl_mixer/Mixer.cpp", "#include <SDL_mixer.h>\n", False),
    ("main/Other.cpp", '#include "frame/SceneGUI.h"\n#include <SDL.h>\n', True),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_the_layers_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, GOOD_TREE)
            result = check(root)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertEqual(result.stdout, "")

    def test_each_include_against_the_layers_fails_and_is_named(self):
        for path, text, fails in CASES:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as root:
                write_tree(root, GOOD_TREE)
                write_tree(root, {path: text})
                result = check(root)
                self.assertEqual(result.returncode, 1 if fails else 0, result.stdout)
                self.assertEqual(path + ":" in result.stdout, fails, result.stdout)

    def test_the_repository_keeps_its_layers(self):
        result = subprocess.run([sys.executable, CHECK], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
