#!/usr/bin/env bash
# The game's page in a browser engine: renders the Linux start screen and about box under a
# private X server, then plays the session of session.mjs against the built site in Chromium,
# Firefox or WebKit (engines.mjs); with "touch", plays touch.mjs on an emulated phone in
# Chromium instead (no Linux screen needed); with "gamepad", gamepad.mjs by a stand-in pad in
# Chromium.
# Usage: run.sh <morbela> <site folder> <work folder> [chromium|firefox|webkit|touch|gamepad]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/xsession.sh"
game=$1
site=$(cd "$2" 2>/dev/null && pwd) || fail "no web site at $2: run make web"
work=$3
session=${4:-chromium}

[[ -s $site/morbela.wasm && -s $site/morbela.js && -s $site/index.html ]] ||
    fail "the web site in $site is incomplete: run make web"
case $session in
chromium | touch | gamepad) browser=chromium ;;
firefox) browser=firefox-esr ;;
webkit) browser=WebKitWebDriver ;;
*) fail "no engine $session: chromium, firefox, webkit, touch or gamepad" ;;
esac
command -v "$browser" >/dev/null || fail "$browser is missing: run tools/install-deps webtest"
command -v npm >/dev/null || fail "npm is missing: run tools/install-deps webtest"

source "$here/driver.sh"
driver=$work/driver
installDriver "$driver"
# The browser's screenshots (PNG), emptied of an earlier run's.
pictures=$work/screenshots-$session
mkdir -p "$pictures"
rm -f "$pictures"/*.png

if [[ $session == gamepad ]]; then
    step "the page played by a stand-in game pad"
    node "$here/gamepad.mjs" "$site" "$driver"
    exit
fi

if [[ $session == touch ]]; then
    step "the page on an emulated phone, by touch"
    profile=$(mktemp -d)
    trap 'rm -rf "$profile"' EXIT
    HOME=$profile node "$here/touch.mjs" "$site" "$driver" "$pictures"
    exit
fi

step "the Linux start screen"
startX
startMainWindow "$game"
readonly emptyWell=$(printf '%*s' $((rows * cols)) '' | tr ' ' .)
emptyWellShown() {
    readWell
    [[ $map == "$emptyWell" ]]
}
waitUntil 3000 emptyWellShown || fail "the Linux well is not empty at start"
waitUntil 2000 pauseIs greyed || fail "the Linux Pause button is not greyed at start"
pixels "" >/dev/null
convert "$scratch/seen.ppm" -depth 8 "$work/linux-start.ppm"

step "the Linux about box, the page's text to be held against"
clickAt "$mainX" "$mainY" "${infoButton[@]}"
waitUntil 3000 findWindow "$aboutWidth" "$aboutHeight" || fail "Info does not open the Linux about box"
aboutSeen() { grab "$foundX" "$foundY" "$aboutWidth" "$aboutHeight" "%#"; }
aboutDrawn() {
    local before=$seen
    seen=$(aboutSeen)
    [[ $seen == "$before" ]] && [[ $(grab "$foundX" "$foundY" 1 1 "%[pixel:p{0,0}]") == "srgb(96,96,255)" ]]
}
seen=
waitUntil 3000 aboutDrawn || fail "the Linux about box is not drawn"
aboutSeen >/dev/null
convert "$scratch/seen.ppm" -depth 8 "$work/linux-about.ppm"
kill "$gamePid"
wait "$gamePid" 2>/dev/null || true
gamePid=

step "the page in $session"
# A fresh profile for every run.
profile=$(mktemp -d)
trap 'rm -rf "$profile"; stopAll' EXIT
HOME=$profile node "$here/session.mjs" "$site" "$work/linux-start.ppm" "$work/linux-about.ppm" \
    "$driver" "$pictures" "$session"
