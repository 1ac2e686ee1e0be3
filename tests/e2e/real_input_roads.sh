# Sourced by the scripts that drive installers with real X input: run_real_input.sh here
# (x86_64) and tests/e2e/vm32.d/nsis-x86/ (i686, in the 32-bit test machine), so both build
# the NSIS installers and go their roads the same way.
# drive needs $work (results), $real_input (the folder of real_input.py and bmp.py) and
# $wineserver, and counts the roads in $passed and $failed.

# build_nsis_example TARGET DLL OUTFILE: the magenta test installer (tests/e2e/nsis), which
# calls the C exports through NSIS's System plug-in, for one DLL, with makensis's Target
# TARGET (amd64-unicode or x86-unicode).
build_nsis_example() {
  local script dll out
  script=$(dirname "${BASH_SOURCE[0]}")/nsis/magenta-example.nsi
  # makensis takes relative paths from the script's folder.
  dll=$(realpath "$2")
  out=$(realpath -m "$3")
  makensis -V2 -DTARGET="$1" -DDUSKWIZARD_DLL="$dll" -DOUTFILE="$out" "$script"
}

# build_nsis_with_plugin TARGET DLL INCLUDE SCRIPT OUTFILE [makensis options...]: an
# installer that uses the plug-in's commands and Duskwizard.nsh (in folder INCLUDE) as an
# author's does, with DLL as NSIS's plug-in for TARGET. The script is built from a copy in
# OUTFILE's folder, where its own OutFile lands, and renamed to OUTFILE.
build_nsis_with_plugin() {
  local target=$1 dll include script out copy written
  dll=$(realpath "$2")
  include=$(realpath "$3")
  script=$(realpath "$4")
  out=$(realpath -m "$5")
  shift 5
  copy=$(dirname "$out")/$(basename "$script")
  mkdir -p "$(dirname "$out")"
  cp "$script" "$copy"
  written=$(dirname "$out")/$(sed -nE 's/^OutFile "([^"$]+)"$/\1/p' "$script")
  makensis -V2 -X"Target $target" -X"!addplugindir /$target $(dirname "$dll")" \
    -X"!addincludedir $include" "$@" "$copy"
  if [[ $written != "$(dirname "$out")/" && $written != "$out" ]]; then mv "$written" "$out"; fi
}

# drive NAME ROAD LOG COMMAND...: one road (mouse or keyboard) with one installer, started
# by COMMAND, on a 1280x1024 Xvfb screen; LOG is the log the installer writes. Leaves the
# screenshots in $work/NAME/, real_input.py's checks in $work/NAME.checks and its exit
# status in $work/NAME.status. $DW_INPUT_SLOWNESS (default 1) stretches every wait.
drive() {
  local name=$1 road=$2 log=$3
  shift 3
  how=(--log "$log")
  signatures=stages.json
  drive_road "$name" "$road" "$@"
}

# drive_window NAME ROAD TITLE INSTALLED COMMAND...: as drive, for an installer that logs
# nothing: its form is the window titled TITLE and its installation has run when the file
# INSTALLED exists (real_input.py --window).
drive_window() {
  local name=$1 road=$2
  how=(--window "$3" --installed "$4")
  signatures=stages-${3// /-}.json
  shift 4
  drive_road "$name" "$road" "$@"
}

drive_road() {
  local name=$1 road=$2 seconds started=$SECONDS
  shift 2
  seconds=$(awk -v slowness="${DW_INPUT_SLOWNESS:-1}" 'BEGIN { printf "%d", 300 * slowness }')
  echo "== $name: the $road road"
  rm -rf "${work:?}/$name" "$work/$name.checks" "$work/$name.status"
  {
    local status=0
    timeout "$seconds" xvfb-run -a -s "-screen 0 1280x1024x24" \
      python3 "$real_input/real_input.py" --road "$road" "${how[@]}" --out "$work/$name" \
      --signatures "$work/$signatures" -- "$@" 2>&1 || status=$?
    echo "$status" >"$work/$name.status"
  } | tee "$work/$name.checks"
  if [[ $(cat "$work/$name.status") == 0 ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  "$wineserver" -k 2>/dev/null || true
  echo "== $name: $((SECONDS - started)) s, status $(cat "$work/$name.status")"
}
