#!/usr/bin/env bash
# Builds the small drawing program and writes the start menu's pictures with it:
# assets/bg_frames/*.jpg, assets/startscreen_bg.jpg and assets/startscreen_logo.png.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -fPIC tools/make_menu_assets.cpp -o "$tmp/make_menu_assets" $(pkg-config --cflags --libs Qt6Gui)
rm -f assets/bg_frames/*.jpg
QT_QPA_PLATFORM=offscreen "$tmp/make_menu_assets" assets
echo "[Assets] assets/bg_frames, assets/startscreen_bg.jpg and assets/startscreen_logo.png written"
