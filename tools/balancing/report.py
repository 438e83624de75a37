"""The HTML report page of a balancing run: what was run, the summary table,
the plots (PNG, each linking to its SVG) and the runs that stopped short."""

import html

from . import summary

FIGURES = [
    ("game_time", "Game time per level"),
    ("coins", "Coins earned per level"),
    ("balance", "Coin balance over game time"),
    ("upgrades", "Upgrade levels over levels"),
    ("memory", "Resident memory per level"),
]

STYLE = """
body { font-family: sans-serif; margin: 1.5em auto; max-width: 1100px; padding: 0 1em; color: #222; }
table { border-collapse: collapse; margin: 1em 0; font-size: 0.9em; }
th, td { border: 1px solid #ccc; padding: 0.3em 0.6em; text-align: right; }
th:first-child, td:first-child { text-align: left; }
th { background: #eef; }
img { max-width: 100%; border: 1px solid #ddd; }
code { background: #f4f4f4; padding: 0 0.2em; }
.problem { color: #a00; }
"""


def _table(table):
    head = "".join(f"<th>{html.escape(title)}</th>" for _, title in summary.COLUMNS)
    body = "".join("<tr>" + "".join(f"<td>{html.escape(summary.cell(k, line[k]))}</td>" for k, _ in summary.COLUMNS)
                   + "</tr>\n" for line in table)
    return f"<table>\n<tr>{head}</tr>\n{body}</table>"


def write(path, *, command, variants, seeds, levels, table, figures, problems, notes=()):
    """figures: {name: [png, svg]} of the files beside the page."""
    parts = [f"<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
             f"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
             f"<title>Balancing run</title><style>{STYLE}</style></head><body>",
             "<h1>Balancing run</h1>",
             f"<p><code>{html.escape(command)}</code></p>",
             f"<p>{len(variants)} variant(s) &times; {len(seeds)} seed(s), {levels} level(s) asked for each run; "
             f"rows in <a href=\"levels.csv\">levels.csv</a>, summary in <a href=\"summary.csv\">summary.csv</a>.</p>"]
    for note in notes:
        parts.append(f"<p>{html.escape(note)}</p>")
    parts.append("<h2>Variants</h2><ul>")
    for v in variants:
        sets = ", ".join(f"{k} = {val}" for k, val in v.overrides) or "the shipped remote defaults"
        parts.append(f"<li><b>{html.escape(v.name)}</b>: {html.escape(sets)}</li>")
    parts.append("</ul>")
    if problems:
        parts.append("<h2 class=\"problem\">Problems</h2><ul>")
        parts.extend(f"<li class=\"problem\">{html.escape(p)}</li>" for p in problems)
        parts.append("</ul>")
    parts.append("<h2>Summary</h2>")
    parts.append(f"<p>{html.escape(summary.LEGEND)}</p>")
    parts.append(_table(table))
    for name, title in FIGURES:
        if name not in figures:
            continue
        png, svg = figures[name]
        parts.append(f"<h2>{html.escape(title)}</h2>"
                     f"<p><a href=\"{html.escape(svg.name)}\"><img src=\"{html.escape(png.name)}\" "
                     f"alt=\"{html.escape(title)}\"></a></p>")
    parts.append("</body></html>\n")
    path.write_text("\n".join(parts))
