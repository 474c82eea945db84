#!/bin/bash
# The viewer's keys change the size in the caption. A 12-bit frame stored in the low bits
# of 16 shows almost black; the viewer's contrast item (after the described ones in its menu)
# stretches it to the full range, and turning it off brings back the same picture byte for
# byte. Enter and Escape close nothing, and Ctrl+O in the main window opens the file dialog.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

cp "$E2E_BIN/../demo/demo-mono12-low.tif" "$E2E_TMP/low.tif"
e2e_start_nivora "$E2E_TMP/low.tif"
pid=$E2E_PID
caption() { echo "[1 ]  ($1) File Name : low.tif   (16bit)"; }
viewer="$(e2e_wait_window_answering "$(caption 50%)" "$pid")" || e2e_fail "no viewer for low.tif"
sleep 0.5

# Darkest and brightest grey level and the mean of a screenshot, 0 to 255.
levels() {
    convert "$1" -colorspace Gray -depth 8 \
        -format '%[fx:round(255*minima)] %[fx:round(255*maxima)] %[fx:round(255*mean)]\n' info:
}
# The viewer's context menu opened at X Y, then the contrast item: the 26th the keys reach
# (separators and the greyed "Save Region Image" are skipped; the menu starts with none
# chosen, and more items follow it). A --sync move to where the pointer already is would
# wait for nothing.
contrast_item() {
    xdotool mousemove --sync --window "$viewer" "$1" "$2"
    sleep 0.3
    xdotool click 3
    sleep 0.5
    xdotool key --delay 40 $(printf 'Down %.0s' $(seq 1 26)) Return
    sleep 1.0
}

# Keys: each waits for the caption the step gives (one step per re-layout).
press() {  # KEY EXPECTED-PERCENT
    xdotool windowfocus --sync "$viewer" key "$1" 2>/dev/null || true
    local _
    for _ in $(seq 1 50); do
        [ "$(xdotool getwindowname "$viewer")" = "$(caption "$2")" ] && return 0
        sleep 0.1
    done
    e2e_fail "after the key $1 the caption reads: $(xdotool getwindowname "$viewer") (expected $2)"
}
press plus 55%
press minus 50%
press f 100%  # 1280 x 960 on a 1280 x 1024 screen: bound by the width
press minus 95%
press 1 100%
sleep 3.5  # the size tooltip of the last wheel-like step goes after 3 seconds

# At 100 % every sample has its own screen pixel, hot pixels included.
import -window "$viewer" "$E2E_ARTIFACTS/contrast-before.png"
read -r min0 max0 mean0 < <(levels "$E2E_ARTIFACTS/contrast-before.png")
[ "$max0" -le 16 ] || e2e_fail "the low-bit frame is not near black at first (brightest $max0)"

contrast_item 320 240
import -window "$viewer" "$E2E_ARTIFACTS/contrast-on.png"
read -r min1 max1 mean1 < <(levels "$E2E_ARTIFACTS/contrast-on.png")
[ "$min1" -eq 0 ] && [ "$max1" -eq 255 ] && [ "$mean1" -ge 50 ] ||
    e2e_fail "contrast on: levels $min1 to $max1, mean $mean1 (before: $min0 to $max0, $mean0)"

contrast_item 400 300
import -window "$viewer" "$E2E_ARTIFACTS/contrast-off.png"
differ="$(compare -metric AE "$E2E_ARTIFACTS/contrast-before.png" "$E2E_ARTIFACTS/contrast-off.png" null: 2>&1 || true)"
[ "${differ%% *}" = "0" ] || e2e_fail "contrast off: $differ pixels differ from the first picture"

xdotool windowfocus --sync "$viewer" key Return Escape 2>/dev/null || true
sleep 0.5
[ -n "$(e2e_windows "$(caption 100%)" "$pid" main)" ] || e2e_fail "Enter or Escape closed the viewer"

main="$(e2e_wait_window "Nivora  (N=1 )" 10 "$pid" main)" || e2e_fail "no main window"
xdotool windowfocus --sync "$main" key ctrl+o 2>/dev/null || true
e2e_wait_window "Open" 5 "$pid" >/dev/null ||
    e2e_fail "Ctrl+O in the main window opened no file dialog"
e2e_screenshot viewer-keys-open-dialog
echo "PASS: keys; contrast $min0..$max0 (mean $mean0) -> $min1..$max1 (mean $mean1) and back; Ctrl+O"
