#!/usr/bin/env bash
# Runs one Lua test script through the real program in a temporary application folder.
# usage: run_script_test.sh <application folder> <script>
# The script is Data/test.lua of the copy and the program's start script; the check library of
# tests/scripts/lib is in Data/testlib/, and the test-only input module (QVX7_TEST_MODULES) is on
# the Lua C path. Without an X display the run goes under its own Xvfb.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${QVX7_IN_XVFB:-}" ]; then
  QVX7_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
app=$1
script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$app/." "$tmp/"
cp -r "$here/scripts/lib" "$tmp/Data/testlib"
cp "$script" "$tmp/Data/test.lua"
out="$tmp/output.txt"
set +e
QVX7_APP_FOLDER="$tmp/" LUA_CPATH="${QVX7_TEST_MODULES:-.}/?.so" timeout 90 "$tmp/quorvex" "$tmp/Data/test.lua" >"$out" 2>&1
status=$?
set -e
cat "$out"
if [ $status -ne 0 ]; then echo "program exited with status $status"; exit 1; fi
grep -q '^TEST FAIL' "$out" && exit 1
grep -q '^TEST PASS' "$out" || { echo "the script never reported TEST PASS"; exit 1; }
exit 0
