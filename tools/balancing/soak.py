"""The checks of a soak run (--check, --rss-check): each run must complete
every level asked for within its game-time cap, never hold a balance below
zero, never lower a saved key that only rises, leave no sanitizer report and
exit cleanly; and (--rss-check) its resident memory must level off."""

import statistics

SANITIZER_MARKS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "SUMMARY: AddressSanitizer",
    "SUMMARY: UndefinedBehaviorSanitizer",
    "runtime error:",
)

# Memory may grow by this much over the second half of a run and still count
# as levelled off: allocator slack, not a leak (a leak of 20 KiB a level
# over 500 levels is 10 MiB).
RSS_SLACK_KIB = 4 * 1024
RSS_SLACK_SHARE = 0.05


def sanitizer_report(stderr_text):
    """The first line of a sanitizer report, or None."""
    for line in stderr_text.splitlines():
        if any(mark in line for mark in SANITIZER_MARKS):
            return line.strip()
    return None


def run_problems(name, returncode, stderr_text, rows, levels, level_seconds):
    """What went wrong in one run, as sentences."""
    problems = []
    report = sanitizer_report(stderr_text)
    if report:
        problems.append(f"{name}: sanitizer report: {report}")
    if returncode != 0:
        how = f"was killed by signal {-returncode}" if returncode < 0 else f"exited with code {returncode}"
        problems.append(f"{name}: the game {how}")
    completed = [r for r in rows if r["completed"]]
    unfinished = [r for r in rows if not r["completed"]]
    if unfinished:
        r = unfinished[0]
        problems.append(f"{name}: level {r['level']} not completed within its game-time cap of "
                        f"{level_seconds:g} s ({r['game_seconds']:.0f} s played)")
    elif len(completed) < levels:
        problems.append(f"{name}: stopped after {len(completed)} of {levels} levels")
    for r in rows:
        for currency in ("coins", "gems"):
            if r[f"{currency}_low"] < 0:
                problems.append(f"{name}: level {r['level']}: {currency} balance fell to {r[currency + '_low']}")
        if r["keys_fallen"]:
            problems.append(f"{name}: level {r['level']}: saved keys went back: {r['keys_fallen']}")
    return problems


def rss_levels_off(samples_kb):
    """(ok, sentence): whether resident memory stopped growing. The run's
    second half is compared with the level at its middle, past the warm-up in
    which each new field and upgrade part is first built."""
    n = len(samples_kb)
    if n < 20:
        return True, f"{n} samples: too few to judge the memory curve"
    window = max(3, n // 10)
    middle = statistics.median(samples_kb[n // 2 - window // 2: n // 2 - window // 2 + window])
    end = statistics.median(samples_kb[-window:])
    growth = end - middle
    allowed = max(RSS_SLACK_KIB, middle * RSS_SLACK_SHARE)
    sentence = (f"RSS {middle / 1024:.1f} MiB at mid-run, {end / 1024:.1f} MiB at the end "
                f"({growth / 1024:+.1f} MiB; at most {allowed / 1024:.1f} MiB allowed)")
    return growth <= allowed, sentence


def memory_curve(rows):
    """Resident memory at a few points of a run, for the closing note."""
    if not rows:
        return ""
    n = len(rows)
    points = sorted({0, n // 10, n // 4, n // 2, (3 * n) // 4, n - 1})
    return ", ".join(f"level {rows[i]['level']}: {rows[i]['rss_kb'] / 1024:.1f} MiB" for i in points)
