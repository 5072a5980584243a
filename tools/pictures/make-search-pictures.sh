#!/usr/bin/env bash
# Draws the icons of the search results (enter, spy, add to the favourites)
# with ImageMagick (`convert`, Debian package imagemagick): all our own.
#   data/imagem/entrar.gif, espiar.gif (16 x 16), favorites.png (16 x 16).
# The pictures are committed; run this after changing a drawing. They are
# drawn four times larger and scaled down, so that their edges are smooth.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/data/imagem"

# GIFs: drawn on white and keyed out, as GIF has a single transparent colour.
gif() {  # gif NAME DRAW...
  local name="$1"; shift
  convert -size 64x64 xc:white "$@" -resize 16x16 -fuzz 8% -transparent white -strip "$out/$name"
}
# Enter: an open door with an arrow going in.
gif entrar.gif -fill '#8D6E63' -draw 'rectangle 30,6 56,58' -fill '#D7CCC8' -draw 'polygon 30,6 46,12 46,62 30,58' \
  -fill '#2E7D32' -draw 'rectangle 4,28 22,36' -draw 'polygon 20,20 34,32 20,44'
# Spy: an eye.
gif espiar.gif -fill '#1565C0' -draw 'ellipse 32,32 30,18 0,360' -fill white -draw 'ellipse 32,32 24,13 0,360' \
  -fill '#1565C0' -draw 'circle 32,32 32,21' -fill '#0D2B45' -draw 'circle 32,32 32,26'
# Favourites: a star.
convert -size 64x64 xc:none -fill '#FBC02D' -stroke '#F57F17' -strokewidth 3 \
  -draw 'polygon 32,4 40,24 62,24 44,38 51,60 32,46 13,60 20,38 2,24 24,24' \
  -resize 16x16 -strip -define png:exclude-chunks=date,time "$out/favorites.png"
