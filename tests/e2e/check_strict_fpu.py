"""Checks a run of the demo host with --strict-fpu: it ran with floating-point exceptions
unmasked (x87 control word 0x1332, MXCSR 0x1900), every call into the plug-in and every
message it dispatched gave those words back, the NSIS commands ran as NSIS calls them, and
the host finished.

usage: check_strict_fpu.py LOG [--min-calls N] [--whole-road]
(--whole-road: every export was called, func01 to func15 and the dw* ones)
Prints one line per check and exits non-zero if any failed."""

import argparse
import re
import sys

FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        FAILURES.append(what)
    return condition


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--min-calls", type=int, default=100)
    parser.add_argument("--whole-road", action="store_true")
    args = parser.parse_args()
    with open(args.log, encoding="utf-8", errors="replace") as f:
        lines = [re.sub(r"^\[\s*\d+\] ", "", line.rstrip("\n")) for line in f]
    check("host: strict fpu: x87 control word 1332, MXCSR 00001900" in lines,
          "the host ran with x87 control word 0x1332 and MXCSR 0x1900")
    changed = [l for l in lines if re.match(r"host: strict fpu: .* returned x87", l)]
    check(not changed, f"no call or message changed the host's control words ({changed[:3]})")
    summary = [re.match(r"host: strict fpu: (\d+) calls, (\d+) changed", l) for l in lines]
    summary = [m for m in summary if m]
    check(summary and int(summary[-1].group(2)) == 0 and
          int(summary[-1].group(1)) >= args.min_calls,
          f"at least {args.min_calls} calls and messages checked, none changed the words "
          f"({summary[-1].group(0) if summary else 'no summary'})")
    exports = ["func%02d" % n for n in range(1, 16)] + ["dwSetLanguage", "dwSetDirectory",
                                                        "dwSetText"]
    for export in exports if args.whole_road else []:
        check(any(l.startswith("host: " + export) or l.startswith("host: the wizard ends; " +
                                                                    export) for l in lines),
              f"{export} was called under the host's words")
    for command in ["SetText", "AddCredit", "AddComponent", "IsComponentSelected",
                    "IsShortcutSelected", "OpenUninstaller"]:
        check(f"host: nsis {command} error flag 0" in lines,
              f"the NSIS command {command} ran as NSIS calls it, without error")
    check("host: nsis IsComponentSelected \"Main files\" = 1" in lines,
          "IsComponentSelected answered through NSIS's stack")
    check(any(l.startswith("DUSKHOST DONE exit=0") for l in lines), "the host finished")
    print(f"{len(FAILURES)} failed" if FAILURES else "all checks passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
