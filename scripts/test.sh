#!/usr/bin/env bash
# Set-up, build and every test. Window tests run on Qt's offscreen platform; the
# few that need a real X server start their own Xvfb. The benchmarks are left out
# of this build (bash scripts/build.sh builds them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
OVX_BENCH=OFF bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${OVX_BUILD_DIR:-build}"
ctest --output-on-failure -j "${OVX_JOBS:-$(nproc)}"
