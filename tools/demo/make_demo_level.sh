#!/usr/bin/env bash
# Remakes the default game's level "Data/Levels/demo" with the built program: runs
# make_demo_level.lua in a copy of the application folder under a virtual X server and copies the
# saved level back into Data/. usage: tools/demo/make_demo_level.sh [build folder, default build]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
app=$(mktemp -d)
trap 'rm -rf "$app"' EXIT
cp -r "$build/Quorvex/." "$app/"
rm -rf "$app/Data"
cp -r "$root/Data" "$app/Data"
rm -rf "$app/Data/Levels/demo"
mkdir -p "$app/Data/Levels/demo"
QVX7_NONINTERACTIVE=1 ALSOFT_DRIVERS=null QVX7_APP_FOLDER="$app/" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$app/quorvex" "$root/tools/demo/make_demo_level.lua" |
  grep -E "^saved|ERROR|rror" || true
[ -s "$app/Data/Levels/demo/load script.lua" ] || { echo "the level was not saved"; exit 1; }
rm -rf "$root/Data/Levels/demo"
mkdir -p "$root/Data/Levels"
cp -r "$app/Data/Levels/demo" "$root/Data/Levels/demo"
echo "level saved in Data/Levels/demo"
