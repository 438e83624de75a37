"""The balancing simulator behind tools/balance: runs the autoplay bot over
many levels for several seeds and A/B variants, and turns the per-level rows
the game writes into a CSV, a summary table, plots and an HTML report."""
