#!/usr/bin/env bash
# Builds the small drawing program and writes assets/game_bg.png with it.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -fPIC tools/make_game_bg.cpp -o "$tmp/make_game_bg" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/make_game_bg" assets/game_bg.png
echo "[Assets] assets/game_bg.png written"
