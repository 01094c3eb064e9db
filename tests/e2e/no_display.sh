#!/usr/bin/env bash
# Without a display the game says so in one line on stderr and exits with status 1.
# Usage: no_display.sh <morbela>
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A login session without a display still has its runtime folder.
mkdir -m 700 "$scratch/runtime"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$scratch/runtime" \
    timeout 10 "$1" >"$scratch/out" 2>"$scratch/err" || status=$?

fail() {
    printf 'FAIL: %s\nstdout:\n%s\nstderr:\n%s\n' "$1" "$(<"$scratch/out")" "$(<"$scratch/err")" >&2
    exit 1
}
((status == 1)) || fail "exit status $status, not 1"
[[ ! -s $scratch/out ]] || fail "something was printed on stdout"
[[ $(wc -l <"$scratch/err") == 1 && -n $(<"$scratch/err") ]] || fail "stderr should hold exactly one line"
echo "stderr: $(<"$scratch/err")"
