#!/bin/sh
# Contact sheet of SVG art as the game rasterises it.
#
#   tools/art/contact_sheet.sh OUT.png [-b BG] [-t TILE] file.svg...
#
# -b BG    background colour behind transparent art (default #3a2a20)
# -t TILE  thumbnail box, e.g. 240x240 (default 200x200); art is never enlarged
#
# Set ART_TILE_CHECK=1 to stack each image on itself vertically, which shows
# any seam of a vertically tiling map layer at the middle of the thumbnail.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$1; shift
bg='#3a2a20'; tile=200x200
while [ $# -gt 0 ]; do
  case $1 in
    -b) bg=$2; shift 2 ;;
    -t) tile=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 OUT.png [-b BG] [-t TILE] file.svg..." >&2; exit 2; }

tool=${TMPDIR:-/tmp}/art-preview-bin
if [ ! -x "$tool" ] || [ "$here/preview.c" -nt "$tool" ]; then
  gcc -O2 -Wall "$here/preview.c" -o "$tool" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
for f in "$@"; do
  i=$((i + 1))
  label=$(basename "$(dirname "$f")")/$(basename "$f" .svg)
  png=$work/$(printf '%04d' $i).png
  "$tool" "$work" "$f" >/dev/null
  src=$work/$(echo "$f" | sed 's|/|_|g; s|\.svg$||').png
  if [ "${ART_TILE_CHECK:-0}" = 1 ]; then
    convert "$src" "$src" -append "$png"
  else
    mv "$src" "$png"
  fi
  # keep the label beside its picture for montage
  printf '%s\n' "$label" > "$png.label"
done
set --
for p in "$work"/*.png; do
  set -- "$@" -label "$(cat "$p.label")" "$p"
done
montage -font DejaVu-Sans -background "$bg" -fill '#f6e7c8' -pointsize 13 "$@" \
  -geometry "$tile>+8+8" -tile 6x "$out"
echo "$out"
