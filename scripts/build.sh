#!/usr/bin/env bash
# Configures and builds into build/ (or $OVX_BUILD_DIR), benchmarks included unless
# OVX_BENCH=OFF. Extra arguments go to "cmake --build", e.g. "--target ostrevan".
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache entries are shared by every checkout of the project on this machine.
export CCACHE_BASEDIR="$PWD"
build="${OVX_BUILD_DIR:-build}"
jobs="${OVX_JOBS:-$(nproc)}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVX_BUILD_BENCH="${OVX_BENCH:-ON}" >/dev/null
cmake --build "$build" -j "$jobs" "$@"
