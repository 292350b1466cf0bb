#!/usr/bin/env bash
# Draws the world map picture assets/world_map.png (4800 x 2400 pixels) from the
# GSHHG coastlines and borders that Debian ships with GMT, in the plain
# longitude/latitude projection the city table uses: 180° west to 180° east across,
# 85° north to 85° south down. Run by hand when the map's look changes; the picture
# is committed, so neither the build nor CI runs this.
#
# Needs the Debian packages gmt and gmt-gshhg-low (installed here when missing, as root).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/assets/world_map.png}"

if ! command -v gmt >/dev/null || [ ! -e /usr/share/gmt-gshhg/binned_GSHHS_l.nc ]; then
  echo "[world map] installing gmt and gmt-gshhg-low"
  apt-get install -y --no-install-recommends gmt gmt-gshhg-low ghostscript
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# 48 cm x 24 cm at 253.99 dots per inch gives exactly 4800 x 2400 pixels (254 rounds
# one pixel up). Sea and lakes in the page's dark blue, land a shade lighter, a faint
# grid every 30°, then the borders and the coastlines on top.
gmt begin world png E253.99
gmt set MAP_FRAME_TYPE plain MAP_FRAME_PEN 0p PS_MEDIA 48cx24c MAP_ORIGIN_X 0c MAP_ORIGIN_Y 0c
gmt coast -R-180/180/-85/85 -JX48c/24c -Dl -A2000 -S10/18/34 -G28/40/62 -B+n
gmt basemap -Bg30 --MAP_GRID_PEN_PRIMARY=0.35p,22/34/60
gmt coast -Dl -A2000 -N1/0.3p,52/72/104 -W1/0.6p,70/110/160
gmt end

cp world.png "$out"
echo "[world map] wrote $out"
