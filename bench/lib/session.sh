# Helpers for measuring whole programs under Xvfb: displays, processes, /proc figures.
# Sourced by bench/run. Every process started here is remembered and ended on exit.

# The desktop's scale comes from each display's own resources, not from this shell.
unset GDK_SCALE

started_pids=()

# Ends every process this run started, newest first, each by its own id.
cleanup() {
    local i pid
    [ -f "$work/pids" ] && while read -r pid; do
        kill "$pid" 2>/dev/null || true
    done <"$work/pids"
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        kill "${started_pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

remember() {
    started_pids+=("$1")
}

# A program started through firstframe is not our child; sessions run in subshells, so the
# list is kept in a file.
remember_program() {
    echo "$1" >>"$work/pids"
}

# Starts Xvfb on display :$1 (of size $2, 1024x768 by default) with a black root (so a blank
# screen is one colour) and waits until it answers.
start_xvfb() {
    local display=":$1"
    Xvfb "$display" -screen 0 "${2:-1024x768}x24" -br -nolisten tcp -noreset >/dev/null 2>&1 &
    remember $!
    local tries
    for tries in $(seq 100); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "bench: Xvfb $display did not come up" >&2
    return 1
}

# A session bus, as on a desktop; without one, libdbus in SDL and GTK looks for dbus-launch.
start_session_bus() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    export DBUS_SESSION_BUS_ADDRESS
    remember "$(sed -n 2p <<<"$out")"
}

# Ends one program and waits until it is gone (it may not be our child any more).
stop_program() {
    local pid=$1 tries
    kill "$pid" 2>/dev/null || return 0
    for tries in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
}

now_ns() {
    date +%s%N
}

# utime + stime of the whole process in clock ticks (fields 14 and 15 after the name).
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# Run time of every live thread in nanoseconds, from the scheduler's own accounting.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'
}

# VmRSS and VmHWM in kB.
memory_kb() {
    awk '/^VmRSS:/ {r = $2} /^VmHWM:/ {h = $2} END {print r, h}' "/proc/$1/status"
}

# Samples the process's CPU for $2 seconds; prints "<% of a core from stat> <% from schedstat>".
cpu_percent() {
    local pid=$1 seconds=$2 hz
    hz=$(getconf CLK_TCK)
    local t0 n0 w0 t1 n1 w1
    t0=$(cpu_ticks "$pid") n0=$(cpu_ns "$pid") w0=$(now_ns)
    sleep "$seconds"
    t1=$(cpu_ticks "$pid") n1=$(cpu_ns "$pid") w1=$(now_ns)
    awk -v dt=$((t1 - t0)) -v dn=$((n1 - n0)) -v dw=$((w1 - w0)) -v hz="$hz" \
        'BEGIN {printf "%.3f %.3f\n", 100 * dt / hz / (dw / 1e9), 100 * dn / dw}'
}

# "min median max" of the numbers on standard input, one per line.
stats() {
    sort -g | awk '{v[NR] = $1} END {
        if (NR == 0) {print "- - -"; exit}
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print v[1], m, v[NR]}'
}
