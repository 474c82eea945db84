#!/usr/bin/env bash
# Builds Nivora's programs (nivora, nivora-cli) and starts nivora with the image given as
# argument, or with a demo frame the build makes when there is none.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/ensure_packages.sh "${RUN_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target nivora nivora-cli demo_frames
if [ "$#" -eq 0 ]; then
    echo "Opening the demo frame build/demo/demo-mono12.tif; beside it: demo-mono12-low.tif" \
        "(12 bits in the low bits of 16) and demo-rgb.bmp."
    set -- build/demo/demo-mono12.tif
fi
exec build/bin/nivora "$@"
