"""A/B variants of a balancing run.

`--variant ab_crops_economy=0,1` asks for one variant per value of that
selector; several --variant options give a variant per value of each (the
other selectors at their defaults), or with --grid one per combination. A
variant is run as the remote configuration the game receives on a new
device: the shipped remote defaults with the variant's selectors set."""

import itertools
import json
import re
from dataclasses import dataclass
from pathlib import Path


class VariantError(ValueError):
    pass


@dataclass(frozen=True)
class Variant:
    name: str
    overrides: tuple = ()  # ((selector, value), ...)

    def remote_config(self, defaults):
        values = dict(defaults)
        values.update(dict(self.overrides))
        return values

    @classmethod
    def from_name(cls, name):
        """The variant a name stands for: "default", or selectors as
        "a=0 b=1" (how make_variants names them)."""
        overrides = []
        for part in name.split():
            key, sep, value = part.partition("=")
            if not sep or not re.fullmatch(r"-?[0-9]+", value):
                return cls(name)
            overrides.append((key, int(value)))
        return cls(name, tuple(overrides))

    def slug(self):
        """The variant's name as a folder name."""
        return re.sub(r"[^A-Za-z0-9_.=+-]+", "_", self.name.replace(" ", "+"))


DEFAULT = Variant("default")


def parse_spec(text):
    """'ab_crops_economy=0,1' -> ('ab_crops_economy', [0, 1])."""
    name, sep, values = text.partition("=")
    name = name.strip()
    if not sep or not name or not values.strip():
        raise VariantError(f"--variant {text!r}: expected SELECTOR=VALUE[,VALUE...]")
    parsed = []
    for item in values.split(","):
        item = item.strip()
        if not re.fullmatch(r"-?[0-9]+", item):
            raise VariantError(f"--variant {text!r}: {item!r} is not a whole number")
        if int(item) not in parsed:
            parsed.append(int(item))
    return name, parsed


def make_variants(specs, grid=False):
    """The variants asked for by parsed specs, in the order given."""
    if not specs:
        return [DEFAULT]
    names = [name for name, _ in specs]
    if len(set(names)) != len(names):
        raise VariantError("each selector may be given to --variant once")
    if grid:
        combos = itertools.product(*[[(name, v) for v in values] for name, values in specs])
        return [Variant(" ".join(f"{n}={v}" for n, v in combo), tuple(combo)) for combo in combos]
    return [Variant(f"{name}={v}", ((name, v),)) for name, values in specs for v in values]


def _table_sizes(tables, progressions):
    """How many variants each selector can pick from the shipped tables."""

    def shortest(entries, member):
        return min(len(entry[member]) for entry in entries)

    return {
        "ab_difficulty_progression": (0, len(tables["difficultyProgressions"]) - 1),
        "ab_crops_economy": (0, len(tables["economyAbTesting"]) - 1),
        "ab_factory_unit_price": (0, shortest(tables["factoryAbSettings"], "FactoryAbSettings") - 1),
        "ab_factory_gem_economy": (0, shortest(tables["factoryAbGemSettings"], "FactoryAbGemSettings") - 1),
        "ab_factory_placement": (0, len(tables["abPlacementSettings"]) - 1),
        "ab_level_progression": (0, len(progressions["progressions"]) - 1),
        "ab_harvester_upgrade_cost": (0, shortest(tables["abHarvesterUpgradeCosts"], "harvesterUpgradeCosts") - 1),
        # 0 is no fuel; n picks table n - 1.
        "ab_fuel_system": (0, len(tables["fuelTimeProgressions"])),
        # 0 is no workers; entry 0 of the table is never picked.
        "ab_worker_system": (0, len(tables["workerAbTest"]) - 1),
        "ab_ads_placement": (0, 2),
    }


class Selectors:
    """The selectors the game knows, read from its shipped configuration."""

    def __init__(self, resources):
        resources = Path(resources)
        self.defaults = json.loads((resources / "config/remote_defaults.json").read_text())
        tables = json.loads((resources / "config/ab_variants.json").read_text())
        progressions = json.loads((resources / "config/progressions.json").read_text())
        self.ranges = _table_sizes(tables, progressions)

    def names(self):
        """The integer A/B selectors of the remote configuration."""
        return sorted(k for k, v in self.defaults.items()
                      if k.startswith("ab_") and isinstance(v, int) and not isinstance(v, bool))

    def check(self, specs):
        for name, values in specs:
            if name not in self.names():
                raise VariantError(f"--variant {name}: not a selector of the game (known: {', '.join(self.names())})")
            low, high = self.ranges.get(name, (None, None))
            for v in values:
                if low is not None and not low <= v <= high:
                    raise VariantError(f"--variant {name}={v}: the shipped tables have {low} to {high}")
