#!/bin/sh
# Renders an enlarged contact sheet of pictures so they can be looked at:
#     contact.sh OUT.png SCALE FILE...      (needs ImageMagick)
# Each picture is enlarged without smoothing; transparent pixels show in pale
# green, so that the outline of an icon or cursor can be judged.
set -e
out=$1; scale=$2; shift 2
tmp=$(mktemp -d)
i=0
for f in "$@"; do
  i=$((i + 1))
  convert "$f" -background '#b8dcb8' -flatten -filter point \
    -resize "$((scale * 100))%" "$tmp/$(printf %03d $i).png"
done
montage "$tmp"/*.png -tile x1 -geometry +6+6 -background '#304860' "$out"
rm -rf "$tmp"
