#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing need.
# Installs only what is missing; says what to install when it cannot do it itself.
set -euo pipefail

PACKAGES=(
  build-essential g++ clang libclang-rt-14-dev cmake make pkg-config
  libsfml-dev libx11-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool x11-utils x11-apps x11-xkb-utils imagemagick openbox
  fonts-dejavu-core libgl1-mesa-dri
  libopenal1
  doxygen perl
  coreutils util-linux
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "setup: cannot install packages (not root and no sudo). Please run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
  echo "setup: apt-get failed. Please install these packages by hand:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi
