#!/usr/bin/env python3
"""Checks a demo host run with --lang: every stage's texts, as the screen reader read them,
are the language file's (texts/lang/<code>.txt, "<AppName>" replaced), the figures take the
language's decimal sign and percent, Back and Next stand on the language's sides, and the
screenshots show the page titles at the reading direction's start.

Usage: check_language.py host.log screenshots-folder lang-code [--rtl]"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import bmp  # noqa: E402

REPO = os.path.join(os.path.dirname(__file__), "..", "..")
APP = "Duskhost Demo"
FORM_WIDTH = 854
failures = 0


def check(condition, message):
    global failures
    if not condition:
        failures += 1
        print("FAIL " + message)


def language_file(code):
    texts = {}
    path = os.path.join(REPO, "texts", "lang", code + ".txt")
    for line in open(path, encoding="utf-8-sig"):
        line = line.strip()
        if not line or line.startswith("#") or "=" not in line:
            continue
        key, text = (part.strip() for part in line.split("=", 1))
        text = re.sub(r"\\(.)", lambda m: {"n": "\n", "s": " ", "\\": "\\"}.get(m.group(1),
                                                                            m.group(0)), text)
        texts[key] = text
    return texts


# The keys whose texts each stage shows as whole names.
STAGES = {
    "welcome": ["title.minimise", "title.close", "stage.welcome", "welcome.title",
                "welcome.heading", "welcome.intro", "welcome.tip1", "welcome.tip2",
                "welcome.tip3", "button.next"],
    "terms": ["stage.configuration", "terms.title", "button.back", "button.next"],
    "destination": ["stage.configuration", "destination.title", "destination.heading",
                    "destination.directory", "destination.browse", "destination.freespace",
                    "destination.drive", "button.back", "button.install"],
    "installing": ["stage.installation", "installation.title", "installation.heading",
                   "installation.details", "installation.progress", "installation.times"],
    "finished": ["stage.finalisation", "finalisation.title", "success.result",
                 "success.heading", "success.intro", "button.finish"],
}


def main():
    log_path, shots, code = sys.argv[1:4]
    rtl = "--rtl" in sys.argv[4:]
    english = language_file("en")
    texts = dict(english)
    texts.update(language_file(code))

    def text(key):
        return texts[key].replace("<AppName>", APP)

    log = open(log_path, encoding="utf-8", errors="replace").read()
    check("DUSKHOST DONE exit=0" in log, "the host did not finish")
    elements = {}
    for m in re.finditer(r'reader: (\S+) element (\d+) id=(\d+) role=(\d+) state=0x([0-9a-f]+) '
                         r'at (-?\d+) (-?\d+) (\d+) (\d+) name="(.*?)" value="(.*?)"\n',
                         log, re.S):
        elements.setdefault(m.group(1), []).append({
            "box": tuple(int(m.group(i)) for i in range(6, 10)), "name": m.group(10),
            "value": m.group(11)})

    # Whether the system's faces draw the language's script at all: the header's stage name
    # has the width of its drawn text, and a text nothing draws has none, so it is not read.
    # Scripts the text engine cannot draw yet are checked by everything else.
    client = re.search(r"geometry: form-client (-?\d+) (-?\d+) (\d+) (\d+)", log)
    scale = int(client.group(3)) / FORM_WIDTH if client else 1
    header_height = round(64 * scale)  # the header strip's stage names are 64 high
    drawn = any(e["box"][3] == header_height for stage in elements.values() for e in stage)
    if not drawn:
        print(f"SKIP {code}: no face here draws its script: the stage names and the "
              f"screenshots' title ink are not checked")
    for stage, keys in STAGES.items():
        read = elements.get(stage, [])
        check(read, f"{code} {stage}: nothing was read")
        names = [e["name"] for e in read]
        for key in keys:
            if not drawn and key.startswith("stage."):
                continue
            check(text(key) in names, f"{code} {stage}: {key} {text(key)!r} not read in {names}")
        # No English text where the language has its own.
        for key in keys:
            if texts[key] != english[key]:
                check(english[key].replace("<AppName>", APP) not in names,
                      f"{code} {stage}: English {english[key]!r} read")

    decimal = re.escape(texts["number.decimal"])
    by_name = {e["name"]: e for stage in elements.values() for e in stage}
    free = by_name.get(text("destination.freespace"))
    check(free is not None and re.search(r"\d" + decimal + r"\d", free["value"]),
          f"{code}: the free space {free and free['value']!r} lacks the decimal sign "
          f"{texts['number.decimal']!r}")
    percent = re.escape(texts["number.percent"]).replace(r"\{0\}", r"\d+")
    progress = by_name.get(text("installation.progress"))
    check(progress is not None and re.fullmatch(percent, progress["value"]),
          f"{code}: the progress {progress and progress['value']!r} is not written as "
          f"{texts['number.percent']!r}")

    destination = {e["name"]: e["box"] for e in elements.get("destination", [])}
    back, install = destination.get(text("button.back")), destination.get(text("button.install"))
    if back and install:
        check((install[0] < back[0]) == rtl,
              f"{code}: Install at {install[0]}, Back at {back[0]}: not the "
              f"{'right-to-left' if rtl else 'left-to-right'} sides")

    # Each row is read from where the direction starts: Back, at the reading start's side of
    # the bottom bar in either direction, before Install.
    order = [e["name"] for e in elements.get("destination", [])]
    if text("button.back") in order and text("button.install") in order:
        check(order.index(text("button.back")) < order.index(text("button.install")),
              f"{code}: Install read before Back: {order}")

    # The page title's ink starts at the reading direction's side of the page.
    for name in ("welcome", "destination", "installing") if drawn else ():
        files = [f for f in sorted(os.listdir(shots)) if f.endswith(f"-{name}.bmp")]
        check(files, f"{code}: no screenshot of {name}")
        if not files:
            continue
        picture = bmp.read_bmp(os.path.join(shots, files[0]))
        scale = picture.width / FORM_WIDTH
        xs = []
        for y_dip in range(112, 146, 2):
            y = int(y_dip * scale)
            for x in range(picture.width):
                p = picture.pixel(x, y)
                if min((p >> 16) & 255, (p >> 8) & 255, p & 255) > 200:
                    xs.append(x / scale)
        check(xs, f"{code} {name}: no title ink in the screenshot")
        if xs:
            if rtl:
                check(max(xs) > FORM_WIDTH - 60 and min(xs) > 100,
                      f"{code} {name}: title ink {min(xs):.0f}..{max(xs):.0f}, not at the right")
            else:
                check(min(xs) < 60, f"{code} {name}: title ink starts at {min(xs):.0f}")

    print(f"{code}: {'ok' if failures == 0 else str(failures) + ' failures'}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
