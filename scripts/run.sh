#!/usr/bin/env bash
# Set-up, build and start the program. Arguments are passed to it (a project file).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target ostrevan
exec "${OVX_BUILD_DIR:-build}/ostrevan" "$@"
