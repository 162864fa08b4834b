#!/bin/sh
# Composites a map's layers (far, mid, lanes) as the game stacks them and
# shows two tiles one above the other, so the vertical seam is at mid-height.
#
#   tools/art/map_preview.sh assets/Resources/Map/BattleMap01 out.png
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$1; out=$2
tool=${TMPDIR:-/tmp}/art-preview-bin
if [ ! -x "$tool" ] || [ "$here/preview.c" -nt "$tool" ]; then
  gcc -O2 -Wall "$here/preview.c" -o "$tool" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for l in far mid lanes; do
  cp "$dir/$l.svg" "$work/$l.svg"
  (cd "$work" && "$tool" . "$l.svg" >/dev/null)
done
convert "$work/far.png" "$work/mid.png" -composite "$work/lanes.png" -composite "$work/one.png"
convert "$work/one.png" "$work/one.png" -append "$out"
echo "$out"
