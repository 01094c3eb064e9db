# The same primitives on a Wayland desktop: a headless sway with its default tiling configuration
# (and Xwayland, so DISPLAY is set as on a real desktop), the game as its native client, input
# through wayvnc's virtual pointer and keyboard, screenshots by grim. Sourced by xsession.sh when
# MORBELA_E2E_DESKTOP=wayland; what it defines replaces the X primitives of the same names.
#
# Sizes and points stay in device pixels, as in the X session: sway speaks in logical pixels, which
# are scaled by the output's scale (MORBELA_E2E_SCALE) here. MORBELA_E2E_SCREEN is the output's
# mode in device pixels: 1600x1200 at scale 2 is the X session's logical 800 × 600.
#
# sway runs headless only as a plain user: as root, sway, wayvnc, grim and the game run as the
# user morbela-e2e (created when missing), with a runtime folder of their own.
#
# MORBELA_E2E_FORCE_FLOAT=1 floats every window (a config line), for a game that does not float
# its windows itself on a tiling desktop. MORBELA_E2E_GAME_DISPLAY=0 starts the game without
# DISPLAY, so that only Wayland is there for it. MORBELA_E2E_SWAY_DEBUG=1 has sway log all it
# does (-d) into its log, which a failed session leaves beside its screenshots.

waylandHere=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly waylandHere
readonly desktopUserName=morbela-e2e
readonly desktopOutput=HEADLESS-1
gameDisplay=$([[ ${MORBELA_E2E_GAME_DISPLAY:-1} == 0 ]] && echo no || echo yes)

# --- the desktop's user ------------------------------------------------------------------------

# desktopUser: sets asUser, the command prefix that runs a program as the desktop's user with the
# desktop's environment (none of the test's own), and desk, a folder that user owns.
desktopUser() {
    local home=$HOME prefix=()
    desk=$(mktemp -d "${TMPDIR:-/tmp}/morbela-e2e.XXXXXX")
    if ((EUID == 0)); then
        id -u "$desktopUserName" >/dev/null 2>&1 ||
            useradd -m -s /usr/sbin/nologin "$desktopUserName" ||
            fail "cannot create the user $desktopUserName that runs sway"
        home=$(getent passwd "$desktopUserName" | cut -d: -f6)
        chown "$desktopUserName:" "$desk"
        prefix=(setpriv "--reuid=$desktopUserName" "--regid=$desktopUserName" --init-groups)
    fi
    chmod 0755 "$desk"
    runtimeDir=$desk/runtime
    "${prefix[@]}" mkdir -m 0700 "$runtimeDir" "$desk/bin"
    asUser=("${prefix[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG=C.UTF-8
        XDG_RUNTIME_DIR="$runtimeDir")
}

# blankPointer: an Xcursor theme "default" whose every pointer is one transparent pixel, for sway
# and the game (XCURSOR_PATH). The compositor draws the pointer into the output, so grim's
# pictures would show it over the game; grabs under X show no pointer either.
blankPointer() {
    local folder=$desk/cursors/default/cursors name
    mkdir -p "$folder"
    # Header (magic, size, version, one entry), the entry (image, nominal size 24, where), then
    # the image: its header, 1 × 1, hot spot 0,0, no delay, one ARGB pixel 0.
    {
        printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0'
        printf '\x02\0\xfd\xff\x18\0\0\0\x1c\0\0\0'
        printf '\x24\0\0\0\x02\0\xfd\xff\x18\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0'
        printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
    } >"$folder/left_ptr"
    # The names sway and SDL ask for.
    for name in default text pointer wait crosshair progress nwse-resize nesw-resize ew-resize \
        ns-resize move all-scroll not-allowed grabbing grab xterm watch tcross top_left_corner \
        top_right_corner bottom_left_corner bottom_right_corner sb_h_double_arrow \
        sb_v_double_arrow fleur pirate hand1 hand2 left_side right_side top_side bottom_side; do
        ln -s left_ptr "$folder/$name"
    done
    chmod -R a+rX "$desk/cursors"
    pointerEnv=(XCURSOR_PATH="$desk/cursors" XCURSOR_THEME=default XCURSOR_SIZE=24)
}

# --- the compositor ----------------------------------------------------------------------------

# swayConfig: the default configuration, with the output's mode and Xwayland.
swayConfig() {
    echo "include /etc/sway/config"
    echo "output $desktopOutput resolution ${screenWidth}x$screenHeight scale $scale"
    echo "xwayland enable"
    if [[ ${MORBELA_E2E_FORCE_FLOAT-} == 1 ]]; then
        echo 'for_window [app_id=".*"] floating enable'
        echo 'for_window [class=".*"] floating enable'
    fi
}

# waylandSocketUp: sway listens for clients and for commands; sets waylandDisplay and swaySocket.
waylandSocketUp() {
    local display ipc
    for display in "$runtimeDir"/wayland-*; do
        [[ -S $display ]] || continue
        for ipc in "$runtimeDir"/sway-ipc.*.sock; do
            [[ -S $ipc ]] || continue
            waylandDisplay=${display##*/} swaySocket=$ipc
            return 0
        done
    done
    return 1
}

swayGone() { ! kill -0 "$swayPid" 2>/dev/null; }

# startSway: the compositor, its output set, and DISPLAY of its Xwayland read back.
startSway() {
    swayConfig >"$desk/sway.config"
    chmod 0644 "$desk/sway.config"
    # A process group of its own: sway, Xwayland and the bar end together.
    "${asUser[@]}" "${pointerEnv[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        setsid sway ${MORBELA_E2E_SWAY_DEBUG:+-d} -c "$desk/sway.config" >"$scratch/sway.log" 2>&1 &
    swayPid=$!
    waitUntil 10000 waylandSocketUp ||
        fail "sway did not start: $(lastLine "$scratch/sway.log" || echo 'no word from it in 10 s')"
    swayCommand -t get_outputs >/dev/null || fail "sway does not answer on $swaySocket"
    local size
    size=$(swayCommand -t get_outputs -r | /usr/bin/python3 -c '
import json, sys
for o in json.load(sys.stdin):
    if o["name"] == sys.argv[1]:
        mode = o["current_mode"]
        print("%dx%d@%g" % (mode["width"], mode["height"], o["scale"]))
        break
else:
    print("missing")
' "$desktopOutput")
    [[ $size == "${screenWidth}x$screenHeight@$scale" ]] ||
        fail "sway's $desktopOutput is $size, not ${screenWidth}x$screenHeight at scale $scale"
    # Xwayland's display is in sway's environment only; its programs inherit it.
    swayCommand exec "printf %s \"\$DISPLAY\" >$desk/display" >/dev/null
    waitUntil 5000 test -s "$desk/display" || fail "sway has no Xwayland: DISPLAY is not set in its programs"
    xDisplay=$(<"$desk/display")
}

# swayCommand <swaymsg arguments...>: asks the running sway, as its user.
swayCommand() { "${asUser[@]}" SWAYSOCK="$swaySocket" swaymsg "$@"; }

# --- input -------------------------------------------------------------------------------------

vncSocketUp() { [[ -S $runtimeDir/vnc.sock ]]; }

# startHand: wayvnc on the output and the helper that keeps its pointer and keyboard.
startHand() {
    "${asUser[@]}" WAYLAND_DISPLAY="$waylandDisplay" \
        setsid wayvnc --unix-socket --output="$desktopOutput" "$runtimeDir/vnc.sock" \
        >"$scratch/wayvnc.log" 2>&1 &
    wayvncPid=$!
    waitUntil 10000 vncSocketUp ||
        fail "wayvnc did not start: $(lastLine "$scratch/wayvnc.log" || echo 'no word from it in 10 s')"
    mkfifo "$scratch/hand.in" "$scratch/hand.out"
    /usr/bin/python3 "$waylandHere/vncinput.py" "$runtimeDir/vnc.sock" \
        <"$scratch/hand.in" >"$scratch/hand.out" 2>"$scratch/hand.err" &
    handPid=$!
    # Opened both ways, a pipe never blocks the opening; a helper that died shows as no answer.
    exec {handIn}<>"$scratch/hand.in" {handOut}<>"$scratch/hand.out"
    local ready
    if ! read -r -t 10 -u "$handOut" ready || [[ $ready != "ready $screenWidth $screenHeight" ]]; then
        fail "no input through wayvnc: $(lastLine "$scratch/hand.err" || echo "${ready:-no answer in 10 s}")"
    fi
}

# hand <command>: one command to the input helper, back once it is done.
hand() {
    local reply
    kill -0 "$handPid" 2>/dev/null || fail "input helper: it has ended: $(lastLine "$scratch/hand.err")"
    echo "$*" >&"$handIn"
    if ! read -r -t 10 -u "$handOut" reply; then
        kill -0 "$handPid" 2>/dev/null || fail "input helper: it has ended: $(lastLine "$scratch/hand.err")"
        fail "input helper: no answer to '$*' in 10 s"
    fi
    [[ $reply == ok ]] || fail "input helper: ${reply#error }"
}

# clickAt <originX> <originY> <x> <y>: a left click at a point (design pixels) of the window at
# that origin.
clickAt() { hand click $(($1 + $3 * scale)) $(($2 + $4 * scale)); }

# press <key...>: keys as typed on the keyboard; they go to the focused window, which focus
# follows to the pointer, as in sway's default.
press() { hand key "$@"; }

# --- the X primitives' replacements ------------------------------------------------------------

# startX: the Wayland desktop in place of the X server; sets scratch, cleaned up on exit.
startX() {
    local tool
    for tool in sway swaymsg wayvnc grim Xwayland setpriv setsid convert identify compare; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run tools/install-deps"
    done
    [[ -x /usr/bin/python3 ]] || fail "/usr/bin/python3 is missing: run tools/install-deps"
    scratch=$(mktemp -d)
    trap stopAll EXIT
    endOnSignals
    desktopUser
    blankPointer
    startSway
    startHand
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER GDK_SCALE
}

stopAll() {
    local status=$?
    # The clean-up goes on whatever fails in it: with the output's reader gone, every message
    # fails, and a desktop left behind would run on.
    trap '' PIPE
    set +e
    # In a subshell: a script with no screenshot folder ends the shell that takes the shot.
    ((status == 0)) || [[ -z ${mainX-} ]] || (shot failed) 2>/dev/null
    # What sway made of the game's windows tells most of a failure.
    if ((status != 0)) && [[ -n ${swaySocket-} ]]; then
        local windows
        windows=$(swayWindows 2>/dev/null) || windows="(sway does not answer)"
        echo "the game's windows on sway (shell, floating, border, x y w h, title):" >&2
        sed 's/^/    /' <<<"${windows:-(none)}" >&2
        # Kept beside the screenshots: scratch goes.
        [[ -z ${shots-} ]] || cp "$scratch/sway.log" "$scratch/wayvnc.log" "$shots/" 2>/dev/null
    fi
    # Quietly: bash would report each job it reaps as killed.
    {
        [[ -z ${gamePid-} ]] || kill -KILL "$gamePid" || true
        [[ -z ${handIn-} ]] || exec {handIn}>&- {handOut}<&-
        [[ -z ${handPid-} ]] || kill "$handPid" || true
        endGroup "${wayvncPid-}"
        endGroup "${swayPid-}"
        wait
    } 2>/dev/null
    savePictures
    rm -rf "$scratch" "${desk-}"
}

# startGame <morbela> [<arguments>]: starts the game as the desktop's user, with DISPLAY unless
# gameDisplay is no; sets gamePid. A program that user cannot reach (a clone in a private folder)
# is run from a copy of the same name: the name is the window's app_id.
startGame() {
    local arg args=() display=()
    for arg; do
        if [[ -f $arg ]] && ! "${asUser[@]}" test -x "$arg"; then
            cp "$arg" "$desk/bin/" && chmod 0755 "$desk/bin/${arg##*/}"
            arg=$desk/bin/${arg##*/}
        fi
        args+=("$arg")
    done
    [[ $gameDisplay == no ]] || display=(DISPLAY="$xDisplay")
    "${asUser[@]}" "${pointerEnv[@]}" WAYLAND_DISPLAY="$waylandDisplay" "${display[@]}" "${args[@]}" \
        >"$scratch/game.out" 2>"$scratch/game.err" &
    gamePid=$!
}

# loseDisplay: sway (and Xwayland with it) ends under the game; sets lostDisplayName to how the
# game names it.
loseDisplay() {
    lostDisplayName="Wayland display $waylandDisplay"
    endGroup "$swayPid"
    swayPid=
}

# startGameWithoutDisplay <morbela> [<arguments>]: as startGame, with Wayland alone.
startGameWithoutDisplay() {
    local gameDisplay=no
    startGame "$@"
}

# gameWindows: one line per window of the game, "id visible shell floating border x y width
# height title", from sway's tree: the rectangle is the window's own (without border or title
# bar), in device pixels.
readonly swayTreeReader='
import json, sys
scale = int(sys.argv[1])
def views(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        if "shell" in child:
            yield child
        yield from views(child)
for v in views(json.load(sys.stdin)):
    name = (v.get("app_id") or (v.get("window_properties") or {}).get("class") or "").lower()
    if name != "morbela":
        continue
    r, w = v["rect"], v["window_rect"]
    print(v["id"], "yes" if v.get("visible") else "no", v["shell"],
          "floating" if v["type"] == "floating_con" else "tiled", v["border"],
          (r["x"] + w["x"]) * scale, (r["y"] + w["y"]) * scale,
          w["width"] * scale, w["height"] * scale, v.get("name") or "")
'
gameWindows() { swayCommand -t get_tree -r | /usr/bin/python3 -c "$swayTreeReader" "$scale"; }

# swayWindows: one line per window of the game, "shell floating border x y width height title"
# (shell xdg_shell or xwayland; floating or tiled; border none, csd, pixel or normal), device
# pixels.
swayWindows() { gameWindows | cut -d' ' -f3-; }

windowGeometry() { gameWindows | awk -v id="$1" '$1 == id { print $6, $7, $8, $9 }'; }

visibleWindows() { gameWindows | awk '$2 == "yes" { print $1, $6, $7, $8, $9 }'; }

# frameless <id>: the game's own window as the game means it on Wayland: native (xdg_shell),
# floating and drawn with no border or title bar by sway; sets frameFacts for messages.
frameless() {
    local shell floating border
    read -r shell floating border < <(gameWindows | awk -v id="$1" '$1 == id { print $3, $4, $5 }')
    frameFacts="${shell:-no such window} (native: xdg_shell), ${floating:-?}, border ${border:-?}"
    [[ $shell == xdg_shell && $floating == floating && $border =~ ^(none|csd)$ ]]
}

# centred <x> <y> <width> <height>: in the middle of the workspace, as sway centres a floating
# window: the output less the bar.
centred() {
    local area dx dy
    read -ra area < <(swayCommand -t get_workspaces -r | /usr/bin/python3 -c '
import json, sys
r = next(w["rect"] for w in json.load(sys.stdin) if w["visible"])
print(*(v * int(sys.argv[1]) for v in (r["x"], r["y"], r["width"], r["height"])))' "$scale")
    dx=$(($1 - area[0] - (area[2] - $3) / 2)) dy=$(($2 - area[1] - (area[3] - $4) / 2))
    ((dx >= -scale && dx <= scale && dy >= -scale && dy <= scale))
}

# grab <left> <top> <width> <height> <format>: as on X, from grim's picture of the output in
# device pixels; grim takes logical pixels, so a part is taken that covers the device pixels
# asked for, and cut down to them.
grab() {
    local left=$(($1 / scale)) top=$(($2 / scale))
    local right=$((($1 + $3 + scale - 1) / scale)) bottom=$((($2 + $4 + scale - 1) / scale))
    "${asUser[@]}" WAYLAND_DISPLAY="$waylandDisplay" \
        grim -t ppm -s "$scale" -g "$left,$top $((right - left))x$((bottom - top))" - |
        convert ppm:- -crop "$3x$4+$(($1 - left * scale))+$(($2 - top * scale))" +repage \
            -format "$5" -identify "$scratch/seen.ppm"
}
