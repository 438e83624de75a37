"""The plots of a balancing run, PNG and SVG, drawn with matplotlib: per
variant the median across seeds as a line and the lowest-to-highest seed as
a band around it."""

from . import levels as lv
from . import summary


def _pyplot():
    import matplotlib

    matplotlib.use("Agg")  # no display: files only
    import matplotlib.pyplot as plt

    plt.rcParams.update({"figure.dpi": 100, "savefig.dpi": 110, "font.size": 10,
                         "svg.hashsalt": "harvester", "axes.grid": True, "grid.alpha": 0.3})
    return plt


def _band(ax, spread, colour, label):
    ax.plot(spread.levels, spread.median, color=colour, linewidth=1.6, label=label)
    if len(spread.levels) > 1 and spread.levels == sorted(spread.levels) and isinstance(spread.levels[0], int):
        from matplotlib.ticker import MaxNLocator

        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    if len(spread.levels) > 1:
        ax.fill_between(spread.levels, spread.low, spread.high, color=colour, alpha=0.18, linewidth=0)
    else:
        ax.errorbar(spread.levels, spread.median,
                    yerr=[[m - l for m, l in zip(spread.median, spread.low)],
                          [h - m for m, h in zip(spread.median, spread.high)]], color=colour, fmt="o")


def _colours(plt, variants):
    cycle = plt.get_cmap("tab10")
    return {v: cycle(i % 10) for i, v in enumerate(variants)}


def _save(plt, fig, out_dir, name):
    fig.tight_layout()
    paths = []
    for ext in ("png", "svg"):
        path = out_dir / f"{name}.{ext}"
        # No dates in the files, so that the same data draws the same files.
        fig.savefig(path, metadata={"Date": None} if ext == "svg" else {"Software": None})
        paths.append(path)
    plt.close(fig)
    return paths


def _bonus_marks(ax, rows, variant, value, colour, labelled):
    """Bonus levels as hollow circles on the median line."""
    bonus = [r for r in rows if r["variant"] == variant and r["bonus"] and r["completed"]]
    if not bonus:
        return
    spread = lv.spread_by_level(bonus, variant, value)
    ax.scatter(spread.levels, spread.median, s=40, facecolors="none", edgecolors=colour, zorder=3,
               label="bonus level" if labelled else None)


def _per_level(plt, rows, out_dir, name, title, ylabel, value, log=False):
    variants = lv.variants_of(rows)
    colours = _colours(plt, variants)
    fig, ax = plt.subplots(figsize=(9, 5))
    for i, v in enumerate(variants):
        _band(ax, lv.spread_by_level(rows, v, value), colours[v], v)
        _bonus_marks(ax, rows, v, value, colours[v], i == 0)
    values = [value(r) for r in rows if r["completed"]]
    if log and values and min(values) > 0 and max(values) / min(values) > 50:
        ax.set_yscale("log")
    ax.set_title(title)
    ax.set_xlabel("level")
    ax.set_ylabel(ylabel)
    ax.legend(loc="best", fontsize=8)
    return _save(plt, fig, out_dir, name)


def _balance(plt, rows, out_dir):
    variants = lv.variants_of(rows)
    colours = _colours(plt, variants)
    fig, ax = plt.subplots(figsize=(9, 5))
    spreads = [lv.spread_over_time(rows, v) for v in variants]
    for v, spread in zip(variants, spreads):
        _band(ax, spread, colours[v], v)
    # A balance that grows by orders of magnitude hides the early game on a
    # linear axis.
    early = [x for s in spreads for x in s.high[: max(1, len(s.high) // 4)]]
    late = [x for s in spreads for x in s.high]
    if early and late and max(late) > 50 * max(1, max(early)):
        ax.set_yscale("symlog", linthresh=1000)
    ax.set_title("Coin balance over game time (median and range across seeds)")
    ax.set_xlabel("game time (hours)")
    ax.set_ylabel("coins")
    ax.legend(loc="best", fontsize=8)
    return _save(plt, fig, out_dir, "balance")


def _upgrades(plt, rows, out_dir):
    variants = lv.variants_of(rows)
    colours = _colours(plt, variants)
    lines = lv.upgrade_columns(list(rows[0].keys()))
    panels = [(c[len(lv.UPGRADE_PREFIX):].replace("_", " "), (lambda c: lambda r: r[c])(c)) for c in lines]
    panels.append(("harvester tier", lambda r: r["upgrade_tier"]))
    tier_panel = len(panels) - 1
    panels.append(("levels bought in all (a tier counts 40)", lambda r: summary.bought(r, lines)))
    cols = 4
    rows_n = (len(panels) + cols - 1) // cols
    fig, axes = plt.subplots(rows_n, cols, figsize=(14, 3.2 * rows_n), squeeze=False)
    for ax, (title, value) in zip(axes.flat, panels):
        for v in variants:
            _band(ax, lv.spread_by_level(rows, v, value), colours[v], v)
        ax.set_title(title, fontsize=10)
        ax.set_xlabel("level")
    from matplotlib.ticker import MaxNLocator

    tier_axes = axes.flat[tier_panel]
    tier_axes.yaxis.set_major_locator(MaxNLocator(integer=True))
    tier_axes.set_ylim(-0.2, max([3] + [r["upgrade_tier"] for r in rows]) + 0.2)
    for ax in list(axes.flat)[len(panels):]:
        ax.set_visible(False)
    axes.flat[0].legend(loc="best", fontsize=7)
    fig.suptitle("Upgrade levels at the end of each level (median and range across seeds)")
    return _save(plt, fig, out_dir, "upgrades")


def draw_all(rows, out_dir):
    """The four figures; returns {name: [png, svg]}."""
    plt = _pyplot()
    return {
        "game_time": _per_level(plt, rows, out_dir, "game_time",
                                "Game time per level (median and range across seeds)", "game seconds",
                                lambda r: r["game_seconds"]),
        "coins": _per_level(plt, rows, out_dir, "coins",
                            "Coins earned per level (median and range across seeds)", "coins",
                            lambda r: r["coins_earned"], log=True),
        "balance": _balance(plt, rows, out_dir),
        "upgrades": _upgrades(plt, rows, out_dir),
    }


def draw_memory(rows, out_dir):
    """Resident memory per level of a soak run."""
    plt = _pyplot()
    variants = lv.variants_of(rows)
    colours = _colours(plt, variants)
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for v in variants:
        for seed, run in lv.runs_of(rows, v).items():
            ax.plot([r["level"] for r in run], [r["rss_kb"] / 1024.0 for r in run], color=colours[v],
                    linewidth=1.2, label=f"{v} seed {seed}")
    ax.set_title("Resident memory after each level")
    ax.set_xlabel("level")
    ax.set_ylabel("RSS (MiB)")
    ax.set_ylim(bottom=0)
    ax.legend(loc="lower right", fontsize=8)
    return _save(plt, fig, out_dir, "memory")
