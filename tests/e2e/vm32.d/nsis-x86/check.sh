#!/usr/bin/env bash
# Here, after the 32-bit test machine ran run.sh: the installers were 32-bit (PE32, i386)
# programs, the roads of both passed every check of real_input.py, and the minimal
# example's /S installed its file without a window.
set -euo pipefail
copy=$1
out=$copy/out
status=0
for installer in nsis-example-i686.exe minimal/minimal-i686.exe; do
  machine=$(python3 - "$copy/$installer" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(4096)
pe = struct.unpack_from("<I", data, 0x3C)[0]
ok = data[:2] == b"MZ" and data[pe:pe + 4] == b"PE\0\0"
machine = struct.unpack_from("<H", data, pe + 4)[0] if ok else 0
magic = struct.unpack_from("<H", data, pe + 24)[0] if ok else 0
print(f"machine 0x{machine:04x} optional header 0x{magic:03x}")
PY
  )
  if [[ $machine == "machine 0x014c optional header 0x10b" ]]; then
    echo "ok   $installer is a PE32 i386 program"
  else
    echo "FAIL $installer is not a PE32 i386 program ($machine)"
    status=1
  fi
done
for run in nsis-mouse nsis-keyboard minimal-mouse minimal-keyboard; do
  checks=$out/$run.checks
  if [[ $(cat "$out/$run.status" 2>/dev/null) == 0 ]] &&
    [[ $(tail -n 1 "$checks" 2>/dev/null) == "all checks passed" ]] &&
    grep -q '^ok   the installer showed the form' "$checks"; then
    echo "ok   $run: $(grep -c '^ok ' "$checks") checks passed"
  else
    echo "FAIL $run (status $(cat "$out/$run.status" 2>/dev/null || echo none); $checks):"
    grep -E '^FAIL|checks failed' "$checks" 2>/dev/null || tail -n 5 "$checks" 2>/dev/null || true
    status=1
  fi
done
if [[ $(cat "$out/minimal-silent.status" 2>/dev/null) == 0 ]] &&
  grep -qx "all checks passed" "$out/minimal-silent.checks" 2>/dev/null; then
  echo "ok   minimal-silent: $(grep -c '^ok ' "$out/minimal-silent.checks") checks passed"
else
  echo "FAIL minimal-silent (status $(cat "$out/minimal-silent.status" 2>/dev/null || echo none)):"
  tail -n 5 "$out/minimal-silent.checks" 2>/dev/null || true
  status=1
fi
exit "$status"
