#!/usr/bin/env bash
# The display goes away while a game runs (the X server, or on MORBELA_E2E_DESKTOP=wayland the
# compositor): the game says so in one line on stderr and exits with status 1 at once, without
# hanging.
# Usage: display_lost.sh <morbela>
set -euo pipefail

source "$(dirname "$0")/xsession.sh"

startX
startMainWindow "$1"
clickAt "$mainX" "$mainY" "${playButton[@]}"
waitUntil 2000 pauseIs active || fail "Play did not start a game"

step "the display ends"
loseDisplay
waitUntil 5000 gameEnded || fail "the game hangs after the display went away"
status=0
wait "$gamePid" || status=$?
gamePid=
((status == 1)) || fail "exit status $status, not 1"
[[ ! -s $scratch/game.out ]] || fail "stdout: $(<"$scratch/game.out")"
[[ $(wc -l <"$scratch/game.err") == 1 ]] || fail "stderr should hold one line: $(<"$scratch/game.err")"
[[ $(<"$scratch/game.err") == "Morbela: lost the connection to the $lostDisplayName" ]] ||
    fail "unclear message: $(<"$scratch/game.err")"
echo "stderr: $(<"$scratch/game.err")"
