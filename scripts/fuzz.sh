#!/usr/bin/env bash
# Fuzzing with libFuzzer: the targets in fuzz/, one per reader of outside input.
#
#   bash scripts/fuzz.sh [seconds] [target...]
#       Builds the targets and fuzzes each one for the given time (default 60 s),
#       starting from its seeds (fuzz/<target>/corpus, test data, saved findings).
#       New inputs go to <build>/fuzz-corpus/<target>, crashes to
#       <build>/fuzz-artifacts/<target>; at most OVX_FUZZ_PARALLEL targets (default 3)
#       run at once. Exits non-zero when a target crashed.
#   bash scripts/fuzz.sh --keep-going [seconds] [target...]
#       The same, but a target goes on after a crash (libFuzzer's fork mode) and
#       saves every crash it finds.
#   bash scripts/fuzz.sh --regression
#       Runs each target once over its seeds, the test data it reads and the inputs of
#       fixed faults in fuzz/<target>/findings; no fuzzing. Exits non-zero when any
#       input crashes. Inputs of faults not fixed yet wait in fuzz/<target>/open and
#       are not replayed. Replaying needs no libFuzzer: the targets are built with a
#       plain main in the sanitizer build of the tests (build-asan, the one
#       scripts/sanitize.sh asan builds and runs), not in a build of their own.
#
# The fuzzing build goes to build-fuzz/ (or $OVX_FUZZ_BUILD_DIR), configured with clang
# and -DOVX_FUZZ=ON; OVX_JOBS sets the parallel compile jobs (default 3; all cores for
# the regression run's build).
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache entries are shared by every checkout of the project on this machine.
export CCACHE_BASEDIR="$PWD"

mode=fuzz
fork=0
seconds=60
targets=()
for arg in "$@"; do
  case "$arg" in
    --regression) mode=regression ;;
    --keep-going) fork=1 ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *[!0-9]*) targets+=("$arg") ;;
    *) seconds="$arg" ;;
  esac
done

build="${OVX_FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${OVX_JOBS:-3}"
parallel="${OVX_FUZZ_PARALLEL:-3}"

if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi
for t in "${targets[@]}"; do
  if [ ! -f "fuzz/$t.cpp" ]; then
    echo "fuzz.sh: no target $t (fuzz/$t.cpp)" >&2
    exit 2
  fi
done

# The longest input a target is fuzzed with (the seeds may be longer: they are replayed whole).
max_len() {
  case "$1" in
    dxf_import) echo 20000 ;;
    project_file|map_paint|kml|kmz|nmea_serial|tile_jpeg) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

# Test data a target reads besides its own seeds.
data_files() {
  case "$1" in
    nmea_serial) ls tests/data/nmea/*.log tests/data/rtcm3/pygpsdata-RTCM3.log ;;
    dxf_import) ls tests/data/dxf/*.dxf ;;
    rtcm_frames) ls tests/data/rtcm3/*.log ;;
  esac
}

if [ "$mode" = regression ]; then
  bash scripts/setup.sh
  source scripts/sanitizer-build.sh
  sanitizer_build "$ASAN_BUILD_DIR" "$ASAN_BUILD_FLAGS" ON --target fuzz_all >/dev/null
  asan_environment
  # Inputs may ask for any size: a refused allocation is what the readers must handle.
  export ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1"
  export QT_QPA_PLATFORM=offscreen
  logs="$ASAN_BUILD_DIR/fuzz-regression"
  mkdir -p "$logs"
  total=0
  replayed=0
  broken=()
  for t in "${targets[@]}"; do
    # Only the folders there are: a missing one must not cut the list short.
    dirs=()
    for d in "fuzz/$t/corpus" "fuzz/$t/findings"; do
      [ -d "$d" ] && dirs+=("$d")
    done
    inputs=()
    while IFS= read -r f; do inputs+=("$f"); done < <(
      if [ ${#dirs[@]} -gt 0 ]; then find "${dirs[@]}" -type f | sort; fi
      data_files "$t")
    if [ ${#inputs[@]} -eq 0 ]; then
      echo "fuzz_$t: no inputs to replay"
      continue
    fi
    # A target that hangs is a finding too.
    if timeout --kill-after=10 900 "$ASAN_BUILD_DIR/fuzz/fuzz_$t" "${inputs[@]}" >"$logs/$t.log" 2>&1; then
      echo "fuzz_$t: ${#inputs[@]} inputs replayed, no crash"
    else
      echo "fuzz_$t: CRASHED (log: $logs/$t.log)"
      grep -E -A1 "property broken" "$logs/$t.log" || true
      grep -E "Running:|ERROR|runtime error|SUMMARY|^    #[0-9]+ " "$logs/$t.log" | tail -n 40
      broken+=("$t")
    fi
    total=$((total + ${#inputs[@]}))
    replayed=$((replayed + 1))
  done
  if [ ${#broken[@]} -gt 0 ]; then
    echo "Fuzz regression: crashes in ${broken[*]}"
    exit 1
  fi
  echo "Fuzz regression: $replayed targets, $total inputs, no crash"
  exit 0
fi

bash scripts/setup.sh --fuzz
mkdir -p "$build"
if ! CC=clang CXX=clang++ cmake -S . -B "$build" -DOVX_FUZZ=ON >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  exit 1
fi
cmake --build "$build" --target fuzz_all -j "$jobs" >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen

# One fuzzing run of a target; its output goes to the log.
run_one() {
  local t="$1" log="$2"
  local work="$build/fuzz-corpus/$t" artifacts="$build/fuzz-artifacts/$t"
  mkdir -p "$work" "$artifacts"
  touch "$artifacts/.run-started"
  local args=(-max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=25 -rss_limit_mb=2560
              -artifact_prefix="$artifacts/" -print_final_stats=1)
  [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
  [ "$fork" = 1 ] && args+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  local seeds=("fuzz/$t/corpus")
  [ -d "fuzz/$t/findings" ] && seeds+=("fuzz/$t/findings")
  local data
  data="$(data_files "$t" | xargs -r -n1 dirname | sort -u)"
  [ -n "$data" ] && while IFS= read -r d; do seeds+=("$d"); done <<<"$data"
  "$build/fuzz/fuzz_$t" "${args[@]}" "$work" "${seeds[@]}" >"$log" 2>&1
}

logs="$build/fuzz-logs"
mkdir -p "$logs"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "fuzz_$t: fuzzing for ${seconds} s (log: $logs/$t.log)"
  run_one "$t" "$logs/$t.log" &
  running=$((running + 1))
done
wait || true

status=0
printf '\n%-16s %14s %8s %8s  %s\n' target executions cov ft result
for t in "${targets[@]}"; do
  log="$logs/$t.log"
  execs="$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -n1 | awk '{print $2}' || true)"
  last="$(grep -E '^#[0-9]+:?[[:space:]].*cov: ' "$log" | tail -n1 || true)"
  cov="$(grep -oE 'cov: [0-9]+' <<<"$last" | awk '{print $2}' || true)"
  ft="$(grep -oE 'ft: [0-9]+' <<<"$last" | awk '{print $2}' || true)"
  if [ -z "$execs" ]; then
    execs="$(grep -oE '^#[0-9]+' <<<"$last" | tr -d '#' || true)"
  fi
  crashes="$(find "$build/fuzz-artifacts/$t" -type f ! -name .run-started \
               -newer "$build/fuzz-artifacts/$t/.run-started" 2>/dev/null | wc -l || true)"
  result="no crash"
  if grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error:|property broken' "$log" ||
     [ "$crashes" -gt 0 ]; then
    result="crash: $crashes input(s) in $build/fuzz-artifacts/$t"
    status=1
  fi
  printf '%-16s %14s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit "$status"
