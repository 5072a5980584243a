#!/usr/bin/env bash
# Draws the media player's buttons and slider thumbs with ImageMagick
# (`convert`, Debian package imagemagick): all our own.
#   data/player/*.png: the transport buttons (32 x 32), the speaker (24 x 24),
#   the list buttons (20 x 20) and the two slider thumbs.
# The pictures are committed; run this after changing a drawing. They are
# drawn four times larger and scaled down, so that their edges are smooth.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/data/player"
mkdir -p "$out"
PATH="/usr/bin:$PATH"  # ImageMagick's convert, not a stand-in of the same name

png() {  # png NAME SIZE DRAW...
  local name="$1" size="$2"; shift 2
  convert -size $((size * 4))x$((size * 4)) xc:none "$@" -resize "${size}x${size}" -strip \
    -define png:exclude-chunks=date,time "$out/$name"
}
# A round button face with a soft rim, 128 x 128 before scaling.
face=(-fill '#37474F' -draw 'circle 64,64 64,4' -fill '#546E7A' -draw 'circle 64,64 64,10')
button() {  # button NAME DRAW...
  local name="$1"; shift
  png "$name" 32 "${face[@]}" -fill '#ECEFF1' "$@"
}
button play.png -draw 'polygon 50,36 96,64 50,92'
button pause.png -draw 'rectangle 42,38 58,90' -draw 'rectangle 70,38 86,90'
button stop.png -draw 'rectangle 42,42 86,86'
button skip_forward.png -draw 'polygon 36,40 66,64 36,88' -draw 'polygon 62,40 92,64 62,88' -draw 'rectangle 90,40 98,88'
button skip_backward.png -draw 'polygon 92,40 62,64 92,88' -draw 'polygon 66,40 36,64 66,88' -draw 'rectangle 30,40 38,88'

speaker() {  # speaker NAME DRAW...
  local name="$1"; shift
  png "$name" 24 -fill '#455A64' -draw 'rectangle 10,36 30,60' -draw 'polygon 30,36 52,16 52,80 30,60' "$@"
}
speaker speaker.png -fill none -stroke '#455A64' -strokewidth 6 -draw 'arc 44,30 72,66 -60,60' \
  -draw 'arc 48,18 88,78 -60,60'
speaker speaker_mute.png -stroke '#C62828' -strokewidth 8 -draw 'line 60,34 86,62' -draw 'line 86,34 60,62'

png thumb_seek.png 12 -fill '#1E88E5' -stroke '#0D47A1' -strokewidth 3 -draw 'circle 24,24 24,4'
png thumb_level.png 12 -fill '#43A047' -stroke '#1B5E20' -strokewidth 3 -draw 'circle 24,24 24,4'

# The list bars' buttons, 80 x 80 before scaling.
png link.png 20 -fill none -stroke '#1565C0' -strokewidth 9 -draw 'roundrectangle 6,28 46,52 12,12' \
  -draw 'roundrectangle 34,28 74,52 12,12'
png list.png 20 -fill '#455A64' -draw 'rectangle 8,12 72,22' -draw 'rectangle 8,35 72,45' -draw 'rectangle 8,58 72,68'
png delete.png 20 -stroke '#C62828' -strokewidth 12 -draw 'line 14,14 66,66' -draw 'line 66,14 14,66'
png salvar.png 20 -fill '#1565C0' -draw 'roundrectangle 6,6 74,74 8,8' -fill '#E3F2FD' -draw 'rectangle 18,8 62,30' \
  -fill '#0D47A1' -draw 'rectangle 20,46 60,74'
png add.png 20 -fill '#2E7D32' -draw 'rectangle 32,8 48,72' -draw 'rectangle 8,32 72,48'
png add_folder.png 20 -fill '#F9A825' -draw 'polygon 4,16 30,16 36,24 76,24 76,70 4,70' \
  -fill '#2E7D32' -draw 'rectangle 46,34 56,64' -draw 'rectangle 36,44 66,54'
