#!/usr/bin/env bash
# The test suite under the sanitizers, each in a build folder of its own:
#   asan  every test under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan);
#   tsan  the threaded tests (NTRIP client, TCP client, worker calls, serial ports and
#         the serial component, timers) under ThreadSanitizer (build-tsan).
# Without an argument both run. A finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache entries are shared by every checkout of the project on this machine.
export CCACHE_BASEDIR="$PWD"
bash scripts/setup.sh
jobs="${OVX_JOBS:-$(nproc)}"
what="${1:-all}"
export QT_QPA_PLATFORM=offscreen
supp="$PWD/scripts/sanitizers"

# -O1 with line tables only (-g1) compiles faster than -O2 -g, and the sanitizers'
# reports still give function, file and line. No benchmarks.
configure_and_build() { # folder flags
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$2 -fno-omit-frame-pointer" -DOVX_BUILD_BENCH=OFF \
    -DCMAKE_EXE_LINKER_FLAGS="$2" -DCMAKE_SHARED_LINKER_FLAGS="$2" >/dev/null
  cmake --build "$1" -j "$jobs"
}

if [ "$what" = all ] || [ "$what" = asan ]; then
  # float-cast-overflow is not part of GCC's "undefined" group: a double that does not
  # fit an int is exactly what the map painting must never convert.
  configure_and_build build-asan \
    "-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
  # The day at sea (half a million lines) is a volume test: it runs in the plain suite,
  # where its time and memory mean something, not here.
  # The stored-value test of the navigation settings reads a value whose edit's change
  # handler raises a conversion error from inside Qt's signal code, which unwinds
  # without freeing Qt's own temporaries (two small texts); the leak checker counts
  # them. The test runs in the plain suite.
  # No strict_string_checks: libxkbcommon-x11 (the X server tests) passes strndup a name
  # that is not NUL-terminated within its length, which strndup allows.
  ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1" \
  LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^(NavDayAtSea\.|NavSettings\.AStoredValueThatCannotBeUsedKeepsItsDefaultAloneAndIsToldOnce$)'
fi

if [ "$what" = all ] || [ "$what" = tsan ]; then
  configure_and_build build-tsan "-fsanitize=thread"
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
      -R '^(NTRIPClient|TcpClient|SyncCall|SerialPort|VarnekSerialGPS|Timer)'
fi
