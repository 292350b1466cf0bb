#!/usr/bin/env bash
# Installs the Debian packages Morvane needs to build, test and run, or the
# packages named as arguments (`tools/install.sh clang-format`); with the argument
# "fuzz" also clang and its runtime libraries for the fuzz targets.
# Only what is missing is installed; the package lists are refreshed first when
# they are missing or when a package cannot be found in them.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6network6 libqt6opengl6-dev
  qt6-multimedia-dev qt6-charts-dev qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  nlohmann-json3-dev libtag1-dev libzip-dev zlib1g-dev
  ffmpeg
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav
  fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils qt6-translations-l10n
  openssl
)
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
elif [ $# -gt 0 ]; then
  PACKAGES=("$@")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "[setup] missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "[setup] run as root:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
need_update=0
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e '^lock$' -e '^partial$' -e '^auxfiles$')" ]; then
  need_update=1
else
  for p in "${missing[@]}"; do
    if ! apt-cache show "$p" >/dev/null 2>&1; then need_update=1; break; fi
  done
fi
if [ $need_update -eq 1 ]; then
  apt-get update
fi
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
