#!/usr/bin/env bash
# Draws the connector's pictures with ImageMagick (Debian package imagemagick)
# and the DejaVu fonts: the UOL+ badge, the security page's service banners
# and the room header pictures. (The avatars, which the room body shows too,
# come from tools/pictures/make-pictures.sh.) All of them are this project's
# own drawings; the files are committed, run this after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")"
IM=${IM:-/usr/bin/convert}
FONT=DejaVu-Sans-Bold

# The UOL+ badge that stands until the profile picture arrives.
"$IM" -size 32x32 xc:none -fill '#f39c12' -stroke '#a05a00' -strokewidth 1 -draw 'roundrectangle 1,5 30,26 5,5' \
  -fill white -stroke none -font "$FONT" -pointsize 9 -gravity center -annotate +0+0 'UOL+' -strip -define png:exclude-chunks=date,time uolmais.png

# Banners of the security page (one per service) and room header pictures.
banner() {  # file from to text size
  "$IM" -size "$5" gradient:"#$2"-"#$3" -fill white -font "$FONT" -pointsize 14 -gravity center \
    -annotate +0+0 "$4" -strip -define png:exclude-chunks=date,time "$1"
}
banner bannerUOL.png 1f6fd1 0b3d7a 'Bate-papo UOL  ·  Zumbio' 300x28
banner bannerBOL.png e67e22 a04000 'Bate-papo BOL  ·  Zumbio' 300x28
banner imgUOL.gif 1f6fd1 0b3d7a 'UOL' 90x24
banner imgBOL.gif e67e22 a04000 'BOL' 90x24
