#!/usr/bin/env bash
# In the 32-bit test machine, in a copy of this folder made ready by prepare.sh: the 32-bit
# magenta NSIS test installer and the 32-bit minimal NSIS example, each the whole road once
# by mouse and once by keyboard alone, with real X input, as run_real_input.sh drives the
# x86_64 ones, and the minimal example once more with /S. Logs, checks and screenshots go to
# $DW_VM32_OUT; check.sh judges them afterwards.
set -euo pipefail
here=$PWD
work=$here/work
real_input=$here
source "$here/wine_env.sh" # for windows_path; the machine's `wine` runs 32-bit programs
wine=wine
wineserver=wineserver
source "$here/real_input_roads.sh"
# The emulated machine is several times slower than this one's host: every wait of
# real_input.py stretches by this much (its screenshots also wait for the screen to settle).
export DW_INPUT_SLOWNESS=${DW_INPUT_SLOWNESS:-3}
mkdir -p "$work"
passed=0
failed=0
nsis=$here/nsis-example-i686.exe
for road in mouse keyboard; do
  log=$work/nsis-$road.log
  drive "nsis-$road" "$road" "$log" "$wine" "$nsis" "/LOG=$(windows_path "$log")"
done
minimal=$here/minimal/minimal-i686.exe
installed="${WINEPREFIX:-$HOME/.wine}/drive_c/users/${USER:-$(id -un)}/AppData/Local/Duskwizard Example/minimal.nsi"
for road in mouse keyboard; do
  drive_window "minimal-$road" "$road" "Duskwizard Example" "$installed" "$wine" "$minimal"
done
# Silent (/S): the minimal example installs its file and shows no window.
rm -f "$installed"
status=0
timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$installed" "$wine" "$minimal" /S \
  >"$work/minimal-silent.checks" 2>&1 <<'PY' || status=$?
import os
import sys

from nsis_commands import run_without_window
from real_input import check, summary

ended, code, windows = run_without_window(sys.argv[2:], "Duskwizard Example")
check(ended and code == 0, f"minimal /S ended with success (status {code})")
check(windows == 0, f"minimal /S showed no window ({windows} seen)")
check(os.path.exists(sys.argv[1]), "minimal /S installed its file")
sys.exit(summary())
PY
echo "$status" >"$work/minimal-silent.status"
if ((status == 0)); then passed=$((passed + 1)); else failed=$((failed + 1)); fi
cp -r "$work"/. "$DW_VM32_OUT/"
echo "nsis-x86: $passed passed, $failed failed"
((failed == 0))
