#!/usr/bin/env bash
# The import probe imports a level model as the program does, layers' hooks and all: the import's
# level rebuild makes the box tree. Without the hooks the rebuild is skipped and the tree stays empty.
#   import_probe_test.sh PROBE LEVEL_MODEL
set -uo pipefail
probe=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$2" "$scratch/level.wtf"
out=$("$probe" engine "$scratch/level.wtf") || { echo "$out"; echo "FAIL: the probe failed"; exit 1; }
echo "$out"
boxes=$(sed -n 's/^level_boxes=//p' <<< "$out")
[ "${boxes:-0}" -gt 1 ] || { echo "FAIL: the import left no level box tree (level_boxes=${boxes:-none})"; exit 1; }
