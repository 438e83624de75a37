import tempfile
import unittest
from pathlib import Path

from balancing import levels as lv
from balancing import summary

from .fixture import GAME_COLUMNS, row, runs, write_game_csv


class LevelsTest(unittest.TestCase):
    def test_a_game_file_reads_as_numbers_with_variant_and_seed_in_front(self):
        with tempfile.TemporaryDirectory() as d:
            path = Path(d) / "levels.csv"
            write_game_csv(path, [row(0), row(1, keys_fallen="Level")])
            rows = lv.read_rows(path, "ab_crops_economy=1", 3)
        self.assertEqual(list(rows[0])[:3], ["variant", "seed", "level"])
        self.assertEqual(rows[1]["keys_fallen"], "Level")
        self.assertEqual(rows[0]["keys_fallen"], "")
        self.assertIsInstance(rows[0]["coins"], int)
        self.assertIsInstance(rows[0]["game_seconds"], float)
        self.assertEqual(len(rows[0]), len(GAME_COLUMNS) + 2)

    def test_the_spread_across_seeds_per_level(self):
        rows = runs()
        s = lv.spread_by_level(rows, "ab_crops_economy=1", lambda r: r["coins_earned"])
        self.assertEqual(s.levels, [0, 1, 2, 3])
        self.assertEqual((s.low[0], s.median[0], s.high[0], s.count[0]), (635, 640, 645, 2))
        # An unfinished level is left out.
        rows[-1]["completed"] = 0
        self.assertEqual(lv.spread_by_level(rows, "ab_crops_economy=1", lambda r: 1).count[-1], 1)

    def test_the_balance_over_time_steps_at_each_row(self):
        rows = [{"variant": "v", "seed": 1, **row(0, time=100.0, coins=10)},
                {"variant": "v", "seed": 1, **row(1, time=200.0, coins=30)},
                {"variant": "v", "seed": 2, **row(0, time=100.0, coins=20)},
                {"variant": "v", "seed": 2, **row(1, time=300.0, coins=40)}]
        s = lv.spread_over_time(rows, "v", points=3)
        # Up to the shorter run's end, every point has both seeds.
        self.assertEqual([round(t * 3600) for t in s.levels], [100, 150, 200])
        self.assertEqual(s.low, [10, 10, 20])
        self.assertEqual(s.high, [20, 20, 30])

    def test_identical_seeds_are_told_apart_from_different_ones(self):
        same = [{"variant": "v", "seed": seed, **row(0, rss_kb=seed * 1000)} for seed in (1, 2)]
        self.assertTrue(lv.seeds_identical(same, "v"))
        self.assertFalse(lv.seeds_identical(runs(), "ab_crops_economy=0"))


class SummaryTest(unittest.TestCase):
    def test_variants_are_compared_over_the_levels_every_run_completed(self):
        rows = runs(levels=4)
        # One run stops on its third level: the comparison keeps to two levels.
        cut = [r for r in rows if not (r["variant"] == "ab_crops_economy=1" and r["seed"] == 2 and r["level"] == 3)]
        next(r for r in cut if r["variant"] == "ab_crops_economy=1" and r["seed"] == 2 and r["level"] == 2)[
            "completed"] = 0
        table = summary.summarise(cut)
        first, second = table
        self.assertEqual(first["compared"], 2)
        self.assertEqual(second["completed"], "2-4")
        self.assertAlmostEqual(first["coins_per_level"], 515.0)
        self.assertAlmostEqual(second["coins_per_level"], 640.0)
        self.assertAlmostEqual(second["coins_vs_first"], (640.0 / 515.0 - 1) * 100)
        self.assertEqual(first["upgrades"], 6)  # six lines at level 1 after level 1
        text = summary.text_table(table)
        self.assertIn("ab_crops_economy=1", text)
        self.assertIn("+24.3%", text)


if __name__ == "__main__":
    unittest.main()
