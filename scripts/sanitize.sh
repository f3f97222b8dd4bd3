#!/usr/bin/env bash
# The test suite under the sanitizers, each in a build folder of its own:
#   asan  every test under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan);
#   tsan  the threaded tests (NTRIP client, TCP client, worker calls, serial ports and
#         the serial component, timers, the KML reader's threads, the KML export's
#         conversion threads, work beside the events, a project file written from another
#         thread) under ThreadSanitizer (build-tsan).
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
source scripts/sanitizer-build.sh

if [ "$what" = all ] || [ "$what" = asan ]; then
  # The same build holds the fuzz targets' replayers (scripts/fuzz.sh --regression).
  sanitizer_build "$ASAN_BUILD_DIR" "$ASAN_BUILD_FLAGS" ON
  # The day at sea (half a million lines) is a volume test: it runs in the plain suite,
  # where its time and memory mean something, not here.
  # The stored-value test of the navigation settings reads a value whose edit's change
  # handler raises a conversion error from inside Qt's signal code, which unwinds
  # without freeing Qt's own temporaries (two small texts); the leak checker counts
  # them. The test runs in the plain suite.
  asan_environment
  ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -j "$jobs" -E '^(NavDayAtSea\.|NavSettings\.AStoredValueThatCannotBeUsedKeepsItsDefaultAloneAndIsToldOnce$)'
fi

if [ "$what" = all ] || [ "$what" = tsan ]; then
  sanitizer_build build-tsan "-fsanitize=thread" OFF
  # The work beside the events without its window: the test that shows the window is left out,
  # as Qt paints it on threads of its own pool whose lock the checker cannot see inside Qt.
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
      -R '^(NTRIPClient|TcpClient|SyncCall|SerialPort|VarnekSerialGPS|Timer|KmlReader|KmlExport|GridGeographic|WorkBesideEvents\.(TheWork|AnException|TheOperators)|ProjectFile\.AWriter)'
fi
