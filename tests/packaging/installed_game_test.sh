#!/bin/sh
# usage: installed_game_test.sh <folder holding the package> <application id>
# Unpacks the package into an empty root, checks that the menu finds the game, its icons and
# its metadata there, then starts the installed program under a private X server and waits for
# its window, which must carry an icon.
set -u
deb=$(ls "$1"/*.deb) || exit 1
id=$2
timeout=15

root=$(mktemp -d)
xvfb=
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*"
    exit 1
}

dpkg-deb -x "$deb" "$root/fs" || fail "cannot unpack $deb"
fs=$root/fs

desktop=$fs/usr/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry $id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
program=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$fs/usr/games/$program" ] || fail "Exec=$program is not in /usr/games"
for size in 16 32 48 64 128 256; do
    icon=$fs/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "no $size px icon"
done
[ -f "$fs/usr/share/man/man6/$program.6.gz" ] || fail "no manual page"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2\.0-0' || fail "Depends lacks SDL"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-ttf-2\.0-0' || fail "Depends lacks the font renderer, which is loaded at run time"
# The installed tree as a software centre reads it: metainfo, desktop entry and icons together.
appstreamcli validate-tree --no-net "$fs" || fail "the installed tree does not validate"

# -displayfd: the server takes a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$root/display" 2>"$root/xvfb.log" &
xvfb=$!
waited=0
until [ -s "$root/display" ]; do
    [ $waited -lt $((timeout * 10)) ] || fail "Xvfb did not start: $(cat "$root/xvfb.log")"
    sleep 0.1
    waited=$((waited + 1))
done
display=:$(cat "$root/display")

env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u GDK_SCALE DISPLAY="$display" "$fs/usr/games/$program" \
    2>"$root/game.log" &
game=$!
window=$(DISPLAY=$display timeout $timeout xdotool search --sync --onlyvisible --name '^Morbela$' |
    head -n 1)
[ -n "$window" ] || fail "no window \"Morbela\" within $timeout s: $(cat "$root/game.log")"
kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$root/game.log")"
DISPLAY=$display xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"
echo "the installed game showed its window $window on $display, with its icon"
