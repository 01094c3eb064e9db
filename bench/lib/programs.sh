# The programs compared, how each is started and how a game is started in each.
# Sourced by bench/run; needs $ours (our binary), $floor (the bare SDL2 program, start-up
# only) and $work (a scratch folder).

programs=(morbela ltris gweled)

program_command() {
    case $1 in
        morbela) echo "$ours" ;;
        ltris) echo /usr/games/ltris ;;
        gweled) echo /usr/games/gweled ;;
        floor) echo "$floor" ;;
    esac
}

# The peers keep settings in $HOME. Both start as installed, except: LTris's new game is a
# player's game rather than its CPU demo, and Gweled's sound is off (with no sound card its
# sound start-up aborts the program).
prepare_home() {
    export HOME="$work/home"
    mkdir -p "$HOME/.config"
    printf '[General]\nmusic_on=false\nsounds_on=false\n' >"$HOME/.config/gweled.conf"
    [ -f "$HOME/.lgames/ltris.conf" ] || write_ltris_defaults
    LC_ALL=C sed -i 's/^gametype\xbb[0-9]*/gametype\xbb1/' "$HOME/.lgames/ltris.conf"
}

# LTris writes its default settings when it ends.
write_ltris_defaults() {
    start_xvfb 89
    DISPLAY=:89 /usr/games/ltris >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# The window to drive: our main window, or the peer's only visible one.
main_window() {
    local display=$1 name=$2
    case $name in
        morbela) DISPLAY=$display xdotool search --onlyvisible --name '^Morbela$' | head -1 ;;
        *) DISPLAY=$display xdotool search --onlyvisible --name . | head -1 ;;
    esac
}

# Starts a game the way a player does: ours "Play"; LTris menu "New Game" → "Start Game"
# by keys (a menu item must first be selected with Down); Gweled's welcome button "Normal".
start_game() {
    local display=$1 name=$2 window
    window=$(main_window "$display" "$name")
    case $name in
        morbela) DISPLAY=$display xdotool mousemove --window "$window" 58 172 click 1 ;;
        ltris)
            DISPLAY=$display xdotool key --delay 200 Down Return
            sleep 0.5
            DISPLAY=$display xdotool key --delay 200 Down Return
            ;;
        gweled) DISPLAY=$display xdotool mousemove --window "$window" 37 103 sleep 0.2 click 1 ;;
    esac
}
