#!/usr/bin/env bash
# Synthesises the game's own background music into assets/music with ffmpeg's audio
# generators only (no samples, no outside recordings): drums, bass and pads are
# formulas of time. Each song lasts about 40 s and stays below 300 KB as a 48 kbit/s
# mono MP3, tagged with its title and the artist "Morvane team".
#
# Usage: tools/make_music.sh [output folder]   (default: assets/music beside this script)
# The songs are committed; run this only to make them again.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../assets/music}"
mkdir -p "$out"
command -v ffmpeg >/dev/null || { echo "[Musik] ffmpeg fehlt" >&2; exit 1; }

LEN=40
ARTIST="Morvane team"

# make NAME TITLE EXPRESSION
# The expression sees t (seconds). It is rendered at 44.1 kHz, faded in and out,
# brought to a steady loudness and encoded.
make() {
  local file="$1" title="$2" expr="$3"
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "aevalsrc=exprs='${expr}':s=44100:d=${LEN}" \
    -af "afade=t=in:d=1.5,afade=t=out:st=$((LEN - 3)):d=3,alimiter=limit=0.9,volume=0.9" \
    -ac 1 -c:a libmp3lame -b:a 48k \
    -metadata title="$title" -metadata artist="$ARTIST" -metadata genre="Electronic" \
    -map_metadata -1 -fflags +bitexact -flags:a +bitexact \
    "$out/$file"
  echo "[Musik] $file: $(stat -c %s "$out/$file") Bytes"
}

# Building blocks (B = beat length in seconds, p = position inside the beat):
#   kick:  a sine that falls from 150 Hz to 50 Hz, decaying fast
#   hat:   noise bursts on the off-beat
#   bass:  a sine on the root of the bar's chord, pumping against the kick
#   pad:   three sines of the chord, slowly swelling
# Chords cycle every bar through a list of four roots (Hz).

# 1) Neon Tides: 124 BPM house in A minor (Am F C G).
B1="(60/124)"
NEON="st(0,mod(t,${B1}));\
st(1,mod(floor(t/(4*${B1})),4));\
st(2,if(eq(ld(1),0),55,if(eq(ld(1),1),43.65,if(eq(ld(1),2),65.41,49))));\
0.55*sin(2*PI*(50*ld(0)+100/30*(1-exp(-30*ld(0)))))*exp(-7*ld(0))\
+0.10*(2*random(5)-1)*exp(-40*mod(t+${B1}/2,${B1}))\
+0.22*sin(2*PI*ld(2)*t)*(1-exp(-9*ld(0)))\
+0.07*(sin(2*PI*4*ld(2)*t)+sin(2*PI*4*ld(2)*1.1892*t)+sin(2*PI*4*ld(2)*1.4983*t))*(0.6+0.4*sin(2*PI*t/8))"
make "neon_tides.mp3" "Neon Tides" "$NEON"

# 2) Midnight Grid: 128 BPM techno in D minor, a rolling sixteenth-note bass.
B2="(60/128)"
GRID="st(0,mod(t,${B2}));\
st(3,mod(t,${B2}/4));\
st(1,mod(floor(t/(8*${B2})),4));\
st(2,if(eq(ld(1),0),36.71,if(eq(ld(1),1),36.71,if(eq(ld(1),2),43.65,32.70))));\
0.6*sin(2*PI*(45*ld(0)+110/28*(1-exp(-28*ld(0)))))*exp(-6*ld(0))\
+0.08*(2*random(5)-1)*exp(-60*ld(3))\
+0.12*(2*random(6)-1)*exp(-25*mod(t+${B2},2*${B2}))*lt(mod(t+${B2},2*${B2}),0.15)\
+0.25*sin(2*PI*2*ld(2)*t+2*sin(2*PI*ld(2)*t))*exp(-12*ld(3))*gte(ld(0),0.08)\
+0.05*sin(2*PI*8*ld(2)*t)*(0.5+0.5*sin(2*PI*t/16))"
make "midnight_grid.mp3" "Midnight Grid" "$GRID"

# 3) Lowlight Drift: 96 BPM downtempo in C major (C Am F G), soft kick and pads.
B3="(60/96)"
DRIFT="st(0,mod(t,2*${B3}));\
st(1,mod(floor(t/(4*${B3})),4));\
st(2,if(eq(ld(1),0),65.41,if(eq(ld(1),1),55,if(eq(ld(1),2),43.65,49))));\
0.4*sin(2*PI*(50*ld(0)+60/20*(1-exp(-20*ld(0)))))*exp(-5*ld(0))\
+0.05*(2*random(5)-1)*exp(-30*mod(t,${B3}/2))\
+0.2*sin(2*PI*ld(2)*t)*(0.7+0.3*cos(2*PI*t/${B3}))\
+0.09*(sin(2*PI*4*ld(2)*t)+sin(2*PI*4*ld(2)*1.2599*t)+sin(2*PI*4*ld(2)*1.4983*t))*(0.55+0.45*sin(2*PI*t/10))\
+0.04*sin(2*PI*16*ld(2)*t)*exp(-4*mod(t,${B3}))"
make "lowlight_drift.mp3" "Lowlight Drift" "$DRIFT"
