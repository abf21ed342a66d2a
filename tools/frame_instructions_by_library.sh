#!/bin/bash
# The instructions of one still frame split by library, beside tools/frame_cpu_by_library.sh's times:
# they do not move with the machine's load. Runs the still level with 500 objects for one frame and for
# for eleven under callgrind (many minutes: the first frame alone takes half a minute there), collecting
# inside qvx7_DrawGLScene only, and prints per library the instructions of the eleven-frame run less
# those of the one-frame run, over ten: one still frame after the first. "engine" is the program's own code; the C and C++ libraries are listed apart, as callgrind
# counts each function for the library that holds it.
#
#   tools/frame_instructions_by_library.sh [path to quorvex_bench]   (default build-bench/quorvex_bench)
# Run it under X or xvfb-run, with QVX7_NONINTERACTIVE=1 ALSOFT_DRIVERS=null as the tests are run.
set -euo pipefail
bench=$(realpath "${1:-build-bench/quorvex_bench}")
out=$(mktemp -d /tmp/qvx_frame_instructions_XXXXXX)
trap 'rm -rf "$out"' EXIT
for run in One Eleven; do
    filter=BM_StillObjectsFrameOne
    [ "$run" = Eleven ] && filter=BM_StillObjectsFramesEleven
    valgrind --tool=callgrind --toggle-collect='*qvx7_DrawGLScene*' --callgrind-out-file="$out/$run.cg" \
        "$bench" --benchmark_filter="^$filter/" 2>/dev/null | grep '^BM_' || true
    # Exclusive counts per function, each with the object file that holds it.
    callgrind_annotate --inclusive=no --threshold=100 "$out/$run.cg" 2>/dev/null |
        awk -v program="$(basename "$bench")" '
            /^ *[0-9,]+ / && /\[/ {
                n = $1; gsub(/,/, "", n)
                lib = $0; sub(/.*\[/, "", lib); sub(/\].*/, "", lib); sub(/.*\//, "", lib)
                if (lib == program) lib = "engine"
                sum[lib] += n
            }
            END { for (l in sum) print l, sum[l] }' >"$out/$run.txt"
done
awk 'FNR == NR { one[$1] = $2; next } { per = ($2 - one[$1]) / 10; all += per; printf "%14.0f  %s\n", per, $1 }
     END { printf "%14.0f  in the frame, per still frame\n", all }' "$out/One.txt" "$out/Eleven.txt" | sort -rn
