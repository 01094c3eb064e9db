#!/usr/bin/env bash
# Runs the fuzzer for a time over its working corpus and the committed seeds; prints what it
# reached, or on a finding the end of its log (the input that failed is kept in artifacts/).
# Usage: run.sh <rules_fuzz> <seconds> <working folder>
set -euo pipefail

fuzzer=$1 seconds=$2 work=$3
seeds=$(dirname "$0")/corpus
mkdir -p "$work/corpus" "$work/artifacts"
log=$work/fuzz.log

status=0
# A single input that runs half a minute has hung: the rules finish every action at once.
"$fuzzer" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" >"$log" 2>&1 || status=$?
if ((status != 0)); then
    tail -n 60 "$log" >&2
    echo "FAIL: the fuzzer found a fault (status $status); the input is in $work/artifacts/" >&2
    exit 1
fi
reached=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | sed -E 's/.*DONE +//')
runs=$(awk '/number_of_executed_units/ { print $2 }' "$log")
echo "fuzz: $runs inputs in $seconds s, no fault; $reached"
