#!/usr/bin/env python3
"""The layer check finds each kind of fault in a small checkout, and passes what the layers allow."""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layers  # noqa: E402

CHECKOUT = {
    "src/CMakeLists.txt": """
        lurewick_library(engine_base FOLDERS engine/core LIBRARIES ZLIB::ZLIB)
        lurewick_library(engine_view FOLDERS engine/ui LIBRARIES engine_base PkgConfig::Display)
        lurewick_library(masterdata FOLDERS MasterData LIBRARIES engine_base)  # a comment lists game
        lurewick_library(game_app FOLDERS app FLAT net/packet LIBRARIES engine_view masterdata PkgConfig::Display)
    """,
    "server/CMakeLists.txt": "lurewick_library(server_rules FOLDERS . LIBRARIES masterdata game_app)",
    "src/engine/core/Text.h": "",
    "src/engine/core/Bad.cpp": '#include "app/Game.h"',
    "src/engine/ui/Window.h": '#include <SDL.h>\n#include "engine/core/Text.h"\n#include "../core/Text.h"',
    "src/MasterData/Fish.h": '#include "engine/ui/Window.h"',
    "src/app/Game.h": '#include "MasterData/Fish.h"\n#include "engine/core/Text.h"\n#include "Missing.h"',
    "src/app/Screen.cpp": '#include <SDL2/SDL_image.h>\n#include "app/Game.h"',
    "src/net/packet/Packet.h": '#include "app/Game.h"',
    # Not compiled by game_app, whose net/packet is FLAT: nobody's, so not checked.
    "src/net/packet/deep/Deep.h": '#include "app/Game.h"',
    "server/Rules.cpp": '#include "app/Game.h"',
}
KNOWN = {("masterdata", "src/engine/ui/Window.h"), ("game_app", "src/engine/core/Gone.h")}


class LayerCheck(unittest.TestCase):
    def test_finds_each_kind_of_fault(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in CHECKOUT.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as file:
                    file.write(text + "\n")
            faults = layers.check(root, layers.NEVER, KNOWN)
        self.assertEqual(sorted(re.split(r"[,;]", fault)[0] for fault in faults), [
            "CMake: game_app links PkgConfig::Display",
            "CMake: server_rules reaches engine_view",
            "CMake: server_rules reaches game_app",
            "src/app/Screen.cpp:1: only the engine and the platform touch the display libraries",
            "src/engine/core/Bad.cpp:1: engine_base includes src/app/Game.h",
            "tests/layers/layers.py: game_app no longer includes src/engine/core/Gone.h",
        ])

    def test_an_include_or_a_link_up_a_floor_is_a_fault(self):
        checkout = {
            "src/CMakeLists.txt": """
                lurewick_library(engine_base FOLDERS engine/core)
                lurewick_library(game_kit FOLDERS kit LIBRARIES engine_base)
                lurewick_library(game_state FOLDERS state LIBRARIES game_kit)
                lurewick_library(game_screens FOLDERS screens LIBRARIES game_state)
                lurewick_library(game_app FOLDERS app LIBRARIES game_screens game_kit)
                lurewick_library(game_dev FOLDERS dev LIBRARIES game_app game_screens)
                lurewick_library(game_online FOLDERS online LIBRARIES game_kit game_state)
            """,
            "server/CMakeLists.txt": "",
            "src/kit/Texts.h": "",
            "src/state/Player.h": '#include "kit/Texts.h"',
            "src/screens/Home.h": '#include "state/Player.h"\n#include "kit/Texts.h"',
            "src/app/Install.cpp": '#include "screens/Home.h"\n#include "state/Player.h"',
            "src/state/Planted.cpp": '#include "kit/Texts.h"\n#include "screens/Home.h"',
        }
        with tempfile.TemporaryDirectory() as root:
            for path, text in checkout.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as file:
                    file.write(text + "\n")
            faults = layers.check(root, layers.NEVER, set())
        self.assertEqual(sorted(re.split(r"[,;]", fault)[0] for fault in faults), [
            "CMake: game_online reaches game_state",
            "src/state/Planted.cpp:2: game_state includes src/screens/Home.h",
        ])


if __name__ == "__main__":
    unittest.main()
