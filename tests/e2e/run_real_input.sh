#!/usr/bin/env bash
# The form inside installers we did not shape for it, driven only by real X input (xdotool
# on Xvfb, as a person's mouse and keyboard): the magenta NSIS test installer
# (tests/e2e/nsis) and the minimal NSIS example (nsis/examples, with the DLL as NSIS's
# plug-in) built for the x86_64 DLL, and the demo host behaving as a plain dialog-based wizard
# (--plain-host --worker). Each goes the whole road once by mouse and once by keyboard
# alone; tests/e2e/real_input.py does the driving and the checks (tests/e2e/real_input_roads.sh
# the building and the roads, shared with the 32-bit NSIS run in the 32-bit test machine).
# Usage: tests/e2e/run_real_input.sh [work folder]   (default: ${DW_BUILD_ROOT:-build}/e2e-input)
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
work=$(realpath -m "${1:-${DW_BUILD_ROOT:-build}/e2e-input}")
dll=$repo/dist/x86_64/duskwizard.dll
host_exe=$repo/dist/x86_64/duskhost.exe

source "$repo/tests/e2e/wine_env.sh"
source "$repo/tests/e2e/real_input_roads.sh"
real_input=$repo/tests/e2e
for tool in "$wine" "$wineserver" xvfb-run xdotool makensis import; do
  command -v "$tool" >/dev/null || { echo "real input: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done
for file in "$dll" "$host_exe"; do
  [[ -f $file ]] || { echo "real input: $file is missing: build the x86_64 cross build first"; exit 1; }
done

use_wine_prefix "$work"

echo "== building the NSIS example for the x86_64 DLL"
build_nsis_example amd64-unicode "$dll" "$work/nsis-example-x86_64.exe"
echo "== building the minimal NSIS example (nsis/examples) with the x86_64 DLL as its plug-in"
build_nsis_with_plugin amd64-unicode "$dll" nsis nsis/examples/minimal.nsi \
  "$work/minimal/minimal-x86_64.exe"
echo "== building the NSIS commands test installer with the x86_64 DLL as its plug-in"
mkdir -p "$work/commands"
# The licence in three scripts, UTF-8 without a byte order mark.
{
  printf '\u041b\u0438\u0446\u0435\u043d\u0437\u0438\u044f\n\u0386\u03b4\u03b5\u03b9\u03b1 \u03c7\u03c1\u03ae\u03c3\u03b7\u03c2\n\nThe terms of the Commands Test.\n'
  for clause in $(seq 1 40); do echo "Clause $clause of the Commands Test."; done
} >"$work/commands/licence.txt"
build_nsis_with_plugin amd64-unicode "$dll" nsis tests/e2e/nsis/commands-setup.nsi \
  "$work/commands/commands-x86_64.exe" -DLICENCE="$work/commands/licence.txt" \
  -DOUTFILE=commands-x86_64.exe
build_nsis_with_plugin amd64-unicode "$dll" nsis tests/e2e/nsis/languages-setup.nsi \
  "$work/commands/languages-x86_64.exe" -DOUTFILE=languages-x86_64.exe

passed=0
failed=0
nsis=$work/nsis-example-x86_64.exe
drive nsis-mouse mouse "$work/nsis-mouse.log" "$wine" "$nsis" "/LOG=$(windows_path "$work/nsis-mouse.log")"
drive nsis-keyboard keyboard "$work/nsis-keyboard.log" \
  "$wine" "$nsis" "/LOG=$(windows_path "$work/nsis-keyboard.log")"
# The minimal example as its author wrote it: nothing logs, the form is found by its title
# and the installation by the file it installs.
minimal=$work/minimal/minimal-x86_64.exe
installed="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Local/Duskwizard Example/minimal.nsi"
for road in mouse keyboard; do
  drive_window "minimal-$road" "$road" "Duskwizard Example" "$installed" "$wine" "$minimal"
done
echo "== NSIS commands: silent, progress, failure, browse, refused, languages"
started=$SECONDS
status=0
timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$real_input/nsis_commands.py" \
  --out "$work/commands" \
  --installed "$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/Temp/Commands Test" \
  --languages-installer "$work/commands/languages-x86_64.exe" \
  --scenario silent progress failure browse refused languages -- "$wine" \
  "$work/commands/commands-x86_64.exe" ||
  status=$?
"$wineserver" -k 2>/dev/null || true
echo "== NSIS commands: $((SECONDS - started)) s, status $status"
if ((status == 0)); then passed=$((passed + 1)); else failed=$((failed + 1)); fi
echo "== finish options: run, readme, by mouse and keyboard, restart, silent, missing"
build_nsis_with_plugin amd64-unicode "$dll" nsis tests/e2e/nsis/finish-setup.nsi \
  "$work/finish/finish-x86_64.exe" -DOUTFILE=finish-x86_64.exe
# A fresh prefix opens no .txt file: the readme needs a default program.
"$wine" reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1 || true
"$wine" reg add 'HKCR\txtfile\shell\open\command' /ve \
  /d 'notepad.exe "%1"' /f >/dev/null 2>&1 || true
# The registry tool's Wine session has no display: let it end before the installers start.
"$wineserver" -k 2>/dev/null || true
started=$SECONDS
status=0
timeout 420 xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$real_input/finish_options.py" \
  --out "$work/finish" \
  --installed "$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/Temp/FinishTest" \
  --host "$wine|$host_exe" \
  --scenario on mouse keyboard restart silent missing host -- "$wine" \
  "$work/finish/finish-x86_64.exe" ||
  status=$?
"$wineserver" -k 2>/dev/null || true
echo "== finish options: $((SECONDS - started)) s, status $status"
if ((status == 0)); then passed=$((passed + 1)); else failed=$((failed + 1)); fi
echo "== the full example's uninstaller: mouse, keyboard, Escape and close, silent, languages"
mkdir -p "$work/uninstall"
# The example takes its licence from its own folder.
cp nsis/examples/licence.txt "$work/uninstall/"
build_nsis_with_plugin amd64-unicode "$dll" nsis nsis/examples/full.nsi \
  "$work/uninstall/full-x86_64.exe"
started=$SECONDS
status=0
timeout 420 xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$real_input/uninstaller.py" \
  --out "$work/uninstall" --folder "$work/uninstall/FullExample" \
  --windows-folder "$(windows_path "$work/uninstall/FullExample")" \
  --scenario mouse keyboard escape silent languages -- "$wine" \
  "$work/uninstall/full-x86_64.exe" ||
  status=$?
"$wineserver" -k 2>/dev/null || true
echo "== uninstaller: $((SECONDS - started)) s, status $status"
if ((status == 0)); then passed=$((passed + 1)); else failed=$((failed + 1)); fi
drive plain-host-mouse mouse "$work/plain-host-mouse/out.log" \
  "$wine" "$host_exe" --plain-host --worker --no-slides
drive plain-host-keyboard keyboard "$work/plain-host-keyboard/out.log" \
  "$wine" "$host_exe" --plain-host --worker --no-slides

echo "real input: screenshots and logs in $work"
echo "real input: $passed passed, $failed failed"
((failed == 0))
