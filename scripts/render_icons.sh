#!/usr/bin/env bash
# Renders the PNG sizes of the program's icon from its SVG (run after changing the SVG, and
# commit the PNGs; the build installs them as they are). Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
icons="$(cd "$(dirname "$0")/../data/icons" && pwd)"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$icons/com.quelm.Nivora.svg" \
        -o "$icons/hicolor/${size}x${size}/apps/com.quelm.Nivora.png"
done
