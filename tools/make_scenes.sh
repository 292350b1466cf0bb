#!/usr/bin/env bash
# Writes the dashboard's scene files into assets/: studio_0..4.png (the studio by
# its level) and venue_0..4.mp4 (the club by career stage, a 4-second silent loop).
# Everything is drawn here from ffmpeg's own generators and boxes: light beams
# from an equation, the stage, the desk and the crowd as plain shapes.
# Needs ffmpeg with libx264. Usage: tools/make_scenes.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-assets}
mkdir -p "$out"
command -v ffmpeg >/dev/null || { echo "[Assets] ffmpeg not found" >&2; exit 1; }
W=700
H=230

# A fixed little generator, so every run draws the same crowd.
seed=1
rnd() {  # rnd LO HI: sets R to a whole number in LO..HI (no subshell, so the seed moves on)
  seed=$(( (seed * 1103515245 + 12345) % 2147483648 ))
  R=$(( $1 + seed / 65536 % ($2 - $1 + 1) ))
}

# ---- the studio, one picture per level
for level in 0 1 2 3 4; do
  f="drawbox=x=0:y=$((H-40)):w=$W:h=40:color=0x0A0A15:t=fill,drawbox=x=0:y=$((H-40)):w=$W:h=1:color=0x1A1A30:t=fill"
  f="$f,drawbox=x=200:y=$((H-100)):w=300:h=15:color=0x1A1020:t=fill,drawbox=x=205:y=$((H-85)):w=290:h=45:color=0x120E18:t=fill"
  # a window with the city at night behind the desk
  f="$f,drawbox=x=470:y=30:w=170:h=90:color=0x101830:t=fill,drawbox=x=470:y=30:w=170:h=90:color=0x1A1A30:t=2"
  f="$f,drawbox=x=555:y=30:w=2:h=90:color=0x1A1A30:t=fill,drawbox=x=470:y=74:w=170:h=2:color=0x1A1A30:t=fill"
  for i in 0 1 2 3 4 5; do  # lit windows of the city outside
    rnd 478 628; x=$R
    rnd 40 108
    f="$f,drawbox=x=$x:y=$R:w=4:h=4:color=0xFFC060:t=fill"
  done
  if (( level >= 1 )); then
    f="$f,drawbox=x=240:y=$((H-95)):w=120:h=10:color=0x2A1840:t=fill,drawbox=x=255:y=$((H-98)):w=90:h=5:color=0x3A2050:t=fill"
  fi
  if (( level >= 2 )); then
    for x in 170 410; do
      f="$f,drawbox=x=$x:y=$((H-120)):w=25:h=35:color=0x303060:t=fill,drawbox=x=$((x+1)):y=$((H-119)):w=23:h=33:color=0x1E1E30:t=fill"
      f="$f,drawbox=x=$((x+6)):y=$((H-110)):w=13:h=13:color=0x0A2040:t=fill"
    done
    f="$f,drawbox=x=260:y=$((H-130)):w=180:h=30:color=0x003050:t=fill,drawbox=x=261:y=$((H-129)):w=178:h=28:color=0x001020:t=fill"
    for i in $(seq 0 3 168); do
      rnd 4 18
      f="$f,drawbox=x=$((265+i)):y=$((H-115-R/2)):w=1:h=$R:color=0x00A0C0:t=fill"
    done
  fi
  if (( level >= 3 )); then
    f="$f,drawbox=x=215:y=$((H-103)):w=50:h=8:color=0x241428:t=fill,drawbox=x=315:y=$((H-103)):w=50:h=8:color=0x241428:t=fill"
    for x in 280 295 310; do f="$f,drawbox=x=$x:y=$((H-102)):w=6:h=6:color=0xFA4C29:t=fill"; done
    # acoustic panels on the wall
    for x in 60 95 130; do f="$f,drawbox=x=$x:y=40:w=30:h=60:color=0x1A1028:t=fill,drawbox=x=$x:y=40:w=30:h=60:color=0x502080:t=1"; done
  fi
  if (( level >= 4 )); then
    f="$f,drawbox=x=80:y=$((H-115)):w=80:h=25:color=0x502080:t=fill,drawbox=x=81:y=$((H-114)):w=78:h=23:color=0x1A1228:t=fill"
    for k in $(seq 0 11); do
      case $k in 1|3|6|8|10) c=0x101010 ;; *) c=0xF0F0F0 ;; esac
      f="$f,drawbox=x=$((83+6*k)):y=$((H-108)):w=5:h=15:color=$c:t=fill"
    done
  fi
  ffmpeg -hide_banner -loglevel error -y -f lavfi \
    -i "gradients=s=${W}x${H}:c0=0x08080F:c1=0x0D0818:x0=0:y0=0:x1=0:y1=$H:n=2,$f" \
    -frames:v 1 "$out/studio_$level.png"
  echo "[Assets] $out/studio_$level.png"
done

# ---- the club, one looping video per stage: more beams, a wider stage, a bigger crowd
beams=(3 4 6 8 10)
stages=(160 220 300 380 $((W-40)))
crowd=(6 12 22 34 48)
for s in 0 1 2 3 4; do
  n=${beams[$s]}
  # Two sweeping fans of light from above, each a cosine of the angle raised high.
  b1="pow(max(0,cos($n*atan2(X-W/2,Y+8)-2*T)),24)*(1-Y/H)"
  b2="pow(max(0,cos($((n-1))*atan2(X-W/3,Y+8)+1.5*T)),24)*(1-Y/H)"
  b3="pow(max(0,cos($((n-1))*atan2(X-2*W/3,Y+8)-1.2*T)),30)*(1-Y/H)*$(( s >= 2 ? 1 : 0 ))"
  geq="geq=r='10+200*$b1+60*$b3':g='6+40*$b1+150*$b3':b='20+170*$b2'"
  pw=${stages[$s]}
  px=$(( (W - pw) / 2 ))
  dw=$(( pw / 3 > 60 ? pw / 3 : 60 ))
  f="drawbox=x=0:y=$((H-50)):w=$W:h=50:color=0x120612:t=fill"
  f="$f,drawbox=x=$px:y=$((H-90)):w=$pw:h=10:color=0x2A1840:t=fill,drawbox=x=$px:y=$((H-80)):w=$pw:h=30:color=0x1A1028:t=fill"
  f="$f,drawbox=x=$(( (W-dw)/2 )):y=$((H-100)):w=$dw:h=12:color=0x00D4FF:t=fill"
  f="$f,drawbox=x=$(( (W-dw)/2+1 )):y=$((H-99)):w=$((dw-2)):h=10:color=0x241838:t=fill"
  colours=(0xC060C0 0x8040A0 0xA050B0 0xD070D0 0x6030A0)
  seed=$(( s * 7 + 13 ))
  for k in $(seq 0 $(( ${crowd[$s]} - 1 ))); do
    rnd 20 $((W-20)); x=$R
    rnd 12 30; y=$((H - R))
    rnd 8 14; w=$R
    c=${colours[$((k % 5))]}
    f="$f,drawbox=x=$((x - w/2)):y=$((y - w)):w=$w:h=$w:color=$c:t=fill,drawbox=x=$((x - w/3)):y=$y:w=$w:h=$((w+4)):color=$c:t=fill"
  done
  ffmpeg -hide_banner -loglevel error -y -f lavfi \
    -i "color=c=0x050510:s=$((W/2))x$((H/2)):r=24,format=rgb24,$geq,scale=$W:$H,$f" \
    -t 4 -an -c:v libx264 -pix_fmt yuv420p -crf 30 -preset veryslow -movflags +faststart "$out/venue_$s.mp4"
  echo "[Assets] $out/venue_$s.mp4"
done
