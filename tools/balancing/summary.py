"""The summary table of a balancing run: a line per variant, its figures
taken over the levels that every run of every variant completed, so that the
variants are compared on the same levels."""

import statistics

from . import levels as lv

COLUMNS = [
    ("variant", "variant"),
    ("runs", "runs"),
    ("completed", "levels done"),
    ("compared", "compared"),
    ("seconds_per_level", "game s/level"),
    ("seconds_vs_first", "vs 1st"),
    ("coins_per_level", "coins/level"),
    ("coins_vs_first", "vs 1st"),
    ("spent_per_level", "spent/level"),
    ("balance", "balance"),
    ("upgrades", "upgrades"),
    ("tier", "tier"),
    ("speed", "speed"),
    ("capacity", "capacity"),
    ("peak_rss_mb", "peak MB"),
]

LEGEND = ("levels done: completed per run (lowest-highest); compared: the levels every run completed, over which "
          "game s/level, coins/level (earned) and spent/level are means; balance, upgrades (levels bought, a "
          "harvester tier counting 40), tier, speed and capacity: medians across seeds at the last compared "
          "level; vs 1st: against the first variant; peak MB: the highest resident memory of any run.")


def completed_levels(run):
    """How many levels a run completed before its first unfinished one."""
    count = 0
    for row in run:
        if not row["completed"]:
            break
        count += 1
    return count


def compared_levels(rows):
    counts = [completed_levels(run) for v in lv.variants_of(rows) for run in lv.runs_of(rows, v).values()]
    return min(counts) if counts else 0


def bought(row, upgrade_columns):
    """Upgrade levels bought so far: a tier resets the four cutter lines from
    their top level 10, so each tier stands for 40 levels."""
    return sum(row[c] for c in upgrade_columns) + 40 * row.get("upgrade_tier", 0)


def _mean(values):
    return statistics.fmean(values) if values else float("nan")


def summarise(rows):
    """A dict per variant, keyed as COLUMNS."""
    if not rows:
        return []
    compared = compared_levels(rows)
    upgrades = lv.upgrade_columns(list(rows[0].keys()))
    table = []
    for variant in lv.variants_of(rows):
        runs = list(lv.runs_of(rows, variant).values())
        done = [completed_levels(run) for run in runs]
        common = [row for run in runs for row in run[:compared]]
        last = [run[compared - 1] for run in runs] if compared else []
        line = {
            "variant": variant,
            "runs": len(runs),
            "completed": f"{min(done)}-{max(done)}" if min(done) != max(done) else str(min(done)),
            "compared": compared,
            "seconds_per_level": _mean([r["game_seconds"] for r in common]),
            "coins_per_level": _mean([r["coins_earned"] for r in common]),
            "spent_per_level": _mean([r["coins_spent"] for r in common]),
            "balance": statistics.median([r["coins"] for r in last]) if last else float("nan"),
            "upgrades": statistics.median([bought(r, upgrades) for r in last]) if last else float("nan"),
            "tier": max((r["upgrade_tier"] for r in last), default=0),
            "speed": statistics.median([r["speed"] for r in last]) if last else float("nan"),
            "capacity": statistics.median([r["capacity"] for r in last]) if last else float("nan"),
            "peak_rss_mb": max((r["peak_rss_kb"] for run in runs for r in run), default=0) / 1024.0,
        }
        table.append(line)
    for key, base in (("seconds_vs_first", "seconds_per_level"), ("coins_vs_first", "coins_per_level")):
        first = table[0][base]
        for line in table:
            line[key] = (line[base] / first - 1.0) * 100.0 if first and first == first else float("nan")
    return table


def cell(key, value):
    if isinstance(value, float):
        if value != value:
            return "-"
        if key.endswith("_vs_first"):
            return f"{value:+.1f}%"
        return f"{value:.2f}" if key == "speed" else f"{value:.1f}" if key == "peak_rss_mb" else f"{value:.0f}"
    return str(value)


def text_table(table):
    header = [title for _, title in COLUMNS]
    body = [[cell(key, line[key]) for key, _ in COLUMNS] for line in table]
    widths = [max(len(r[i]) for r in [header] + body) for i in range(len(header))]

    def fmt(r):
        return "  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths)))

    return "\n".join([fmt(header), fmt(["-" * w for w in widths])] + [fmt(r) for r in body])


def write_csv(path, table):
    import csv

    with open(path, "w", newline="") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow([key for key, _ in COLUMNS])
        for line in table:
            writer.writerow([cell(key, line[key]) for key, _ in COLUMNS])
