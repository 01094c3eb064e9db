#!/usr/bin/env bash
# What a Wayland desktop does to the game beyond the shared session, under a headless sway with
# its default (tiling) configuration and Xwayland beside it: every dialog a floating borderless
# window of its own size, over the main window; the compositor tiling the main window anyway (its
# picture stays whole at the top-left, clicks and keys go on); and, through Xwayland, a click on
# the main window that leaves the about box in sight.
# Usage: wayland_desktop.sh <morbela> <folder for the screenshots>
set -euo pipefail

export MORBELA_E2E_DESKTOP=wayland
source "$(dirname "$0")/xsession.sh"
game=$1
shotsFolder "$2"

readonly emptyWell=$(printf '%*s' $((rows * cols)) '' | tr ' ' .)
wellIs() {
    readWell
    [[ $map == "$1" ]]
}

# dialogFloats <name> <width> <height> <marks>: the dialog of that size is painted (over the main
# window), floating and frameless, and centred over the main window.
dialogFloats() {
    expectPainted "$4" "$2" "$3"
    frameless "$foundId" || fail "the $1 should float without a frame: $frameFacts"
    local dx=$((2 * foundX + $2 - 2 * mainX - mainWidth)) dy=$((2 * foundY + $3 - 2 * mainY - mainHeight))
    ((dx >= -2 * scale && dx <= 2 * scale && dy >= -2 * scale && dy <= 2 * scale)) ||
        fail "the $1 at $foundX,$foundY is not centred over the main window at $mainX,$mainY"
    shotSeen "$1"
}

# opensFloating <button> <name> <width> <height> <marks>
opensFloating() {
    local -n point=$1
    clickAt "$mainX" "$mainY" "${point[@]}"
    waitUntil 3000 findWindow "$3" "$4" || fail "$1 should open the $2: $(swayWindows)"
    dialogFloats "$2" "$3" "$4" "$5"
}

# mainAt: sets mainX, mainY, mainW and mainH to where sway shows the main window now.
mainAt() { read -r mainX mainY mainW mainH < <(windowGeometry "$mainId"); }

tiled() {
    mainAt
    ((mainW != mainWidth || mainH != mainHeight))
}

floatingAgain() {
    mainAt
    ((mainW == mainWidth && mainH == mainHeight))
}

# blackBeyond: the window's device pixels right of and below the picture are black.
blackBeyond() {
    local right bottom
    right=$(grab $((mainX + mainWidth)) "$mainY" $((mainW - mainWidth)) "$mainHeight" '%[fx:maxima.r+maxima.g+maxima.b]')
    bottom=$(grab "$mainX" $((mainY + mainHeight)) "$mainW" $((mainH - mainHeight)) '%[fx:maxima.r+maxima.g+maxima.b]')
    [[ $right == 0 && $bottom == 0 ]]
}

startX

step "natively, with Xwayland beside: every dialog floats, frameless, over the main window"
startMainWindow "$game"
frameless "$mainId" || fail "the main window should float without a frame: $frameFacts"
opensFloating helpButton "help window" "$helpWidth" "$helpHeight" help
clickAt "$foundX" "$foundY" "${helpClose[@]}"
waitUntil 2000 noWindowOf "$helpWidth" "$helpHeight" || fail "the help window did not close"
opensFloating infoButton "about box" "$aboutWidth" "$aboutHeight" about
clickAt "$foundX" "$foundY" "${aboutOkLabel[@]}"
waitUntil 2000 noWindowOf "$aboutWidth" "$aboutHeight" || fail "the about box did not close"
opensFloating exitButton "confirmation box" "$confirmWidth" "$confirmHeight" confirmation
clickAt "$foundX" "$foundY" "${cancelLabel[@]}"
waitUntil 2000 noWindowOf "$confirmWidth" "$confirmHeight" || fail "the confirmation box did not close"

step "the compositor tiles the main window: the picture stays whole at its top-left"
# Without its title bar, whose place sway's tree does not tell.
swayCommand "[con_id=$mainId] floating disable, border none" >/dev/null
waitUntil 3000 tiled || fail "sway did not tile the main window: $(swayWindows)"
waitUntil 2000 wellIs "$emptyWell" || fail "the well is not whole in the tile:"$'\n'"$(showMap "$map")"
[[ $(buttonFace pause) == greyed && $(buttonFace play) == active ]] ||
    fail "the buttons are not whole in the tile"
waitUntil 2000 blackBeyond || fail "the tile beyond the picture is not black"
shot tiled
step "in the tile, Play starts a game and the keys move the trio"
clickAt "$mainX" "$mainY" "${playButton[@]}"
waitUntil 2000 pauseIs active || fail "Play in the tile did not start a game"
readWell
before=$map
press 4
moved() {
    readWell
    [[ $map != "$before" ]]
}
waitUntil 2000 moved || fail "the key did not move the trio in the tile"
clickAt "$mainX" "$mainY" "${pauseButton[@]}"
waitUntil 2000 pauseIs greyed || fail "Pause in the tile did not stop the game"
shot tiled-paused

step "floating again: the window has its own size and the game ends by Exit → OK"
swayCommand "[con_id=$mainId] floating enable" >/dev/null
waitUntil 3000 floatingAgain || fail "the main window did not come back to its size: $(swayWindows)"
# sway's tree tells the new place before the window is shown there.
playShown() { [[ $(buttonFace play) == active && $(buttonFace pause) == greyed ]]; }
waitUntil 2000 playShown || fail "the main window is not shown whole at its new place"
endsWithOk
[[ ! -s $scratch/game.err ]] || fail "the game said: $(<"$scratch/game.err")"

step "through Xwayland: a click on the main window leaves the about box in sight"
startMainWindow env SDL_VIDEODRIVER=x11 "$game"
[[ $(gameWindows | awk -v id="$mainId" '$1 == id { print $3 }') == xwayland ]] ||
    fail "SDL_VIDEODRIVER=x11 should give an Xwayland window: $(swayWindows)"
clickAt "$mainX" "$mainY" "${infoButton[@]}"
waitUntil 3000 findWindow "$aboutWidth" "$aboutHeight" || fail "Info should open the about box"
expectPainted about "$aboutWidth" "$aboutHeight"
clickAt "$mainX" "$mainY" "${besideAbout[@]}"
sleep 0.5
expectPainted about "$aboutWidth" "$aboutHeight"
shotSeen xwayland-about-kept
# Closed as the desktop closes windows: under this headless sway, clicks into a second Xwayland
# window of the game do not arrive (with or without the click above).
swayCommand "[con_id=$foundId] kill" >/dev/null
waitUntil 2000 noWindowOf "$aboutWidth" "$aboutHeight" || fail "the about box did not close"
swayCommand "[con_id=$mainId] kill" >/dev/null
waitUntil 3000 gameEnded || fail "the game did not end on the main window's close"
status=0
wait "$gamePid" || status=$?
gamePid=
((status == 0)) || fail "the game ended with status $status: $(<"$scratch/game.err")"
step "passed; screenshots in $shots"
