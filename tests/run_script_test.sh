#!/usr/bin/env bash
# Runs one Lua test script through the real program in a temporary application folder.
# usage: run_script_test.sh <application folder> <script>
set -euo pipefail
app=$1
script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$app/." "$tmp/"
cp "$script" "$tmp/Data/test.lua"
out="$tmp/output.txt"
set +e
QVX7_APP_FOLDER="$tmp/" timeout 90 "$tmp/quorvex" "$tmp/Data/test.lua" >"$out" 2>&1
status=$?
set -e
cat "$out"
if [ $status -ne 0 ]; then echo "program exited with status $status"; exit 1; fi
grep -q '^TEST FAIL' "$out" && exit 1
grep -q '^TEST PASS' "$out" || { echo "the script never reported TEST PASS"; exit 1; }
exit 0
