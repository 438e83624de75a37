"""tools/balance: the command line of the balancing simulator."""

import argparse
import os
import shlex
import sys
import time
from pathlib import Path

from . import levels as lv
from . import report, runner, soak, summary
from .variants import Selectors, Variant, VariantError, make_variants, parse_spec

ROOT = Path(__file__).resolve().parents[2]
# The game's own bound for one level (AppOptions::kSecondsPerLevel).
LEVEL_SECONDS = 1800.0


def parse_args(argv):
    p = argparse.ArgumentParser(
        prog="tools/balance",
        description="Play the autoplay bot headless over many levels for several seeds and A/B variants; "
                    "write a CSV row per level, a summary table, plots and an HTML report.")
    p.add_argument("--levels", type=int, default=10, help="levels each run plays from a new game (default 10)")
    p.add_argument("--seeds", type=int, default=1, help="runs per variant, seeds 1..N (default 1)")
    p.add_argument("--variant", action="append", default=[], metavar="SELECTOR=V1,V2",
                   help="a variant per value of this A/B selector; give several for several selectors")
    p.add_argument("--grid", action="store_true", help="a variant per combination of the --variant values")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                   help="games run at once (default: the core count)")
    p.add_argument("--out", type=Path, default=ROOT / "build/balance", help="output folder (default build/balance)")
    p.add_argument("--harvester", type=Path, default=ROOT / "build/release/harvester",
                   help="the game executable (default build/release/harvester)")
    p.add_argument("--level-seconds", type=float, default=LEVEL_SECONDS,
                   help=f"game-time cap of one level; a run stops at a level over it (default {LEVEL_SECONDS:g})")
    p.add_argument("--no-plots", action="store_true", help="CSV and summary only")
    p.add_argument("--check", action="store_true",
                   help="fail on a sanitizer report, a level over its cap, a balance below zero or a saved key "
                        "that only rises going back")
    p.add_argument("--rss-check", action="store_true", help="also fail when resident memory does not level off")
    p.add_argument("--soak", action="store_true", help="--check --rss-check, with the memory plot")
    p.add_argument("--from-csv", type=Path, metavar="LEVELS.CSV",
                   help="draw the plots and report of an earlier run's levels.csv instead of playing")
    args = p.parse_args(argv)
    if args.soak:
        args.check = args.rss_check = True
    for name in ("levels", "seeds", "jobs"):
        if getattr(args, name) < 1:
            p.error(f"--{name} must be at least 1")
    if not args.level_seconds > 0:
        p.error("--level-seconds must be positive")
    return args


def _figures(rows, out, memory):
    """Draws the plots; None with the reason on stderr when matplotlib is missing."""
    try:
        from . import plots

        figures = plots.draw_all(rows, out)
        if memory:
            figures["memory"] = plots.draw_memory(rows, out)
        return figures
    except ImportError as e:
        print(f"balance: plots need python3-matplotlib ({e}); bash tools/deps.sh installs it", file=sys.stderr)
        return None


def _play(args, variants, selectors):
    if not os.access(args.harvester, os.X_OK):
        raise SystemExit(f"balance: no game at {args.harvester}: build it (cmake --preset release && "
                         f"cmake --build --preset release) or give --harvester")
    seeds = list(range(1, args.seeds + 1))
    jobs = [runner.Job(v, s, args.out / "runs" / v.slug() / f"seed-{s}") for v in variants for s in seeds]
    for job in jobs:
        runner.prepare(job, selectors.defaults)
    parallel = min(args.jobs, len(jobs))
    print(f"balance: {len(variants)} variant(s) x {len(seeds)} seed(s), {args.levels} level(s) each, "
          f"{parallel} at once", file=sys.stderr)
    runner.run_all(jobs, args.harvester, args.levels, args.level_seconds, parallel,
                   runner.Progress(len(jobs) * args.levels))
    return jobs


def _gather(jobs):
    rows = []
    for job in jobs:
        if job.csv.exists():
            rows.extend(lv.read_rows(job.csv, job.variant.name, job.seed))
    return rows


class _Recorded:
    """A run known only from its rows (--from-csv): it exited cleanly."""

    def __init__(self, variant, seed):
        self.variant, self.seed, self.returncode = variant, seed, 0
        self.name = f"{variant.name} seed {seed}"

    def stderr_text(self):
        return ""


def _own(rows, job):
    return [r for r in rows if r["variant"] == job.variant.name and r["seed"] == job.seed]


def _problems(args, jobs, rows):
    problems = []
    for job in jobs:
        found = soak.run_problems(job.name, job.returncode, job.stderr_text(), _own(rows, job), args.levels,
                                  args.level_seconds)
        if not args.check:
            # Without --check only a run that failed or stopped short counts.
            found = [p for p in found if "sanitizer" not in p and "balance fell" not in p and "keys went" not in p]
        problems.extend(found)
    notes = []
    same = [v for v in lv.variants_of(rows) if lv.seeds_identical(rows, v)]
    if same:
        notes.append(f"every seed played the same game in {', '.join(same)}: the seed changes nothing the bot "
                     f"meets in these levels, so the spread across seeds is nil")
    if args.rss_check:
        for job in jobs:
            own = [r for r in _own(rows, job) if r["completed"]]
            ok, sentence = soak.rss_levels_off([r["rss_kb"] for r in own])
            notes.append(f"{job.name}: {sentence}; curve: {soak.memory_curve(own)}")
            if not ok:
                problems.append(f"{job.name}: resident memory does not level off: {sentence}")
    return problems, notes


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    selectors = Selectors(ROOT / "resources")
    try:
        specs = [parse_spec(text) for text in args.variant]
        selectors.check(specs)
        variants = make_variants(specs, args.grid)
    except VariantError as e:
        print(f"balance: {e}", file=sys.stderr)
        return 2
    args.out.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    if args.from_csv:
        rows = lv.read_rows(args.from_csv)
        names = lv.variants_of(rows)
        variants = [Variant.from_name(n) for n in names]
        jobs = [_Recorded(v, seed) for v in variants for seed in sorted(lv.runs_of(rows, v.name))]
    else:
        jobs = _play(args, variants, selectors)
        rows = _gather(jobs)
    problems, notes = _problems(args, jobs, rows)
    if rows:
        columns = list(rows[0].keys())
        if not args.from_csv or args.from_csv.resolve() != (args.out / "levels.csv").resolve():
            lv.write_rows(args.out / "levels.csv", rows, columns)
    table = summary.summarise(rows)
    summary.write_csv(args.out / "summary.csv", table)
    print(summary.text_table(table))
    print(summary.LEGEND)
    figures = {} if args.no_plots or not rows else _figures(rows, args.out, args.rss_check)
    if figures is None:
        problems.append("plots not drawn: python3-matplotlib is missing")
        figures = {}
    command = "tools/balance " + " ".join(shlex.quote(a) for a in (sys.argv[1:] if argv is None else argv))
    seeds = sorted({r["seed"] for r in rows}) if args.from_csv else list(range(1, args.seeds + 1))
    report.write(args.out / "report.html", command=command, variants=variants, seeds=seeds, levels=args.levels,
                 table=table, figures=figures, problems=problems, notes=notes)
    for note in notes:
        print(f"balance: {note}")
    for problem in problems:
        print(f"balance: {problem}", file=sys.stderr)
    print(f"balance: {len(rows)} level rows in {args.out / 'levels.csv'}, report {args.out / 'report.html'} "
          f"({time.monotonic() - started:.0f} s)")
    return 1 if problems else 0
