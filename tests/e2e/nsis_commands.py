"""Drives the NSIS test installer built with the plug-in's commands and Duskwizard.nsh
(tests/e2e/nsis/commands-setup.nsi) with real X input (xdotool), as a person would, and
checks what the screen shows and what lands on the disk:

  silent    /S installs with no window at all;
  progress  the licence from a UTF-8 file with non-Latin text on the terms page; Next stays
            there until the user switches "I accept" on; the component "Extras" unticked by
            a click on its name is not installed, "Program files" left ticked is; then the
            ring and the status line following a section that extracts files and prints
            details over a few seconds, the success page, and "Finish" ending the installer;
  failure   /FAIL (the section aborts): the failure page, and "Finish" ending the installer;
  browse    the form's search button opens NSIS's own folder dialog; the folder chosen there
            shows in the form and is where the files go;
  refused   /REFUSE (.onVerifyInstDir refuses the default folder, so NSIS disables its
            Next): "Install" is greyed and pressing it leaves the form where it is and
            installs nothing; another folder chosen in NSIS's dialog makes it press again,
            and the files go there;
  languages (tests/e2e/nsis/languages-setup.nsi, --languages-installer) the German and the
            Arabic installer show the form in their languages, Arabic mirrored: their
            welcome pages differ from the English one, and the Arabic page's text stands
            at the right.

usage: nsis_commands.py --out DIR --installed DIR --scenario NAME... -- COMMAND...
COMMAND starts the installer (under wine) on $DISPLAY; DIR (--installed) is where it
installs by default. Prints one line per check and exits non-zero if any failed."""

import argparse
import glob
import hashlib
import os
import shutil
import subprocess
import sys
import time

import real_input
from real_input import FORM_H, FORM_W, NEXT, SEARCH, check, pause

TITLE = "Commands Test"
# Form coordinates: the Installation stage's first status line and its ring, the
# destination page's folder box, and the terms page's text.
STATUS_LINE = (240, 240, 700, 266)
RING = (30, 195, 240, 405)
FOLDER_BOX = (30, 196, 780, 224)
TERMS_TEXT = (30, 160, 820, 330)
PAGE_BODY = (30, 100, 820, 400)
# The page title's row, between the header strip and the title's rule.
PAGE_TITLE = (30, 110, 824, 150)
# The bottom bar's Next / Install / Finish button.
INSTALL_BUTTON = (722, 472, 822, 504)
# The terms page under a licence: the accept switch, and the second row of the component
# tree below it ("Extras"), clicked on its name.
ACCEPT = (54, 296)
ACCEPT_BOX = (32, 284, 80, 312)
EXTRAS_TEXT = (130, 358)
PARTS = 6


def region_digest(picture, box):
    left, top, right, bottom = box
    digest = hashlib.sha1()
    for y in range(top, bottom):
        for x in range(left, right):
            digest.update(picture.pixel(x, y).to_bytes(3, "big"))
    return digest.hexdigest()


def ink_bands(picture, box):
    """Rows of text in the box: runs of rows with light (text) pixels."""
    left, top, right, bottom = box
    bands = 0
    inked_before = False
    for y in range(top, bottom):
        inked = any((picture.pixel(x, y) & 0xFF) > 0xA0 for x in range(left, right, 1))
        if inked and not inked_before:
            bands += 1
        inked_before = inked
    return bands


def start(args, name, extra=(), title=TITLE, program="installer"):
    options = argparse.Namespace(log=None, window=title, installed=None,
                                 out=os.path.join(args.out, name),
                                 command=[*args.command, *extra])
    installer = real_input.Installer(options)
    installer.origin = installer.find_window()
    if not check(installer.origin is not None, f"{name}: the {program} showed the form"):
        installer.finish(timeout=1)
        return None
    pause(1.5)
    return installer


def parts_installed(folder):
    return all(os.path.exists(os.path.join(folder, f"part{i}.txt")) for i in range(1, PARTS + 1))


def to_install(installer):
    installer.click(*NEXT)
    installer.click(*NEXT)
    installer.click(*ACCEPT)
    installer.click(*NEXT)


def run_without_window(command, title):
    """Runs a silent installer (or uninstaller) to its end, watching for a window titled
    TITLE meanwhile: (ended, exit status, the most such windows seen at once)."""
    process = subprocess.Popen(command)
    windows = 0
    deadline = time.time() + 60 * real_input.SLOWNESS
    while process.poll() is None and time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               capture_output=True, text=True).stdout.split()
        windows = max(windows, len(found))
        time.sleep(0.1)
    ended = process.poll() is not None
    if not ended:
        process.kill()
    return ended, process.returncode, windows


def silent(args):
    shutil.rmtree(args.installed, ignore_errors=True)
    ended, status, windows = run_without_window([*args.command, "/S"], TITLE)
    check(ended and status == 0, f"silent: /S ended with success (status {status})")
    check(windows == 0, f"silent: no window showed ({windows} seen)")
    check(parts_installed(args.installed), "silent: the files are installed")


def progress(args):
    shutil.rmtree(args.installed, ignore_errors=True)
    installer = start(args, "progress")
    if installer is None:
        return None
    installer.click(*NEXT)
    installer.click(*NEXT)
    terms = installer.probe("terms")
    # The licence file: a Cyrillic line, a Greek one, an empty one, an English one and forty
    # clauses, more than its box shows: it scrolls.
    bands = ink_bands(terms, TERMS_TEXT)
    check(bands >= 3, f"progress: the terms page shows the licence file's lines of text ("
          f"{bands} seen)")
    installer.key("End")
    scrolled = installer.screenshot("terms-end")
    check(region_digest(scrolled, TERMS_TEXT) != region_digest(terms, TERMS_TEXT),
          "progress: End scrolled the licence")
    installer.key("Home")
    back = installer.screenshot("terms-home")
    check(region_digest(back, TERMS_TEXT) == region_digest(terms, TERMS_TEXT),
          "progress: Home scrolled the licence back to its first lines")
    # Next waits for the licence to be accepted.
    installer.click(*NEXT)
    held = installer.screenshot("terms-not-accepted")
    check(region_digest(held, PAGE_TITLE) == region_digest(terms, PAGE_TITLE),
          "progress: Next stayed on the terms page before the licence was accepted")
    installer.click(*ACCEPT)
    accepted = installer.screenshot("terms-accepted")
    check(region_digest(accepted, ACCEPT_BOX) != region_digest(held, ACCEPT_BOX),
          "progress: the accept switch shows on")
    installer.click(*EXTRAS_TEXT)
    unticked = installer.screenshot("extras-unticked")
    check(region_digest(unticked, PAGE_BODY) != region_digest(accepted, PAGE_BODY),
          "progress: the click unticked Extras on the screen")
    installer.click(*NEXT)
    destination = installer.screenshot("destination")
    check(region_digest(destination, PAGE_TITLE) != region_digest(terms, PAGE_TITLE),
          "progress: Next left the terms page once the licence was accepted")
    installer.click(*NEXT, settle=0.2)  # Install
    lines, rings = set(), set()
    deadline = time.time() + 12 * real_input.SLOWNESS
    while time.time() < deadline and not parts_installed(args.installed):
        picture = installer.screenshot("installing", timeout=0.5)
        lines.add(region_digest(picture, STATUS_LINE))
        rings.add(region_digest(picture, RING))
        pause(0.3)
    check(len(lines) >= 3, f"progress: the status line followed the section ({len(lines)} lines seen)")
    check(len(rings) >= 3, f"progress: the ring followed the section ({len(rings)} states seen)")
    check(parts_installed(args.installed), "progress: the section installed its files")
    pause(1)
    check(not os.path.exists(os.path.join(args.installed, "extras.txt")),
          "progress: Extras, unticked by the user, is not installed")
    check(os.path.exists(os.path.join(args.installed, "program.txt")),
          "progress: Program files, left ticked, is installed")
    pause(2)
    success = installer.probe("success")
    installer.click(*NEXT, settle=1.5)  # Finish
    check(installer.finish(), "progress: Finish ended the installer")
    return success


def failure(args, success):
    shutil.rmtree(args.installed, ignore_errors=True)
    installer = start(args, "failure", ["/FAIL"])
    if installer is None:
        return
    to_install(installer)
    installer.click(*NEXT, settle=4)  # Install; the section fails after 1.5 s
    failed = installer.probe("failed")
    if success is not None:
        check(installer.stage(failed) == installer.stage(success),
              "failure: the form is at the Finalisation stage")
        check(region_digest(failed, PAGE_BODY) != region_digest(success, PAGE_BODY),
              "failure: the page is not the success page")
    check(not parts_installed(args.installed), "failure: the files are not installed")
    installer.click(*NEXT, settle=1.5)  # Finish
    check(installer.finish(), "failure: Finish ended the installer")


def browse(args):
    installer = start(args, "browse")
    if installer is None:
        return
    to_install(installer)
    before = installer.probe("destination")
    choose_other_folder(installer, "browse",
                        shot=os.path.join(args.out, "browse", "dialog.png"))
    after = installer.probe("chosen")
    check(region_digest(after, FOLDER_BOX) != region_digest(before, FOLDER_BOX),
          "browse: the form shows the folder chosen in NSIS's dialog")
    shutil.rmtree(args.installed, ignore_errors=True)
    installer.click(*NEXT, settle=0.5)  # Install
    prefix = args.installed.split("/drive_c/")[0]
    deadline = time.time() + 20 * real_input.SLOWNESS
    elsewhere = []
    while time.time() < deadline and not elsewhere:
        elsewhere = [path for path in glob.glob(f"{prefix}/drive_c/**/part{PARTS}.txt", recursive=True)
                     if not path.startswith(args.installed)]
        pause(0.5)
    check(bool(elsewhere), f"browse: the files went to the chosen folder ({elsewhere[:1]})")
    pause(2)
    installer.click(*NEXT, settle=1.5)  # Finish
    check(installer.finish(), "browse: Finish ended the installer")
    for path in elsewhere:
        shutil.rmtree(os.path.dirname(path), ignore_errors=True)


def choose_other_folder(installer, name, shot=None):
    """The form's search button, then another folder in NSIS's dialog with the keyboard;
    `shot`, when given, is where the screen is kept with the dialog open."""
    installer.click(*SEARCH, settle=2)
    dialogs = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Browse"],
                             capture_output=True, text=True).stdout.split()
    check(len(dialogs) > 0, f"{name}: NSIS's folder dialog opened")
    if shot:
        subprocess.run(["import", "-window", "root", shot])
    for key in ("Down", "Down", "Return"):
        installer.xdotool("key", key)
        pause(0.6)
    deadline = time.time() + 10 * real_input.SLOWNESS
    while time.time() < deadline and subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "Browse"],
            capture_output=True, text=True).stdout.split():
        pause(0.3)
    pause(1)


def installed_elsewhere(args, timeout):
    prefix = args.installed.split("/drive_c/")[0]
    deadline = time.time() + timeout * real_input.SLOWNESS
    while True:
        elsewhere = [path for path in glob.glob(f"{prefix}/drive_c/**/part{PARTS}.txt", recursive=True)
                     if not path.startswith(args.installed)]
        if elsewhere or time.time() >= deadline:
            return elsewhere
        pause(0.5)


def refused(args):
    shutil.rmtree(args.installed, ignore_errors=True)
    installer = start(args, "refused", ["/REFUSE"])
    if installer is None:
        return
    to_install(installer)
    destination = installer.probe("refused-folder")
    installer.click(*NEXT, settle=3)  # Install, on a folder NSIS refuses
    pressed = installer.probe("refused-pressed")
    check(installer.stage(pressed) == installer.stage(destination),
          "refused: Install on a refused folder left the form on the destination page")
    check(not os.path.exists(args.installed) and not installed_elsewhere(args, 0),
          "refused: nothing was installed")
    choose_other_folder(installer, "refused")
    chosen = installer.probe("refused-chosen")
    check(region_digest(chosen, FOLDER_BOX) != region_digest(destination, FOLDER_BOX),
          "refused: the form shows the folder chosen in NSIS's dialog")
    check(region_digest(chosen, INSTALL_BUTTON) != region_digest(destination, INSTALL_BUTTON),
          "refused: Install looks otherwise once NSIS takes the folder")
    installer.click(*NEXT, settle=0.5)  # Install
    elsewhere = installed_elsewhere(args, 20)
    check(bool(elsewhere), f"refused: the files went to the folder NSIS took ({elsewhere[:1]})")
    pause(2)
    installer.click(*NEXT, settle=1.5)  # Finish
    check(installer.finish(), "refused: Finish ended the installer")
    for path in elsewhere:
        shutil.rmtree(os.path.dirname(path), ignore_errors=True)


def ink_columns(picture, box):
    """The leftmost and rightmost columns with light (text) pixels in the box."""
    left, top, right, bottom = box
    inked = [x for x in range(left, right) for y in range(top, bottom, 2)
             if (picture.pixel(x, y) & 0xFF) > 0xA0]
    return (min(inked), max(inked)) if inked else (None, None)


def languages(args):
    pages = {}
    for language in ("1033", "1031", "1025"):
        options = argparse.Namespace(command=[args.command[0], args.languages_installer],
                                     out=args.out)
        installer = start(options, f"language-{language}", [f"/LANG={language}"],
                          title="Languages Test")
        if installer is None:
            return
        pages[language] = installer.probe(f"welcome-{language}")
        installer.process.kill()
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    check_languages(pages["1033"], pages["1031"], pages["1025"], "installer's welcome page")


def check_languages(english, german, arabic, page):
    """The German and the Arabic page differ from the English one, and the Arabic page's
    title (above its rule) stands at the right where the English one stands at the left."""
    for name, picture in (("German", german), ("Arabic", arabic)):
        check(region_digest(picture, PAGE_BODY) != region_digest(english, PAGE_BODY),
              f"languages: the {name} {page} is not the English one")
    _, english_right = ink_columns(english, PAGE_TITLE)
    arabic_left, _ = ink_columns(arabic, PAGE_TITLE)
    check(arabic_left is not None and english_right is not None and arabic_left > english_right,
          f"languages: the Arabic page's title stands right of where the English one ends "
          f"({arabic_left} against {english_right})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--installed", required=True)
    parser.add_argument("--scenario", nargs="+", required=True,
                        choices=["silent", "progress", "failure", "browse", "refused",
                                 "languages"])
    parser.add_argument("--languages-installer", help="for the languages scenario")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    success = None
    for scenario in args.scenario:
        print(f"-- {scenario}", flush=True)
        if scenario == "silent":
            silent(args)
        elif scenario == "progress":
            success = progress(args)
        elif scenario == "failure":
            failure(args, success)
        elif scenario == "languages":
            languages(args)
        elif scenario == "refused":
            refused(args)
        else:
            browse(args)
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    return real_input.summary()


if __name__ == "__main__":
    sys.exit(main())
