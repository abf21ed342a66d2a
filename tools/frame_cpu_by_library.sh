#!/bin/bash
# The CPU time of one still frame split by library: runs the 201-frame benchmark of the still level
# with 500 objects (with the second argument "level", the one of the level alone) under perf (a
# sample every millisecond of CPU time, with the call stacks), keeps the main thread's samples taken
# inside qvx7_DrawGLScene, and counts each for the library whose code was running; a sample in the C
# or C++ library counts for the library that called it. The engine's share is the program's own code
# with the C and C++ library work it asked for; the rest is the GL driver's (its worker threads, which
# rasterise, come on top and are not counted). What the objects add is the first figure less the
# level's.
#
#   tools/frame_cpu_by_library.sh [path to quorvex_bench [level]]   (default build-bench/quorvex_bench)
# Run it under X or xvfb-run, with QVX7_NONINTERACTIVE=1 ALSOFT_DRIVERS=null as the tests are run.
set -euo pipefail
bench=$(realpath "${1:-build-bench/quorvex_bench}")
case "${2:-}" in
    '') filter=BM_StillObjectsFrames201 ;;
    level) filter=BM_StillFrames201 ;;
    *) echo "the second argument is \"level\" or nothing" >&2; exit 2 ;;
esac
frames=201
data=$(mktemp /tmp/qvx_frame_perf_XXXXXX)
trap 'rm -f "$data"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
perf record -q -e cpu-clock -c 1000000 --call-graph dwarf,16384 -o "$data" \
    "$bench" --benchmark_filter="^$filter/" | grep '^BM_' || true
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
perf script -i "$data" -F pid,tid,ip,sym,dso 2>/dev/null | awk -v frames="$frames" -v program="$(basename "$bench")" '
    function library(path) { sub(/.*\//, "", path); sub(/ *tid [0-9]+/, "", path); return path == program ? "engine" : path }
    function helper(name) { return name ~ /^(libc\.so|libstdc\+\+|libm\.so|libgcc_s)/ }
    function settle(   i, leaf, who) {
        if (!mainThread || !inFrame || depth == 0) return
        leaf = lib[1]; who = leaf
        for (i = 1; i <= depth && helper(who); i++) who = lib[i]
        if (helper(who)) who = leaf
        ms[who] += 1
    }
    /^ *[0-9]+\/[0-9]+ *$/ { settle(); split($1, id, "/"); mainThread = id[1] == id[2]; inFrame = 0; depth = 0; next }
    /\(/ {
        d = $0; sub(/.*\(/, "", d); sub(/\)[ \t]*$/, "", d)
        if ($0 ~ /qvx7_DrawGLScene/) inFrame = 1
        if (d != "inlined") lib[++depth] = library(d)
    }
    END {
        settle()
        for (k in ms) { printf "%8.3f ms  %s\n", ms[k] / frames, k; all += ms[k] }
        printf "%8.3f ms  main thread in the frame, per frame of %d\n", all / frames, frames
    }' | sort -rn
