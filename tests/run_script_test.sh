#!/usr/bin/env bash
# Runs one Lua test script through the real program in a temporary application folder.
# usage: run_script_test.sh <application folder> <script>
# The script is Data/test.lua of the copy and the program's start script; the check library of
# tests/scripts/lib is in Data/testlib/, the models of tests/scripts/models in Data/WTF/, and the
# test-only input module (QVX7_TEST_MODULES) is on the Lua C path. Every run has an X server of its own, so that input injected by one test never
# reaches another test running at the same time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
app=$1
script=$2
tmp=$(mktemp -d)
xpid=
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$tmp"' EXIT
# Servers that pick their own display number probe the numbers in use and can disturb the servers
# on them: the number is chosen here, one start at a time, under the lock that the test programs'
# private servers take too: the first without a lock file from a point that differs between runs,
# since a server that is ending gives up its lock file before its socket. A server that ends
# without answering is replaced by one on the next number.
exec 9>>/tmp/quorvex-xvfb.lock
flock 9
n=$((100 + $$ % 1000))
for _ in 1 2 3; do
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" 9>&- &
    xpid=$!
    for _ in $(seq 400); do
        [ -s "$tmp/display" ] && break
        kill -0 "$xpid" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$tmp/display" ] && break
    kill "$xpid" 2>/dev/null || true
    xpid=
    n=$((n + 1))
done
exec 9>&-
[ -s "$tmp/display" ] || { echo "no X server could be started"; tail -n 5 "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
cp -r "$app/." "$tmp/"
cp -r "$here/scripts/lib" "$tmp/Data/testlib"
mkdir -p "$tmp/Data/WTF"
cp "$here/scripts/models/"*.wtf "$tmp/Data/WTF/"
cp "$script" "$tmp/Data/test.lua"
out="$tmp/output.txt"
# The program runs from inside the temporary folder and, started as root, as the unprivileged user
# 65534 that owns the folder: a path a script hands it that climbs out of the folder (../../..) cannot
# reach the system's files.
# Where that user cannot start a program at all (a root folder closed to other users, as in a bare
# chroot made by mktemp), the test is skipped rather than run as root.
as_program=()
if [ "$(id -u)" -eq 0 ]; then
    if ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        echo "skipped: the unprivileged user 65534 cannot start a program here, and the program is not run as root"
        exit 77
    fi
    chown -R 65534:65534 "$tmp"
    as_program=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$tmp")
fi
set +e
# A run is given minutes, not the seconds it takes on a quiet machine: the editor scripts under the
# sanitizers took close to 90 seconds on a machine at load 40.
(cd "$tmp" && QVX7_APP_FOLDER="$tmp/" LUA_CPATH="${QVX7_TEST_MODULES:-.}/?.so" \
    timeout 300 "${as_program[@]}" "$tmp/quorvex" "$tmp/Data/test.lua") >"$out" 2>&1
status=$?
set -e
cat "$out"
if [ $status -ne 0 ]; then echo "program exited with status $status"; exit 1; fi
grep -q '^TEST FAIL' "$out" && exit 1
grep -q '^TEST PASS' "$out" || { echo "the script never reported TEST PASS"; exit 1; }
exit 0
