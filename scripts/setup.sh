#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again:
# it only calls apt-get when something is missing. With --fuzz it also installs what
# the fuzz build needs (scripts/fuzz.sh): clang, its libFuzzer and sanitizer runtimes
# and llvm-symbolizer for readable stacks.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache
  libasan8 libubsan1 libtsan2 # sanitizer run-times (scripts/sanitize.sh); g++ brings them too
  qt6-base-dev zlib1g-dev libjpeg-dev libcurl4-openssl-dev libzip-dev
  qt6-translations-l10n # Qt's own translations of its dialogs (qtbase_tr.qm)
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth
  openbox xdotool x11-utils # a window manager, its clicks and keys, and its window states for the tests
  metacity # places windows by the rules of GNOME's window manager, for the tests of where windows open
  mutter dbus-daemon # GNOME's window manager itself, on a session bus of the test's own
  icewm # a window manager with a task bar, for the tests of a window's restored size
  libxcb1-dev # modal boxes above every window of the program under an X11 window manager
  python3-ezdxf gdal-bin
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
