#!/usr/bin/env bash
# The layer check passes on the engine as it is, and fails on a copy into which an upward include, a
# toolkit include outside platform/, or a folder outside the order was planted.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
check() { bash "$top/tools/check_layers.sh" "$1" > "$scratch/out" 2>&1; }

check "$top/Engine" || { cat "$scratch/out"; echo "FAIL: the engine as it is"; exit 1; }

failures=0
# name | file to plant in (relative to Engine/) | line planted | what the report must name
cases=(
  "upward include|mesh/mesh_globals.cpp|#include \"scene/scene_globals.h\"|mesh includes \"scene/scene_globals.h\" of the higher layer scene"
  "include of the top|render/screenshot.cpp|#include \"app/frame/frame_draw.h\"|render includes \"app/frame/frame_draw.h\" of the higher layer app"
  "toolkit outside platform|editor/tooltip.cpp|#include <FL/Fl.H>|only Engine/platform/ includes FLTK"
  "folder outside the order|extras/extra.cpp|// nothing|Engine/extras: is not a layer"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name file line expect <<< "$row"
  rm -rf "$scratch/Engine" && cp -r "$top/Engine" "$scratch/Engine"
  mkdir -p "$(dirname "$scratch/Engine/$file")"
  printf '%s\n' "$line" >> "$scratch/Engine/$file"
  if check "$scratch/Engine"; then
    echo "FAIL: $name: the check passed"; failures=$((failures + 1))
  elif ! grep -qF "${expect#Engine/}" "$scratch/out"; then
    echo "FAIL: $name: the report does not say \"$expect\""; cat "$scratch/out"; failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "layer check: all cases behave"
exit "$failures"
