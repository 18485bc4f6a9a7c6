#!/usr/bin/env python3
"""Checks that every setting that src/ and server/ read is in config/local.json, so that no read throws for want of it.

A setting is read by Settings::GetString, GetInt or GetBool, or by a function that hands its one text parameter on to
one of them (AppHelper::Link, say), found however many such steps there are. The key is a text literal in the call or a
constant of the code that holds one; a literal compared with == or != is not a key. A setting that the code asks
Settings::Has about first is optional and not checked.
Usage: settings.py [checkout]; prints one line a missing setting and exits 1 if there is any.
"""

import json
import os
import re
import sys

READERS = {"GetString", "GetInt", "GetBool"}
SOURCE_ENDINGS = (".h", ".cpp", ".inl")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# Comments, raw literals and character literals are blanked; the group keeps a plain literal as it is.
NOISE = re.compile(r"""//[^\n]*|/\*.*?\*/|\bR"([^(\s]*)\(.*?\)\1"|'(?:[^'\\\n]|\\.)*'|("(?:[^"\\\n]|\\.)*")""", re.S)
DIGIT_SEPARATOR = re.compile(r"(?<=[0-9A-Fa-f])'(?=[0-9A-Fa-f])")
CONSTANT = re.compile(r'\b(\w+)\s*=\s*"((?:[^"\\\n]|\\.)*)"\s*;')
CALL = re.compile(r"\b((?:\w+\s*::\s*)*)(\w+)\s*\(")
# A function of one text parameter: its name, the parameter's name, and the brace that opens its body.
WRAPPER = re.compile(r"\b(\w+)\s*\(\s*(?:const\s+)?(?:std::string(?:_view)?\s*&?|char\s*\*)\s*(\w+)\s*\)\s*(?:const\s*)?\{")
COMPARED = re.compile(r"(==|!=)\s*$")


def without_comments(text):
    """The text with its comments and all but its plain literals blanked out; lines keep their numbers."""
    text = DIGIT_SEPARATOR.sub("_", text)
    return NOISE.sub(lambda match: match.group(2) or re.sub(r"[^\n]", " ", match.group(0)), text)


def closing(text, start, opening, closer):
    """The index of the bracket that closes the one at `start`, skipping literals."""
    depth, index = 0, start
    while index < len(text):
        letter = text[index]
        literal = letter == '"' and LITERAL.match(text, index)
        if literal:
            index = literal.end()
            continue
        depth += letter == opening
        depth -= letter == closer
        if depth == 0:
            return index
        index += 1
    return len(text)


def read_sources(root):
    """{path relative to the checkout: text without comments} of src/ and server/."""
    sources = {}
    for top in ("src", "server"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_ENDINGS):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as file:
                        sources[os.path.relpath(path, root)] = without_comments(file.read())
    return sources


def find_readers(sources):
    """READERS and every function that hands its text parameter to one of them."""
    readers, grown = set(READERS), True
    while grown:
        grown = False
        for text in sources.values():
            for wrapper in WRAPPER.finditer(text):
                name, parameter = wrapper.groups()
                body = text[wrapper.end() - 1:closing(text, wrapper.end() - 1, "{", "}") + 1]
                passes = any(is_call_to(call, readers) and body[call.end():].lstrip().startswith(parameter + ")")
                             for call in CALL.finditer(body))
                if name not in readers and passes:
                    readers.add(name)
                    grown = True
    return readers


def is_call_to(call, names):
    """Whether the call goes to one of `names`; those of READERS only count as calls to Settings."""
    qualifier, name = re.sub(r"\s", "", call.group(1)), call.group(2)
    return name in names and (name not in READERS | {"Has"} or qualifier.endswith("Settings::"))


def keys_in(argument, text, at, constants):
    """The setting keys that a call's argument names: its literals that are not compared, and its constants (the last
    one defined before the call in the same file, else any of that name)."""
    keys = []
    for literal in LITERAL.finditer(argument):
        if not COMPARED.search(argument[:literal.start()]):
            keys.append(literal.group(1))
    for word in re.findall(r"\b[A-Za-z_]\w*\b", LITERAL.sub('""', argument)):
        local = [value for name, value, where in constants_of(text) if name == word and where < at]
        keys.extend(local[-1:] or constants.get(word, [])[:1])
    return keys


def constants_of(text):
    """(name, value, position) of each text constant that the file defines."""
    return [(match.group(1), match.group(2), match.start()) for match in CONSTANT.finditer(text)]


def calls(sources, names):
    """(path, line, key) of every key named in a call to one of `names`."""
    constants = {}
    for text in sources.values():
        for name, value, _ in constants_of(text):
            constants.setdefault(name, []).append(value)
    found = []
    for path, text in sources.items():
        for call in CALL.finditer(text):
            if not is_call_to(call, names):
                continue
            end = closing(text, call.end() - 1, "(", ")")
            line = text.count("\n", 0, call.start()) + 1
            for key in keys_in(text[call.end():end], text, call.start(), constants):
                found.append((path, line, key))
    return found


def has_setting(settings, key):
    value = settings
    for part in key.split("."):
        if not isinstance(value, dict) or part not in value:
            return False
        value = value[part]
    return not isinstance(value, dict)


def check(root):
    """One line a setting that is read, not asked about first, and missing from config/local.json."""
    with open(os.path.join(root, "config", "local.json")) as file:
        settings = json.load(file)
    sources = read_sources(root)
    optional = {key for _, _, key in calls(sources, {"Has"})}
    faults = []
    for path, line, key in calls(sources, find_readers(sources)):
        if key not in optional and not has_setting(settings, key):
            faults.append(f"{path}:{line}: the setting '{key}' is not in config/local.json")
    return sorted(set(faults))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
