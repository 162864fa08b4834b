#!/bin/sh
# Composes a run screen from the shipped art (map, character, obstacles,
# pickups, HUD) to review scale and readability together.
#
#   tools/art/mockup.sh [MAP] [COSTUME] OUT.png   e.g. BattleMap02 pirate /tmp/run.png
set -eu
here=$(cd "$(dirname "$0")" && pwd)
map=${1:-BattleMap01}; costume=${2:-default}; out=${3:-/tmp/mockup.png}
R=$here/../../assets/Resources
tool=${TMPDIR:-/tmp}/art-preview-bin
if [ ! -x "$tool" ] || [ "$here/preview.c" -nt "$tool" ]; then
  gcc -O2 -Wall "$here/preview.c" -o "$tool" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/map_preview.sh" "$R/Map/$map" "$work/map2.png" >/dev/null
convert "$work/map2.png" -crop 720x1280+0+0 +repage "$work/map.png"
python3 -c "
import sys; sys.path.insert(0, '$here')
import gen_char as g
parts, faces = g.costume_parts('$costume')
open('$work/char.svg', 'w').write(g.assembled(parts, faces))
"
cd "$work"
"$tool" . char.svg >/dev/null
for f in Char/Obstacle/rock_break_2 Char/Obstacle/rock_static_1 Char/Item/coin Char/Item/gem_1 \
         Char/Obstacle/mole Char/Item/item_magnet UI/Sprites/ctrl_left UI/Sprites/ctrl_attack \
         UI/Sprites/ctrl_right UI/Sprites/gauge_frame UI/Sprites/gauge_fill UI/Sprites/hud_pill UI/Sprites/btn_pause; do
  cp "$R/$f.svg" "$(basename $f).svg"
  "$tool" . "$(basename $f).svg" >/dev/null
done
convert map.png \
  rock_break_2.png -geometry +35+700 -composite \
  rock_static_1.png -geometry +475+900 -composite \
  coin.png -geometry +542+560 -composite coin.png -geometry +542+650 -composite coin.png -geometry +542+740 -composite \
  gem_1.png -geometry +318+560 -composite \
  mole.png -geometry +50+930 -composite \
  item_magnet.png -geometry +304+930 -composite \
  char.png -geometry +240+135 -composite \
  ctrl_left.png -geometry +40+1030 -composite ctrl_attack.png -geometry +260+1030 -composite ctrl_right.png -geometry +480+1030 -composite \
  gauge_frame.png -geometry +150+24 -composite gauge_fill.png -geometry +162+36 -composite \
  hud_pill.png -geometry +16+90 -composite coin.png -geometry +10+84 -composite \
  btn_pause.png -geometry +620+12 -composite "$out"
echo "$out"
