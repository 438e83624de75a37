"""The per-level rows: read from the game's --level-csv files, merged into one
CSV with the variant and seed in front, and gathered per variant and level
with the spread across seeds."""

import csv
import statistics
from dataclasses import dataclass

# Cells that stay text; every other cell is a number.
TEXT_COLUMNS = {"variant", "keys_fallen"}
UPGRADE_PREFIX = "upgrade_"


def _number(text):
    try:
        return int(text)
    except ValueError:
        return float(text)


def read_rows(path, variant=None, seed=None):
    """The rows of a CSV as dicts of numbers, with variant and seed in front
    when they are given (a game's file has neither)."""
    rows = []
    with open(path, newline="") as f:
        for raw in csv.DictReader(f):
            row = {}
            if variant is not None:
                row["variant"] = variant
                row["seed"] = seed
            for key, value in raw.items():
                if key is None:
                    raise ValueError(f"{path}: a row has more cells than the header")
                row[key] = value if key in TEXT_COLUMNS else _number(value)
            rows.append(row)
    return rows


def write_rows(path, rows, columns):
    with open(path, "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=columns, lineterminator="\n")
        writer.writeheader()
        for row in rows:
            writer.writerow({c: row.get(c, "") for c in columns})


def upgrade_columns(columns):
    return [c for c in columns if c.startswith(UPGRADE_PREFIX) and c != "upgrade_tier"]


@dataclass
class Spread:
    """One figure per level across seeds."""

    levels: list
    median: list
    low: list
    high: list
    count: list


def variants_of(rows):
    seen = []
    for row in rows:
        if row["variant"] not in seen:
            seen.append(row["variant"])
    return seen


def runs_of(rows, variant):
    """{seed: [rows in level order]} of one variant."""
    runs = {}
    for row in rows:
        if row["variant"] == variant:
            runs.setdefault(row["seed"], []).append(row)
    return runs


def spread_by_level(rows, variant, value, completed_only=True):
    """The median, lowest and highest of value(row) at each level over the
    seeds of a variant."""
    per_level = {}
    for run in runs_of(rows, variant).values():
        for row in run:
            if completed_only and not row["completed"]:
                continue
            per_level.setdefault(row["level"], []).append(value(row))
    levels = sorted(per_level)
    return Spread(levels, [statistics.median(per_level[i]) for i in levels],
                  [min(per_level[i]) for i in levels], [max(per_level[i]) for i in levels],
                  [len(per_level[i]) for i in levels])


def step_value(run, t, start):
    """A run's balance at game time t: the last row's at or before t."""
    value = start
    for row in run:
        if row["time"] > t:
            break
        value = row["coins"]
    return value


def spread_over_time(rows, variant, points=200):
    """The balance over game time (hours) across seeds, on a common grid up to
    the shortest run's end so that every point has every seed."""
    runs = [r for r in runs_of(rows, variant).values() if r]
    if not runs:
        return Spread([], [], [], [], [])
    end = min(run[-1]["time"] for run in runs)
    start = min(run[0]["time"] for run in runs)
    grid = [start + (end - start) * i / max(1, points - 1) for i in range(points)]
    values = [[step_value(run, t, run[0]["coins"]) for run in runs] for t in grid]
    return Spread([t / 3600.0 for t in grid], [statistics.median(v) for v in values],
                  [min(v) for v in values], [max(v) for v in values], [len(v) for v in values])


# Cells that differ between processes playing the same game.
PROCESS_COLUMNS = {"seed", "rss_kb", "peak_rss_kb"}


def seeds_identical(rows, variant):
    """Whether every seed of a variant played the very same game."""
    runs = list(runs_of(rows, variant).values())
    if len(runs) < 2:
        return False
    plain = [[{k: v for k, v in r.items() if k not in PROCESS_COLUMNS} for r in run] for run in runs]
    return all(p == plain[0] for p in plain[1:])
