#!/bin/bash
# How the cost of making objects (make) and of loading a level grows with their number, each count in a
# fresh process: a count run after others in the same process finds the heap and the physics world as
# they left them. Each round runs every count once, in an order that turns round by round; a count's
# ratio is its time over the first count's time of the same round, so that each ratio compares work
# done under the same load. Prints per count the median thread CPU time, the median ratio and the
# machine's load; with instructions (callgrind, one run per count: they do not move with the load),
# also the instructions of the timed work and their ratio.
#
#   tools/object_curve.sh [path to quorvex_bench] [rounds] [instructions]
#       (defaults build-bench/quorvex_bench, 11 rounds; any third argument counts instructions too)
# Run it with QVX7_NONINTERACTIVE=1 ALSOFT_DRIVERS=null, as the tests are run.
set -euo pipefail
bench=$(realpath "${1:-build-bench/quorvex_bench}")
rounds=${2:-11}
withInstructions=${3:-}
counts=(1000 3000 8000 10000)
results=$(mktemp /tmp/qvx_object_curve_XXXXXX)
trap 'rm -f "$results" "$results".cg' EXIT

# One count in a process of its own: prints "<time in ms> <objects made> <load>".
runOne() {
    "$bench" --benchmark_filter="^BM_$1/$2/" --benchmark_format=csv 2>/dev/null |
        awk -F, -v want="$2" '
            NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
            /^"BM_/ { printf "%s %s %s\n", $(col["real_time"]), $(col["\"objects\""]), $(col["\"load\""]) }'
}

for work in MakeObjects LoadLevel; do
    for ((r = 0; r < rounds; r++)); do
        for ((t = 0; t < ${#counts[@]}; t++)); do
            n=${counts[$(((r + t) % ${#counts[@]}))]}
            read -r ms made load < <(runOne "$work" "$n")
            if [ "${made%.*}" != "$n" ]; then
                echo "$work $n: made $made objects, not $n" >&2
                exit 1
            fi
            echo "$work $r $n $ms $load" >>"$results"
        done
    done
    if [ -n "$withInstructions" ]; then
        for n in "${counts[@]}"; do
            valgrind --tool=callgrind --toggle-collect='*TimedWork*' --callgrind-out-file="$results".cg \
                "$bench" --benchmark_filter="^BM_$work/$n/" >/dev/null 2>&1
            echo "$work i $n $(awk '/^(summary|totals):/ { print $2; exit }' "$results".cg)" >>"$results"
            rm -f "$results".cg
        done
    fi
done

for work in MakeObjects LoadLevel; do
    awk -v work="$work" -v list="${counts[*]}" '
        function median(values,   n, a, i, j, t) {
            n = split(values, a, " ")
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        $1 != work { next }
        $2 == "i" { ins[$3] = $4; next }
        { ms[$2, $3] = $4; times[$3] = times[$3] " " $4; loads = loads " " $5; rounds[$2] = 1 }
        END {
            split(list, counts, " ")
            first = counts[1]
            printf "%s, each count in a fresh process; load during the rounds:%s\n", work, loads
            for (c = 1; c in counts; c++) {
                n = counts[c]; ratios = ""
                for (r in rounds) ratios = ratios " " ms[r, n] / ms[r, first]
                printf "  %6d objects: %9.3f ms, x %6.2f", n, median(times[n]), median(ratios)
                if (n in ins) printf ", %.0f instructions, x %6.2f", ins[n], ins[n] / ins[first]
                printf "\n"
            }
        }' "$results"
done
