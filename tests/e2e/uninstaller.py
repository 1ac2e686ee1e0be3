"""The full example's uninstaller (nsis/examples/full.nsi, DUSKWIZARD_UNPAGES) driven with
real X input (xdotool). Before each road the example installs itself silently into FOLDER;
its uninstaller then runs in place (uninstall.exe _?=FOLDER, so that the test can wait for
it) and the checks read the screen and the disk:

  mouse     the Confirmation stage (the uninstaller's words, the folder, "Uninstall" where
            Next stands, Back disabled), "Uninstall" clicked: the Uninstallation stage, the
            success page, and "Finish" ends the uninstaller; the files are gone;
  keyboard  Enter on Confirmation, Enter on the success page: the files are gone;
  escape    Escape on Confirmation, and in a second run the close button: the uninstaller
            ends and nothing is removed;
  silent    /S uninstalls with no window at all;
  languages the installer's language written where the example keeps it (German 1031, then
            Arabic 1025): the Confirmation stage is not the English one, and the Arabic
            page's title stands at the right.

usage: uninstaller.py --out DIR --folder DIR --windows-folder PATH --scenario NAME... --
       WINE INSTALLER
Prints one line per check and exits non-zero if any failed."""

import argparse
import os
import shutil
import subprocess
import sys
import time

import real_input
from nsis_commands import check_languages, run_without_window
from nsis_commands import start as start_program
from real_input import FORM_W, NEXT, check, pause

TITLE = "Duskwizard Full Example"
REGISTRY_KEY = r"HKCU\Software\Duskwizard Full Example"
# Form coordinates: the Back and Next buttons' boxes, and the Confirmation page's folder
# line (below the intro, as a tip is indented).
BACK_BOX = (610, 472, 712, 504)
NEXT_BOX = (722, 472, 822, 504)
FOLDER_LINE = (48, 216, 820, 236)


def installed_file(args):
    return os.path.join(args.folder, "licence.txt")


def install(args):
    """The example's installer, silent, into the test's folder (without spaces: see
    _?= under Wine)."""
    shutil.rmtree(args.folder, ignore_errors=True)
    status = subprocess.run([args.wine, args.installer, "/S", f"/D={args.windows_folder}"],
                            timeout=120).returncode
    subprocess.run(["wineserver", "-w"], timeout=60)
    ready = status == 0 and os.path.exists(installed_file(args)) and os.path.exists(
        os.path.join(args.folder, "uninstall.exe"))
    return check(ready, f"the example installed itself silently (status {status})")


def start(args, name):
    """The uninstaller, run in place so that the test can wait for it."""
    program = argparse.Namespace(command=[args.wine, os.path.join(args.folder, "uninstall.exe")],
                                 out=args.out)
    return start_program(program, name, [f"_?={args.windows_folder}"], title=TITLE,
                         program="uninstaller")


def ink(picture, box):
    """Light (text) pixels in the box."""
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if (picture.pixel(x, y) & 0xFF) > 0xA0)


def confirmation(uninstaller, name):
    picture = uninstaller.probe(f"{name}-confirmation")
    check(ink(picture, FOLDER_LINE) > 50, f"{name}: the folder that will be removed is shown")
    check(ink(picture, NEXT_BOX) > 20, f"{name}: \"Uninstall\" stands where Next does")
    check(ink(picture, BACK_BOX) < ink(picture, NEXT_BOX) // 2,
          f"{name}: Back is disabled ({ink(picture, BACK_BOX)} light pixels)")
    return picture


def removal_road(args, name, keyboard):
    if not install(args):
        return None
    uninstaller = start(args, name)
    if uninstaller is None:
        return None
    picture = confirmation(uninstaller, name)
    if keyboard:
        uninstaller.key("Return", settle=1.5)
    else:
        uninstaller.click(*NEXT, settle=1.5)
    deadline = real_input.deadline_in(30)
    while os.path.exists(installed_file(args)) and time.time() < deadline:
        pause(0.3)
    check(not os.path.exists(installed_file(args)), f"{name}: the files are removed")
    success = uninstaller.probe(f"{name}-finalisation")
    check(uninstaller.stage(success) != uninstaller.stage(picture),
          f"{name}: the header moved on to Finalisation")
    check(uninstaller.process.poll() is None, f"{name}: the uninstaller waits for Finish")
    if keyboard:
        uninstaller.key("Return", settle=1.5)
    else:
        uninstaller.click(*NEXT, settle=1.5)
    check(uninstaller.finish(), f"{name}: Finish ended the uninstaller")
    check(uninstaller.process.returncode == 0,
          f"{name}: the uninstaller ended with success (status {uninstaller.process.returncode})")
    return picture


def escape(args):
    if not install(args):
        return
    for name, press in (("escape", "key"), ("close", "click")):
        uninstaller = start(args, name)
        if uninstaller is None:
            continue
        confirmation(uninstaller, name)
        if press == "key":
            uninstaller.key("Escape", settle=1.0)
        else:
            uninstaller.click(FORM_W - 23, 16, settle=1.0)  # the title bar's close button
        check(uninstaller.finish(timeout=20), f"{name}: the uninstaller ended")
        check(os.path.exists(installed_file(args)), f"{name}: nothing was removed")
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)


def silent(args):
    if not install(args):
        return
    ended, status, windows = run_without_window(
        [args.wine, os.path.join(args.folder, "uninstall.exe"), "/S", f"_?={args.windows_folder}"],
        TITLE)
    check(ended and status == 0, f"silent: /S ended with success (status {status})")
    check(windows == 0, f"silent: no window showed ({windows} seen)")
    check(not os.path.exists(installed_file(args)), "silent: the files are removed")


def languages(args, english):
    if english is None or not install(args):
        return
    pages = {}
    for language in ("1031", "1025"):
        subprocess.run([args.wine, "reg", "add", REGISTRY_KEY, "/v", "Language", "/d", language,
                        "/f"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], timeout=60)
        uninstaller = start(args, f"language-{language}")
        if uninstaller is None:
            return
        pages[language] = confirmation(uninstaller, f"language-{language}")
        uninstaller.key("Escape", settle=1.0)
        uninstaller.finish(timeout=20)
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    check_languages(english, pages["1031"], pages["1025"], "uninstaller's Confirmation")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--windows-folder", required=True)
    parser.add_argument("--scenario", nargs="+", required=True,
                        choices=["mouse", "keyboard", "escape", "silent", "languages"])
    parser.add_argument("wine")
    parser.add_argument("installer")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    english = None
    for scenario in args.scenario:
        print(f"-- {scenario}", flush=True)
        if scenario == "mouse":
            english = removal_road(args, "mouse", keyboard=False)
        elif scenario == "keyboard":
            picture = removal_road(args, "keyboard", keyboard=True)
            english = english or picture
        elif scenario == "escape":
            escape(args)
        elif scenario == "silent":
            silent(args)
        else:
            languages(args, english)
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    return real_input.summary()


if __name__ == "__main__":
    sys.exit(main())
