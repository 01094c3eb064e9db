#!/bin/sh
# usage: lintian.sh <lintian> <folder holding the package>
# Errors and warnings fail; informational notes are shown, not counted.
set -u
lintian=$1
deb=$(ls "$2"/*.deb) || exit 1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

status=0
"$lintian" --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$out" 2>&1 ||
    status=$?
grep -v '^running with root privileges is not recommended!$' "$out"
exit $status
