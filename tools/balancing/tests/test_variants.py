import unittest
from pathlib import Path

from balancing.variants import DEFAULT, Selectors, Variant, VariantError, make_variants, parse_spec

RESOURCES = Path(__file__).resolve().parents[3] / "resources"


class VariantsTest(unittest.TestCase):
    def test_specs_read_a_selector_and_its_values(self):
        self.assertEqual(parse_spec("ab_crops_economy=0,1"), ("ab_crops_economy", [0, 1]))
        self.assertEqual(parse_spec(" ab_fuel_system = 2, 2 ,3"), ("ab_fuel_system", [2, 3]))
        for bad in ("ab_crops_economy", "=1", "ab_crops_economy=", "ab_crops_economy=1,x", "a=1.5"):
            with self.subTest(bad=bad), self.assertRaises(VariantError):
                parse_spec(bad)

    def test_a_variant_per_value_or_per_combination(self):
        specs = [("ab_crops_economy", [0, 1]), ("ab_fuel_system", [0, 2])]
        self.assertEqual([v.name for v in make_variants(specs)],
                         ["ab_crops_economy=0", "ab_crops_economy=1", "ab_fuel_system=0", "ab_fuel_system=2"])
        grid = make_variants(specs, grid=True)
        self.assertEqual(len(grid), 4)
        self.assertEqual(grid[3].overrides, (("ab_crops_economy", 1), ("ab_fuel_system", 2)))
        self.assertEqual(grid[3].name, "ab_crops_economy=1 ab_fuel_system=2")
        self.assertEqual(make_variants([]), [DEFAULT])
        with self.assertRaises(VariantError):
            make_variants([("ab_crops_economy", [0]), ("ab_crops_economy", [1])])

    def test_the_remote_values_are_the_defaults_with_the_variants_selectors(self):
        v = Variant("x", (("ab_crops_economy", 1),))
        values = v.remote_config({"ab_crops_economy": 0, "ab_fuel_system": 0})
        self.assertEqual(values, {"ab_crops_economy": 1, "ab_fuel_system": 0})
        self.assertEqual(Variant("a=1 b=2").slug(), "a=1+b=2")
        # A name read back from a CSV gives the same variant.
        for variant in make_variants([("ab_crops_economy", [1]), ("ab_fuel_system", [0, 2])], grid=True) + [DEFAULT]:
            self.assertEqual(Variant.from_name(variant.name), variant)

    def test_selectors_are_checked_against_the_shipped_tables(self):
        selectors = Selectors(RESOURCES)
        selectors.check([("ab_crops_economy", [0, 1]), ("ab_fuel_system", [0, 3]), ("ab_worker_system", [2])])
        for spec, message in ((("ab_crops_economy", [2]), "0 to 1"), (("ab_fuel_system", [4]), "0 to 3"),
                              (("ab_typo", [0]), "not a selector"), (("interstitialTimer", [1]), "not a selector"),
                              (("bannersDisabled", [1]), "not a selector")):
            with self.subTest(spec=spec), self.assertRaisesRegex(VariantError, message):
                selectors.check([spec])


if __name__ == "__main__":
    unittest.main()
