# The same primitives under GNOME's own compositor: a headless gnome-shell (Wayland only, no
# Xwayland) on a virtual monitor, the game as its native client. A helper, gnomeinput.py, holds a
# remote desktop session of mutter for the pointer and keyboard, and asks the shell itself for
# screenshots and for the window list (its Screenshot and Eval, opened by --unsafe-mode). Sourced
# by xsession.sh when MORBELA_E2E_DESKTOP=gnome; what it defines replaces the X primitives of the
# same names.
#
# Sizes and points are in device pixels, as in the X session: MORBELA_E2E_SCREEN is the virtual
# monitor's mode (the CTest entries use 1280x800, and 2560x1600 at scale 2, which mutter refuses
# on a smaller one) and MORBELA_E2E_SCALE its scale, set before the shell starts (monitors.xml).
# Mutter lays its monitors out in device pixels (no fractional scaling), so the shell's window
# rectangles, its screenshots and the pointer's points all are in device pixels too.
#
# The shell runs as the user morbela-e2e (created when missing) with a runtime folder, settings
# (GLib's keyfile backend: no animations, no banners, no hot corner) and session and system buses
# of its own: it will not start without a system bus, and nothing on these buses is started on
# demand. PipeWire runs beside it: mutter's remote desktop session needs it for the screen cast
# that gives the pointer its absolute points.

gnomeHere=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly gnomeHere
readonly desktopUserName=morbela-e2e
readonly waylandDisplay=wayland-0

# --- the desktop's user ------------------------------------------------------------------------

# desktopUser: sets asUser, the command prefix that runs a program as the desktop's user with the
# desktop's environment (none of the test's own), and desk, a folder that user owns, which holds
# the desktop's runtime folder, settings, buses and screenshots.
desktopUser() {
    local home=$HOME prefix=()
    desk=$(mktemp -d "${TMPDIR:-/tmp}/morbela-e2e.XXXXXX")
    if ((EUID == 0)); then
        id -u "$desktopUserName" >/dev/null 2>&1 ||
            useradd -m -s /usr/sbin/nologin "$desktopUserName" ||
            fail "cannot create the user $desktopUserName that runs gnome-shell"
        home=$(getent passwd "$desktopUserName" | cut -d: -f6)
        chown "$desktopUserName:" "$desk"
        prefix=(setpriv "--reuid=$desktopUserName" "--regid=$desktopUserName" --init-groups)
    fi
    chmod 0755 "$desk"
    runtimeDir=$desk/runtime
    "${prefix[@]}" mkdir -m 0700 "$runtimeDir" "$desk/bin" "$desk/config" "$desk/data" "$desk/cache" \
        "$desk/state"
    asUser=("${prefix[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG=C.UTF-8
        XDG_RUNTIME_DIR="$runtimeDir" XDG_CONFIG_HOME="$desk/config" XDG_DATA_HOME="$desk/data"
        XDG_CACHE_HOME="$desk/cache" XDG_STATE_HOME="$desk/state" GSETTINGS_BACKEND=keyfile
        DBUS_SESSION_BUS_ADDRESS="unix:path=$runtimeDir/bus"
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$desk/system_bus_socket")
}

# asDesktop <file>: writes standard input to a file the desktop's user reads.
asDesktop() {
    cat >"$1"
    chmod 0644 "$1"
}

# busConfig <session|system> <socket>: a bus that lets its user do anything and starts nothing.
busConfig() {
    cat <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$1</type>
  <listen>unix:path=$2</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

# desktopConfig: the buses', PipeWire's and the shell's settings, and the monitor's scale.
desktopConfig() {
    busConfig session "$runtimeDir/bus" | asDesktop "$desk/session-bus.conf"
    busConfig system "$desk/system_bus_socket" | asDesktop "$desk/system-bus.conf"
    # Only what a screen cast's stream needs: the protocol and nodes made by clients.
    asDesktop "$desk/pipewire.conf" <<EOF
context.properties = {
    core.daemon = true
    core.name = pipewire-0
    support.dbus = false
    mem.allow-mlock = false
    log.level = 1
}
context.spa-libs = {
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
]
EOF
    # Still pictures: no animation to catch half-way, no notification over the game; and no
    # overview opened by a pointer passing the top left corner.
    "${asUser[@]}" mkdir -p "$desk/config/glib-2.0/settings"
    "${asUser[@]}" tee "$desk/config/glib-2.0/settings/keyfile" >/dev/null <<EOF
[org/gnome/desktop/interface]
enable-animations=false
enable-hot-corners=false

[org/gnome/desktop/notifications]
show-banners=false
EOF
    # The virtual monitor's scale, as the display settings would keep it.
    "${asUser[@]}" tee "$desk/config/monitors.xml" >/dev/null <<EOF
<monitors version="2">
  <configuration>
    <logicalmonitor>
      <x>0</x>
      <y>0</y>
      <scale>$scale</scale>
      <primary>yes</primary>
      <monitor>
        <monitorspec>
          <connector>Meta-0</connector>
          <vendor>MetaVendor</vendor>
          <product>MetaVirtualMonitor</product>
          <serial>0x00</serial>
        </monitorspec>
        <mode>
          <width>$screenWidth</width>
          <height>$screenHeight</height>
          <rate>60.000</rate>
        </mode>
      </monitor>
    </logicalmonitor>
  </configuration>
</monitors>
EOF
}

# --- the compositor ----------------------------------------------------------------------------

# startBus <session|system>: a bus daemon in a process group of its own; sets sessionBusPid or
# systemBusPid.
startBus() {
    "${asUser[@]}" setsid dbus-daemon --config-file="$desk/$1-bus.conf" --nofork --print-address \
        >"$scratch/$1-bus.address" 2>"$scratch/$1-bus.log" &
    printf -v "${1}BusPid" %s $!
    waitUntil 10000 test -s "$scratch/$1-bus.address" ||
        fail "the $1 bus did not start: $(lastLine "$scratch/$1-bus.log" || echo 'no word from it in 10 s')"
}

pipewireUp() { [[ -S $runtimeDir/pipewire-0 ]]; }

# startPipewire: PipeWire for the screen cast, in a process group of its own.
startPipewire() {
    "${asUser[@]}" setsid pipewire -c "$desk/pipewire.conf" >"$scratch/pipewire.log" 2>&1 &
    pipewirePid=$!
    waitUntil 10000 pipewireUp ||
        fail "PipeWire did not start: $(lastLine "$scratch/pipewire.log" || echo 'no word from it in 10 s')"
}

# shellCall <object> <method> <arguments...>: a method of the shell's, answered as gdbus prints.
shellCall() {
    "${asUser[@]}" gdbus call --session --timeout 10 --dest org.gnome.Shell \
        --object-path "/org/gnome/Shell$1" --method "org.gnome.Shell${1//\//.}.$2" "${@:3}"
}

# shellEval <javascript>: runs the code in the shell; sets evalResult to the string it gives, on
# one line; false with the error in evalResult. Once the helper runs, it asks: no process is
# started for each question. Before, gdbus asks: the code goes to it as a GVariant string (it
# would apply its own rules for backslashes to plain text), and its answer comes quoted as JSON
# and again as a GVariant, so the code gives only characters that neither escapes.
shellEval() {
    if [[ -n ${handIn-} ]]; then
        ask eval "${1//$'\n'/ }"
        local status=$?
        evalResult=$handReply
        return $status
    fi
    local code=${1//\\/\\\\}
    evalResult=$(shellCall "" Eval "\"${code//\"/\\\"}\"" 2>&1) || return 1
    [[ $evalResult =~ ^\(true,\ \'\"(.*)\"\'\)$ ]] || return 1
    evalResult=${BASH_REMATCH[1]}
}

shellGone() { ! kill -0 "$shellPid" 2>/dev/null; }

# shellStarted: the shell answers and has finished starting up (which ends in the overview).
shellStarted() {
    shellGone && fail "gnome-shell ended at start: $(lastLine "$scratch/shell.log")"
    shellEval 'Main.layoutManager._startingUp ? "starting" : "up"' && [[ $evalResult == up ]]
}

# desktopClear: out of the overview, where the shell starts, so windows show as on a desktop.
desktopClear() {
    shellEval 'Main.overview.hide(); Main.overview.visible || Main.overview.animationInProgress ? "no" : "yes"' &&
        [[ $evalResult == yes ]]
}

# startShell: gnome-shell on its virtual monitor, started up, the monitor checked.
startShell() {
    "${asUser[@]}" setsid gnome-shell --headless --wayland --no-x11 --unsafe-mode \
        --wayland-display="$waylandDisplay" --virtual-monitor "${screenWidth}x$screenHeight" \
        >"$scratch/shell.log" 2>&1 &
    shellPid=$!
    waitUntil 15000 shellStarted ||
        fail "gnome-shell did not start up in 15 s: ${evalResult:-$(lastLine "$scratch/shell.log")}"
    waitUntil 2000 desktopClear || fail "gnome-shell stays in its overview: $evalResult"
    shellEval 'const m = Main.layoutManager.primaryMonitor;
        `${global.stage.width}x${global.stage.height}@${m.geometry_scale}`' ||
        fail "the shell tells no monitor: $evalResult"
    [[ $evalResult == "${screenWidth}x$screenHeight@$scale" ]] ||
        fail "gnome-shell's monitor is $evalResult, not ${screenWidth}x$screenHeight at scale $scale"
}

# --- input -------------------------------------------------------------------------------------

# startHand: the helper that keeps a remote desktop session's pointer and keyboard, and looks at
# the screen.
startHand() {
    mkfifo "$scratch/hand.in" "$scratch/hand.out"
    # From a copy: the desktop's user may not reach into the clone (a private temporary folder).
    cp "$gnomeHere/gnomeinput.py" "$desk/bin/gnomeinput.py"
    chmod 0644 "$desk/bin/gnomeinput.py"
    "${asUser[@]}" /usr/bin/python3 "$desk/bin/gnomeinput.py" "$desk" \
        <"$scratch/hand.in" >"$scratch/hand.out" 2>"$scratch/hand.err" &
    handPid=$!
    # Opened both ways, a pipe never blocks the opening; a helper that died shows as no answer.
    exec {handIn}<>"$scratch/hand.in" {handOut}<>"$scratch/hand.out"
    local ready
    read -r -t 10 -u "$handOut" ready && [[ $ready == ready* ]] ||
        fail "no input through mutter's remote desktop: $(lastLine "$scratch/hand.err" || echo 'no answer in 10 s')"
    [[ $ready == "ready $screenWidth $screenHeight" ]] ||
        fail "the remote desktop's monitor is ${ready#ready }, not $screenWidth $screenHeight"
}

# ask <command>: one command to the helper, back once done; sets handReply to the text of its
# answer (after "ok"); false with the reason in handReply.
ask() {
    local command="$*" reply
    kill -0 "$handPid" 2>/dev/null || fail "input helper: it has ended: $(lastLine "$scratch/hand.err")"
    echo "$command" >&"$handIn"
    if ! IFS= read -r -t 10 -u "$handOut" reply; then
        kill -0 "$handPid" 2>/dev/null || fail "input helper: it has ended: $(lastLine "$scratch/hand.err")"
        fail "input helper: no answer to '${command:0:80}' in 10 s"
    fi
    handReply=${reply#* }
    [[ $reply == ok* ]] || return 1
    [[ $reply != ok ]] || handReply=""
}

# hand <command>: an input through the helper, back once the shell has handled it.
hand() { ask "$@" || fail "input helper: $handReply"; }

# clickAt <originX> <originY> <x> <y>: a left click at a point (design pixels) of the window at
# that origin.
clickAt() { hand click $(($1 + $3 * scale)) $(($2 + $4 * scale)); }

# press <key...>: keys as typed on the keyboard; they go to the focused window (GNOME focuses the
# window clicked).
press() { hand key "$@"; }

# --- the X primitives' replacements ------------------------------------------------------------

# startX: GNOME in place of the X server; sets scratch, cleaned up on exit.
startX() {
    local tool
    for tool in gnome-shell gdbus dbus-daemon pipewire setpriv setsid convert identify compare; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run tools/install-deps"
    done
    /usr/bin/python3 -c 'import gi; gi.require_version("GdkPixbuf", "2.0")' 2>/dev/null ||
        fail "python3-gi or GdkPixbuf's introspection data is missing: run tools/install-deps"
    scratch=$(mktemp -d)
    trap stopAll EXIT
    endOnSignals
    desktopUser
    desktopConfig
    startBus system
    startBus session
    startPipewire
    startShell
    startHand
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER GDK_SCALE
}

stopAll() {
    local status=$?
    # The clean-up goes on whatever fails in it: with the output's reader gone, every message
    # fails, and a desktop left behind would run on.
    trap '' PIPE
    set +e
    # In subshells: a check that fails in them must not end the clean-up.
    ((status == 0)) || [[ -z ${mainX-} ]] || (shot failed) 2>/dev/null
    ((status == 0)) || [[ -z ${shellPid-} || -z ${shots-} ]] || (screenShot "$shots/failed-screen.png")
    # What the shell made of the game's windows tells most of a failure.
    if ((status != 0)) && [[ -n ${shellPid-} ]]; then
        local windows
        windows=$(gameWindows 2>/dev/null) || windows="(the shell does not answer)"
        echo "the game's windows on GNOME (id shown x y w h client frame parent type stacking title):" >&2
        sed 's/^/    /' <<<"${windows:-(none)}" >&2
        # Kept beside the screenshots: scratch goes.
        [[ -z ${shots-} ]] || cp "$scratch/shell.log" "$scratch/pipewire.log" "$scratch/hand.err" \
            "$shots/" 2>/dev/null
    fi
    # Quietly: bash would report each job it reaps as killed. The shell ends while its buses are
    # there: without them it does not end on TERM.
    {
        [[ -z ${gamePid-} ]] || kill -KILL "$gamePid" || true
        [[ -z ${handIn-} ]] || exec {handIn}>&- {handOut}<&-
        [[ -z ${handPid-} ]] || kill "$handPid" || true
        endGroup "${shellPid-}"
        endGroup "${pipewirePid-}"
        endGroup "${sessionBusPid-}"
        endGroup "${systemBusPid-}"
        wait
    } 2>/dev/null
    savePictures
    rm -rf "$scratch" "${desk-}"
}

# startGame <morbela> [<arguments>]: starts the game as the desktop's user, on Wayland alone (the
# shell runs no Xwayland); sets gamePid. A program that user cannot reach (a clone in a private
# folder) is run from a copy of the same name: the name is the window's app_id.
startGame() {
    local arg args=()
    for arg; do
        if [[ -f $arg ]] && ! "${asUser[@]}" test -x "$arg"; then
            cp "$arg" "$desk/bin/" && chmod 0755 "$desk/bin/${arg##*/}"
            arg=$desk/bin/${arg##*/}
        fi
        args+=("$arg")
    done
    "${asUser[@]}" WAYLAND_DISPLAY="$waylandDisplay" "${args[@]}" \
        >"$scratch/game.out" 2>"$scratch/game.err" &
    gamePid=$!
}

# startGameWithoutDisplay <morbela> [<arguments>]: the same: there is no DISPLAY here.
startGameWithoutDisplay() { startGame "$@"; }

# gameWindows: one line per window of the game (app_id morbela) that the shell manages, "id shown
# x y width height client frame parent type stacking title": the frame rectangle in device
# pixels; client wayland or x11; frame drawn by mutter or none; parent the id of the window it is
# transient for, or -; type normal, dialog, modal-dialog ...; stacking its place from the bottom.
# The title keeps letters, digits and a few signs, so that nothing in it needs escaping.
readonly gameWindowsJs='
const Meta = imports.gi.Meta;
const workspace = global.workspace_manager.get_active_workspace();
const types = Object.fromEntries(Object.entries(Meta.WindowType).map(([k, v]) => [v, k.toLowerCase().replace(/_/g, "-")]));
const windows = global.display.list_all_windows()
    .filter(w => (w.get_wm_class() || "").toLowerCase() === "morbela");
const stacking = global.display.sort_windows_by_stacking(windows);
windows.map(w => {
    const r = w.get_frame_rect(), actor = w.get_compositor_private(), parent = w.get_transient_for();
    const shown = Boolean(actor && actor.visible) && !w.minimized && w.showing_on_its_workspace() &&
        w.located_on_workspace(workspace);
    return [w.get_id(), shown ? "yes" : "no", r.x, r.y, r.width, r.height,
        w.get_client_type() === Meta.WindowClientType.WAYLAND ? "wayland" : "x11",
        w.decorated ? "drawn" : "none", parent ? parent.get_id() : "-", types[w.get_window_type()],
        stacking.indexOf(w), (w.get_title() || "").replace(/[^\p{L}\p{N} .,:!?()+-]/gu, "?")].join(" ");
}).join(";")'

gameWindows() {
    shellEval "$gameWindowsJs" || fail "the shell does not list its windows: $evalResult"
    [[ -z $evalResult ]] || tr ';' '\n' <<<"$evalResult"
}

windowGeometry() { gameWindows | awk -v id="$1" '$1 == id { print $3, $4, $5, $6 }'; }

visibleWindows() { gameWindows | awk '$2 == "yes" { print $1, $3, $4, $5, $6 }'; }

# listedWindows: every window of the game that the shell manages, shown or not, "id visible x y
# width height title".
listedWindows() { gameWindows | cut -d' ' -f1-6,12-; }

# frameless <id>: the game's own window as the game means it: native Wayland, with no frame drawn
# by mutter; sets frameFacts for messages.
frameless() {
    local client frame
    read -r client frame < <(gameWindows | awk -v id="$1" '$1 == id { print $7, $8 }')
    frameFacts="${client:-no such window} client (native: wayland), frame ${frame:-?} (drawn by mutter)"
    [[ $client == wayland && $frame == none ]]
}

# centred <x> <y> <width> <height>: where a window of the game belongs on GNOME, which places
# every window itself. The main window (of its size) lies wholly in the work area (the monitor
# less the top bar), wherever mutter put it; any other window, a dialog of the main window,
# stands across the middle of the main window (mainX, mainY and mainWidth are set by then) with
# its top inside it, as mutter attaches a modal dialog to its parent.
centred() {
    if (($3 == mainWidth && $4 == mainHeight)); then
        shellEval 'const a = Main.layoutManager.getWorkAreaForMonitor(Main.layoutManager.primaryIndex);
            `${a.x} ${a.y} ${a.width} ${a.height}`' || fail "the shell tells no work area: $evalResult"
        local area
        read -ra area <<<"$evalResult"
        (($1 >= area[0] && $2 >= area[1] && $1 + $3 <= area[0] + area[2] && $2 + $4 <= area[1] + area[3]))
    else
        local dx=$((2 * $1 + $3 - 2 * mainX - mainWidth))
        ((dx >= -2 * scale && dx <= 2 * scale && $2 >= mainY && $2 < mainY + mainHeight))
    fi
}

# screenShot <file>: the whole monitor as a PNG file, for a failure's record.
screenShot() {
    shellCall /Screenshot Screenshot false false "$desk/screen.png" >/dev/null 2>&1 &&
        cp "$desk/screen.png" "$1"
}

# grab <left> <top> <width> <height> <format>: as on X, from the shell's screenshot of that part
# of the monitor in device pixels (without the pointer). The helper reads the colours the format
# asks for (%[hex:p{x,y}]); ImageMagick evaluates any other format.
grab() {
    if ! ask grab "$1" "$2" "$3" "$4" "$5"; then
        rm -f "$scratch/seen.ppm"
        # Grabs are polled: the same failure is told once.
        if [[ $(cat "$scratch/grab.failed" 2>/dev/null) != "$handReply" ]]; then
            echo "$handReply" >"$scratch/grab.failed"
            echo "FAIL: $handReply" >&2
        fi
        return 1
    fi
    mv -f "$desk/seen.ppm" "$scratch/seen.ppm"
    if [[ $handReply == *%* || $5 == *\\* ]]; then
        convert "$scratch/seen.ppm" -format "$5" info:
    else
        printf %s "$handReply"
    fi
}
