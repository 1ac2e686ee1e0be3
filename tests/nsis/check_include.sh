#!/usr/bin/env bash
# Duskwizard.nsh as makensis reads it: the examples build for both targets; an ANSI
# installer, and a page macro inserted twice or inside a section, are refused with a message
# that says why.
# Usage: check_include.sh REPO WORK   Exit 77 (skipped) without makensis or the DLLs.
set -euo pipefail
repo=$(realpath "$1")
work=$(realpath -m "$2")
command -v makensis >/dev/null || { echo "SKIP: makensis is missing"; exit 77; }
declare -A dll_of=([amd64-unicode]=$repo/dist/x86_64/duskwizard.dll [x86-unicode]=$repo/dist/i686/duskwizard.dll)
for target in "${!dll_of[@]}"; do
  [[ -f ${dll_of[$target]} ]] || { echo "SKIP: ${dll_of[$target]} not built"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"
failures=0

# build TARGET SCRIPT: makensis with the DLL as the target's plug-in and nsis/ for includes;
# its output in $work/SCRIPT.out.
build() {
  local target=$1 script=$2 dll=${dll_of[$1]:-${dll_of[amd64-unicode]}}
  makensis -V2 -X"Target $target" -X"!addplugindir /$target $(dirname "$dll")" \
    -X"!addincludedir $repo/nsis" "$script" >"$work/$(basename "$script").out" 2>&1
}

expect_built() {
  if build "$1" "$2"; then
    echo "ok: $(basename "$2") builds for $1"
  else
    echo "FAIL: $(basename "$2") does not build for $1:"
    tail -5 "$work/$(basename "$2").out"
    failures=$((failures + 1))
  fi
}

expect_refused() {
  local target=$1 script=$2 message=$3
  if build "$target" "$script"; then
    echo "FAIL: $(basename "$script") was built"
    failures=$((failures + 1))
  elif grep -qF "$message" "$work/$(basename "$script").out"; then
    echo "ok: $(basename "$script") refused: $message"
  else
    echo "FAIL: $(basename "$script") refused without saying \"$message\":"
    tail -5 "$work/$(basename "$script").out"
    failures=$((failures + 1))
  fi
}

cp "$repo"/nsis/examples/* "$work/"
for example in "$repo"/nsis/examples/*.nsi; do
  for target in amd64-unicode x86-unicode; do
    expect_built "$target" "$work/$(basename "$example")"
  done
done

# makensis's Target x86-ansi makes the ANSI installer.
cat >"$work/ansi.nsi" <<'NSI'
!include Duskwizard.nsh
OutFile ansi.exe
!insertmacro DUSKWIZARD_PAGES
Section
SectionEnd
NSI
expect_refused x86-ansi "$work/ansi.nsi" "Duskwizard needs a Unicode installer"

cat >"$work/twice.nsi" <<'NSI'
Unicode true
!include Duskwizard.nsh
OutFile twice.exe
!insertmacro DUSKWIZARD_PAGES
!insertmacro DUSKWIZARD_PAGES
Section
SectionEnd
NSI
expect_refused amd64-unicode "$work/twice.nsi" "DUSKWIZARD_PAGES is inserted twice"

cat >"$work/untwice.nsi" <<'NSI'
Unicode true
!include Duskwizard.nsh
OutFile untwice.exe
!insertmacro DUSKWIZARD_UNPAGES
!insertmacro DUSKWIZARD_UNPAGES
Section
SectionEnd
Section "Uninstall"
SectionEnd
NSI
expect_refused amd64-unicode "$work/untwice.nsi" "DUSKWIZARD_UNPAGES is inserted twice"

# In a section the macro would declare pages and functions where NSIS takes neither.
for macro in DUSKWIZARD_UNPAGES DUSKWIZARD_PAGES; do
  cat >"$work/insection-$macro.nsi" <<NSI
Unicode true
!include Duskwizard.nsh
OutFile insection.exe
Section
  !insertmacro $macro
SectionEnd
Section "Uninstall"
SectionEnd
NSI
  expect_refused amd64-unicode "$work/insection-$macro.nsi" \
    "$macro belongs outside sections and functions"
done

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
