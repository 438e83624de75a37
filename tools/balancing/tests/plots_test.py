"""The plots and the report page (ctest label `plots`): drawn from
hand-made runs, every figure comes as a PNG and an SVG, the same rows draw
the same files, and the page shows the summary and links every figure."""

import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

from balancing import cli, plots
from balancing import levels as lv

from .fixture import runs

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class PlotsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = Path(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def test_every_figure_comes_as_png_and_svg_and_redraws_the_same(self):
        rows = runs(levels=6)
        figures = plots.draw_all(rows, self.out)
        figures["memory"] = plots.draw_memory(rows, self.out)
        self.assertEqual(set(figures), {"game_time", "coins", "balance", "upgrades", "memory"})
        first = {}
        for name, (png, svg) in figures.items():
            with self.subTest(name):
                self.assertEqual(png.read_bytes()[:8], PNG_SIGNATURE)
                self.assertGreater(png.stat().st_size, 10_000)
                root = ET.parse(svg).getroot()
                self.assertTrue(root.tag.endswith("svg"))
                first[name] = svg.read_bytes()
        plots.draw_all(rows, self.out)
        self.assertEqual((self.out / "coins.svg").read_bytes(), first["coins"])

    def test_each_variant_is_drawn_with_its_spread(self):
        rows = runs(levels=6)
        plots.draw_all(rows, self.out)
        svg = (self.out / "game_time.svg").read_text()
        for variant in lv.variants_of(rows):
            self.assertIn(variant, svg)
        # The band between the seeds is a filled area, one per variant.
        self.assertGreaterEqual(svg.count('id="PolyCollection_'), 2)

    def test_the_report_of_an_earlier_runs_csv(self):
        rows = runs(levels=5)
        merged = self.out / "levels.csv"
        lv.write_rows(merged, rows, ["variant", "seed"] + list(rows[0].keys())[2:])
        out = self.out / "report"
        self.assertEqual(cli.main(["--from-csv", str(merged), "--levels", "5", "--out", str(out)]), 0)
        page = (out / "report.html").read_text()
        for name in ("game_time", "coins", "balance", "upgrades"):
            self.assertIn(f'href="{name}.svg"', page)
            self.assertIn(f'src="{name}.png"', page)
            self.assertTrue((out / f"{name}.png").exists())
        self.assertEqual(page.count("<tr>"), 3)  # the header and a line per variant
        self.assertIn("ab_crops_economy=1", page)
        self.assertEqual((out / "summary.csv").read_text().count("\n"), 3)


if __name__ == "__main__":
    unittest.main()
