#!/usr/bin/env bash
# The exe is self-contained: it imports only DLLs that come with every Windows, none of the
# libraries it was built with (SDL2, the C++ runtime, libgcc, winpthread), and is a GUI program.
# Usage: imports.sh <objdump> <morbela.exe>
set -euo pipefail
objdump=$1 exe=$2

headers=$("$objdump" -p "$exe")
mapfile -t dlls < <(awk '/DLL Name:/ { print toupper($3) }' <<<"$headers")
((${#dlls[@]} > 0)) || { echo "FAIL: no imports read from $exe" >&2; exit 1; }

declare -A system
for dll in ADVAPI32 COMDLG32 GDI32 IMM32 KERNEL32 MSVCRT OLE32 OLEAUT32 SETUPAPI SHELL32 USER32 \
    VERSION WINMM; do
    system[$dll.DLL]=1
done
status=0
for dll in "${dlls[@]}"; do
    [[ -n ${system[$dll]-} ]] || { echo "FAIL: imports $dll, which Windows does not bring" >&2; status=1; }
done
# 2 is the GUI subsystem: no console window opens beside the game.
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers" ||
    { echo "FAIL: not a GUI program: $(grep '^Subsystem' <<<"$headers")" >&2; status=1; }
((status == 0)) && echo "imports only: ${dlls[*]}"
exit $status
