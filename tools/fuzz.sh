#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz, then runs every target for SECONDS (default 60) on a
# working copy of its seed corpus (fuzz/corpus/<target>/), a few at a time.
# Each target runs in a scratch folder of its own, from an empty working folder, so that a relative
# name inside an input finds nothing of the checkout (a texture under Data/ would be loaded into GL in
# a process without a context). Run as root, the targets run as the unprivileged user 65534, so that a
# name climbing out of the scratch folder (../../..) cannot reach the system's files.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
#   QVX_FUZZ_JOBS: targets run at once (default 3); QVX_FUZZ_BUILD_JOBS: build jobs (default 4).
# Inputs that crash go to build-fuzz/crashes/<target>-*; each run's output to build-fuzz/logs/.
set -euo pipefail
seconds=${1:-60}
shift || true
cd "$(dirname "$0")/.."
root=$PWD

# The fuzz build alone needs clang and its runtime libraries (libFuzzer, the sanitizers).
PACKAGES=(clang libclang-rt-14-dev)
. tools/install_missing.sh
install_missing "${PACKAGES[@]}"

build=$root/build-fuzz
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
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qvx-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
as_target=()
if [ "$(id -u)" -eq 0 ]; then
  as_target=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# The working corpus (build-fuzz/corpus/<target>/) goes into the scratch folder for the run and what
# the run added comes back, with the inputs that crashed.
run_one() {
  local name=$1 log="$build/logs/$1.log" dir="$scratch/$1"
  mkdir -p "$build/corpus/$name" "$dir/work" "$dir/tmp" "$dir/corpus" "$dir/crashes"
  cp -r "$build/corpus/$name/." "$dir/corpus/"
  [ ${#as_target[@]} -eq 0 ] || chown -R 65534:65534 "$dir"
  local start=$SECONDS status=0
  (cd "$dir/work" && TMPDIR="$dir/tmp" LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
     "${as_target[@]}" "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
       -print_final_stats=1 -artifact_prefix="$dir/crashes/$name-" \
       "$dir/corpus" "$root/fuzz/corpus/$name") > "$log" 2>&1 || status=$?
  cp -r "$dir/corpus/." "$build/corpus/$name/"
  cp -r "$dir/crashes/." "$build/crashes/"
  rm -rf "$dir"
  if [ $status -eq 0 ]; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$name: no crash in $((SECONDS - start)) s, ${runs:-?} inputs run"
  else
    echo "$name: FAILED after $((SECONDS - start)) s (see $log and $build/crashes/$name-*)"
    return 1
  fi
}

status=0
running=0
for name in "${targets[@]}"; do
  if [ $running -ge "${QVX_FUZZ_JOBS:-3}" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_one "$name" &
  running=$((running + 1))
done
for _ in $(seq $running); do
  wait -n || status=1
done
exit $status
