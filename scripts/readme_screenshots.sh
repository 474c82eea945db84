#!/usr/bin/env bash
# Makes the README's screenshots from the real program on its own X server (Xvfb with
# openbox, so windows have frames): the demo frame with a region and the pixel readout,
# the histogram window with its export menu, the viewing aids on a frame with clipped and
# empty pixels (written here with tifffile), and a live viewer of Aravis's fake camera with its
# statistics window. Writes doc/screenshots/*.png; commit them.
#   scripts/readme_screenshots.sh [BUILD_DIR]   (default build/, built when needed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" 2>/dev/null && pwd || echo "${1:-$root/build}")"
source "$root/scripts/packages.sh"
"$root/scripts/ensure_packages.sh" "${RUN_PACKAGES[@]}" xvfb xdotool x11-utils imagemagick openbox \
  python3-numpy python3-tifffile
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target nivora demo_frames >/dev/null
out="$root/doc/screenshots"
mkdir -p "$out"

# The end-to-end helpers start the X server and give the program fresh folders.
source "$root/tests/e2e/lib.sh"
e2e_init "$build/bin"
openbox >"$E2E_TMP/openbox.log" 2>&1 &
e2e_track $!
sleep 1

# Client rectangle of a window on the screen: W H X Y.
frame_of() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /^  Width/ {w=$2} /^  Height/ {h=$2} END {print w, h, x, y}'
}
# Frame extents the window manager adds around a client window: left right top bottom.
extents_of() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','
}
# Crops the screen to the frames of the given windows, with a small margin.
shoot() {
    local name="$1" id x0=100000 y0=100000 x1=0 y1=0 w h x y l r t b
    shift
    e2e_screenshot "screen-$name"
    for id in "$@"; do
        read -r w h x y < <(frame_of "$id")
        read -r l r t b < <(extents_of "$id" || echo "0 0 0 0")
        x=$((x - ${l:-0})); y=$((y - ${t:-0})); w=$((w + ${l:-0} + ${r:-0})); h=$((h + ${t:-0} + ${b:-0}))
        [ "$x" -lt "$x0" ] && x0=$x
        [ "$y" -lt "$y0" ] && y0=$y
        [ $((x + w)) -gt "$x1" ] && x1=$((x + w))
        [ $((y + h)) -gt "$y1" ] && y1=$((y + h))
    done
    x0=$((x0 > 6 ? x0 - 6 : 0)); y0=$((y0 > 6 ? y0 - 6 : 0))
    convert "$E2E_ARTIFACTS/screen-$name.png" -crop "$((x1 - x0 + 6))x$((y1 - y0 + 6))+$x0+$y0" +repage \
        -strip -colors 128 -define png:compression-level=9 "$out/$name.png"
    echo "wrote doc/screenshots/$name.png"
}

e2e_start_nivora "$build/demo/demo-mono12.tif"
pid=$E2E_PID
viewer="$(e2e_wait_window_answering "[1 ]  (50%) File Name : demo-mono12.tif   (Upper 12bit / 16bit)" "$pid")" ||
    e2e_fail "no demo viewer"
main="$(e2e_wait_window "Nivora  (N=1 )" 20 "$pid" main)" || e2e_fail "no main window"
# Room for the tool windows: the viewer to the left, the main window out of the way.
xdotool windowmove --sync "$viewer" 10 40 || true
xdotool windowmove --sync "$main" 900 900 || true
sleep 0.5

context_item() {  # N: the Nth item of the viewer's context menu (separators skipped)
    xdotool mousemove --sync --window "$viewer" 320 240
    sleep 0.3
    xdotool click 3
    sleep 0.5
    xdotool key --delay 40 $(printf 'Down %.0s' $(seq 1 "$1")) Return
}

# Histogram first (23rd item), then Statistics (20th), whose item stays enabled meanwhile.
context_item 23
histogram="$(e2e_wait_window " [1 ]  Histogram View -  demo-mono12.tif - Upper 12bit / 16bit" 10 "$pid" main)" ||
    e2e_fail "no histogram window"
context_item 20
stats="$(e2e_wait_window " [1 ]  Statistics View " 10 "$pid" main)" || e2e_fail "no statistics window"
sleep 0.5
# REGION ON (control 1056 at 8,49 59x14 dialog units).
xdotool mousemove --sync --window "$stats" 56 90
xdotool click 1
sleep 0.8
# Place the statistics window beside the viewer, the histogram below it.
read -r vw vh vx vy < <(frame_of "$viewer")
xdotool windowmove --sync "$stats" $((vx + vw + 20)) 40 || true
xdotool windowmove --sync "$histogram" 10 580 || true
sleep 0.5
# The pixel readout follows the mouse: rest it on the bright disk.
xdotool mousemove --sync --window "$viewer" 190 290
sleep 1.2
shoot region-and-pixel "$viewer" "$stats"

# The histogram window's context menu ("&Operation") holds the CSV export.
xdotool mousemove --sync --window "$histogram" 120 150
sleep 0.3
xdotool click 3
sleep 0.8
shoot histogram-export "$histogram"
xdotool key Escape
sleep 0.5

# The viewing aids, on a frame of their own: a 12-bit ramp with noise, an over-exposed spot
# and a shadow that reaches 0. The program starts again with it (one instance at a time).
kill "$pid"
wait "$pid" 2>/dev/null || true
/usr/bin/python3 - "$E2E_TMP/aids.tif" <<'PY'
import sys
import numpy as np
import tifffile
rng = np.random.default_rng(7)
y, x = np.mgrid[0:480, 0:640].astype(float)
v = 300 + 2600 * x / 639 + rng.normal(0, 40, (480, 640))
v += 5200 * np.exp(-((x - 430) ** 2 + (y - 200) ** 2) / (2 * 38.0 ** 2))
v[330:450, 40:220] -= 900 + 4 * (x[330:450, 40:220] - 40)
v = np.clip(np.round(v), 0, 4095).astype(np.uint16)
tifffile.imwrite(sys.argv[1], v << 4)
PY
e2e_start_nivora "$E2E_TMP/aids.tif"
pid=$E2E_PID
e2e_wait_main_window "$pid" >/dev/null || e2e_fail "no main window"
viewer="$(e2e_wait_first_viewer "$pid")" || e2e_fail "no viewer for the aids frame"
main="$(e2e_wait_window "Nivora  (N=1 )" 20 "$pid" main)" || e2e_fail "no main window"
xdotool windowmove --sync "$main" 900 900 || true
xdotool windowfocus --sync "$viewer" key 1 2>/dev/null || true  # 100 %
sleep 1.0
xdotool windowmove --sync "$viewer" 10 40 || true
sleep 0.5
# The aids are the last items of the viewer's menu: Up from the bottom reaches them.
aid_item() {  # KEYS...
    xdotool mousemove --window "$viewer" 301 201
    sleep 0.2
    xdotool mousemove --window "$viewer" 300 200
    sleep 0.3
    xdotool click 3
    sleep 0.6
    xdotool key --delay 40 "$@"
    sleep 1.2
}
aid_item Up Up Up Return  # Show Saturation
xdotool mousemove --window "$viewer" 700 300  # off the picture
sleep 1.0
shoot show-saturation "$viewer"
aid_item Up Up Up Return  # Show Saturation off
aid_item Up Up Right Down Return  # Pseudo-colour > Inferno
xdotool mousemove --window "$viewer" 700 300
sleep 0.8
shoot pseudo-colour "$viewer"
aid_item Up Up Right Return  # Pseudo-colour > Grey
aid_item Up Up Up Return  # Show Saturation
aid_item Up Return  # Pixel Loupe
loupe="$(e2e_wait_window " [1 ]  Pixel Loupe" 10 "$pid" main)" || e2e_fail "no Pixel Loupe window"
read -r lw lh lx ly < <(frame_of "$loupe")
xdotool windowmove --sync "$loupe" $((1280 - lw - 8)) 40 || true
# The loupe follows the mouse: rest it on the edge of the clipped spot.
xdotool mousemove --window "$viewer" 381 203
sleep 1.2
shoot pixel-loupe "$viewer" "$loupe"

# A live viewer of Aravis's in-process fake camera ("nivora --camera Fake_1") with its
# statistics window and region. The program starts again (one instance at a time).
kill "$pid"
wait "$pid" 2>/dev/null || true
NIVORA_FAKE_CAMERA=1 e2e_start_nivora --camera Fake_1
pid=$E2E_PID
live=""
for _ in $(seq 1 300); do
    for id in $(xdotool search --onlyvisible --pid "$pid" --name "File Name : Aravis Fake" 2>/dev/null); do
        case "$(xdotool getwindowname "$id")" in "[1 ]"*) live="$id" ;; esac
    done
    [ -n "$live" ] && break
    e2e_answer_notices "$pid"
    sleep 0.1
done
[ -n "$live" ] || e2e_fail "no live viewer"
main="$(e2e_wait_window "Nivora  (N=1 )" 20 "$pid" main)" || e2e_fail "no main window"
xdotool windowmove --sync "$main" 900 900 || true
xdotool windowfocus --sync "$live" key 1 2>/dev/null || true  # 100 %: the caption has room
sleep 1.0
xdotool windowmove --sync "$live" 10 40 || true
sleep 0.5
xdotool mousemove --sync --window "$live" 120 120
sleep 0.3
xdotool click 3
sleep 0.5
xdotool key --delay 40 $(printf 'Down %.0s' $(seq 1 20)) Return
livestats="$(e2e_wait_window " [1 ]  Statistics View " 10 "$pid" main)" || e2e_fail "no live statistics window"
sleep 0.5
xdotool mousemove --sync --window "$livestats" 56 90
xdotool click 1
read -r vw vh vx vy < <(frame_of "$live")
xdotool windowmove --sync "$livestats" $((vx + vw + 20)) 40 || true
xdotool mousemove --sync --window "$live" 300 260
sleep 2.5
shoot live-view "$live" "$livestats"
echo "screenshots: done"
