#!/usr/bin/python3
"""Prints the figures that matter side by side, from the JSON files the benchmark programs wrote.

    summary.py RESULTS_DIR [SUITE_SECONDS_FILE]

Each bench_<name> program of `./run bench` writes RESULTS_DIR/bench_<name>.json; a figure whose
benchmark did not run (or failed) is shown as "-". The suite time is the one the last
`./run test` recorded, when there is one.
"""
import json
import pathlib
import sys


def load(results):
    runs = {}
    for path in sorted(pathlib.Path(results).glob("bench_*.json")):
        try:
            document = json.loads(path.read_text())
        except (OSError, ValueError):
            continue
        for run in document.get("benchmarks", []):
            if not run.get("error_occurred"):
                runs[run["name"]] = run
    return runs


UNIT_MICROSECONDS = {"ns": 0.001, "us": 1.0, "ms": 1000.0, "s": 1000000.0}


def figure(runs, name, key, digits=1):
    run = runs.get(name)
    if run is None or key not in run:
        return "-"
    value = run[key]
    if key in ("cpu_time", "real_time"):
        value *= UNIT_MICROSECONDS.get(run.get("time_unit", "ns"), 0.001)
    return f"{value:,.{digits}f}"


def row(label, cells):
    print(f"  {label:<34}" + "".join(f"{cell:>16}" for cell in cells))


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = load(sys.argv[1])
    paced = "BM_PacedDesktopRun/60/iterations:1/manual_time"
    print("== Side by side")
    row("desktop, paced 60 s run", ["cores", "fps", "peak MiB", "RSS growth MiB", "exit ms"])
    row("", [figure(runs, paced, "cores", 2), figure(runs, paced, "fps"),
             figure(runs, paced, "peak_MiB"), figure(runs, paced, "rss_growth_MiB"),
             figure(runs, paced, "exit_ms", 0)])
    row("desktop frame CPU (us per frame)", ["main menu", "mid pour", "bowl pouring"])
    row("", [figure(runs, f"BM_ScreenFrame/{screen}", "cpu_time", 0)
             for screen in ("main_menu", "round_mid_pour", "bowl_pouring")])
    row("headless start to the menu", ["start ms", "bare ms", "x bare", "peak MiB", "font MiB"])
    for language in ("english", "japanese"):
        name = f"BM_HeadlessStart/{language}/iterations:1/manual_time"
        row(f"  {language}", [figure(runs, name, "start_ms"), figure(runs, name, "bare_ms"),
                              figure(runs, name, "times_bare", 2), figure(runs, name, "peak_MiB"),
                              figure(runs, name, "font_MiB")])
    row("bot, x real time (after start-up)", ["x real", "x processor", "turns", "RSS added MiB"])
    for label, name in (("  a round of 50 turns", "BM_RoundOf50Turns"),
                        ("  100 rounds", "BM_HundredRounds")):
        name += "/iterations:1/manual_time"
        row(label, [figure(runs, name, "sim_per_real", 0), figure(runs, name, "sim_per_cpu", 0),
                    figure(runs, name, "turns", 0), figure(runs, name, "rss_added_MiB")])
    row("round glass drawn once (us)", ["rim built", "rim copied"])
    row("", [figure(runs, f"BM_DrawRoundGlass/{kind}", "cpu_time", 0)
             for kind in ("rim_built", "rim_copied")])
    suite = "-"
    if len(sys.argv) == 3:
        try:
            suite = f"{float(pathlib.Path(sys.argv[2]).read_text()):.0f}"
        except (OSError, ValueError):
            pass
    row("test suite, last ./run test (s)", [suite])
    return 0


if __name__ == "__main__":
    sys.exit(main())
