"""Drives the finish options test installer (tests/e2e/nsis/finish-setup.nsi) with real X
input (xdotool) and checks what happens when "Finish" is pressed:

  on        both options left on: the program runs (its marker file appears) and the
            readme opens in its default program (a window titled after it);
  mouse     both switched off by mouse: nothing runs, nothing opens;
  keyboard  the whole road by keyboard, Tab and Space switch both off, Enter finishes:
            nothing runs;
  restart   /REBOOT (the section sets NSIS's reboot flag): the success page shows the
            restart choice below the options, "later" chosen; Finish ends the installer
            normally (no restart) and the program runs;
  silent    /S installs with no window and starts nothing;
  missing   /MISSING (a program that does not exist): Finish ends the installer normally.
  host      the demo host (--host) with one option and a restart needed (dwSetRestartNeeded):
            the option switched off and "Restart now" chosen by mouse; the host reads
            dwIsFinishOptionChecked 0 and dwIsRestartChosen 1 when its wizard ends.

usage: finish_options.py --out DIR --installed DIR [--host COMMAND] --scenario NAME... --
       COMMAND...
Prints one line per check and exits non-zero if any failed."""

import argparse
import os
import shutil
import subprocess
import sys
import time

import real_input
from nsis_commands import ink_bands, start
from real_input import NEXT, check, pause

TITLE = "Finish Test"
# The success page's option rows (form coordinates): the page area starts at (32, 96); the
# rows stand below the guide's tips (page y 256) or, with the restart choice, in their place
# (page y 184); each row is 28 px, its switch at the left.
SWITCH_X = 58
ROW_Y = {False: 352 + 14, True: 280 + 14}
# With two options and the restart choice the rows stand from y 280: "I will restart later"
# (chosen, its knob white at the pill's right, y 396..407) is the fifth; without the choice
# the second option's knob ends at y 400.
LATER_KNOB = (60, 403, 80, 408)


def marker_written(folder, timeout):
    deadline = real_input.deadline_in(timeout)
    path = os.path.join(folder, "marker.txt")
    while time.time() < deadline:
        if os.path.exists(path):
            return True
        pause(0.3)
    return False


def readme_windows():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "readme"],
                          capture_output=True, text=True).stdout.split()


def to_success(installer, keyboard=False):
    for _ in range(4):  # Welcome, Information, terms, destination, then Install
        if keyboard:
            installer.key("Return")
        else:
            installer.click(*NEXT)
    pause(5)


def road(args, name, extra=(), switch_off=(), keyboard=False, restart=False, expect_run=True):
    shutil.rmtree(args.installed, ignore_errors=True)
    installer = start(args, name, list(extra), title=TITLE)
    if installer is None:
        return None
    to_success(installer, keyboard)
    success = installer.probe(f"{name}-success")
    if keyboard:
        installer.key("Tab")
        for index in switch_off:
            installer.key("space")
            installer.key("Tab")
        installer.screenshot(f"{name}-switched")
        installer.key("Return", settle=1.5)
    else:
        for index in switch_off:
            installer.click(SWITCH_X, ROW_Y[restart] + 28 * index)
        installer.screenshot(f"{name}-switched")
        installer.click(*NEXT, settle=1.5)  # Finish
    check(installer.finish(), f"{name}: Finish ended the installer")
    check(installer.process.returncode in (0, 137),
          f"{name}: the installer ended normally (status {installer.process.returncode})")
    ran = marker_written(args.installed, 10 if expect_run else 3)
    check(ran == expect_run, f"{name}: the program {'ran' if expect_run else 'did not run'}")
    return success


def host(args):
    out = os.path.join(args.out, "host")
    options = argparse.Namespace(log=os.path.join(out, "out.log"), window=None, installed=None,
                                 out=out,
                                 command=[*args.host.split("|"), "--no-slides", "--install-ms",
                                          "1000", "--restart", "--finish-option", "Run Demo"])
    installer = real_input.Installer(options)
    match = installer.wait_for_log(r"geometry: host client on screen (-?\d+) (-?\d+)")
    if not check(match is not None, "host: the demo host showed the form"):
        installer.finish(timeout=1)
        return
    installer.origin = (int(match.group(1)), int(match.group(2)))
    pause(1.5)
    for _ in range(4):
        installer.click(*NEXT)
    check(installer.wait_for_log(r"func07 1") is not None, "host: the installation succeeded")
    pause(1.5)
    installer.screenshot("host-success")
    # One option and the restart choice leave the tips in place: the option's row, the
    # line saying why, then "Restart now".
    installer.click(SWITCH_X, ROW_Y[False])
    installer.click(SWITCH_X, ROW_Y[False] + 28 + 24)
    installer.screenshot("host-chosen")
    installer.click(*NEXT, settle=1.5)  # Finish
    check(installer.wait_for_log(r"dwIsFinishOptionChecked 0 = 0") is not None,
          "host: the option read back off")
    check(installer.wait_for_log(r"dwIsRestartChosen = 1") is not None,
          "host: the restart read back as chosen now")
    check(installer.finish(), "host: Finish ended the wizard")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--installed", required=True)
    parser.add_argument("--scenario", nargs="+", required=True,
                        choices=["on", "mouse", "keyboard", "restart", "silent", "missing",
                                 "host"])
    parser.add_argument("--host", help="the demo host's command, its words joined by |")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    plain = None
    for scenario in args.scenario:
        print(f"-- {scenario}", flush=True)
        if scenario == "on":
            plain = road(args, "on")
            deadline = real_input.deadline_in(10)
            while not readme_windows() and time.time() < deadline:
                pause(0.3)
            check(bool(readme_windows()), "on: the readme opened in its default program")
        elif scenario == "mouse":
            road(args, "mouse", switch_off=(0, 1), expect_run=False)
            check(not readme_windows(), "mouse: the readme did not open")
        elif scenario == "keyboard":
            road(args, "keyboard", switch_off=(0, 1), keyboard=True, expect_run=False)
            check(not readme_windows(), "keyboard: the readme did not open")
        elif scenario == "restart":
            success = road(args, "restart", ["/REBOOT"], restart=True)
            if success is not None and plain is not None:
                check(ink_bands(success, LATER_KNOB) == 1 and ink_bands(plain, LATER_KNOB) == 0,
                      "restart: the success page shows the restart choice, \"later\" chosen")
        elif scenario == "silent":
            shutil.rmtree(args.installed, ignore_errors=True)
            status = subprocess.run([*args.command, "/S"], timeout=120).returncode
            check(status in (0, 137), f"silent: /S ended normally (status {status})")
            check(os.path.exists(os.path.join(args.installed, "readme.txt")),
                  "silent: the files are installed")
            check(not marker_written(args.installed, 3), "silent: the program did not run")
        elif scenario == "host":
            host(args)
        else:
            road(args, "missing", ["/MISSING"], expect_run=False)
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    return real_input.summary()


if __name__ == "__main__":
    sys.exit(main())
