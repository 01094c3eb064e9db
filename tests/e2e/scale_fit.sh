#!/usr/bin/env bash
# A desktop that asks for twice the size on a screen too small for the game at 2×: the game opens
# at 1×, centred, and works.
# Usage: scale_fit.sh <morbela>
set -euo pipefail

export MORBELA_E2E_SCALE=1 MORBELA_E2E_DPI=192 MORBELA_E2E_SCREEN=1024x768
source "$(dirname "$0")/xsession.sh"

startX
[[ $(xrdb -query) == *Xft.dpi:*192* ]] || fail "the desktop does not ask for 2×: $(xrdb -query)"
step "Xft.dpi 192 on a $screenWidth × $screenHeight screen: the main window at 1×, centred"
startMainWindow "$1"
centred "$mainX" "$mainY" "$mainWidth" "$mainHeight" ||
    fail "the window stands at $mainX,$mainY on a $screenWidth × $screenHeight screen"
[[ $(windowCount) == 1 ]] || fail "more than the main window is shown: $(visibleWindows)"
step "Exit → OK: the confirmation box at 1× too, and the program ends"
endsWithOk
step passed
