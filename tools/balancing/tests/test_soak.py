import unittest

from balancing import soak

from .fixture import row


class RunProblemsTest(unittest.TestCase):
    def problems(self, rows, returncode=0, stderr="", levels=3):
        return soak.run_problems("v seed 1", returncode, stderr, rows, levels, 1800)

    def test_a_clean_run_has_none(self):
        self.assertEqual(self.problems([row(0), row(1), row(2)]), [])

    def test_each_failure_is_named(self):
        cases = [
            ("unfinished level", [row(0), row(1, completed=0, game_seconds=1800.02)], 0, "",
             "level 1 not completed within its game-time cap of 1800 s"),
            ("short run", [row(0)], 0, "", "stopped after 1 of 3 levels"),
            ("coins below zero", [row(0), row(1, coins_low=-5), row(2)], 0, "", "coins balance fell to -5"),
            ("gems below zero", [row(0), row(1), row(2, gems_low=-1)], 0, "", "gems balance fell to -1"),
            ("key went back", [row(0), row(1, keys_fallen="Level moveToMap"), row(2)], 0, "",
             "level 1: saved keys went back: Level moveToMap"),
            ("address sanitizer", [row(0), row(1), row(2)], 1,
             "==1==ERROR: AddressSanitizer: heap-use-after-free on address", "sanitizer report"),
            ("undefined behaviour", [row(0), row(1), row(2)], 0,
             "game/x.cpp:3:5: runtime error: signed integer overflow", "runtime error: signed integer overflow"),
            ("leak", [row(0), row(1), row(2)], 23, "==1==ERROR: LeakSanitizer: detected memory leaks",
             "LeakSanitizer"),
            ("crash", [row(0)], -11, "", "killed by signal 11"),
            ("exit code", [row(0), row(1), row(2)], 2, "", "exited with code 2"),
        ]
        for name, rows, code, stderr, expected in cases:
            with self.subTest(name):
                found = self.problems(rows, code, stderr)
                self.assertTrue(any(expected in p for p in found), found)


class MemoryTest(unittest.TestCase):
    def test_memory_that_levels_off_passes(self):
        warm_up = [20000 + 300 * i for i in range(50)]  # each new field built once
        flat = [35000 + (i % 7) * 100 for i in range(950)]
        ok, sentence = soak.rss_levels_off(warm_up + flat)
        self.assertTrue(ok, sentence)

    def test_a_steady_leak_fails(self):
        leak = [30000 + 24 * i for i in range(1000)]  # 24 KiB a level
        ok, sentence = soak.rss_levels_off(leak)
        self.assertFalse(ok, sentence)
        self.assertIn("MiB at the end", sentence)

    def test_too_few_samples_are_not_judged(self):
        ok, sentence = soak.rss_levels_off([1, 2, 3])
        self.assertTrue(ok)
        self.assertIn("too few", sentence)


if __name__ == "__main__":
    unittest.main()
