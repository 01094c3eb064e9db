#!/usr/bin/env bash
# The game under Wine whose displays are set to a DPI, on a screen of a given size: the main window
# opens at the expected whole factor, centred, alone, and Exit → OK works at that factor too.
# Usage: scale.sh <dots per inch> <screen, WxH> <factor> <morbela.exe> <tools/wine> <Wine prefix>
# startTimeoutMs in the environment: how long the first window may take (5000).
set -euo pipefail

dpi=$1
# The factor must come from Wine's setting alone: the X resources ask for nothing.
export MORBELA_E2E_SCREEN=$2 MORBELA_E2E_SCALE=$3 MORBELA_E2E_DPI=96
source "$(dirname "$0")/../e2e/xsession.sh"
game=$4 wine=$5 prefix=$6

startX
set=$("$wine" "$prefix" reg query 'HKCU\Control Panel\Desktop' /v LogPixels | tr -d '\r' |
    awk '$1 == "LogPixels" { print $3 }')
[[ -n $set ]] && (($set == dpi)) || fail "the Wine prefix $prefix is not set to $dpi DPI: LogPixels is '${set}'"
step "$dpi DPI on a $screenWidth × $screenHeight screen: the main window at ${scale}×, centred"
startMainWindow "$wine" "$prefix" "$game"
centred "$mainX" "$mainY" "$mainWidth" "$mainHeight" ||
    fail "the window stands at $mainX,$mainY on a $screenWidth × $screenHeight screen"
[[ $(windowCount) == 1 ]] || fail "more than the main window is shown: $(visibleWindows)"
step "Exit → OK: the confirmation box at ${scale}× too, and the program ends"
endsWithOk
step passed
