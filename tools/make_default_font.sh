#!/usr/bin/env bash
# Makes Data/FontPngs/default32_1.png and default32_2.png again from DejaVu Sans.
# Needs fonts-dejavu-core, libfreetype-dev and libpng-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
font=${1:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
c++ -std=c++17 -O2 -o "$tmp/make_default_font" tools/fontgen/make_default_font.cpp \
  $(pkg-config --cflags --libs freetype2 libpng)
mkdir -p Data/FontPngs
"$tmp/make_default_font" "$font" Data/FontPngs/
