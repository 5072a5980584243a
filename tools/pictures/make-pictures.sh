#!/usr/bin/env bash
# Draws the pictures the room body names, all our own, with ImageMagick
# (`convert`, Debian package imagemagick) and the DejaVu fonts:
#   data/imagem/{zmblogo,delete,dblclick,quote,youtube,zmbtube,midi,img}.png,
#   som-mensagem.gif, webcam.gif, emoticons/e00.png .. e107.png (108 faces)
#   and avatares/b00.gif .. b87.gif (87 avatars and, as b87, "Sem careta").
# The pictures are committed; run this after changing a drawing. Pictures are
# drawn four times larger and scaled down, so that their edges are smooth.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/data/imagem"
mkdir -p "$out/emoticons" "$out/avatares"
small() {  # small NAME WIDTH HEIGHT DRAW...: a picture drawn at 4x on transparent ground
  local name="$1" w="$2" h="$3"; shift 3
  convert -size "$((w * 4))x$((h * 4))" xc:none "$@" -resize "${w}x${h}" -strip \
    -define png:exclude-chunks=date,time "$out/$name"
}

# The program's logo of the header box and of the notices: 128 x 48.
convert -size 512x192 xc:none \
  -fill '#2E7D32' -draw 'roundrectangle 8,16 184,176 40,40' \
  -fill '#A5D6A7' -draw 'circle 70,80 70,58' -draw 'circle 122,80 122,58' \
  -fill '#1B1B1B' -draw 'circle 74,84 74,72' -draw 'circle 126,84 126,72' \
  -fill none -stroke '#E8F5E9' -strokewidth 10 -draw 'arc 56,100 140,156 20,160' -stroke none \
  -font DejaVu-Sans-Bold -pointsize 84 -fill '#2E7D32' -annotate +196+122 'umbio' \
  -font DejaVu-Sans -pointsize 34 -fill '#555555' -annotate +204+170 'bate-papo' \
  -resize 128x48 -strip -define png:exclude-chunks=date,time "$out/zmblogo.png"

# Entry and message icons, 16 x 16 unless named otherwise.
small delete.png 16 16 -fill '#C62828' -draw 'circle 32,32 32,4' \
  -stroke white -strokewidth 7 -draw 'line 20,20 44,44' -draw 'line 44,20 20,44'
small dblclick.png 16 16 -fill '#1565C0' -draw 'roundrectangle 6,10 58,46 8,8' \
  -fill '#1565C0' -draw 'polygon 18,46 14,60 32,46' \
  -fill white -draw 'circle 20,28 20,23' -draw 'circle 32,28 32,23' -draw 'circle 44,28 44,23'
small quote.png 16 16 -fill '#F9A825' -draw 'roundrectangle 4,6 60,44 10,10' \
  -draw 'polygon 40,44 52,60 48,44' \
  -font DejaVu-Serif-Bold -pointsize 44 -fill '#5D4037' -annotate +16+50 '"'
small youtube.png 16 16 -fill '#37474F' -draw 'roundrectangle 2,10 62,54 10,10' \
  -fill '#ECEFF1' -draw 'rectangle 6,14 10,18' -draw 'rectangle 6,46 10,50' \
  -draw 'rectangle 54,14 58,18' -draw 'rectangle 54,46 58,50' \
  -fill '#FF7043' -draw 'polygon 24,20 24,44 44,32'
small zmbtube.png 16 15 -fill '#2E7D32' -draw 'roundrectangle 2,6 62,54 10,10' \
  -fill white -draw 'polygon 24,16 24,44 46,30'
small midi.png 16 16 -fill '#6A1B9A' -draw 'ellipse 20,48 11,8 0,360' -draw 'ellipse 48,42 11,8 0,360' \
  -draw 'rectangle 27,10 31,48' -draw 'rectangle 55,4 59,42' -draw 'polygon 27,10 59,4 59,14 27,20'
small img.png 16 16 -fill '#ECEFF1' -stroke '#546E7A' -strokewidth 3 -draw 'rectangle 4,8 60,56' \
  -stroke none -fill '#FBC02D' -draw 'circle 20,22 20,16' \
  -fill '#43A047' -draw 'polygon 6,54 26,30 38,44 46,36 58,54'

# GIFs: drawn on white and keyed out, as GIF has a single transparent colour.
gif() {  # gif NAME WIDTH HEIGHT DRAW...
  local name="$1" w="$2" h="$3"; shift 3
  convert -size "$((w * 4))x$((h * 4))" xc:white "$@" -resize "${w}x${h}" \
    -fuzz 8% -transparent white "$out/$name"
}
gif som-mensagem.gif 16 16 -fill '#455A64' -draw 'polygon 8,24 20,24 36,10 36,54 20,40 8,40' \
  -fill none -stroke '#455A64' -strokewidth 4 -draw 'arc 30,18 50,46 -60,60' -draw 'arc 30,8 60,56 -60,60'
gif webcam.gif 16 16 -fill '#263238' -draw 'circle 32,28 32,6' -fill '#90CAF9' -draw 'circle 32,28 32,16' \
  -fill '#263238' -draw 'circle 32,28 32,22' -draw 'rectangle 16,52 48,58' -draw 'rectangle 29,48 35,54'

# Emoticons "[00]" to "[107]": 108 faces, each a different combination of
# face colour (6), eyes (6) and mouth (3 per group of 36).
faces=('#FFD54F' '#FFB74D' '#AED581' '#81D4FA' '#F48FB1' '#CE93D8')
ink='#3E2723'
eyes0=(-fill "$ink" -draw 'circle 28,32 28,26' -draw 'circle 52,32 52,26')
eyes1=(-fill none -stroke "$ink" -strokewidth 4 -draw 'arc 22,26 34,38 180,360' -draw 'arc 46,26 58,38 180,360' -stroke none)
eyes2=(-fill "$ink" -draw 'rectangle 22,30 34,34' -draw 'rectangle 46,30 58,34')
eyes3=(-fill white -draw 'circle 28,32 28,24' -draw 'circle 52,32 52,24' -fill "$ink" -draw 'circle 29,33 29,29' -draw 'circle 53,33 53,29')
eyes4=(-fill "$ink" -draw 'circle 28,32 28,26' -stroke "$ink" -strokewidth 4 -draw 'line 46,32 58,28' -stroke none)
eyes5=(-fill '#212121' -draw 'roundrectangle 18,26 38,38 4,4' -draw 'roundrectangle 42,26 62,38 4,4' -draw 'rectangle 36,29 44,32')
mouth0=(-fill none -stroke "$ink" -strokewidth 4 -draw 'arc 24,36 56,60 20,160' -stroke none)
mouth1=(-fill "$ink" -draw 'ellipse 40,54 8,7 0,360')
mouth2=(-fill none -stroke "$ink" -strokewidth 4 -draw 'arc 24,50 56,70 200,340' -stroke none)
mouth3=(-fill "$ink" -draw 'ellipse 40,51 18,13 0,180' -fill '#E57373' -draw 'ellipse 40,60 6,3 0,360')
mouth4=(-stroke "$ink" -strokewidth 4 -draw 'line 28,54 52,54' -stroke none)
mouth5=(-fill none -stroke "$ink" -strokewidth 4 -draw 'arc 26,40 54,60 20,160' -stroke none -fill '#EF5350' -draw 'ellipse 46,58 5,6 0,360')
for i in $(seq 0 107); do
  c=$((i % 6)); e=$(((i / 6) % 6)); m=$(((i / 36) * 2 + (i % 2)))
  declare -n eye="eyes$e" mouth="mouth$m"
  small "emoticons/e$(printf '%02d' "$i").png" 20 20 -fill "${faces[$c]}" -stroke '#5D4037' -strokewidth 2 \
    -draw 'circle 40,40 40,4' -stroke none "${eye[@]}" "${mouth[@]}"
  unset -n eye mouth
done

# Avatars "[00]" to "[86]": 32 x 32 GIFs, a head on a coloured ground, 11
# grounds by 8 hair styles. b87 is "Sem careta", the empty choice.
grounds=('#1E88E5' '#43A047' '#E53935' '#8E24AA' '#FB8C00' '#00ACC1' '#6D4C41' '#3949AB' '#C0CA33' '#D81B60' '#546E7A')
skins=('#FFE0B2' '#D7A26B' '#8D5524' '#F1C27D')
hair0=()
hair1=(-fill '#4E342E' -draw 'ellipse 64,52 32,28 180,360')
hair2=(-fill '#212121' -draw 'ellipse 64,53 34,31 170,370' -draw 'rectangle 30,52 40,96' -draw 'rectangle 88,52 98,96')
hair3=(-fill '#FDD835' -draw 'polygon 34,50 44,24 54,44 64,18 74,44 84,24 94,50')
hair4=(-fill '#D84315' -draw 'circle 40,40 40,26' -draw 'circle 64,32 64,16' -draw 'circle 88,40 88,26')
hair5=(-fill '#37474F' -draw 'rectangle 30,30 98,44' -draw 'rectangle 44,8 84,34')
hair6=(-fill '#7B1FA2' -draw 'ellipse 64,53 34,31 180,360' -draw 'circle 64,14 64,6')
hair7=(-fill '#5D4037' -draw 'ellipse 64,52 32,28 180,360' -draw 'ellipse 64,96 20,12 0,180')
for i in $(seq 0 86); do
  g=$((i % 11)); s=$(((i / 3) % 4))
  declare -n hair="hair$((i / 11))"
  convert -size 128x128 "xc:${grounds[$g]}" -fill "${skins[$s]}" -draw 'circle 64,60 64,26' \
    -draw 'ellipse 64,128 40,26 0,360' -fill '#263238' -draw 'circle 52,58 52,54' -draw 'circle 76,58 76,54' \
    -fill none -stroke '#263238' -strokewidth 4 -draw 'arc 50,62 78,82 20,160' -stroke none "${hair[@]}" \
    -resize 32x32 "$out/avatares/b$(printf '%02d' "$i").gif"
  unset -n hair
done
convert -size 128x128 xc:'#ECEFF1' -fill '#B0BEC5' -draw 'circle 64,56 64,26' -draw 'ellipse 64,124 40,28 0,360' \
  -stroke '#90A4AE' -strokewidth 8 -draw 'line 20,108 108,20' -resize 32x32 "$out/avatares/b87.gif"
echo "pictures written to $out"
