#!/usr/bin/env python3
"""Compiles every header of the tree on its own (-fsyntax-only), so that each
one includes what it uses and can be included first anywhere.

  check_headers.py --root DIR --compiler CXX [--jobs N] -- FLAGS...

Headers under a web/ folder are for the browser build and are skipped.
Exits 1, listing each header that does not compile with its first errors.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import time

FOLDERS = ("engine", "game", "tools", "bench", "tests")


def headers(root):
    found = []
    for top in FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in ("web", "node_modules", "__pycache__"))
            for name in sorted(files):
                if name.endswith(".h"):
                    found.append(os.path.relpath(os.path.join(folder, name), root))
    return found


def compile_alone(compiler, flags, root, header):
    # Included from a file of its own, as a first include would be.
    source = '#include "%s"\n' % header
    command = [compiler, "-fsyntax-only", "-x", "c++", "-", "-iquote", root] + flags
    done = subprocess.run(command, input=source, capture_output=True, text=True, cwd=root)
    return header, done.returncode, done.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("flags", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    flags = [f for f in args.flags if f != "--"]
    root = os.path.abspath(args.root)
    found = headers(root)
    started = time.monotonic()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for header, code, errors in pool.map(lambda h: compile_alone(args.compiler, flags, root, h), found):
            if code != 0:
                failed.append(header)
                print("%s does not compile on its own:" % header)
                print("\n".join(errors.splitlines()[:8]))
    seconds = time.monotonic() - started
    print("%d headers, %d do not compile on their own (%.1f s, %d jobs)" %
          (len(found), len(failed), seconds, args.jobs))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
