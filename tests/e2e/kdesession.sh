# The same primitives under KDE Plasma's compositor: a headless KWin 5.27 (kwin_wayland --virtual,
# no Xwayland) in a D-Bus session of its own, the game as its native client, input through KWin's
# fake input (tests/e2e/kwininput), screenshots and the game's windows as KWin reports them,
# over its D-Bus (tests/e2e/kwinfacts.py: ScreenShot2 and a KWin script). Sourced by xsession.sh
# when MORBELA_E2E_DESKTOP=kde; it takes the desktop's user, the game's start and the input
# helper's talk from waylandsession.sh, and replaces the rest.
#
# Sizes and points stay in device pixels: KWin speaks in logical pixels, which are scaled by the
# output's scale (MORBELA_E2E_SCALE). MORBELA_E2E_SCREEN is the output's mode in device pixels:
# 2560x1600 at scale 2 is a logical 1280 × 800.
#
# As root, KWin, its helpers and the game run as the user morbela-e2e, with a runtime folder and
# configuration of their own. Debian's kwin_wayland carries a file capability that these machines
# refuse to grant: a copy of it, which carries none, is run instead. KWin lets the helpers in by
# KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 (fake input) and KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1
# (pictures) in its environment. KWin renders with Mesa's software OpenGL (its pictures need
# OpenGL), where it runs no animated effects: windows open and close at once, as KWin has them on
# such a machine. MORBELA_E2E_KWININPUT names the input helper (built by CMake; by default the one
# of the default build).

source "$(dirname "${BASH_SOURCE[0]}")/waylandsession.sh"

kdeHere=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly kdeHere
kwinInput=${MORBELA_E2E_KWININPUT:-$kdeHere/../../build/default/tests/e2e/kwininput}
readonly kwinInput
# Without Xwayland, the game sees Wayland alone; the pointer is no part of KWin's pictures.
gameDisplay=no
pointerEnv=()

# --- the compositor ----------------------------------------------------------------------------

# kwinUp: KWin listens for clients, and its D-Bus session is known; sets waylandDisplay and
# busAddress.
kwinUp() {
    [[ -S $runtimeDir/wayland-kwin && -s $desk/bus ]] || return 1
    waylandDisplay=wayland-kwin
    busAddress=$(<"$desk/bus")
}

# sessionBusConfig: a D-Bus session as the desktop's own, its socket in the runtime folder, which
# goes with the desktop even if the daemon is made to end (the desktop's own leaves it in /tmp).
sessionBusConfig() {
    cat <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$runtimeDir</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

# startKWin: the compositor with one virtual output of the screen's size and scale, in a D-Bus
# session that ends with it.
startKWin() {
    cp /usr/bin/kwin_wayland "$desk/bin/kwin_wayland"
    chmod 0755 "$desk/bin/kwin_wayland"
    sessionBusConfig >"$desk/session-bus.conf"
    chmod 0644 "$desk/session-bus.conf"
    # A process group of its own: KWin and its D-Bus daemon end together.
    "${asUser[@]}" XDG_CONFIG_HOME="$desk/config" XDG_CACHE_HOME="$desk/cache" \
        XDG_DATA_HOME="$desk/data" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        setsid dbus-run-session --config-file="$desk/session-bus.conf" -- \
        sh -c 'printf %s "$DBUS_SESSION_BUS_ADDRESS" >"$0" && exec "$@"' \
        "$desk/bus" "$desk/bin/kwin_wayland" --virtual --socket wayland-kwin \
        --width $((screenWidth / scale)) --height $((screenHeight / scale)) --scale "$scale" \
        --no-lockscreen --no-global-shortcuts --no-kactivities >"$scratch/kwin.log" 2>&1 &
    kwinPid=$!
    waitUntil 10000 kwinUp ||
        fail "KWin did not start: $(lastLine "$scratch/kwin.log" || echo 'no word from it in 10 s')"
    kwinGone && fail "KWin ended: $(lastLine "$scratch/kwin.log")"
    asKWinUser=("${asUser[@]}" WAYLAND_DISPLAY="$waylandDisplay" DBUS_SESSION_BUS_ADDRESS="$busAddress")
}

kwinGone() { ! kill -0 "$kwinPid" 2>/dev/null; }

# loseDisplay: KWin (and its D-Bus session with it) ends under the game; sets lostDisplayName to
# how the game names it.
loseDisplay() {
    lostDisplayName="Wayland display $waylandDisplay"
    endGroup "$kwinPid"
    kwinPid=
}

# helperChannel <name> <command...>: a helper started as KWin's user that reads commands from the
# fifo <name>.in and answers on <name>.out; sets helperPid and the descriptors helperIn and
# helperOut, opened both ways so that opening never blocks and a helper that died shows as no
# answer.
helperChannel() {
    local name=$1
    shift
    mkfifo "$scratch/$name.in" "$scratch/$name.out"
    "${asKWinUser[@]}" "$@" <"$scratch/$name.in" >"$scratch/$name.out" 2>"$scratch/$name.err" &
    helperPid=$!
    exec {helperIn}<>"$scratch/$name.in" {helperOut}<>"$scratch/$name.out"
}

# startFacts: the helper that asks KWin for pictures and windows; KWin's output must have the
# scale asked for.
startFacts() {
    # A copy: the user may not reach this folder (a clone in a private folder).
    cp "$kdeHere/kwinfacts.py" "$desk/bin/kwinfacts.py"
    chmod 0644 "$desk/bin/kwinfacts.py"
    helperChannel facts /usr/bin/python3 "$desk/bin/kwinfacts.py" "$desk"
    factsPid=$helperPid factsIn=$helperIn factsOut=$helperOut
    local ready
    if ! read -r -t 15 -u "$factsOut" ready; then
        fail "KWin's D-Bus: $(lastLine "$scratch/facts.err" || echo 'no answer in 15 s')"
    fi
    [[ $ready == "ready $scale" ]] || fail "KWin's output has scale ${ready#ready }, not $scale"
}

# facts <command>: one command to the facts helper, back once it is done; sets factsAnswer to
# what it answered beyond "ok". Each command carries a tag of its own: an answer that comes after
# its asker gave up (a poll run in a subshell) is passed over.
facts() {
    local tag=$BASHPID.${EPOCHREALTIME/[.,]/} reply=""
    kill -0 "$factsPid" 2>/dev/null || fail "KWin's D-Bus helper has ended: $(lastLine "$scratch/facts.err")"
    echo "$tag $*" >&"$factsIn"
    while [[ ${reply%% *} != "$tag" ]]; do
        if ! IFS= read -r -t 15 -u "$factsOut" reply; then
            kill -0 "$factsPid" 2>/dev/null || fail "KWin's D-Bus helper has ended: $(lastLine "$scratch/facts.err")"
            fail "KWin's D-Bus helper: no answer to '${*:0:80}' in 15 s"
        fi
    done
    reply=${reply#* }
    [[ $reply == "ok "* ]] || fail "KWin's D-Bus helper: ${reply#error }"
    factsAnswer=${reply#ok }
}

# startHand: KWin's fake pointer and keyboard, kept by kwininput for the whole session; its output
# must be the screen asked for.
startHand() {
    [[ -x $kwinInput ]] ||
        fail "no input helper at $kwinInput: build it (cmake --build --preset default --target kwininput) or set MORBELA_E2E_KWININPUT"
    cp "$kwinInput" "$desk/bin/kwininput"
    chmod 0755 "$desk/bin/kwininput"
    helperChannel hand "$desk/bin/kwininput"
    # The names waylandsession.sh's hand uses.
    handPid=$helperPid handIn=$helperIn handOut=$helperOut
    local ready
    if ! read -r -t 10 -u "$handOut" ready || [[ $ready != "ready $screenWidth $screenHeight" ]]; then
        fail "no input through KWin: $(lastLine "$scratch/hand.err" || echo "${ready:-no answer in 10 s}")"
    fi
}

# --- the X primitives' replacements ------------------------------------------------------------

# startX: the KDE desktop in place of the X server; sets scratch, cleaned up on exit.
startX() {
    local tool
    for tool in /usr/bin/kwin_wayland dbus-run-session setpriv setsid convert identify compare; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run tools/install-deps"
    done
    /usr/bin/python3 -c 'import dbus, gi' 2>/dev/null ||
        fail "/usr/bin/python3 with python3-dbus and python3-gi is missing: run tools/install-deps"
    ((screenWidth % scale == 0 && screenHeight % scale == 0)) ||
        fail "the screen ${screenWidth}x$screenHeight is no whole number of logical pixels at scale $scale"
    scratch=$(mktemp -d)
    trap stopAll EXIT
    endOnSignals
    desktopUser
    startKWin
    startFacts
    startHand
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER GDK_SCALE
}

stopAll() {
    local status=$?
    # The clean-up goes on whatever fails in it: with the output's reader gone, every message
    # fails, and a desktop left behind would run on.
    trap '' PIPE
    set +e
    if ((status != 0)) && [[ -n ${factsPid-} ]] && kill -0 "$factsPid" 2>/dev/null; then
        [[ -z ${mainX-} ]] || (shot failed) 2>/dev/null
        # What KWin made of the game's windows tells most of a failure.
        local windows
        windows=$( (kdeWindows) 2>/dev/null) || windows="(KWin does not answer)"
        {
            echo "the game's windows on KWin, bottom first (id shown, frame x y w h, surface x y w h,"
            echo "noborder minimized hidden, transient for, title; device pixels):"
            sed 's/^/    /' <<<"${windows:-(none)}"
        } >&2
        [[ -z ${shots-} ]] || printf '%s\n' "$windows" >"$shots/kwin-windows.txt"
    fi
    # Kept beside the screenshots: scratch goes.
    ((status == 0)) || [[ -z ${shots-} || -z ${scratch-} ]] ||
        cp "$scratch/kwin.log" "$scratch/facts.err" "$scratch/hand.err" "$shots/" 2>/dev/null
    # Quietly: bash would report each job it reaps as killed.
    {
        [[ -z ${gamePid-} ]] || kill -KILL "$gamePid" || true
        [[ -z ${handIn-} ]] || exec {handIn}>&- {handOut}<&-
        [[ -z ${factsIn-} ]] || exec {factsIn}>&- {factsOut}<&-
        [[ -z ${handPid-} ]] || kill "$handPid" || true
        [[ -z ${factsPid-} ]] || kill "$factsPid" || true
        endGroup "${kwinPid-}"
        wait
    } 2>/dev/null
    savePictures
    rm -rf "$scratch" "${desk-}"
}

# kdeWindows: one line per window of the game that KWin lists, bottom of the stack first: "id
# shown frameX frameY frameW frameH x y width height noborder minimized hidden transientFor title",
# where x y width height are the game's own surface; device pixels.
kdeWindows() {
    facts windows "$desk/windows.txt"
    awk -v s="$scale" '{
        for (i = 3; i <= 10; i++) $i = int($i * s + 0.5)
        print
    }' "$desk/windows.txt"
}

windowGeometry() { kdeWindows | awk -v id="$1" '$1 == id { print $7, $8, $9, $10 }'; }

visibleWindows() { kdeWindows | awk '$2 == "yes" { print $1, $7, $8, $9, $10 }'; }

# listedWindows: one line per window of the game in KWin's list, shown or not (minimized or
# hidden): "id visible x y width height title". KWin 5.27 lists a window from its first picture
# until the game unmaps or destroys it; a window mapped anew is a new one to KWin.
listedWindows() {
    kdeWindows | awk '{
        title = ""
        for (i = 15; i <= NF; i++) title = title (i > 15 ? " " : "") $i
        print $1, $2, $7, $8, $9, $10, title
    }'
}

# frameless <id>: the game's own window as the game means it: native (KWin runs no Xwayland) and
# without a frame drawn by KWin, whose frame is then the game's surface and no larger; sets
# frameFacts for messages.
frameless() {
    local fields
    read -ra fields < <(kdeWindows | awk -v id="$1" '$1 == id')
    if ((${#fields[@]} < 11)); then
        frameFacts="no such window"
        return 1
    fi
    frameFacts="native; KWin's frame ${fields[2]},${fields[3]} ${fields[4]}×${fields[5]} around"
    frameFacts+=" the surface ${fields[6]},${fields[7]} ${fields[8]}×${fields[9]}"
    [[ "${fields[*]:2:4}" == "${fields[*]:6:4}" ]]
}

# centred <x> <y> <width> <height>: where KWin's placement may put a window. A Wayland client
# cannot place itself, so the main window (of the main window's size) is only asked to lie wholly
# on the output; any other window is a dialog, asked to stand across the middle of the main
# window (mainX, mainY and mainWidth are set by then) with its top inside the main window. KWin
# 5.27 centres a dialog on its main window in whole logical pixels, the middle rounded and then
# QRect::moveCenter's bias: up to 1.5 logical pixels right of the exact middle.
centred() {
    if (($3 == mainWidth && $4 == mainHeight)); then
        (($1 >= 0 && $2 >= 0 && $1 + $3 <= screenWidth && $2 + $4 <= screenHeight))
    else
        # Twice the distance between the middles.
        local dx=$((2 * $1 + $3 - 2 * mainX - mainWidth))
        ((dx >= -3 * scale && dx <= 3 * scale && $2 >= mainY && $2 < mainY + mainHeight))
    fi
}

# grab <left> <top> <width> <height> <format>: as on X, from KWin's picture in device pixels;
# KWin takes logical pixels, so a part is taken that covers the device pixels asked for, and cut
# down to them. A format of pixels' colours alone (%[hex:p{x,y}], as the checks read the screen)
# is answered by the helper itself: ImageMagick's start would double the time of a look at the
# well at scale 2, and the falling trio does not wait.
grab() {
    local left=$(($1 / scale)) top=$(($2 / scale))
    local right=$((($1 + $3 + scale - 1) / scale)) bottom=$((($2 + $4 + scale - 1) / scale))
    local plain='^([^%\\]|%\[hex:p\{[0-9]+,[0-9]+\}\])*$' format=$5
    [[ $format =~ $plain ]] || format=""
    facts grab "$left" "$top" $((right - left)) $((bottom - top)) \
        $(($1 - left * scale)) $(($2 - top * scale)) "$3" "$4" "$desk/seen.ppm" "$format"
    mv -f "$desk/seen.ppm" "$scratch/seen.ppm"
    if [[ $format == "$5" ]]; then
        printf '%s' "$factsAnswer"
    else
        convert "$scratch/seen.ppm" -format "$5" info:
    fi
}
