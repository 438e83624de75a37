"""Runs the game's autoplay bot headless, one process per variant and seed,
as many at once as asked (the core count by default), with a progress bar
counting the levels the runs have written so far."""

import json
import os
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path


@dataclass
class Job:
    variant: object
    seed: int
    dir: Path
    returncode: int = None
    seconds: float = 0.0
    _started: float = field(default=0.0, repr=False)

    @property
    def name(self):
        return f"{self.variant.name} seed {self.seed}"

    @property
    def csv(self):
        return self.dir / "levels.csv"

    @property
    def stderr(self):
        return self.dir / "stderr.txt"

    def stderr_text(self):
        try:
            return self.stderr.read_text(errors="replace")
        except OSError:
            return ""

    def levels_completed(self):
        """The rows written so far with `completed` 1 (the third cell)."""
        try:
            with open(self.csv, "rb") as f:
                lines = f.read().split(b"\n")[1:]
        except OSError:
            return 0
        return sum(1 for line in lines if line.split(b",")[2:3] == [b"1"])


def prepare(job, defaults):
    """A new game: an empty data folder and the variant's remote values."""
    if job.dir.exists():
        shutil.rmtree(job.dir)
    (job.dir / "data").mkdir(parents=True)
    (job.dir / "remote.json").write_text(json.dumps(job.variant.remote_config(defaults), indent=2) + "\n")


# The game's bound for a whole run (--seconds).
MAX_RUN_SECONDS = 1e7


def command(job, harvester, levels, level_seconds):
    # The run's bound leaves every level its whole cap, so a run stops short
    # only at a level over it.
    run_seconds = min(MAX_RUN_SECONDS, levels * level_seconds)
    return [str(harvester), "--headless", "--autoplay", "--levels", str(levels), "--seed", str(job.seed),
            "--data-dir", str(job.dir / "data"), "--remote-config", str(job.dir / "remote.json"),
            "--level-csv", str(job.csv), "--level-seconds", f"{level_seconds:g}", "--seconds", f"{run_seconds:g}"]


class Progress:
    """A bar on stderr: redrawn in place on a terminal, a line now and then
    in a log."""

    def __init__(self, total, stream=sys.stderr, width=30):
        self.total = max(1, total)
        self.stream = stream
        self.width = width
        self.tty = hasattr(stream, "isatty") and stream.isatty()
        self.start = time.monotonic()
        self.last_line = -1.0
        self.last_text = ""

    def text(self, done, runs_done, runs):
        share = min(1.0, done / self.total)
        filled = int(share * self.width)
        elapsed = time.monotonic() - self.start
        eta = f", ~{_clock(elapsed / share - elapsed)} left" if 0.02 < share < 1.0 else ""
        return (f"levels {done}/{self.total} [{'#' * filled}{'.' * (self.width - filled)}] {share * 100:3.0f}%  "
                f"runs {runs_done}/{runs} done  {_clock(elapsed)}{eta}")

    def update(self, done, runs_done, runs, final=False):
        text = self.text(done, runs_done, runs)
        now = time.monotonic()
        if self.tty:
            self.stream.write("\r" + text.ljust(len(self.last_text)) + ("\n" if final else ""))
            self.stream.flush()
        elif final or now - self.last_line >= 30.0:
            self.stream.write(text + "\n")
            self.stream.flush()
            self.last_line = now
        self.last_text = text


def _clock(seconds):
    seconds = int(seconds)
    return f"{seconds // 60}m{seconds % 60:02d}s" if seconds >= 60 else f"{seconds}s"


def run_all(jobs, harvester, levels, level_seconds, parallel, progress=None, poll=0.25):
    """Runs every job, at most `parallel` at a time; fills in their return
    codes and wall-clock seconds."""
    waiting = list(jobs)
    running = []
    env = dict(os.environ)
    # A sanitizer build reports with stacks and stops at the first fault.
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    try:
        _loop(jobs, waiting, running, harvester, levels, level_seconds, parallel, progress, poll, env)
    except KeyboardInterrupt:
        for _, proc, _, _ in running:
            proc.terminate()
        for _, proc, _, _ in running:
            proc.wait()
        raise
    return jobs


def _loop(jobs, waiting, running, harvester, levels, level_seconds, parallel, progress, poll, env):
    while waiting or running:
        while waiting and len(running) < parallel:
            job = waiting.pop(0)
            out = open(job.dir / "stdout.txt", "wb")
            err = open(job.stderr, "wb")
            job._started = time.monotonic()
            proc = subprocess.Popen(command(job, harvester, levels, level_seconds), stdout=out, stderr=err,
                                    stdin=subprocess.DEVNULL, env=env)
            running.append((job, proc, out, err))
        still = []
        for job, proc, out, err in running:
            if proc.poll() is None:
                still.append((job, proc, out, err))
                continue
            job.returncode = proc.returncode
            job.seconds = time.monotonic() - job._started
            out.close()
            err.close()
        running[:] = still
        if progress:
            done = sum(min(levels, j.levels_completed()) for j in jobs)
            progress.update(done, sum(j.returncode is not None for j in jobs), len(jobs),
                            final=not waiting and not running)
        if waiting or running:
            time.sleep(poll)
