#!/usr/bin/env python3
"""Checks docs/features.md against the tree.

Every path in backticks must exist: `{a,b}` stands for both, `*` must match something, and a path that ends in / must be
a folder. In the table a bare name is a path of its column's folder (a text of content/text, a table of
content/tables, a rule of server/rules), and in the column of other names a word without a / is a name that src/,
server/, the tables or the templates must hold at the start of a word. Each feature folder, text, table, rule and
record file must be in some row.
Usage: features.py [checkout]; prints one line a fault and exits 1 if there is any.
"""

import glob
import itertools
import os
import re
import sys

DOC = "docs/features.md"
TICKED = re.compile(r"`([^`]+)`")
BRACES = re.compile(r"\{([^{}]*)\}")
# How a bare word of a column becomes a path.
BARE = {
    "texts": "content/text/{}",
    "tables": "content/tables/{}.txt",
    "server": "server/rules/{}",
}
NAMES = "also called"
# Where the names that the map gives must occur.
NAMED_IN = ("src", "server", "content/tables", "content/views")
# What the map must cover: folders, which a path inside them covers too, and single files.
FOLDERS = ("src/state/*/", "src/screens/*/", "src/modes/*/", "content/views/*/")
FILES = ("server/rules/*.cpp", "content/text/*.tsv", "content/tables/*.txt", "src/net/packet/records/*Packets.h")


def expand(path):
    """Every path that the braces of `path` stand for."""
    parts = BRACES.split(path)
    choices = [[text] if index % 2 == 0 else text.split(",") for index, text in enumerate(parts)]
    return ["".join(choice) for choice in itertools.product(*choices)]


def resolve(root, path):
    """The paths, relative to the checkout, that `path` names; none when any of them names nothing there."""
    found = []
    for one in expand(path):
        if "*" in one:
            matches = sorted(glob.glob(os.path.join(root, one)))
            if not matches:
                return []
            found.extend(os.path.relpath(match, root) + ("/" if one.endswith("/") else "") for match in matches)
        elif (os.path.isdir if one.endswith("/") else os.path.isfile)(os.path.join(root, one)):
            found.append(one)
        else:
            return []
    return found


def rows(text):
    """(line number, {column: cell}) of each row of the doc's table."""
    header = None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.startswith("|"):
            header = None
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if header is None:
            header = cells
        elif not all(set(cell) <= set("-: ") for cell in cells):
            yield number, dict(zip(header, cells))


def corpus(root):
    """All the text of the folders that hold names."""
    texts = []
    for folder in NAMED_IN:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                try:
                    with open(os.path.join(directory, name), encoding="utf-8") as file:
                        texts.append(file.read())
                except (UnicodeDecodeError, OSError):
                    pass
    return "\n".join(texts)


def check(root):
    """One line a path or name of the map that the tree does not have, and one a file or folder that no row names."""
    with open(os.path.join(root, DOC), encoding="utf-8") as file:
        text = file.read()
    faults, named = [], set()
    names = None

    def path(number, token):
        found = resolve(root, token)
        if not found:
            faults.append(f"{DOC}:{number}: `{token}` is not in the tree")
        named.update(found)

    table_lines = set()
    for number, cells in rows(text):
        table_lines.add(number)
        for column, cell in cells.items():
            for token in TICKED.findall(cell):
                if "/" in token:
                    path(number, token)
                elif column in BARE:
                    path(number, BARE[column].format(token))
                elif column == NAMES:
                    names = corpus(root) if names is None else names
                    if not re.search(r"(?<![A-Za-z0-9_])" + re.escape(token), names):
                        faults.append(f"{DOC}:{number}: the name `{token}` is nowhere in {', '.join(NAMED_IN)}")
                else:
                    faults.append(f"{DOC}:{number}: `{token}` in the column {column} is not a path")
    for number, line in enumerate(text.splitlines(), 1):
        if number not in table_lines:
            for token in TICKED.findall(line):
                if "/" in token:
                    path(number, token)

    covered = {item.rstrip("/") for item in named}
    for pattern in FOLDERS:
        for folder in resolve(root, pattern):
            folder = folder.rstrip("/")
            if not any(item == folder or item.startswith(folder + "/") for item in covered):
                faults.append(f"{DOC}: no row names {folder}/")
    for pattern in FILES:
        for item in resolve(root, pattern):
            if item not in covered:
                faults.append(f"{DOC}: no row names {item}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
