#!/usr/bin/env python3
"""The include graph between the folders of engine/ and game/, checked against
the layers of cmake/layers.json.

  include_graph.py [--root DIR] [--layers FILE] [--graph] [--stamp FILE]

Fails (exit 1) when a folder includes a folder of a layer above its own, when
two folders include each other (directly or round a longer loop), or when a
file lies outside every layer. --graph prints each folder with the folders it
includes; --stamp writes the file when everything holds (for the build step).
A folder is the first level below engine/ or game/ (engine/scene, game/ui),
or a deeper one that the layers file names (game/ui/kit);
a desktop/ or web/ subfolder belongs to its parent, and a file directly in
game/ is a folder of its own (game/main.cpp).
"""
import argparse
import collections
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:engine|game)/[^"]+)"')
TOPS = ("engine", "game")


# Folders that cmake/layers.json names below a first-level folder (game/ui/kit)
# are folders of their own.
NESTED = set()


def folder_of(path):
    for nested in NESTED:
        if path.startswith(nested + "/"):
            return nested
    parts = path.split("/")
    if len(parts) == 2:
        return path
    return "/".join(parts[:2])


def sources(root):
    for top in TOPS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def read_layers(path):
    with open(path) as f:
        layers = json.load(f)["layers"]
    layer_of = {}
    below = {}
    for layer in layers:
        for folder in layer["folders"]:
            layer_of[folder] = layer["name"]
            if folder.count("/") > 1:
                NESTED.add(folder)
        below[layer["name"]] = layer.get("below", [])
    # Everything a layer may use: itself and every layer under it.
    reach = {}

    def reachable(name):
        if name not in reach:
            reach[name] = {name}
            for lower in below[name]:
                reach[name] |= reachable(lower)
        return reach[name]

    for name in below:
        reachable(name)
    return [l["name"] for l in layers], layer_of, reach


def include_edges(root):
    """folder -> {included folder -> [(file, included file)]}"""
    edges = collections.defaultdict(lambda: collections.defaultdict(list))
    folders = set()
    for path in sources(root):
        source = folder_of(path)
        folders.add(source)
        with open(os.path.join(root, path), encoding="utf-8") as f:
            for line in f:
                m = INCLUDE.match(line)
                if m and folder_of(m.group(1)) != source:
                    edges[source][folder_of(m.group(1))].append((path, m.group(1)))
    return folders, edges


def cycles(folders, edges):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(folders):
        if v not in index:
            visit(v)
    return groups


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(here, "..", ".."))
    parser.add_argument("--layers", default=None)
    parser.add_argument("--graph", action="store_true")
    parser.add_argument("--stamp", default=None)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    layers_file = args.layers or os.path.join(root, "cmake", "layers.json")
    order, layer_of, reach = read_layers(layers_file)
    with open(layers_file) as f:
        tolerated = {l["name"] for l in json.load(f)["layers"] if l.get("cycles_tolerated")}
    folders, edges = include_edges(root)
    faults = []

    for folder in sorted(folders):
        if folder not in layer_of:
            faults.append("%s is in no layer of %s" % (folder, layers_file))
    for source in sorted(edges):
        for target, uses in sorted(edges[source].items()):
            if source not in layer_of or target not in layer_of:
                continue
            if layer_of[target] not in reach[layer_of[source]]:
                for path, included in uses:
                    faults.append("%s includes %s: layer %s may not use layer %s" %
                                  (path, included, layer_of[source], layer_of[target]))
    for group in cycles(folders, edges):
        if all(layer_of.get(g) in tolerated for g in group):
            print("tolerated for now: a loop of includes among %s" % ", ".join(group))
            continue
        faults.append("folders in a loop of includes: %s" % ", ".join(group))
        for source in group:
            for target in group:
                for path, included in edges[source].get(target, []):
                    faults.append("    %s includes %s" % (path, included))

    if args.graph:
        for layer in order:
            print(layer)
            for folder in sorted(f for f in folders if layer_of.get(f) == layer):
                uses = ", ".join("%s (%d)" % (t, len(u)) for t, u in sorted(edges[folder].items()))
                print("  %-18s -> %s" % (folder, uses or "-"))
    for fault in faults:
        print(fault)
    loops = len(cycles(folders, edges))
    print("%d folders in %d layers: %d includes across folders, %d upward, %d cycles" %
          (len(folders), len(order), sum(len(u) for t in edges.values() for u in t.values()),
           sum(1 for f in faults if ": layer " in f), loops))
    if faults:
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
