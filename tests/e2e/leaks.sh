#!/usr/bin/env bash
# A short session of the real game under valgrind's memcheck: start, Play, keys, Pause, Help
# (closed), Info (closed), Exit → OK. It passes when memcheck finds no error and nothing
# definitely or indirectly lost; valgrind.supp names the library noise it ignores, and why.
# Everything is slow under valgrind: the waits are long and polled.
# Usage: leaks.sh <morbela> <folder for the screenshots>
set -euo pipefail

source "$(dirname "$0")/xsession.sh"
game=$1
shotsFolder "$2"

readonly aboutOk=(268 131)
readonly slow=30000

startX
log=$scratch/valgrind.log
step "start under valgrind"
startTimeoutMs=120000 startMainWindow valgrind --tool=memcheck --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --error-exitcode=99 --num-callers=30 --suppressions="$(dirname "$0")/valgrind.supp" \
    --gen-suppressions=all --log-file="$log" "$game"
shot start

step "Play, keys"
clickAt "$mainX" "$mainY" "${playButton[@]}"
waitUntil $slow pauseIs active || fail "Play did not start a game"
press 4 6 5 Left space
shot play

step "Pause"
clickAt "$mainX" "$mainY" "${pauseButton[@]}"
waitUntil $slow pauseIs greyed || fail "Pause did not stop the game"

# openedAndClosed <button> <name> <width> <height> <closing point>: the button opens the dialog,
# a click on its closing point takes it away.
openedAndClosed() {
    local -n button=$1 closing=$5
    step "$2, closed"
    clickAt "$mainX" "$mainY" "${button[@]}"
    waitUntil $slow dialogPainted "$2" "$3" "$4" || fail "$1 did not open the $2: it reads ${marksSeen% }"
    shot "$2"
    clickAt "$foundX" "$foundY" "${closing[@]}"
    waitUntil $slow noWindowOf "$3" "$4" || fail "the $2 did not close"
}
openedAndClosed helpButton help "$helpWidth" "$helpHeight" helpClose
openedAndClosed infoButton about "$aboutWidth" "$aboutHeight" aboutOk

step "Exit → OK; memcheck checks for leaks"
clickAt "$mainX" "$mainY" "${exitButton[@]}"
waitUntil $slow dialogPainted confirmation "$confirmWidth" "$confirmHeight" || fail "Exit did not ask: it reads ${marksSeen% }"
clickAt "$foundX" "$foundY" "${okLabel[@]}"
waitUntil 120000 gameEnded || fail "the program did not end after OK"
status=0
wait "$gamePid" || status=$?
gamePid=
# The game's own lines, not those of helpers it forks (dbus-launch).
own=$(head -n 1 "$log" | grep -o '^==[0-9]*==')
grep -E "^$own .*(definitely lost|indirectly lost|ERROR SUMMARY)" "$log" | sed 's/^==[0-9]*== */valgrind: /'
if ((status != 0)); then
    cat "$log" >&2
    fail "memcheck found errors or leaks (status $status); the log is above"
fi
step "passed"
