#!/usr/bin/env bash
# Makes the PNG sizes of the program icon from zumbio.svg (needs rsvg-convert,
# Debian package librsvg2-bin). The PNGs are committed; run this after
# changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" zumbio.svg -o "zumbio-$size.png"
done
