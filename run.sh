#!/usr/bin/env bash
# Builds Nivora's programs (nivora, nivora-cli) and starts nivora with the image given as
# argument, or with a demo frame the build makes when there is none. An image path is taken
# from the folder the script was started in. NIVORA_BUILD_DIR names another build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/packages.sh"
"$root/scripts/ensure_packages.sh" "${RUN_PACKAGES[@]}"
build="${NIVORA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target nivora nivora-cli demo_frames
if [ "$#" -eq 0 ]; then
    demo="$build/demo"
    echo "Opening the demo frame $demo/demo-mono12.tif; beside it are demo-mono12-low.tif" \
        "(12 bits in the low bits of 16) and demo-rgb.bmp."
    set -- "$demo/demo-mono12.tif"
fi
exec "$build/bin/nivora" "$@"
