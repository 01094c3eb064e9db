#!/bin/sh
# usage: validate_metadata.sh <desktop-entry> <metainfo>
# Fails on any error or warning of either validator; desktop-file-validate reports warnings
# on its output only, so any output counts.
set -u
desktop=$1
metainfo=$2
status=0

report=$(desktop-file-validate "$desktop" 2>&1)
if [ -n "$report" ]; then
    printf 'desktop-file-validate %s:\n%s\n' "$desktop" "$report"
    status=1
fi
appstreamcli validate --no-net --explain "$metainfo" || status=1
exit $status
