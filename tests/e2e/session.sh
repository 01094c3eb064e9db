#!/usr/bin/env bash
# A person's session with the real game under a private X server: start, Play, the keys, Pause and
# Play, Exit refused while a game runs, then paused: Exit → "Abbrechen", Help and Info opened and
# closed, Play and the keys once more, and Exit → " OK ". Every dialog must show its known pixels;
# at a scale above 1, every picture seen must be made of whole blocks of that size.
# Every check reads the screen; a screenshot of each step (of each dialog, the dialog) goes to the
# given folder.
# Usage: session.sh <morbela> <folder for the screenshots> [<launcher> [<its arguments>...]]
# A launcher runs the program: the Windows build's is Wine, given as tools/wine <prefix>.
# startTimeoutMs in the environment: how long the first window may take (5000).
set -euo pipefail

source "$(dirname "$0")/xsession.sh"
game=$1
shotsFolder "$2"
launcher=("${@:3}")

readonly emptyWell=$(printf '%*s' $((rows * cols)) '' | tr ' ' .)

# The well as it stands without the falling trio; kept up to date after every landing.
settled=$emptyWell

# --- conditions, polled until they hold ------------------------------------------------------

wellIs() {
    readWell
    [[ $map == "$1" ]]
}

# levelOneShown <since>: five skull stones alone in rows 9..15 and a lying trio come in at the
# top since then, nothing else; sets trio and settled.
levelOneShown() {
    readWell
    trio=$(spawnedTrio "$map" "$1") || return 1
    settled=$(withoutTrio "$map" "$trio")
    [[ $settled == "$(rowsOf "$settled" 9 "$rows")" && $(tr -cd 'ORB' <<<"$settled" | wc -c) == 5 &&
        $settled != *[orb?]* ]]
}

# fallsSince <ms>: now, and sets falls to the most rows the rhythm's falls (a second apart) can
# have taken the trio down since then: however slowly the looks come on a busy machine, the bound
# holds.
fallsSince() {
    nowMs
    falls=$(((ms - $1) / 1000 + 1))
}

# lowestSince <ms>: sets lowest to the lowest row a trio come in at the top since then can have
# fallen to: as far as the falls allow, and never less than row 3.
lowestSince() {
    fallsSince "$1"
    lowest=$((falls + 1 > 3 ? falls + 1 : 3))
}

# readAfterLanding <since>: readWell; where a fresh trio has come in at the top since then, sets
# top to it and landedWell to the well without it (the trio before it landed in there), else top
# to "".
readAfterLanding() {
    readWell
    landedWell=$map
    top=$(spawnedTrio "$map" "$1") && landedWell=$(withoutTrio "$map" "$top")
}

# landedAs <well>: the map read is that well, the trio landed in it, with the next trio come in
# at the top; settled and trio then follow.
landedAs() {
    [[ -n $top && $landedWell == "$1" ]] || return 1
    settled=$landedWell trio=$top
}

# trioMovedFrom <trio> <move> <since>: the well shows the settled stones and the given trio after
# the move, fallen meanwhile as far as the falls since then (the start of the look that saw the
# trio) to the end of this look allow, or landed; sets trio.
trioMovedFrom() {
    local before=$1 move=$2 fallen falls
    readAfterLanding "$3"
    fallsSince "$3"
    trio=$(trioIn "$map" "$settled")
    for ((fallen = 0; fallen <= falls; fallen++)); do
        [[ $map == "$(placeTrio "$settled" "$(moveTrio "$before" "$move" "$fallen")")" ]] && return 0
    done
    landedAs "$(landed "$settled" "$(moveTrio "$before" "$move" 0)")"
}

# trioOnCover <trio> <since>: the cover shows the trio where it stood, or as far lower as the
# falls since then (the start of the look that saw it) allow; sets pausedTrio to the trio as the
# cover shows it.
trioOnCover() {
    local fallen falls
    fallsSince "$2"
    for ((fallen = 0; fallen <= falls; fallen++)); do
        pausedTrio=$(moveTrio "$1" none "$fallen")
        [[ $(placeTrio "$cover" "$pausedTrio") == "$cover" ]] && return 0
    done
    return 1
}

# nextTrioAt <row>: the previewed trio as it starts, lying at columns 4..6.
nextTrioAt() { echo "4,$1,${next:0:1} 5,$1,${next:1:1} 6,$1,${next:2:1}"; }

# spawnedTrio <map> [<since>]: the trio that has come in at the top (since then: it may have fallen
# as far as the falls since then allow; else up to row 3). Nothing lies above a new trio in its
# columns 4..6, so it is the first row with a stone there, all three taken by plain stones.
spawnedTrio() {
    local r three lowest=3 falls
    [[ -z ${2-} ]] || lowestSince "$2"
    for ((r = 1; r <= lowest && r <= rows; r++)); do
        three=${1:(r - 1) * cols + 3:3}
        [[ $three == ... ]] && continue
        [[ $three == [orb][orb][orb] ]] || return 1
        echo "4,$r,${three:0:1} 5,$r,${three:1:1} 6,$r,${three:2:1}"
        return 0
    done
    return 1
}

# withoutTrio <map> <trio>: the map with the trio's cells emptied.
withoutTrio() { placeTrio "$1" "${2//,[orb]/,.}"; }

# landedWithNextAtTop <since>: the dropped trio lies where it fell and the previewed one has come
# in at the top, fallen meanwhile as far as the falls since then allow.
landedWithNextAtTop() {
    local row falls lowest
    readWell
    lowestSince "$1"
    for ((row = 1; row <= lowest; row++)); do
        [[ $map == "$(placeTrio "$expected" "$(nextTrioAt "$row")")" ]] && return 0
    done
    return 1
}

# As above where the landing makes a line: stones have vanished instead.
lineGoneWithNextAtTop() {
    local row top
    readWell
    top=$(spawnedTrio "$map" "$1") || return 1
    row=${top#4,} && row=${row%%,*}
    [[ $top == "$(nextTrioAt "$row")" ]] &&
        (($(tr -cd 'orbORB' <<<"$(withoutTrio "$map" "$top")" | wc -c) < $(tr -cd 'orbORB' <<<"$expected" | wc -c)))
}

# --- the steps of the session ----------------------------------------------------------------

expectButtons() { # expectButtons <face of Pause> <face of Exit>
    [[ $(buttonFace pause) == "$1" ]] || fail "Pause should be $1, is $(buttonFace pause)"
    [[ $(buttonFace exit) == "$2" ]] || fail "Exit should be $2, is $(buttonFace exit)"
}

startsCentredAndBorderless() {
    step "start: one window, $mainWidth × $mainHeight, borderless, centred, an empty well"
    startMainWindow "${launcher[@]}" "$game"
    centred "$mainX" "$mainY" "$mainWidth" "$mainHeight" ||
        fail "the window stands at $mainX,$mainY on a $screenWidth × $screenHeight screen"
    [[ $(windowCount) == 1 ]] || fail "more than the main window is shown: $(visibleWindows)"
    frameless "$mainId" || fail "the window should have no frame: $frameFacts"
    waitUntil 2000 wellIs "$emptyWell" || fail "the well is not empty at start:"$'\n'"$(showMap "$map")"
    expectButtons greyed active
    shot start
}

playStartsLevelOne() {
    step "Play: five skull stones in rows 9..15 and a trio at the top"
    nowMs
    local clicked=$ms
    clickAt "$mainX" "$mainY" "${playButton[@]}"
    waitUntil 2000 levelOneShown "$clicked" || fail "level 1 does not look right:"$'\n'"$(showMap "$map")"
    expectButtons active greyed
    shot play
}

# newTrioAtTop [<since>]: a fresh trio lies at the top (come in since then); sets trio, and
# settled to the rest of the well.
newTrioAtTop() {
    readWell
    trio=$(spawnedTrio "$map" "${1-}") || return 1
    settled=$(withoutTrio "$map" "$trio")
}

# moveFits <trio> <move>: the move has room, also after a fall of up to two rows meanwhile.
moveFits() {
    local fallen cell c r k
    for fallen in 0 1 2; do
        for cell in $(moveTrio "$1" "$2" "$fallen"); do
            IFS=, read -r c r k <<<"$cell"
            ((c >= 1 && c <= cols && r >= 1 && r <= rows)) || return 1
            [[ $(cellAt "$settled" "$c" "$r") == . ]] || return 1
        done
    done
}

# trioSeen <since>: the falling trio whole, or a fresh one come in at the top since then (the
# one before landed unwatched); sets trio, and settled after a landing.
trioSeen() {
    readWell
    trio=$(trioIn "$map" "$settled")
    lying "$trio" || standing "$trio" || newTrioAtTop "$1"
}

# freshTrioIfLow <rows> [<move>]: sets trio. One with less room than that below it (or beside it
# for the move), counted from now, is dropped at a wall and the next one taken, so that a slow
# machine never has a trio land or bump into stones in the middle of a step.
freshTrioIfLow() {
    local room since=${readMs-0} falls drops
    for ((drops = 0; ; drops++)); do
        waitUntil 3000 trioSeen "$since" || fail "lost the trio:"$'\n'"$(showMap "$map")"
        room=$(roomBelow "$settled" "$trio")
        # Less the falls that have surely come since the look, not the one more that may have:
        # on an idle machine a trio with just the room still takes its step.
        fallsSince "$readMs"
        room=$((room - falls + 1))
        ((room >= $1)) && { [[ -z ${2-} ]] || moveFits "$trio" "$2"; } && return 0
        ((drops < 6)) || fail "no fresh trio has $1 rows of room:"$'\n'"$(showMap "$map")"
        if ((drops == 3)); then startedOver; else droppedAtWall; fi
        since=$readMs
    done
}

# startedOver: Play during the game and OK in the box that asks: level 1 anew. On a slow machine
# trios that the keys came too late for pile up in the middle, where new ones come in, and leave
# none the room for a step.
startedOver() {
    local clicked
    step "no trio has room: Play and OK for a new game"
    clickAt "$mainX" "$mainY" "${playButton[@]}"
    waitUntil 3000 dialogPainted confirmation "$confirmWidth" "$confirmHeight" ||
        fail "Play during a game should ask before it starts anew: $marksSeen"
    nowMs
    clicked=$ms
    clickAt "$foundX" "$foundY" "${okLabel[@]}"
    waitUntil 3000 levelOneShown "$clicked" || fail "OK should start level 1 anew:"$'\n'"$(showMap "$map")"
}

# droppedAtWall: the trio is pushed to a wall, each time the other one, and dropped; the next one
# comes in at the top. Left to land where it falls, trio after trio would pile up in the middle
# of the well, where new ones come in, and end the game on a slow machine. Keys that come after
# the trio has landed by itself push and drop the next one instead: a fresh trio counts once a
# later look shows it where it came in, or fallen, untouched by them.
abandoned=0
droppedAtWall() {
    local before=$settled since=$readMs fresh
    step "the trio is low: dropping it at a wall for a fresh one"
    if ((abandoned++ % 2 == 0)); then press 4 4 4 4 0; else press 6 6 6 6 0; fi
    for _ in 1 2 3; do
        waitUntil 5000 landedElsewhere "$before" "$since" ||
            fail "the dropped trio $trio should make room for a fresh one:"$'\n'"$(showMap "$map")"
        fresh=$trio before=$settled since=$readMs
        trioMovedFrom "$fresh" none "$since" && return 0
    done
    fail "no trio is left alone by the keys that dropped one at a wall:"$'\n'"$(showMap "$map")"
}

# landedElsewhere <settled before> <since>: a fresh trio at the top over a well that has changed.
landedElsewhere() { newTrioAtTop "$2" && [[ $settled != "$1" ]]; }

# movesTrio <key> <move>: the key moves or turns the trio (which may fall meanwhile).
movesTrio() {
    local before seenMs
    freshTrioIfLow 3 "$2"
    before=$trio seenMs=$readMs
    press "$1"
    waitUntil 1500 trioMovedFrom "$before" "$2" "$seenMs" ||
        fail "key $1 ($2) did not act on the trio $before; it is $trio:"$'\n'"$(showMap "$map")"
    shotSeen "key-$1"
}

# dropsAndLands <key>: the trio falls at once, lands, and the previewed trio comes in.
dropsAndLands() {
    local dropped pressedMs
    freshTrioIfLow 3 # the preview is read before the key
    dropped=$trio
    next=$(readPreview)
    expected=$(landed "$settled" "$dropped")
    nowMs
    pressedMs=$ms
    press "$1"
    if hasLine "$expected"; then
        waitUntil 3000 lineGoneWithNextAtTop "$pressedMs" ||
            fail "key $1: the trio $dropped should land and a line vanish:"$'\n'"$(showMap "$map")"
    else
        waitUntil 3000 landedWithNextAtTop "$pressedMs" ||
            fail "key $1: the trio $dropped should land as"$'\n'"$(showMap "$expected")"$'\n'"is"$'\n'"$(showMap "$map")"
    fi
    settled=$(withoutTrio "$map" "$(spawnedTrio "$map" "$pressedMs")")
    shotSeen "drop-$1"
}

# trioBelow <trio> <rows> <since>: the well shows the settled stones and the trio at least that
# many rows lower in its columns, or landed after falling that many (a fresh trio come in since
# then); sets moved to how many rows it fell.
trioBelow() {
    local fallen room
    readAfterLanding "$3"
    for ((fallen = $2; fallen < rows; fallen++)); do
        [[ $map == "$(placeTrio "$settled" "$(moveTrio "$1" none "$fallen")")" ]] || continue
        moved=$fallen
        return 0
    done
    room=$(roomBelow "$settled" "$1")
    ((room >= $2)) && landedAs "$(landed "$settled" "$1")" && moved=$room
}

# stepsDown <key>: pressed three times, the key steps the trio down at once: a trio lower than
# the falls since the look before the presses allow needs the key. A look too slow to tell (a
# busy machine), or a landing that made a line, is tried again with a fresh trio; presses beyond
# the trio's room would move the next.
stepsDown() {
    local attempt before seenMs falls
    for attempt in 1 2 3; do
        freshTrioIfLow 4
        before=$trio seenMs=$readMs
        press "$1" "$1" "$1"
        if waitUntil 3000 trioBelow "$before" 3 "$seenMs"; then
            fallsSince "$seenMs"
            if ((moved > falls)); then
                shotSeen "step-$1"
                return 0
            fi
            step "key $1: $moved rows in $((ms - seenMs)) ms, too slow a look to tell the key from the falls (try $attempt)"
        else
            step "key $1: the trio is not seen three rows lower, where a line may have vanished (try $attempt)"
        fi
    done
    fail "key $1 should step the trio down at once; it went from $before to $trio:"$'\n'"$(showMap "$map")"
}

pauseCoversWell() {
    local name=$1 seenMs
    freshTrioIfLow 2
    beforePause=$map seenMs=$readMs
    clickAt "$mainX" "$mainY" "${pauseButton[@]}"
    waitUntil 1000 wellCovered || fail "Pause should cover the well:"$'\n'"$(showMap "$map")"
    cover=$map
    trioOnCover "$(trioIn "$beforePause" "$settled")" "$seenMs" ||
        fail "the trio $(trioIn "$beforePause" "$settled") should stay drawn on the cover:"$'\n'"$(showMap "$cover")"
    expectButtons greyed active
    shot "$name"
}

playRestoresWell() {
    local clicked
    nowMs
    clicked=$ms
    clickAt "$mainX" "$mainY" "${playButton[@]}"
    # The trio, where the cover showed it, takes its first step at once, then falls in the rhythm.
    waitUntil 1500 trioMovedFrom "$pausedTrio" down "$clicked" ||
        fail "Play should bring back the well of before the pause:"$'\n'"$(showMap "$beforePause")"$'\n'"is"$'\n'"$(showMap "$map")"
    expectButtons active greyed
    shot resume
}

exitRefusedWhileRunning() {
    step "Exit while the game runs: nothing opens"
    expectButtons active greyed
    clickAt "$mainX" "$mainY" "${exitButton[@]}"
    sleep 0.5
    [[ $(windowCount) == 1 ]] || fail "Exit opened a window while the game runs: $(visibleWindows)"
    gameRunning || fail "the game ended on Exit while running"
    shot exit-refused
}

# exitAsks <name>: Exit opens the confirmation box in the middle of the screen.
exitAsks() {
    clickAt "$mainX" "$mainY" "${exitButton[@]}"
    waitUntil 2000 findWindow "$confirmWidth" "$confirmHeight" || fail "Exit should open the confirmation box"
    boxX=$foundX boxY=$foundY
    centred "$boxX" "$boxY" "$confirmWidth" "$confirmHeight" || fail "the confirmation box stands at $boxX,$boxY"
    expectPainted confirmation "$confirmWidth" "$confirmHeight"
    shotSeen "$1"
}

cancelKeepsPause() {
    step "paused: Exit → Abbrechen → still paused"
    exitAsks confirm-exit
    clickAt "$boxX" "$boxY" "${cancelLabel[@]}"
    waitUntil 1000 noWindowOf "$confirmWidth" "$confirmHeight" || fail "Abbrechen should close the box"
    waitUntil 1000 wellIs "$cover" || fail "the cover should be back after Abbrechen:"$'\n'"$(showMap "$map")"
    # Still paused: the trio drawn on the cover stands still for longer than a fall step.
    sleep 1.1
    wellIs "$cover" || fail "the well changed while paused:"$'\n'"$(showMap "$map")"
    expectButtons greyed active
    shot cancelled
}

# dialogsOpenAndClose: paused, Help and Info open their windows, which their own controls close.
dialogsOpenAndClose() {
    step "paused: Help and Info open and close"
    clickAt "$mainX" "$mainY" "${helpButton[@]}"
    waitUntil 2000 findWindow "$helpWidth" "$helpHeight" || fail "Help should open the help window"
    expectPainted help "$helpWidth" "$helpHeight"
    shotSeen help
    clickAt "$foundX" "$foundY" "${helpClose[@]}"
    waitUntil 1000 noWindowOf "$helpWidth" "$helpHeight" || fail "the close picture should close the help window"
    clickAt "$mainX" "$mainY" "${infoButton[@]}"
    waitUntil 2000 findWindow "$aboutWidth" "$aboutHeight" || fail "Info should open the about box"
    expectPainted about "$aboutWidth" "$aboutHeight"
    shotSeen about
    # A click on the main window beside the box must not bring the main window over it: the main
    # window takes no input while the box is open, so the player would be stuck.
    clickAt "$mainX" "$mainY" "${besideAbout[@]}"
    sleep 0.3 # a raise, if any, has happened by now; the check below would pass before it
    expectPainted about "$aboutWidth" "$aboutHeight"
    shotSeen about-after-click-beside
    clickAt "$foundX" "$foundY" "${aboutOkLabel[@]}"
    waitUntil 1000 noWindowOf "$aboutWidth" "$aboutHeight" || fail "OK should close the about box"
}

okEndsProgram() {
    step "paused: Exit → OK → the program ends with status 0"
    exitAsks confirm-exit-again
    clickAt "$boxX" "$boxY" "${okLabel[@]}"
    waitUntil 3000 gameEnded || fail "the program should end after OK"
    local status=0
    wait "$gamePid" || status=$?
    gamePid=
    ((status == 0)) || fail "the program ended with status $status: $(cat "$scratch/game.err")"
    [[ ! -s $scratch/game.out && ! -s $scratch/game.err ]] ||
        fail "the game printed: $(cat "$scratch/game.out" "$scratch/game.err")"
}

# wholeBlocks: at a scale above 1, every screenshot of the session (of the main window, or of the
# dialog it shows, from its top-left corner) is made of scale × scale blocks of one colour: a
# picture made smaller by that factor and back again is the same picture.
wholeBlocks() {
    local picture w h differing
    for picture in "$shots"/*.ppm; do
        read -r w h < <(identify -format '%w %h\n' "$picture")
        ((w % scale == 0 && h % scale == 0)) ||
            fail "$(basename "$picture") is $w × $h: no whole number of $scale × $scale blocks"
        convert "$picture" -sample "$((w / scale))x$((h / scale))!" -sample "${w}x${h}!" \
            "$scratch/blocks.ppm"
        differing=$(compare -metric AE "$picture" "$scratch/blocks.ppm" null: 2>&1) || true
        [[ $differing == 0 ]] ||
            fail "$(basename "$picture" .ppm): $differing pixels differ from their $scale × $scale block"
    done
}

# --- the session -----------------------------------------------------------------------------

startX
startsCentredAndBorderless
playStartsLevelOne

step "keys move and turn the trio"
moves=(
    # key  move
    "4     left"
    "6     right"
    "Left  left"
    "Right right"
    "5     turn"
    "Up    turn"
)
for m in "${moves[@]}"; do
    read -r key move <<<"$m"
    movesTrio "$key" "$move"
done

# Trios are dropped away from the middle, where new ones come in, so the well does not fill there.
step "0 drops the trio, at the left wall"
for key in 4 4 4; do movesTrio "$key" left; done
dropsAndLands 0

step "Pause covers the well, Play brings it back"
pauseCoversWell pause
playRestoresWell

step "2 and Down step the trio down"
stepsDown 2
stepsDown Down

step "space drops the trio, at the right wall"
for key in 6 6 6; do movesTrio "$key" right; done
dropsAndLands space

exitRefusedWhileRunning
step "Pause again"
pauseCoversWell pause-again
cancelKeepsPause
dialogsOpenAndClose

step "Play after the dialogs: the keys still reach the game"
playRestoresWell
movesTrio 4 left
movesTrio Right right
step "Pause once more"
pauseCoversWell pause-last
okEndsProgram
if ((scale > 1)); then
    step "every pixel of every screenshot, dialogs included, is a $scale × $scale block"
    wholeBlocks
fi
step "passed; screenshots in $shots"
