"""Small hand-made runs in the shape of the game's level report, for the
tool's tests: two variants, two seeds each, a few levels."""

GAME_COLUMNS = (
    "level,bonus,completed,game_seconds,time,pieces,items_sold,coins_earned,coins_spent,coins,coins_low,"
    "gems_earned,gems_spent,gems,gems_low,upgrade_rotation_speed,upgrade_wheel_size,upgrade_number_of_blades,"
    "upgrade_number_of_rings,upgrade_storage_capacity,upgrade_truck_speed,upgrade_tier,crop_tier,speed,capacity,"
    "workers,factory_income,power_ups,refuels,failed_restarts,rss_kb,peak_rss_kb,keys_fallen").split(",")


def row(level, **cells):
    """A completed level with plain values; `cells` replace any of them."""
    values = {c: 0 for c in GAME_COLUMNS}
    values.update(level=level, completed=1, game_seconds=100.0 + 10 * level, time=110.0 * (level + 1),
                  pieces=400, items_sold=90, coins_earned=500, coins_spent=300, coins=100 + 200 * (level + 1),
                  coins_low=50, gems=10, gems_low=10, speed=6.3, capacity=105, rss_kb=20000, peak_rss_kb=20000,
                  keys_fallen="")
    for c in GAME_COLUMNS:
        if c.startswith("upgrade_") and c != "upgrade_tier":
            values[c] = level
    values.update(cells)
    return values


def runs(levels=4):
    """Rows with variant and seed in front: variant B earns more, and the
    seeds of each variant differ a little."""
    rows = []
    for variant, gain in (("ab_crops_economy=0", 1.0), ("ab_crops_economy=1", 1.25)):
        for seed in (1, 2):
            for level in range(levels):
                r = row(level, coins_earned=int(500 * gain) + seed * 10, game_seconds=100.0 + 10 * level + seed,
                        bonus=1 if level == 2 else 0)
                rows.append({"variant": variant, "seed": seed, **r})
    return rows


def write_game_csv(path, rows):
    with open(path, "w") as f:
        f.write(",".join(GAME_COLUMNS) + "\n")
        for r in rows:
            f.write(",".join(str(r[c]) for c in GAME_COLUMNS) + "\n")
