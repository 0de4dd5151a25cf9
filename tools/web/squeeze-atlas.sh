#!/bin/sh
# The web build's atlas pages, made smaller for the download (content/build_art.cmake):
# pngquant turns each page into a palette PNG of at most 256 colours with alpha,
# then optipng packs it losslessly. A page pngquant cannot hold at that quality
# (it answers 99), or not make smaller (98), stays as it is, in full colour.
# Usage: squeeze-atlas.sh PNGQUANT OPTIPNG FOLDER
set -eu
pngquant=$1
optipng=$2
folder=$3
for page in "$folder"/_atlas_*.png; do
  [ -f "$page" ] || continue
  status=0
  "$pngquant" --quality=70-100 --speed 1 --strip --skip-if-larger --force --ext .png "$page" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 98 ] && [ "$status" -ne 99 ]; then
    echo "squeeze-atlas: pngquant failed ($status) on $page" >&2
    exit 1
  fi
  "$optipng" -quiet -o2 -strip all "$page"
done
