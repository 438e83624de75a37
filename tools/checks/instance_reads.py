#!/usr/bin/env python3
"""Reads of the managers' single instances outside the scene wiring.

  instance_reads.py [--root DIR]

Every class with a static `Instance`, `instance` or `_instance` pointer is a
single-instance manager. It may set and clear its own slot, and the scene
builders in game/world (and the tests) may read any of them; everywhere else
a component is handed what it uses when the scene is wired, so a read of
`Class::instance` there fails this check (exit 1), naming file and line.
"""
import argparse
import os
import re
import sys

SLOT = re.compile(r"\bstatic\s+(?:inline\s+)?(\w+)\s*\*\s*(Instance|instance|_instance)\b")
TOPS = ("engine", "game", "bench", "tools", "web")
ALLOWED = ("game/world/", "tests/")


def sources(root):
    for top in TOPS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(here, "..", ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    files = list(sources(root))
    texts = {}
    slots = set()
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            texts[path] = f.read()
        slots.update(SLOT.findall(texts[path]))
    if not slots:
        print("no single-instance managers found under %s" % root)
        return 1
    read = re.compile(r"\b(%s)::(%s)\b" % ("|".join(sorted({c for c, _ in slots})),
                                          "|".join(sorted({s for _, s in slots}))))
    reads = []
    for path in files:
        if path.startswith(ALLOWED):
            continue
        for number, line in enumerate(texts[path].split("\n"), 1):
            for m in read.finditer(line):
                if (m.group(1), m.group(2)) in slots:
                    reads.append("%s:%d: %s" % (path, number, m.group(0)))
    for r in reads:
        print(r)
    print("%d single-instance managers; %d reads outside game/world and tests/" %
          (len(slots), len(reads)))
    return 1 if reads else 0


if __name__ == "__main__":
    sys.exit(main())
