#!/usr/bin/env bash
# Runs every fuzz target of a build for a while, each from its seed corpus in fuzz/corpus/<name>.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS [NAME...]     (names: settings, scene, svg, ...)
# New inputs that reach new code are kept in BUILD_DIR/fuzz-corpus/<name> for the next run; a
# crash, a leak, a hang (one input running over FUZZ_TIMEOUT seconds, default 30; twice that for
# sounds, which may render two minutes of music) or an input that asks for over 2 GB is saved in
# BUILD_DIR/fuzz-found/ and fails the run. Exits 1 when any target failed.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS [NAME...]}
seconds=${2:?usage: run-fuzzers.sh BUILD_DIR SECONDS [NAME...]}
shift 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do [ -x "$exe" ] && names+=("${exe##*/fuzz_}"); done
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets in $build/fuzz (build the fuzz_all target first)" >&2
  exit 1
fi

found="$build/fuzz-found"
mkdir -p "$found"

# Sound files cannot be carried as text: the seeds are made here, one short tone of each kind.
make_sound_seeds() {
  local dir=$1 kind=$2
  [ -n "$(ls -A "$dir" 2>/dev/null)" ] && return
  mkdir -p "$dir"
  if command -v sox > /dev/null; then
    sox -n -r 8000 -c 1 "$dir/tone.$kind" synth 0.05 sine 440 2> /dev/null
    sox -n -r 22050 -c 2 "$dir/stereo.$kind" synth 0.05 sine 660 sine 880 2> /dev/null
  fi
}

failed=()
for name in "${names[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  if [ ! -x "$exe" ]; then
    echo "run-fuzzers: no target $exe" >&2
    failed+=("$name")
    continue
  fi
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  seeds="fuzz/corpus/$name"
  case $name in
    wav | ogg)
      seeds="$build/fuzz-seeds/$name"
      make_sound_seeds "$seeds" "$name"
      ;;
  esac
  timeout=${FUZZ_TIMEOUT:-30}
  [ "$name" = sound ] && timeout=$((timeout * 2))
  echo "== fuzz_$name for ${seconds}s"
  if ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt}" \
    "$exe" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$found/$name-" "$work" "$seeds" > "$build/fuzz-$name.log" 2>&1; then
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$build/fuzz-$name.log" | tr '\n' ' '
    echo
  else
    echo "fuzz_$name FAILED; the end of $build/fuzz-$name.log:" >&2
    tail -n 40 "$build/fuzz-$name.log" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzzers: failed: ${failed[*]} (inputs in $found)" >&2
  exit 1
fi
echo "run-fuzzers: ${#names[@]} targets ran clean for ${seconds}s each"
