# Helpers for driving the real game as a person would, under a private X server: the server,
# the game's windows, clicks and keys, screenshots, and the well read back as a map of letters.
# Sourced by session.sh; expects `set -euo pipefail`.

# The desktop's scale (MORBELA_E2E_SCALE, default 1): the game is expected at that factor, and a
# desktop asking for it (Xft.dpi 96 × scale, or MORBELA_E2E_DPI) on a screen MORBELA_E2E_SCREEN
# (default 800x600) large enough for it. Every size and point below is in design pixels, times
# the scale where it meets the screen.
readonly scale=${MORBELA_E2E_SCALE:-1}
readonly desktopDpi=${MORBELA_E2E_DPI:-$((96 * scale))}
screenSize=${MORBELA_E2E_SCREEN:-800x600}
readonly screenWidth=${screenSize%x*} screenHeight=${screenSize#*x}
unset screenSize
readonly mainWidth=$((521 * scale)) mainHeight=$((410 * scale))
readonly cols=10 rows=15 cellsize=26
readonly wellLeft=128 wellTop=8
emptyRow=$(printf '%*s' $cols '' | tr ' ' .)
readonly emptyRow

# Points to click, in design pixels of the window: the middle of each button and label.
readonly playButton=(64 173) pauseButton=(64 224) helpButton=(64 275) infoButton=(64 326)
readonly exitButton=(64 377)
readonly okLabel=(48 58) cancelLabel=(140 58) # of the confirmation box
readonly logo=(64 75)                          # of the main window
readonly mailLabel=(180 73) webLabel=(180 97) aboutOkLabel=(264 131)
readonly helpClose=(570 18)
readonly besideAbout=(450 40) # of the main window: no control there, and outside the about box
# The dialogs' sizes: help window, about box, game-over box, confirmation box.
readonly helpWidth=$((592 * scale)) helpHeight=$((398 * scale))
readonly aboutWidth=$((422 * scale)) aboutHeight=$((150 * scale))
readonly gameOverWidth=$((195 * scale)) gameOverHeight=$((187 * scale))
readonly confirmWidth=$((237 * scale)) confirmHeight=$((83 * scale))

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    lastLooks >&2
    exit 1
}

# shotsFolder <folder>: where this script's screenshots go, emptied of an earlier run's.
shotsFolder() {
    shots=$1
    mkdir -p "$shots"
    rm -f "$shots"/*.png "$shots"/*.ppm
}

# nowMs: sets ms to the wall clock in milliseconds (no subshell: it is called in every poll).
nowMs() {
    local micros=${EPOCHREALTIME//[.,]/}
    ms=$((micros / 1000))
}

nowMs
readonly startMs=$ms
step() {
    nowMs
    ms=$((ms - startMs))
    printf '== %2d.%d s  %s\n' $((ms / 1000)) $((ms % 1000 / 100)) "$*"
}

# waitUntil <milliseconds> <command...>: polls the command until it succeeds; false once a try
# begun after the time has failed. A look can take seconds on a busy machine: one begun before
# the time is up says nothing of what the game did by then.
waitUntil() {
    nowMs
    local deadline=$((ms + $1)) began
    shift
    while :; do
        nowMs
        began=$ms
        "$@" && return 0
        ((began < deadline)) || return 1
        sleep 0.02
    done
}

# --- the X server ----------------------------------------------------------------------------

# startX: a private Xvfb on a free display number; sets DISPLAY and scratch, cleaned up on exit.
startX() {
    local tool
    for tool in Xvfb xdotool xprop xwininfo xrdb import convert; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run tools/install-deps"
    done
    scratch=$(mktemp -d)
    trap stopAll EXIT
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${screenWidth}x${screenHeight}x24" \
        3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfbPid=$!
    waitUntil 10000 test -s "$scratch/display" || fail "Xvfb did not start: $(<"$scratch/xvfb.log")"
    export DISPLAY=":$(<"$scratch/display")"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER GDK_SCALE
    if ((desktopDpi != 96)); then
        echo "Xft.dpi: $desktopDpi" | xrdb -nocpp -merge - || fail "xrdb could not set Xft.dpi"
    fi
    # A window manager would have created this atom; SDL marks a borderless window with it only
    # when it exists (-noreset keeps it after xprop disconnects).
    xprop -root -f _MORBELA_E2E 32a -set _MORBELA_E2E _MOTIF_WM_HINTS
}

# stopAll: on exit; a failed session leaves a last screenshot of what was on the screen.
stopAll() {
    local status=$?
    # The clean-up goes on whatever fails in it: a game or Xvfb left running holds the test's
    # output open. In a subshell: a script with no screenshot folder ends the shell that takes
    # the shot.
    trap '' PIPE
    set +e
    ((status == 0)) || [[ -z ${mainX-} ]] || (shot failed) 2>/dev/null
    # Either may have ended already (a test may take the X server away).
    [[ -z ${gamePid-} ]] || kill -KILL "$gamePid" 2>/dev/null || true
    [[ -z ${xvfbPid-} ]] || kill "$xvfbPid" 2>/dev/null || true
    wait 2>/dev/null
    savePictures
    rm -rf "$scratch"
}

# startGame <morbela> [<arguments>]: starts the game (or a command that runs it) with its output
# kept in scratch; sets gamePid.
startGame() {
    "$@" >"$scratch/game.out" 2>"$scratch/game.err" &
    gamePid=$!
}

# loseDisplay: the X server ends under the game; sets lostDisplayName to how the game names it.
loseDisplay() {
    lostDisplayName="display $DISPLAY"
    kill "$xvfbPid"
}

gameRunning() { kill -0 "$gamePid" 2>/dev/null; }

# --- what the desktops' primitives share -------------------------------------------------------

# lastLine <file>: for a one-line message.
lastLine() { grep -v '^\s*$' "$1" 2>/dev/null | tail -n 1; }

# endGroup <pid>: a process group this script started, asked to end, then made to.
endGroup() {
    [[ -n $1 ]] || return 0
    kill -TERM -- "-$1" 2>/dev/null || return 0
    waitUntil 3000 eval "! kill -0 -- -$1 2>/dev/null" || kill -KILL -- "-$1" 2>/dev/null || true
}

# endOnSignals: a test stopped from outside (or whose output's reader went away, | head) still
# takes its desktop down, through the EXIT trap.
endOnSignals() {
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 141' PIPE
}
gameEnded() { ! gameRunning; }

# --- windows ---------------------------------------------------------------------------------

# windowGeometry <id>: "x y width height" on the screen.
windowGeometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# visibleWindows: one line "id x y width height" per window of the game that is on the screen.
visibleWindows() {
    local id
    for id in $(xdotool search --onlyvisible --class morbela 2>/dev/null); do
        echo "$id $(windowGeometry "$id")"
    done
}

# findWindow <width> <height>: sets foundId, foundX, foundY to the visible window of that size.
findWindow() {
    local id x y w h
    while read -r id x y w h; do
        if ((w == $1 && h == $2)); then
            foundId=$id foundX=$x foundY=$y
            return 0
        fi
    done < <(visibleWindows)
    return 1
}

noWindowOf() { ! findWindow "$1" "$2"; }

windowCount() { visibleWindows | wc -l; }

# centred <x> <y> <width> <height>: the window stands in the middle of the screen, to a pixel.
centred() {
    local dx=$(($1 - (screenWidth - $3) / 2)) dy=$(($2 - (screenHeight - $4) / 2))
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}

# frameless <id>: the window asks the window manager for no frame; sets frameFacts to what it
# asks for.
frameless() {
    frameFacts=$(xprop -id "$1" _MOTIF_WM_HINTS)
    # flags, functions, decorations, ...: the decorations field is in use and asks for none
    [[ $frameFacts =~ =\ (0x[0-9a-f]+),\ 0x[0-9a-f]+,\ (0x[0-9a-f]+) ]] &&
        ((BASH_REMATCH[1] & 2 && BASH_REMATCH[2] == 0))
}

# --- input -----------------------------------------------------------------------------------

# clickAt <originX> <originY> <x> <y>: a left click at a point (design pixels) of the window at
# that origin. mousemove --sync waits many seconds when the pointer stands there already.
clickAt() {
    local x=$(($1 + $3 * scale)) y=$(($2 + $4 * scale))
    if [[ $(xdotool getmouselocation) == "x:$x y:$y "* ]]; then
        xdotool click 1
    else
        xdotool mousemove --sync "$x" "$y" click 1
    fi
}

# press <key...>: keys as typed on the keyboard; they go to the window under the pointer.
press() { xdotool key --delay 40 "$@"; }

# --- pixels ----------------------------------------------------------------------------------

# grab <left> <top> <width> <height> <format>: prints an ImageMagick format evaluated over that
# part of the screen as it is shown, in one grab that is also kept as the picture last seen. The
# root is read as one picture: ImageMagick's x: reader instead pieces the screen together from the
# windows it finds, and takes a window lying wholly inside another of the same colormap (every
# window of a program under Wine) as drawn by that one, where it reads black.
grab() {
    import -silent -window root -crop "$3x$4+$1+$2" +repage -format "$5" -identify "$scratch/seen.ppm"
}

# pixels <format>: grab over the main window (dialogs on top included).
pixels() { grab "$mainX" "$mainY" "$mainWidth" "$mainHeight" "$1"; }

# shotSeen <name>: keeps the picture the last check saw as the next numbered screenshot. Shots
# become PNG files at the end, so taking one costs no time in a step that races the falling trio.
shotNumber=0
shotSeen() {
    shotNumber=$((shotNumber + 1))
    cp "$scratch/seen.ppm" "$(printf '%s/%02d-%s.ppm' "$shots" "$shotNumber" "$1")"
}

# shot <name>: the main window as it is now, as the next numbered screenshot.
shot() {
    pixels "" >/dev/null
    shotSeen "$1"
}

savePictures() {
    [[ -n ${shots-} ]] || return 0
    local picture
    for picture in "$shots"/*.ppm; do
        # No picture at all (a session that failed before its first) is no failure of its own.
        [[ -e $picture ]] || continue
        convert "$picture" "${picture%.ppm}.png" && rm "$picture"
    done
}

# A map is the well as 150 letters, row by row from the top: "." empty; o, r, b an orange, red or
# blue stone; O, R, B the skull stones; "?" anything else. Each cell is read at three pixels of
# its picture: a face pixel at its top-left for the colour, and the two eye sockets, which are
# black only on a skull stone.
cellFormat=""
for ((r = 0; r < rows; r++)); do
    for ((c = 0; c < cols; c++)); do
        x=$((wellLeft + c * cellsize + 1)) y=$((wellTop + r * cellsize + 1))
        cellFormat+="%[hex:p{$(((x + 2) * scale)),$(((y + 2) * scale))}] "
        cellFormat+="%[hex:p{$(((x + 7) * scale)),$(((y + 10) * scale))}] "
        cellFormat+="%[hex:p{$(((x + 17) * scale)),$(((y + 10) * scale))}] "
    done
done
unset r c x y

# An awk function: a pixel's hex colour as RRGGBB, from 8 or 16 bits per channel, as
# ImageMagick was built.
readonly awkRgb='function rgb(hex) {
        return length(hex) == 12 ? substr(hex, 1, 2) substr(hex, 5, 2) substr(hex, 9, 2) : hex
    }'

# colourLetters: turns "face eye eye" hex triples into the letters of a map.
colourLetters() {
    awk "$awkRgb"'
    {
        for (i = 1; i + 2 <= NF; i += 3) {
            face = rgb($i)
            letter = face == "000000" ? "." : face == "FFB529" ? "o" : face == "FF2910" ? "r" : face == "1842FF" ? "b" : "?"
            if (letter ~ /[orb]/ && rgb($(i + 1)) == "000000" && rgb($(i + 2)) == "000000") letter = toupper(letter)
            printf "%s", letter
        }
    }'
}

# readWell: sets map to the well now on the screen, readMs to when this grab began and
# earlierReadMs to when the one before it began.
readWell() {
    earlierReadMs=${readMs-0}
    nowMs
    readMs=$ms
    map=$(pixels "$cellFormat" | colourLetters)
    echo "$((readMs - startMs)) $map" >>"$scratch/looks"
}

# lastLooks: the last wells read, side by side, oldest first, each under the time its look began:
# what led to a failure.
lastLooks() {
    [[ -s ${scratch-}/looks ]] || return 0
    local looks=() look well line times="" r
    mapfile -t looks < <(tail -n 4 "$scratch/looks")
    for look in "${looks[@]}"; do times+=$(printf '%-12s' "${look%% *} ms"); done
    echo "the last looks at the well:"
    echo "    $times"
    for ((r = 0; r < rows; r++)); do
        line=""
        for look in "${looks[@]}"; do
            well=${look#* }
            line+="${well:r*cols:cols}  "
        done
        echo "    $line"
    done
}

cellAt() { echo "${1:$((($3 - 1) * cols + $2 - 1)):1}"; }

# setCell <map> <col> <row> <letter>: the map with that cell changed.
setCell() {
    local i=$((($3 - 1) * cols + $2 - 1))
    echo "${1:0:i}$4${1:i+1}"
}

# showMap <map>: the map as the well looks, for messages.
showMap() {
    local r
    for ((r = 0; r < rows; r++)); do printf '    %s\n' "${1:r*cols:cols}"; done
}

# rowsOf <map> <first> <last>: only those rows of the map, the others emptied.
rowsOf() {
    local out="" r
    for ((r = 1; r <= rows; r++)); do
        if ((r >= $2 && r <= $3)); then out+=${1:(r - 1)*cols:cols}; else out+=$emptyRow; fi
    done
    echo "$out"
}

# A trio is "col,row,letter" three times, in map order (top to bottom, left to right).

# trioIn <map> <settled>: the stones taken in the map but free in the settled well.
trioIn() {
    local i cells=()
    for ((i = 0; i < rows * cols; i++)); do
        [[ ${1:i:1} != . && ${2:i:1} == . ]] && cells+=("$((i % cols + 1)),$((i / cols + 1)),${1:i:1}")
    done
    echo "${cells[*]}"
}

# placeTrio <map> <trio>: the map with the trio's stones drawn in.
placeTrio() {
    local well=$1 cell c r k
    for cell in $2; do
        IFS=, read -r c r k <<<"$cell"
        well=$(setCell "$well" "$c" "$r" "$k")
    done
    echo "$well"
}

# moveTrio <trio> <move> <fallen rows>: where the trio stands after the move and the fall.
# Turning a lying trio stands it up with its left stone on top; turning it back lays the top
# stone to the right.
moveTrio() {
    local -a c r k
    local cell i=0 d=$3
    for cell in $1; do IFS=, read -r "c[i]" "r[i]" "k[i]" <<<"$cell" && i=$((i + 1)); done
    case $2 in
    turn) if lying "$1"; then moveTrio "$1" upright "$d"; else moveTrio "$1" flat "$d"; fi ;;
    left) echo "$((c[0] - 1)),$((r[0] + d)),${k[0]} $((c[1] - 1)),$((r[1] + d)),${k[1]} $((c[2] - 1)),$((r[2] + d)),${k[2]}" ;;
    right) echo "$((c[0] + 1)),$((r[0] + d)),${k[0]} $((c[1] + 1)),$((r[1] + d)),${k[1]} $((c[2] + 1)),$((r[2] + d)),${k[2]}" ;;
    none) echo "${c[0]},$((r[0] + d)),${k[0]} ${c[1]},$((r[1] + d)),${k[1]} ${c[2]},$((r[2] + d)),${k[2]}" ;;
    down) echo "${c[0]},$((r[0] + d + 1)),${k[0]} ${c[1]},$((r[1] + d + 1)),${k[1]} ${c[2]},$((r[2] + d + 1)),${k[2]}" ;;
    upright) echo "${c[1]},$((r[1] + d - 1)),${k[0]} ${c[1]},$((r[1] + d)),${k[1]} ${c[1]},$((r[1] + d + 1)),${k[2]}" ;;
    flat) echo "$((c[1] - 1)),$((r[1] + d)),${k[2]} ${c[1]},$((r[1] + d)),${k[1]} $((c[1] + 1)),$((r[1] + d)),${k[0]}" ;;
    esac
}

# lying <trio>: its three stones side by side in one row.
lying() {
    local a b c
    read -r a b c <<<"$1"
    [[ $a =~ ^([0-9]+),([0-9]+), ]] || return 1
    local col=${BASH_REMATCH[1]} row=${BASH_REMATCH[2]}
    [[ $b == "$((col + 1)),$row,"? && $c == "$((col + 2)),$row,"? ]]
}

# standing <trio>: its three stones one above another.
standing() {
    local a b c
    read -r a b c <<<"$1"
    [[ $a =~ ^([0-9]+),([0-9]+), ]] || return 1
    local col=${BASH_REMATCH[1]} row=${BASH_REMATCH[2]}
    [[ $b == "$col,$((row + 1)),"? && $c == "$col,$((row + 2)),"? ]]
}

# landed <settled> <trio>: the well after the trio's stones have fallen as far as they can, lowest
# stone first so that a standing trio piles up in its column.
landed() {
    local well=$1 cell c r k
    for cell in $(tr ' ' '\n' <<<"$2" | sort -t, -k2,2nr); do
        IFS=, read -r c r k <<<"$cell"
        while ((r < rows)) && [[ $(cellAt "$well" "$c" $((r + 1))) == . ]]; do r=$((r + 1)); done
        well=$(setCell "$well" "$c" "$r" "$k")
    done
    echo "$well"
}

# roomBelow <settled> <trio>: the rows the trio can still fall before it lands.
roomBelow() {
    local cell c r k below room=$rows
    for cell in $2; do
        IFS=, read -r c r k <<<"$cell"
        below=0
        while ((r + below < rows)) && [[ ${1:(r + below) * cols + c - 1:1} == . ]]; do below=$((below + 1)); done
        ((below < room)) && room=$below
    done
    echo "$room"
}

# hasLine <map>: three stones of one colour side by side or one above another.
hasLine() {
    local well=${1,,} c r k
    for ((r = 1; r <= rows; r++)); do
        for ((c = 1; c <= cols; c++)); do
            k=${well:(r - 1)*cols+c-1:1}
            [[ $k == . ]] && continue
            ((c <= cols - 2)) && [[ ${well:(r - 1)*cols+c:1}${well:(r - 1)*cols+c+1:1} == "$k$k" ]] && return 0
            ((r <= rows - 2)) && [[ ${well:r*cols+c-1:1}${well:(r + 1)*cols+c-1:1} == "$k$k" ]] && return 0
        done
    done
    return 1
}

# --- the main window's other parts -----------------------------------------------------------

# The next trio's colours, read from the faces of the three preview cells (their eyes given as
# white: the preview shows plain stones only).
previewFormat=""
for x in 419 445 471; do previewFormat+="%[hex:p{$((x * scale)),$((372 * scale))}] FFFFFF FFFFFF "; done
unset x
readonly previewFormat
readPreview() { pixels "$previewFormat" | colourLetters; }

# A greyed button face has every pixel with an odd column plus row black; an active one has no
# black pixel at all. Four such pixels spread over the face tell the two apart.
declare -A buttonLeftTop=([play]="8 152" [pause]="8 203" [help]="8 254" [info]="8 305" [exit]="8 356")
buttonFace() {
    local x y dx dy format=""
    read -r x y <<<"${buttonLeftTop[$1]}"
    while read -r dx dy; do
        format+="%[hex:p{$(((x + dx) * scale)),$(((y + dy) * scale))}] "
    done <<<$'1 0\n20 15\n71 30\n110 41'
    case $(pixels "$format" | tr ' ' '\n' | grep -c '^0\+$') in
    4) echo greyed ;;
    0) echo active ;;
    *) echo unclear ;;
    esac
}

# pauseIs <face>: the Pause button shows that face (active while a game runs).
pauseIs() { [[ $(buttonFace pause) == "$1" ]]; }

# --- what more than one script needs -----------------------------------------------------------

# startShown: the main window is on the screen with its start picture (Play active, Pause
# greyed); sets mainId, mainX and mainY. A desktop may name a window before it shows it, and a
# click then would meet nothing, or the window beneath.
startShown() {
    findWindow "$mainWidth" "$mainHeight" || return 1
    mainId=$foundId mainX=$foundX mainY=$foundY
    [[ $(buttonFace play) == active && $(buttonFace pause) == greyed ]]
}

# startMainWindow <command...>: starts the game and waits for its main window, painted; sets
# mainId, mainX and mainY. A slow start (under valgrind, Wine) is given the time it needs.
startMainWindow() {
    startGame "$@"
    waitUntil "${startTimeoutMs:-5000}" startShown && return 0
    findWindow "$mainWidth" "$mainHeight" ||
        fail "no $mainWidth × $mainHeight window appeared: $(cat "$scratch/game.err")"
    fail "the main window is not painted: Play reads $(buttonFace play), Pause $(buttonFace pause)"
}

# What each dialog shows once painted, in its own design pixels: "x y RRGGBB" for its
# background, a label's face or a picture. A window left unpainted reads black there.
declare -A dialogMarks=(
    [help]="480 130 1842FF  346 179 E0E0E0  400 250 707070"
    [about]="400 20 FF9740  250 124 0000FF"
    [confirmation]="4 40 FF9740  34 52 0000FF  98 52 0000FF"
)

# dialogPainted <dialog> <width> <height>: the window of that size shows the dialog's marks
# (the grab is the picture last seen); sets foundX and foundY, and marksSeen and marksExpected
# ("x,y:RRGGBB ...") for messages.
dialogPainted() {
    local marks i points="" format="" seen
    marksSeen="no window" marksExpected=""
    read -ra marks <<<"${dialogMarks[$1]}"
    for ((i = 0; i < ${#marks[@]}; i += 3)); do
        points+="${marks[i]},${marks[i + 1]} "
        format+="%[hex:p{$((marks[i] * scale)),$((marks[i + 1] * scale))}] "
        marksExpected+="${marks[i]},${marks[i + 1]}:${marks[i + 2]} "
    done
    findWindow "$2" "$3" || return 1
    seen=$(grab "$foundX" "$foundY" "$2" "$3" "$format")
    marksSeen=$(awk -v points="$points" "$awkRgb"'
        { split(points, at, " "); for (i = 1; i <= NF; i++) printf "%s:%s ", at[i], rgb($i) }' <<<"$seen")
    [[ $marksSeen == "$marksExpected" ]]
}

# expectPainted <dialog> <width> <height>: the open dialog comes to show its marks; its grab is
# then the picture last seen.
expectPainted() {
    waitUntil 2000 dialogPainted "$@" ||
        fail "the $1 dialog is not painted: it should read ${marksExpected% }, reads ${marksSeen% }"
}

# gameOverShown: the game-over box is on the screen.
gameOverShown() { findWindow "$gameOverWidth" "$gameOverHeight"; }

# wellCovered: Pause's cover, stones in every cell.
wellCovered() {
    readWell
    [[ $map != *[.?]* ]]
}

# skullsOf <map>: only the skull stones of a map; a new game almost surely places them elsewhere.
skullsOf() { tr 'orb?' '....' <<<"$1"; }

# endsWithOk: paused or stopped, Exit → OK ends the program with status 0 and no output.
endsWithOk() {
    clickAt "$mainX" "$mainY" "${exitButton[@]}"
    waitUntil "${dialogTimeoutMs:-2000}" findWindow "$confirmWidth" "$confirmHeight" ||
        fail "Exit should open the confirmation box"
    # A compositor may name the window before it shows it: a click then would meet the main
    # window beneath.
    waitUntil 5000 dialogPainted confirmation "$confirmWidth" "$confirmHeight" ||
        fail "the confirmation box is not painted: it reads ${marksSeen% }"
    clickAt "$foundX" "$foundY" "${okLabel[@]}"
    waitUntil "${exitTimeoutMs:-3000}" gameEnded || fail "the program should end after OK"
    local status=0
    wait "$gamePid" || status=$?
    gamePid=
    ((status == 0)) || fail "the program ended with status $status: $(cat "$scratch/game.err")"
}

# The same primitives on a Wayland desktop, in place of these.
case ${MORBELA_E2E_DESKTOP:-x11} in
x11) ;;
wayland) source "$(dirname "${BASH_SOURCE[0]}")/waylandsession.sh" ;;
gnome) source "$(dirname "${BASH_SOURCE[0]}")/gnomesession.sh" ;;
kde) source "$(dirname "${BASH_SOURCE[0]}")/kdesession.sh" ;;
*) fail "MORBELA_E2E_DESKTOP is x11, wayland, gnome or kde, not $MORBELA_E2E_DESKTOP" ;;
esac
