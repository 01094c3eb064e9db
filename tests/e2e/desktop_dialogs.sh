#!/usr/bin/env bash
# The dialogs on a desktop that keeps a program's modal dialog above its owner by itself (GNOME,
# KDE Plasma): each dialog opens over the main window and above it, painted, and its own button
# closes it; a click on the main window while the about box is open leaves the box where it is,
# never unmapped; a closed dialog leaves no window of the game in the compositor's list; a normal
# session prints nothing.
# Usage: desktop_dialogs.sh <morbela> <folder for the screenshots>, with MORBELA_E2E_DESKTOP set
# to a desktop whose primitives define listedWindows.
set -euo pipefail

source "$(dirname "$0")/xsession.sh"
game=$1
shotsFolder "$2"

# overMain <name> <width> <height>: the dialog found stands across the middle of the main window
# with its top inside it (GNOME attaches a modal dialog to its owner's top, others centre it). KWin
# rounds both middles to whole logical pixels: a pixel and a half off at the most.
overMain() {
    local dx=$((2 * foundX + $2 - 2 * mainX - mainWidth))
    ((dx >= -3 * scale && dx <= 3 * scale)) ||
        fail "the $1 at $foundX,$foundY is not centred across the main window at $mainX,$mainY"
    ((foundY >= mainY && foundY < mainY + mainHeight)) ||
        fail "the $1's top at $foundY is not over the main window ($mainY..$((mainY + mainHeight)))"
}

# opensOver <button> <name> <width> <height> <marks>: the button opens the dialog, painted and
# over the main window.
opensOver() {
    local -n point=$1
    clickAt "$mainX" "$mainY" "${point[@]}"
    waitUntil 3000 findWindow "$3" "$4" || fail "$1 should open the $2: $(listedWindows)"
    expectPainted "$5" "$3" "$4"
    overMain "$2" "$3" "$4"
    shotSeen "$2"
}

onlyMainListed() { [[ $(listedWindows | wc -l) == 1 ]]; }

# closes <name> <width> <height> <x> <y>: a click at that point of the dialog closes it, and no
# window of it stays in the compositor's list.
closes() {
    clickAt "$foundX" "$foundY" "$4" "$5"
    waitUntil 2000 noWindowOf "$2" "$3" || fail "the $1 did not close"
    waitUntil 2000 onlyMainListed || fail "the $1 left a window behind: $(listedWindows)"
}

startX
step "every dialog over the main window and above it, closed by its own button"
startMainWindow "$game"
opensOver helpButton "help window" "$helpWidth" "$helpHeight" help
closes "help window" "$helpWidth" "$helpHeight" "${helpClose[@]}"
opensOver exitButton "confirmation box" "$confirmWidth" "$confirmHeight" confirmation
closes "confirmation box" "$confirmWidth" "$confirmHeight" "${cancelLabel[@]}"
opensOver infoButton "about box" "$aboutWidth" "$aboutHeight" about

step "a click on the main window leaves the about box in sight, never unmapped"
aboutId=$foundId
clickAt "$mainX" "$mainY" "${besideAbout[@]}"
# Pictures for half a second: the box in each, and the compositor's window the same one (a box
# shown anew would be a new window).
for ((i = 0; i < 10; i++)); do
    dialogPainted about "$aboutWidth" "$aboutHeight" ||
        fail "the about box went out of sight after the click: it reads ${marksSeen% }"
    [[ $foundId == "$aboutId" ]] || fail "the about box was shown anew after the click: $(listedWindows)"
    sleep 0.05
done
shotSeen about-after-click-beside
closes "about box" "$aboutWidth" "$aboutHeight" "${aboutOkLabel[@]}"

step "Exit → OK ends the game, which said nothing"
endsWithOk
[[ ! -s $scratch/game.out && ! -s $scratch/game.err ]] ||
    fail "the game printed: $(cat "$scratch/game.out" "$scratch/game.err")"
step "passed; screenshots in $shots"
