#!/usr/bin/env bash
# Set-up, build the program (build/ostrevan) and the replay tool
# (build/tools/replay/ovx_replay), then start the program. Arguments are passed to
# it (a project file). OVX_JOBS sets the number of compile jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target ostrevan ovx_replay_tool
exec "${OVX_BUILD_DIR:-build}/ostrevan" "$@"
