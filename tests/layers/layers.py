#!/usr/bin/env python3
"""Checks that every #include in src/ and server/ follows the libraries of the CMake files.

A file belongs to the library whose FOLDERS (with their subfolders) or FLAT folder (its own files only) holds it; the
deepest folder wins. It may include files of its own library and of those that its library lists, directly or through
them. Besides, a few links are never allowed, whatever a CMake file says, and only the engine and the platform touch
the display libraries.
Usage: layers.py [checkout]; prints one line a fault and exits 1 if there is any.
"""

import os
import re
import sys

ENGINE = ("engine_base", "engine_core", "engine_view")
# The game's floors, lowest first: each uses only those below it.
FLOORS = ("game_kit", "game_online", "game_state", "game_fighting", "game_screens", "game_modes", "game_app",
          "game_dev")
GAME = set(FLOORS)
# What docs/architecture.md promises: a library never reaches these, whatever a CMake file says.
NEVER = {
    **{engine: {"platform", "baseframe", "masterdata", "packet_records", "zentrel", "transports"} | GAME
       for engine in ENGINE},
    "zentrel": {"engine_core", "engine_view", "masterdata", "packet_records"} | GAME,
    "masterdata": {"engine_view", "platform", "baseframe"} | GAME,
    "packet_records": {"engine_view", "platform", "baseframe"} | GAME,
    "match_records": {"engine_view", "platform", "baseframe"} | GAME,
    "server_rules": {"engine_view", "platform", "baseframe"} | GAME,
    **{floor: {"transports", *FLOORS[index + 1:]} for index, floor in enumerate(FLOORS)},
}
# (library, file): includes that break the layers, each with the reason it stands.
KNOWN = set()
DISPLAY_FOLDERS = ("src/engine/", "src/platform/")
DISPLAY_LIBRARY = "PkgConfig::Display"
DISPLAY_HEADER = re.compile(r"\s*#\s*include\s*<(SDL2?|GLES\d*|EGL|KHR|GL|ft2build)[/_.]")
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
LIBRARY = re.compile(r"lurewick_library\(([^)]*)\)", re.S)
SOURCE_ENDINGS = (".h", ".cpp", ".inl")


def read_libraries(root):
    """{library: {"FOLDERS": [...], "FLAT": [...], "LIBRARIES": [...]}} from the lurewick_library calls of src/ and
    server/; folders are relative to the checkout, and the test libraries are left out."""
    libraries = {}
    for top in ("src", "server"):
        with open(os.path.join(root, top, "CMakeLists.txt")) as file:
            text = re.sub(r"#.*", "", file.read())
        for call in LIBRARY.finditer(text):
            name, *words = call.group(1).split()
            parts, section = {"FOLDERS": [], "FLAT": [], "LIBRARIES": []}, None
            for word in words:
                if word in parts or word == "TESTING":
                    section = word
                elif section in parts:
                    parts[section].append(word)
            for kind in ("FOLDERS", "FLAT"):
                parts[kind] = [os.path.normpath(os.path.join(top, folder)) for folder in parts[kind]]
            libraries[name] = parts
    return libraries


def reach(libraries, name):
    """The library itself and every library that it lists, directly or through others."""
    seen, todo = {name}, [name]
    while todo:
        for used in libraries.get(todo.pop(), {}).get("LIBRARIES", ()):
            if "::" not in used and used not in seen:
                seen.add(used)
                todo.append(used)
    return seen


def owner_finder(libraries):
    """A function from a file's path to the library that compiles it, or None."""
    folders = [(folder, name, kind == "FLAT") for name, parts in libraries.items()
               for kind in ("FOLDERS", "FLAT") for folder in parts[kind]]
    folders.sort(key=lambda entry: -len(entry[0]))

    def owner(path):
        for folder, name, flat in folders:
            if (os.path.dirname(path) == folder) if flat else path.startswith(folder + "/"):
                return name
        return None

    return owner


def resolve(root, includer, name):
    """The file that `#include "name"` in includer finds, as the compiler looks: beside it, in src/, in the checkout."""
    for candidate in (os.path.normpath(os.path.join(os.path.dirname(includer), name)), os.path.join("src", name), name):
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root, never=NEVER, known=KNOWN):
    """The faults of the checkout at root, one line each."""
    libraries = read_libraries(root)
    owner = owner_finder(libraries)
    faults, seen_known = [], set()

    for library in sorted(libraries):
        reached = reach(libraries, library)
        for forbidden in sorted(never.get(library, set()) & reached):
            faults.append(f"CMake: {library} reaches {forbidden}, which it must never use")
        if DISPLAY_LIBRARY in libraries[library]["LIBRARIES"] and library not in ("engine_view", "platform"):
            faults.append(f"CMake: {library} links {DISPLAY_LIBRARY}; only the engine and the platform touch it")

    for top in ("src", "server"):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(folder, file_name), root)
                library = owner(path)
                allowed = reach(libraries, library) if library else set()
                with open(os.path.join(root, path), errors="replace") as source:
                    lines = list(source)
                for number, line in enumerate(lines, 1):
                    if DISPLAY_HEADER.match(line) and not path.startswith(DISPLAY_FOLDERS):
                        faults.append(f"{path}:{number}: only the engine and the platform touch the display libraries")
                    match = INCLUDE.match(line)
                    if not match or not library:
                        continue
                    included = resolve(root, path, match.group(1))
                    used = owner(included) if included else None
                    if not used or used in allowed:
                        continue
                    if (library, included) in known:
                        seen_known.add((library, included))
                        continue
                    faults.append(f"{path}:{number}: {library} includes {included}, which is {used}; move the code "
                                  f"to a lower library, or let {library} list {used} where the layers allow")

    for library, included in sorted(known - seen_known):
        faults.append(f"tests/layers/layers.py: {library} no longer includes {included}; take it off the known faults")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
    faults = check(root)
    for fault in faults:
        print(fault)
    plural = "s" if len(faults) != 1 else ""
    print(f"{len(faults)} fault{plural} in the layers" if faults else "the includes follow the libraries")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
