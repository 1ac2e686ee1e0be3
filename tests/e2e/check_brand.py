"""Checks the demo host's run with the author's brand under Wine: the accent given before
func01 and the logo given while the form is shown, both answered 1; a colour too dark,
given while shown, answered -1 and changed nothing.

usage: check_brand.py LOG SCREENSHOT_DIR ACCENT
Prints one line per check and exits non-zero if any failed."""

import os
import re
import sys

import bmp

FAILURES = []
TITLE_BAR = 0x161616


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        FAILURES.append(what)
    return condition


def read_log(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [re.sub(r"^\[\s*\d+\] ", "", line.rstrip("\n")) for line in f]


def count(picture, left, top, right, bottom, wanted):
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if wanted(picture.pixel(x, y)))


def main():
    log, folder, accent_text = sys.argv[1], sys.argv[2], sys.argv[3]
    accent = int(accent_text.lstrip("#"), 16)
    lines = read_log(log)
    check(any(l.startswith("DUSKHOST DONE exit=0") for l in lines), "the host finished (end marker)")
    first = next((i for i, l in enumerate(lines) if l.startswith("host: func01 took")), None)
    given = next((i for i, l in enumerate(lines)
                  if l == f'host: dwSetStyle accent "{accent_text}" = 1'), None)
    check(given is not None and first is not None and given < first,
          f"dwSetStyle accent {accent_text} answered 1 before func01")
    shown = next((i for i, l in enumerate(lines) if l.startswith("host: func03 took")), None)
    logo = next((i for i, l in enumerate(lines)
                 if l.startswith("host: dwSetStyle logo ") and l.endswith("= 1")), None)
    check(logo is not None and shown is not None and logo > shown,
          "dwSetStyle logo answered 1 while the form was shown")
    check('host: dwSetStyle accent "#202020" = -1' in lines,
          "a colour below 3:1 against black was refused (-1) while shown")

    names = sorted(n for n in os.listdir(folder) if n.endswith(".bmp"))
    shots = {re.sub(r"^\d+-|\.bmp$", "", n): os.path.join(folder, n) for n in names}
    if not check("welcome" in shots and "installing" in shots,
                 "screenshots of the Welcome and Installation stages"):
        return 1
    welcome = bmp.read_bmp(shots["welcome"])
    # The current stage's name in the accent; the refused colour changed nothing.
    named = count(welcome, 32, 32, 300, 96, lambda p: p == accent)
    check(named > 100, f"welcome: the current stage's name is drawn in {accent_text} ({named} px)")
    # The logo (a disc of dusk with a light crescent) in 24 x 24 at (10, 4); the title bar
    # left and right of it untouched.
    logo_ink = count(welcome, 10, 4, 34, 28, lambda p: p != TITLE_BAR)
    check(logo_ink > 300, f"welcome: the logo fills its box at the title bar's left ({logo_ink} px)")
    check(welcome.pixel(5, 16) == TITLE_BAR and welcome.pixel(22, 2) == TITLE_BAR,
          "welcome: the title bar around the logo is untouched")
    installing = bmp.read_bmp(shots["installing"])
    ring = installing.pixel(132, 199)
    check(ring == accent, f"installing: the progress ring at 12 o'clock is {accent_text} "
          f"(got #{ring:06X})")
    print(f"{len(FAILURES)} failed" if FAILURES else "all checks passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
