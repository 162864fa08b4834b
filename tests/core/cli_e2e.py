#!/usr/bin/env python3
"""End to end: the executable's command line.

Usage: cli_e2e.py --game GAME --readme README.md

- A table of bad arguments (flags that cannot go together among them) and of
  things asked for that cannot happen: each
  gives its exit code (2 for an argument, 1 for a failed run) and its one
  error line.
- The README's flag table equals what --help prints.
- Read-only queries: --print-pref on a damaged file changes nothing, reads
  the default data folder without --data-dir; --validate creates nothing.
- A headless run with nothing to end it says so once and stops cleanly on
  Ctrl+C (SIGINT).
- An unattended run held by a box nothing answers (a message box, the run's
  result) stops with exit 1.
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

failures = []
# Each run waits for the game to exit; the limit only stops one that hangs,
# however loaded the machine is.
LIMIT = 300


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(game, args, env=None):
    p = subprocess.run([game] + args, capture_output=True, text=True, timeout=LIMIT, env=env)
    return p.returncode, p.stdout, p.stderr


def table_cases(game, tmp):
    data = os.path.join(tmp, "data")
    regular_file = os.path.join(tmp, "a-file")
    open(regular_file, "w").close()
    empty_dir = os.path.join(tmp, "empty")
    os.makedirs(empty_dir)
    no_tables = os.path.join(tmp, "no-tables")
    os.makedirs(os.path.join(no_tables, "Resources"))
    # The shipped content less one popup's template (the executable stays where it is).
    package = os.path.dirname(os.path.abspath(game))
    no_popup = os.path.join(tmp, "no-popup")
    for part in ("Resources", "StreamingAssets", "Fonts"):
        if os.path.isdir(os.path.join(package, part)):
            shutil.copytree(os.path.join(package, part), os.path.join(no_popup, part))
    os.remove(os.path.join(no_popup, "Resources", "UI", "Prefab", "Popup_Cheat.json"))
    run_ = ["--headless", "--fixed-step", "--frames", "120", "--data-dir", data]

    # (arguments, exit code, the error line; for exit 2 the whole first line)
    arguments = [
        (["--seconds", "nan"], "game: --seconds 'nan': not a finite number"),
        (["--seconds", "inf"], "game: --seconds 'inf': not a finite number"),
        (["--seconds", "-1"], "game: --seconds '-1': must be from 0 to 31536000"),
        (["--frames", "ten"], "game: --frames 'ten': not a whole number"),
        (["--frame-log", "/nonexistent/f.txt"], "game: --frame-log '/nonexistent/f.txt': cannot be written: "
         "/nonexistent is not a folder"),
        (["--frames=-1"], "game: --frames '-1': must be from 0 to 1892160000"),
        (["--frames"], "game: --frames needs N"),
        (["--screenshot", "x.png"], "game: --screenshot 'x.png': needs T:FILE (a frame or 2.5s, a PNG file)"),
        (["--screenshot", "nans:x.png"], "game: --screenshot 'nans:x.png': time 'nan' is not a finite number"),
        (["--lang", "xx"], "game: --lang 'xx': is not one of the twelve languages (ko en de hi ru br tw it fr es jp tr)"),
        (["--lang", "zh-CN"], "game: --lang 'zh-CN': is not one of the twelve languages (ko en de hi ru br tw it fr es jp tr)"),
        (["--data-dir", regular_file], f"game: --data-dir '{regular_file}': exists and is not a folder"),
        (["--data-dir="], "game: --data-dir '': needs a folder name"),
        (["--data-dir", regular_file + "/sub"], f"game: --data-dir '{regular_file}/sub': cannot be created: {regular_file} is not a folder"),
        (["--package", empty_dir],
         f"game: --package '{empty_dir}': is not a content folder (it has neither Resources/ nor StreamingAssets/)"),
        (["--package", os.path.join(tmp, "missing")], f"game: --package '{os.path.join(tmp, 'missing')}': is not a folder"),
        (["--stage", "0"], "game: --stage '0': must be from 1 to 2147483647"),
        (["--show-map", "x"], "game: --show-map 'x': not a whole number"),
        (["--headless=yes"], "game: --headless takes no value"),
        (["--bogus"], "game: unknown option '--bogus'"),
        # Two flags that cannot both happen.
        (["--stage", "10101", "--show-map", "1"], "game: --show-map cannot go with --stage: a developer gallery plays no run"),
        (["--show-field", "2", "--stage", "10101"],
         "game: --show-field cannot go with --stage: a developer gallery plays no run"),
        (["--show-popup", "MsgBox", "--show-screen", "Title"],
         "game: --show-popup cannot go with --show-screen: one developer gallery at a time"),
        (["--show-costume", "1003", "--record", "r.txt"],
         "game: --show-costume cannot go with --record: a developer gallery plays no run"),
        (["--replay", "r.txt", "--stage", "10101"], "game: --replay cannot go with --stage: the record names its stage"),
        (["--seed", "3", "--replay", "r.txt"], "game: --replay cannot go with --seed: the record holds its seeds"),
        (["--replay", "r.txt", "--autoplay"], "game: --replay cannot go with --autoplay: the record holds the run's inputs"),
        (["--replay", "r.txt", "--record", "r.txt"],
         "game: --record 'r.txt' is the file --replay plays: recording would overwrite it"),
        (["--screenshot", "1:x.png", "--no-render"],
         "game: --screenshot cannot go with --no-render: nothing is drawn to take a picture of"),
        (["--validate", "--stage", "10101"],
         "game: --validate cannot go with --stage: --validate checks the content and exits without running the game"),
        (["--print-pref", "LANGUAGE", "--show-map", "1"],
         "game: --print-pref cannot go with --show-map: --print-pref prints a stored preference and exits without "
         "running the game"),
        (["stray"], "game: unexpected argument 'stray'"),
    ]
    for args, line in arguments:
        rc, out, err = run(game, args)
        lines = err.splitlines()
        check(rc == 2, f"{args}: exit {rc}, expected 2")
        check(lines == [line, "Try 'game --help' for the options."], f"{args}: stderr {lines!r}, expected {line!r} + try")

    runs = [
        (["--screenshot", "10:/nonexistent/x.png"],
         "[error] screenshot /nonexistent/x.png was not written: Couldn't open /nonexistent/x.png"),
        (["--screenshot", f"5:{tmp}"], f"[error] screenshot {tmp} was not written: Couldn't open {tmp}"),
        (["--frames", "60", "--screenshot", f"2s:{tmp}/late.png"],
         f"[error] screenshot {tmp}/late.png at 2s was never reached: the run ended at frame 60, 1.00 s of game time"),
        (["--show-popup", "Bogus"], "[error] --show-popup: unknown popup type 'Bogus'"),
        (["--package", no_popup, "--show-popup", "Cheat"],
         "[error] --show-popup: popup 'Cheat' could not be shown (no template for it)"),
        (["--show-map", "4"], "[error] --show-map: no map 4 (no template 'Map/BattleMap04')"),
        (["--show-costume", "5"], "[error] --show-costume: no costume 5 in the costume table"),
        (["--show-screen", "Bogus"], "[error] --show-screen: no screen 'Bogus'"),
        (["--package", no_tables], "[error] Fatal! Failed table load"),
    ]
    for args, line in runs:
        rc, out, err = run(game, run_ + args)
        check(rc == 1, f"{args}: exit {rc}, expected 1")
        check(line in err.splitlines(), f"{args}: no line {line!r} in stderr {err!r}")

    # No --data-dir and no usable default folder: said, not a silent fallback.
    env = {k: v for k, v in os.environ.items() if k != "XDG_DATA_HOME"}
    env["HOME"] = regular_file
    rc, out, err = run(game, ["--headless", "--fixed-step", "--frames", "1"], env=env)
    check(rc == 1, f"no data folder: exit {rc}")
    check(f"[error] cannot create the data folder '{regular_file}/.local/share/digdash' "
          "(set XDG_DATA_HOME or HOME, or give --data-dir DIR)" in err.splitlines(), f"no data folder: {err!r}")

    rc, out, err = run(game, run_ + ["--stage", "999"])
    check(rc == 2 and "game: --stage 999: the stage table has no stage with that id" in err.splitlines(),
          f"--stage 999: exit {rc}, {err!r}")

    # A damaged record: its file and line, nothing run.
    record = os.path.join(tmp, "negative-end.txt")
    with open(record, "w") as f:
        f.write("#! record 1\n#! stage 10101\n#! run-seed 4\n#! end -30 0x1\n")
    rc, out, err = run(game, ["--headless", "--no-render", "--replay", record, "--data-dir", data])
    check(rc == 2 and err.splitlines() == [f"game: {record}:4: end frame -30 is before the run's first frame (0)"],
          f"record with a negative end: exit {rc}, {err!r}")

    good = [["--lang=ja"], ["--lang", "zh-TW"], ["--lang", "pt-BR"], ["--lang", "zh-Hant"], ["--seed=-5"],
            ["--show-popup", "MsgBox", "--lang", "hi"], ["--show-map", "1", "--show-costume", "1003"]]
    for args in good:
        rc, out, err = run(game, run_ + args)
        check(rc == 0 and err == "", f"{args}: exit {rc}, stderr {err!r}; expected a quiet 0")
    rc, out, err = run(game, ["--version"])
    check(rc == 0 and re.fullmatch(r"Dig Dash \d+\.\d+\.\d+\n", out) is not None, f"--version printed {out!r}")


def readme_matches_help(game, readme):
    rc, out, _ = run(game, ["--help"])
    check(rc == 0, "--help exits 0")
    help_rows = []
    for line in out.splitlines():
        m = re.match(r"^  (--\S+(?: \S+)?)\s{2,}(.+)$", line)
        if m:
            help_rows.append((m.group(1), m.group(2)))
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("## Flags"):]
    section = section[:section.index("\n## ", 4)]
    readme_rows = re.findall(r"^\| `([^`]+)` \| (.+) \|$", section, re.M)
    check(len(help_rows) > 15, f"--help lists {len(help_rows)} options")
    for a, b in zip(help_rows, readme_rows):
        check(a == b, f"README row {b!r} differs from --help {a!r}")
    check(len(help_rows) == len(readme_rows), f"README has {len(readme_rows)} flag rows, --help {len(help_rows)}")
    check("$XDG_DATA_HOME/digdash" in out and "$XDG_CACHE_HOME/digdash" in out, "--help names the data folders")


def listing(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else None


def read_only_queries(game, tmp):
    data = os.path.join(tmp, "prefs")
    os.makedirs(data)
    damaged = '{"SOUND_VOL_BGM": {"float": 0.3}, "broken": '
    with open(os.path.join(data, "prefs.json"), "w") as f:
        f.write(damaged)
    rc, out, err = run(game, ["--print-pref", "SOUND_VOL_BGM", "--data-dir", data])
    check(rc == 1, f"--print-pref on a damaged file: exit {rc}")
    check(listing(data) == ["prefs.json"], f"--print-pref changed the folder: {listing(data)}")
    with open(os.path.join(data, "prefs.json")) as f:
        check(f.read() == damaged, "--print-pref rewrote the damaged file")
    check("left as they are" in err, f"--print-pref says the damaged file stays: {err!r}")

    # Without --data-dir: the game's own folder, $XDG_DATA_HOME/digdash.
    xdg = os.path.join(tmp, "xdg")
    os.makedirs(os.path.join(xdg, "digdash"))
    with open(os.path.join(xdg, "digdash", "prefs.json"), "w") as f:
        json.dump({"LANGUAGE": {"int": 4}}, f)
    env = dict(os.environ, XDG_DATA_HOME=xdg)
    rc, out, err = run(game, ["--print-pref", "LANGUAGE"], env=env)
    check(rc == 0 and out == "4\n", f"--print-pref from $XDG_DATA_HOME: exit {rc}, {out!r} {err!r}")
    check(listing(os.path.join(xdg, "digdash")) == ["prefs.json"], "--print-pref wrote into the data folder")

    # The folder of earlier versions: read where it is, moved on the first run.
    old = os.path.join(tmp, "old-xdg")
    os.makedirs(os.path.join(old, "DigDash", "DigDash"))
    with open(os.path.join(old, "DigDash", "DigDash", "prefs.json"), "w") as f:
        json.dump({"LANGUAGE": {"int": 7}}, f)
    env = dict(os.environ, XDG_DATA_HOME=old)
    rc, out, err = run(game, ["--print-pref", "LANGUAGE"], env=env)
    check(rc == 0 and out == "7\n" and listing(old) == ["DigDash"], f"--print-pref of the earlier folder: {out!r} {err!r}")
    rc, out, err = run(game, ["--headless", "--fixed-step", "--frames", "2"], env=env)
    check(rc == 0 and listing(old) == ["digdash"], f"earlier data folder not moved: {listing(old)} {err!r}")
    rc, out, err = run(game, ["--print-pref", "LANGUAGE"], env=env)
    check(rc == 0 and out == "7\n", f"--print-pref after the move: {out!r} {err!r}")

    fresh = os.path.join(tmp, "never-made")
    rc, out, err = run(game, ["--validate", "--data-dir", fresh])
    check(rc == 0, f"--validate: exit {rc} {err!r}")
    check(not os.path.exists(fresh), "--validate created the data folder")


def runs_until_stopped(game, tmp):
    p = subprocess.Popen([game, "--headless", "--data-dir", os.path.join(tmp, "forever")],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    first = p.stderr.readline().rstrip("\n")
    check(first == "game: headless, with no --frames, --seconds or --screenshot: runs in real time until stopped (Ctrl+C)",
          f"first line of an open-ended headless run: {first!r}")
    p.send_signal(signal.SIGINT)
    try:
        rest = p.communicate(timeout=LIMIT)[1]
    except subprocess.TimeoutExpired:
        p.kill()
        check(False, "SIGINT did not stop the run")
        return
    check(p.returncode == 0, f"stopped by SIGINT: exit {p.returncode}, {rest!r}")


def unanswered_box(game, tmp):
    """An unattended run held by a box nothing answers stops after 30 s of game time."""
    script = os.path.join(tmp, "late-quit.txt")
    with open(script, "w") as f:
        f.write("# Nothing taps the box; the run would end only at 600 s.\n36000 quit\n")
    # A hand-made record with no end line: one lane change, then nothing.
    record = os.path.join(tmp, "no-end.txt")
    with open(record, "w") as f:
        f.write("#! record 1\n#! stage 10101\n#! run-seed 5\n12 press left\n13 release left\n")
    # (what, the run's own arguments, the box's name in the error line)
    cases = [
        ("consent question", ["--script", script], "the message box 'consent'"),
        # Nothing steers, the digger dies, and nothing closes the result.
        ("run result", ["--script", script, "--stage", "10101"], "the result box"),
        ("record without an end", ["--replay", record], "the result box"),
    ]
    for what, extra, box in cases:
        rc, out, err = run(game, ["--headless", "--fixed-step", "--no-render", "--lang", "en",
                                  "--data-dir", os.path.join(tmp, "unanswered-" + what.replace(" ", "-"))] + extra)
        line = f"[error] {box} has waited 30 s of game time and nothing answers it: the unattended run stops"
        check(rc == 1 and line in err.splitlines(), f"unanswered {what}: exit {rc}, {err[-400:]!r}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--readme", required=True)
    a = ap.parse_args()
    tmp = tempfile.mkdtemp(prefix="game-cli-")
    try:
        table_cases(a.game, tmp)
        readme_matches_help(a.game, a.readme)
        read_only_queries(a.game, tmp)
        runs_until_stopped(a.game, tmp)
        unanswered_box(a.game, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("cli: all cases pass")
    return 0


if __name__ == "__main__":
    sys.exit(main())
