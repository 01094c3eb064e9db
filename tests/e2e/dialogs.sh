#!/usr/bin/env bash
# The dialogs against what the desktop and an impatient player do: each dialog closed through
# the window manager's close request (the main window answers afterwards; for the confirmation
# box it means "Abbrechen"), a close request to the main window while a dialog shows (ignored),
# a second Play click while the confirmation box is open (ignored: no second box, no new
# game), and a click on the main window come above a dialog (the dialog comes back on top). Xvfb runs no window manager; close_request sends WM_DELETE_WINDOW as one does.
# Usage: dialogs.sh <morbela> <close_request> <folder for the screenshots>
set -euo pipefail

source "$(dirname "$0")/xsession.sh"
game=$1
closeRequest=$2
shotsFolder "$3"

# closedByRequest <name> <width> <height>: the dialog of that size is open; a close request
# takes it away and leaves the main window alone and alive.
closedByRequest() {
    findWindow "$2" "$3" || fail "the $1 should be open"
    "$closeRequest" "$foundId"
    waitUntil 2000 noWindowOf "$2" "$3" || fail "the close request did not close the $1"
    gameRunning || fail "the program ended on closing the $1"
    [[ $(windowCount) == 1 ]] || fail "after the $1: $(visibleWindows)"
}

# opens <button> <name> <width> <height> <dialog>: the main window's button opens the dialog,
# painted.
opens() {
    local -n point=$1
    clickAt "$mainX" "$mainY" "${point[@]}"
    waitUntil 2000 findWindow "$3" "$4" || fail "$1 should open the $2"
    expectPainted "$5" "$3" "$4"
    shotSeen "$2"
}

# The main window shows no text: the font renderer (and FreeType, HarfBuzz behind it) is loaded
# only when the first dialog needs it.
rendererLoaded() { grep -q 'libSDL2_ttf' "/proc/$gamePid/maps"; }

startX
step "start"
startMainWindow "$game"
! rendererLoaded || fail "the font renderer was loaded for the main window alone"

step "help window, about box and confirmation box closed by the window manager"
opens helpButton help "$helpWidth" "$helpHeight" help
rendererLoaded || fail "the help window shows without the font renderer loaded"
closedByRequest "help window" "$helpWidth" "$helpHeight"
opens infoButton about "$aboutWidth" "$aboutHeight" about
closedByRequest "about box" "$aboutWidth" "$aboutHeight"
opens exitButton confirm-exit "$confirmWidth" "$confirmHeight" confirmation
closedByRequest "confirmation box" "$confirmWidth" "$confirmHeight"

step "a click on the main window, raised above the about box, brings the box back on top"
opens infoButton about "$aboutWidth" "$aboutHeight" about
# What a window manager does with a click on a window: raise it.
xdotool windowraise "$mainId"
aboutCovered() { ! dialogPainted about "$aboutWidth" "$aboutHeight"; }
waitUntil 2000 aboutCovered || fail "the main window did not come above the about box"
clickAt "$mainX" "$mainY" "${besideAbout[@]}"
waitUntil 2000 dialogPainted about "$aboutWidth" "$aboutHeight" ||
    fail "the about box stayed under the main window: it reads ${marksSeen% }"
shotSeen about-raised
closedByRequest "about box" "$aboutWidth" "$aboutHeight"

step "the main window answers: Play starts a game"
clickAt "$mainX" "$mainY" "${playButton[@]}"
waitUntil 2000 pauseIs active || fail "Play did not start a game"
readWell
skulls=$(skullsOf "$map")
shot playing

step "Play while the game runs asks; a second Play click meanwhile is ignored"
opens playButton confirm-new-game "$confirmWidth" "$confirmHeight" confirmation
clickAt "$mainX" "$mainY" "${playButton[@]}"
sleep 0.5
[[ $(windowCount) == 2 ]] || fail "a second Play click opened more: $(visibleWindows)"
step "a close request to the main window while the box shows is ignored"
"$closeRequest" "$mainId"
sleep 0.5
gameRunning || fail "the main window closed beneath the confirmation box"
findWindow "$confirmWidth" "$confirmHeight" || fail "the confirmation box went away"
shot second-play
step "the box closed by the window manager: no new game, no second box"
closedByRequest "confirmation box" "$confirmWidth" "$confirmHeight"
sleep 1
[[ $(windowCount) == 1 ]] || fail "a box came back after closing: $(visibleWindows)"
[[ $(buttonFace pause) == active ]] || fail "the game should still run"
readWell
[[ $(skullsOf "$map") == "$skulls" ]] ||
    fail "the skull stones moved: a new game began"$'\n'"$(showMap "$skulls")"$'\n'"$(showMap "$map")"
shot still-playing

step "Pause, then Exit → OK"
clickAt "$mainX" "$mainY" "${pauseButton[@]}"
waitUntil 1000 pauseIs greyed || fail "Pause did not stop the game"
endsWithOk
[[ ! -s $scratch/game.out && ! -s $scratch/game.err ]] ||
    fail "the game printed: $(cat "$scratch/game.out" "$scratch/game.err")"
step "passed; screenshots in $shots"
