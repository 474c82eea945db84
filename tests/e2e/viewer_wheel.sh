#!/bin/bash
# Opens an image from the command line, turns the mouse wheel over its viewer through the
# X server and expects the viewer to grow; screenshots of the viewer are kept as artefacts.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

image="$E2E_TMP/wheel.bmp"
convert -size 200x120 gradient:red-blue -type TrueColor "BMP3:$image"

e2e_start_nivora "$image"
pid=$E2E_PID

# The fresh settings file is reported once; answer it, then wait for the viewer.
viewer="$(e2e_wait_window_answering "[1 ]  (50%) File Name : wheel.bmp" "$pid")" ||
    e2e_fail "no viewer window for wheel.bmp"

size_of() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w" "h}'
}

read -r w0 h0 < <(size_of "$viewer")
[ "$w0" -eq 100 ] && [ "$h0" -eq 60 ] || e2e_fail "viewer client is ${w0}x${h0}, expected 100x60 at 50 %"
import -window "$viewer" "$E2E_ARTIFACTS/viewer-before-wheel.png"

# Wheel up (button 4) with the pointer over the image: one step from 50 % to 55 %.
xdotool mousemove --sync --window "$viewer" 50 30
sleep 0.3
xdotool click 4

grown=""
w1=0 h1=0
for _ in $(seq 1 50); do
    read -r w1 h1 < <(size_of "$viewer")
    if [ "$w1" -eq 110 ] && [ "$h1" -eq 66 ]; then grown=yes; break; fi
    sleep 0.1
done
[ -n "$grown" ] || e2e_fail "viewer did not grow to 110x66 after a wheel step (now ${w1}x${h1})"
title="$(xdotool getwindowname "$viewer")"
[ "$title" = "[1 ]  (55%) File Name : wheel.bmp" ] || e2e_fail "caption after the wheel step: $title"
e2e_screenshot viewer-wheel-tooltip
sleep 3.5  # the size tooltip shows for 3 seconds over the viewer
import -window "$viewer" "$E2E_ARTIFACTS/viewer-after-wheel.png"
echo "PASS: viewer grew from ${w0}x${h0} to ${w1}x${h1}"
