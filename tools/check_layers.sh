#!/usr/bin/env bash
# Checks the includes of Engine/ against the layers the README describes, and fails listing each
# offending file:line with the rule it breaks.
#   1. Only Engine/platform/ includes the toolkit headers: FLTK (FL/), Xlib (X11/), GLX (GL/glx*),
#      EGL (EGL/) and the physics library (btBulletDynamicsCommon.h, Bullet*/, LinearMath/, bt*.h).
#   2. A file includes only its own layer or lower ones. From lowest to highest:
#        platform <- runtime <- mesh <- model <- meshfiles <- physics <- scene <- render <- editor <- app
#      A subfolder belongs to the layer of its top folder (model/bones is model).
# A lower layer that must have a higher one act installs a hook for it (set at start-up by
# app/startup/layer_hooks.cpp); it never includes the higher layer. Tests, benchmarks and fuzz targets
# are not checked.
# Usage: bash tools/check_layers.sh [engine folder]   (default: Engine next to tools/)
set -uo pipefail

LAYERS=(platform runtime mesh model meshfiles physics scene render editor app)

cd "$(dirname "$0")/.." || exit 2
engine=${1:-Engine}

layer_rank() {
    local i
    for i in "${!LAYERS[@]}"; do
        if [ "${LAYERS[$i]}" = "$1" ]; then echo "$i"; return; fi
    done
    echo -1
}

declare -A rank
for l in "${LAYERS[@]}"; do rank[$l]=$(layer_rank "$l"); done

failed=0
report() { echo "$1: $2"; failed=1; }

# Every top folder is a layer of the list: a new folder takes its place in the order first.
for dir in "$engine"/*/; do
    dir=${dir%/}
    [ -n "${rank[${dir##*/}]:-}" ] || report "$dir" "is not a layer: add it to LAYERS in its place"
done

# file<TAB>line<TAB>included path, for every #include of a source or header under the engine
includes=$(find "$engine" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 | sort -z |
    xargs -0 awk '
        /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
            path = $0
            sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", path)
            sub(/[>"].*$/, "", path)
            printf "%s\t%d\t%s\n", FILENAME, FNR, path
        }')

while IFS=$'\t' read -r file line inc; do
    [ -n "$file" ] || continue
    rel=${file#"$engine"/}
    top=${rel%%/*}
    case $inc in
        FL/* | X11/* | GL/glx* | EGL/* | btBulletDynamicsCommon.h | Bullet*/* | LinearMath/* | bt*.h)
            if [ "$top" != platform ]; then
                report "$file:$line" "includes <$inc>: only Engine/platform/ includes FLTK, Xlib, GLX, EGL or the physics library"
            fi
            continue ;;
    esac
    to=${inc%%/*}
    [ "$to" != "$inc" ] || continue
    from_rank=${rank[$top]:-}
    to_rank=${rank[$to]:-}
    [ -n "$from_rank" ] && [ -n "$to_rank" ] || continue
    [ "$to_rank" -gt "$from_rank" ] || continue
    report "$file:$line" "$top includes \"$inc\" of the higher layer $to"
done <<< "$includes"

if [ "$failed" -ne 0 ]; then
    echo "layer check failed (layers from lowest to highest: ${LAYERS[*]})"
    exit 1
fi
echo "layer check passed"
