#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz, then runs every target for SECONDS (default 60) on a
# working copy of its seed corpus (fuzz/corpus/<target>/), a few at a time.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
#   QVX_FUZZ_JOBS: targets run at once (default 3); QVX_FUZZ_BUILD_JOBS: build jobs (default 4).
# Inputs that crash go to build-fuzz/crashes/<target>-*; each run's output to build-fuzz/logs/.
set -euo pipefail
seconds=${1:-60}
shift || true
cd "$(dirname "$0")/.."

# The fuzz build alone needs clang and its runtime libraries (libFuzzer, the sanitizers).
PACKAGES=(clang libclang-rt-14-dev)
. tools/install_missing.sh
install_missing "${PACKAGES[@]}"

build=build-fuzz
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQVX_FUZZ=ON -DQVX_TESTS=OFF -DQVX_BENCH=OFF
fi
cmake --build "$build" -j "${QVX_FUZZ_BUILD_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/crashes" "$build/logs"
run_one() {
  local name=$1 log="$build/logs/$1.log"
  mkdir -p "$build/corpus/$name"
  local start=$SECONDS
  if LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
     "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
       -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
       "$build/corpus/$name" "fuzz/corpus/$name" > "$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$name: no crash in $((SECONDS - start)) s, ${runs:-?} inputs run"
  else
    echo "$name: FAILED after $((SECONDS - start)) s (see $log and $build/crashes/$name-*)"
    return 1
  fi
}
export -f run_one
export build seconds
status=0
printf '%s\n' "${targets[@]}" | xargs -P "${QVX_FUZZ_JOBS:-3}" -I{} bash -c 'run_one {}' || status=1
exit $status
