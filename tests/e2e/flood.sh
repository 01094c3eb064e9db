#!/usr/bin/env bash
# A flood of 2,000 random keys and 500 random clicks over every window of the game: five rounds,
# each begun in another state — a running game, the help window, the about box, the
# confirmation box asking to exit, and asking for a new game — and going wherever the flood
# takes it (game over, dialogs opened and closed by the flood). After each round and at the end
# the game still answers: it runs, the well shows only stone pictures, Pause and Play work, and
# Exit → OK ends it. The seed is fixed and printed so that a failure reproduces (FLOOD_SEED=<n>
# tries another). The confirmation box's OK is never clicked, as it may end the program. xdg-open
# is a stub that writes down what it was given: first the logo and the about box's two links must
# hand it their addresses, and whatever the flood opens must be one of them.
# Usage: flood.sh <morbela> <close_request> <folder for the screenshots>
set -euo pipefail

source "$(dirname "$0")/xsession.sh"
game=$1
closeRequest=$2
shotsFolder "$3"

seed=${FLOOD_SEED:-20261215}
echo "flood seed: $seed (FLOOD_SEED=$seed repeats this flood)"
RANDOM=$seed

readonly rounds=5 clicksPerRound=100 keysPerClick=4

# Keys a person may hit, printable or not, the keypad with Num Lock either way, umlauts.
readonly keys=(0 1 2 3 4 5 6 7 8 9 KP_0 KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9 KP_Enter
    KP_Add KP_Decimal Left Right Up Down space Return Escape Tab BackSpace Home End Prior Next
    Insert Delete F1 F4 F5 F10 a p q x A Q adiaeresis odiaeresis ssharp Shift_L Control_L Alt_L
    Num_Lock)

# Clicks land anywhere over the windows, which all stand in the middle of the screen.
readonly floodLeft=$(((screenWidth - helpWidth) / 2)) floodTop=$(((screenHeight - mainHeight) / 2))
readonly floodWidth=$helpWidth floodHeight=$mainHeight
# ...but on the confirmation box's OK label, with room around it.
readonly okLeft=$(((screenWidth - confirmWidth) / 2 + okLabel[0] - 30))
readonly okTop=$(((screenHeight - confirmHeight) / 2 + okLabel[1] - 20))
readonly okRight=$((okLeft + 60)) okBottom=$((okTop + 40))

actions=0

floodRound() {
    local i k x y typed
    for ((i = 0; i < clicksPerRound; i++)); do
        while :; do
            x=$((floodLeft + RANDOM % floodWidth)) y=$((floodTop + RANDOM % floodHeight))
            ((x >= okLeft && x < okRight && y >= okTop && y < okBottom)) || break
        done
        typed=()
        for ((k = 0; k < keysPerClick; k++)); do typed+=("${keys[RANDOM % ${#keys[@]}]}"); done
        # The X server takes the move before the click; no need to wait between them.
        xdotool mousemove "$x" "$y" click 1
        xdotool key --delay 5 "${typed[@]}"
        actions=$((actions + 1 + keysPerClick))
        gameRunning || fail "the game ended after $actions clicks and keys (seed $seed): $(cat "$scratch/game.err")"
    done
}

# closeDialogs: asks every dialog to close, the innermost first, as the window manager would.
closeDialogs() {
    local attempt id x y w h open
    for ((attempt = 0; attempt < 20; attempt++)); do
        open=()
        while read -r id x y w h; do
            ((w == mainWidth && h == mainHeight)) || open+=("$id")
        done < <(visibleWindows)
        ((${#open[@]} == 0)) && return 0
        for id in "${open[@]}"; do "$closeRequest" "$id" || true; done
        sleep 0.2
    done
    fail "the dialogs do not close: $(visibleWindows)"
}

# answers: no dialog left, the game alive, every cell of the well a stone picture or empty.
answers() {
    local attempt
    sleep 0.3 # let the last keys of the flood be handled
    for attempt in 1 2; do
        closeDialogs
        gameRunning || fail "the game ended (seed $seed)"
        readWell
        [[ $map == *\?* ]] || return 0
        # A flooded well can end the game between the closing and the reading; its box then
        # stands on the well. Once closed, nothing opens another.
        gameOverShown || break
    done
    fail "the well shows something other than stones (seed $seed):"$'\n'"$(showMap "$map")"
}

clickButton() {
    local -n point=$1
    clickAt "$mainX" "$mainY" "${point[@]}"
}

# running: a game runs, Play clicked where none did; false where a flooded well has just ended it
# and its box refuses the click.
running() {
    pauseIs active && return 0
    clickButton playButton
    waitUntil 5000 pauseIs active && return 0
    gameOverShown && return 1
    fail "Play does not start or resume the game (seed $seed)"
}

# runningAnew: a game runs; one that the flooded well ended as it resumed gives way to a new one.
runningAnew() {
    running && return 0
    closeDialogs
    running || fail "Play does not start a new game after the game-over box (seed $seed)"
}

stopped() {
    pauseIs greyed && return 0
    clickButton pauseButton
    waitUntil 5000 pauseIs greyed || fail "Pause does not stop the game (seed $seed)"
}

# opening <button> <width> <height> <dialog>: the button opens the dialog of that size, painted.
opening() {
    local attempt
    for attempt in 1 2; do
        clickButton "$1"
        waitUntil 5000 dialogPainted "$4" "$2" "$3" && return 0
        # A flooded well can end the game at that moment, and its box opens instead:
        # close it, bring the game back to the state the button needs, try once more.
        closeDialogs
        if [[ $1 == playButton ]]; then runningAnew; else stopped; fi
    done
    fail "$1 should open a $2 × $3 dialog (seed $seed)"
}

# The addresses the links hand to the desktop's opener, read from where the program has them.
contact=$(dirname "$0")/../../art/contact.h
web=$(sed -n 's/.* web = "\(.*\)";$/\1/p' "$contact")
mail=mailto:$(sed -n 's/.* email = "\(.*\)";$/\1/p' "$contact")
[[ -n $web && $mail != mailto: ]] || fail "no addresses found in $contact"

openedCount() { if [[ -e $scratch/opened ]]; then wc -l <"$scratch/opened"; else echo 0; fi; }
openedIs() { [[ $(openedCount) == "$1" ]]; }

# opensAddress <what> <address> <originX> <originY> <x> <y>: a click there hands the opener the
# address, and only that.
opensAddress() {
    local count
    count=$(openedCount)
    clickAt "$3" "$4" "$5" "$6"
    waitUntil 3000 openedIs $((count + 1)) || fail "the $1 should open $2; the opener got: $(tail -n +$((count + 1)) "$scratch/opened" 2>/dev/null)"
    [[ $(tail -n 1 "$scratch/opened") == "$2" ]] || fail "the $1 should open $2, opened $(tail -n 1 "$scratch/opened")"
}

startX
mkdir "$scratch/bin"
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$scratch" >"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
export PATH="$scratch/bin:$PATH"
startMainWindow "$game"

step "the logo and the about box's links open their addresses"
opensAddress logo "$web" "$mainX" "$mainY" "${logo[@]}"
clickAt "$mainX" "$mainY" "${infoButton[@]}"
expectPainted about "$aboutWidth" "$aboutHeight"
opensAddress "e-mail label" "$mail" "$foundX" "$foundY" "${mailLabel[@]}"
opensAddress "internet label" "$web" "$foundX" "$foundY" "${webLabel[@]}"
clickAt "$foundX" "$foundY" "${aboutOkLabel[@]}"
waitUntil 1000 noWindowOf "$aboutWidth" "$aboutHeight" || fail "OK should close the about box"

for ((round = 1; round <= rounds; round++)); do
    case $round in
    1) step "flood over a running game"; runningAnew ;;
    2) step "flood over the help window"; stopped; opening helpButton "$helpWidth" "$helpHeight" help ;;
    3) step "flood over the about box"; stopped; opening infoButton "$aboutWidth" "$aboutHeight" about ;;
    4) step "flood over the confirmation box asking to exit"; stopped
        opening exitButton "$confirmWidth" "$confirmHeight" confirmation ;;
    5) step "flood over the confirmation box asking for a new game"; runningAnew
        opening playButton "$confirmWidth" "$confirmHeight" confirmation ;;
    esac
    shot "round-$round"
    floodRound
    shot "round-$round-flooded"
    answers
done
step "$actions clicks and keys sent; links asked to open: $(openedCount)"
wrong=$(grep -vxF -e "$web" -e "$mail" "$scratch/opened" || true)
[[ -z $wrong ]] || fail "the opener was given other addresses: $wrong"

# pausedAndResumed: Pause covers the well, Play brings it back. False when the game ended on
# the way, as a flooded well may.
pausedAndResumed() {
    running || return 1
    stopped
    waitUntil 1000 wellCovered || return 1
    shot after-pause
    running || return 1
    answers
    shot after-play
    stopped
    # The game may have ended just before Pause; its box would refuse the clicks that follow.
    ! waitUntil 300 gameOverShown
}

step "afterwards Pause covers the well and Play brings it back"
if ! pausedAndResumed; then
    gameOverShown || fail "Pause should cover the well:"$'\n'"$(showMap "$map")"
    step "the flooded well ended the game on the way; once more with a new game"
    closeDialogs
    pausedAndResumed || fail "Pause and Play on a new game (seed $seed):"$'\n'"$(showMap "$map")"
fi
endsWithOk
[[ ! -s $scratch/game.out && ! -s $scratch/game.err ]] ||
    fail "the game printed: $(cat "$scratch/game.out" "$scratch/game.err")"
step "passed; screenshots in $shots"
