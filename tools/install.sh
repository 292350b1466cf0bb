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
  openssl locales
)
# The system locales the tests read numbers and file names under: a decimal comma
# (German, French) and the Turkish dotted and dotless i. Generated with the default
# packages only.
LOCALES=(de_DE.UTF-8 fr_FR.UTF-8 tr_TR.UTF-8)
with_locales=1
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
  with_locales=0
elif [ $# -gt 0 ]; then
  PACKAGES=("$@")
  with_locales=0
fi

ensure_locales() {
  [ $with_locales -eq 1 ] || return 0
  local want=() have
  have="$(locale -a 2>/dev/null || true)"
  for l in "${LOCALES[@]}"; do
    grep -qix "${l/UTF-8/utf8}" <<<"$have" || want+=("$l")
  done
  [ ${#want[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ] || ! command -v locale-gen >/dev/null 2>&1; then
    echo "[setup] locales missing, the tests under them are skipped: ${want[*]}"
    return 0
  fi
  for l in "${want[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" >>/etc/locale.gen
  done
  locale-gen
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_locales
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
ensure_locales
