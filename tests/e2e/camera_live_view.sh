#!/bin/bash
# A live viewer of Aravis's in-process fake camera, opened from "Open Camera..." of the File
# menu: at 100 % with its region on, Space freezes it, and "Save Region Image" writes the
# frozen frame's region at its native depth, sample for sample what the canvas shows. Space
# again lets the picture run on; closing the viewer ends the camera's stream threads while
# the program goes on.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox
export NIVORA_FAKE_CAMERA=1

e2e_start_nivora
pid=$E2E_PID
main="$(e2e_wait_main_window "$pid")" || e2e_fail "no main window"

stream_threads() { cat /proc/"$pid"/task/*/comm 2>/dev/null | grep -c -E '^(camera-stream|arv_)' || true; }
[ "$(stream_threads)" -eq 0 ] || e2e_fail "stream threads before any camera was opened"

# "Open Camera..." is the File menu's last item: one Up from the top.
e2e_menu_key "$main" f Up
xdotool key Return
chooser="$(e2e_wait_window "Open Camera" 20 "$pid")" || e2e_fail "no camera chooser"
sleep 0.5
xdotool windowfocus --sync "$chooser" key Return

prefix="[1 ]  (50%) File Name : Aravis Fake (1)  (8bit)  Mono8  "
find_viewer() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" --name "File Name : Aravis Fake" 2>/dev/null); do
        case "$(xdotool getwindowname "$id")" in
            "$prefix"*) echo "$id"; return 0 ;;
        esac
    done
    return 1
}
for _ in $(seq 1 100); do viewer="$(find_viewer)" && break; sleep 0.1; done
[ -n "${viewer:-}" ] || e2e_fail "no live viewer"
title="$(xdotool getwindowname "$viewer")"
case "$title" in "$prefix"*" dropped") ;; *) e2e_fail "viewer caption: $title" ;; esac
[ "$(stream_threads)" -ge 1 ] || e2e_fail "no stream thread while the camera runs"

# 100 %, then the statistics window (the context menu's 20th item) and REGION ON.
xdotool windowfocus --sync "$viewer" key 1
sleep 1
stats="$(e2e_statistics_region_on "$viewer" "$pid" 100 60)" ||
    e2e_fail "the statistics window did not open"

xdotool windowfocus --sync "$viewer" key space
for _ in $(seq 1 30); do
    case "$(xdotool getwindowname "$viewer")" in *"  Frozen") break ;; esac
    sleep 0.1
done
case "$(xdotool getwindowname "$viewer")" in *"  Frozen") ;;
    *) e2e_fail "Space did not freeze: $(xdotool getwindowname "$viewer")" ;; esac
sleep 0.5
import -window "$viewer" "$E2E_ARTIFACTS/camera-frozen.png"
import -window "$viewer" "$E2E_TMP/frozen-again.png"
same="$(compare -metric AE "$E2E_ARTIFACTS/camera-frozen.png" "$E2E_TMP/frozen-again.png" null: 2>&1 || true)"
[ "${same%% *}" = "0" ] || e2e_fail "a frozen viewer still changes (${same} pixels)"

# "Save Region Image": the 24th item now that "Statistics" is greyed (greyed items are
# passed over by the keys).
saved="$E2E_TMP/region.tif"
xdotool mousemove --sync --window "$viewer" 120 70
sleep 0.3
xdotool click 3
sleep 0.5
xdotool key --delay 30 $(printf 'Down %.0s' $(seq 1 24)) Return
dialog="$(e2e_wait_window "Save As" 10 "$pid")" || e2e_fail "no save dialog"
sleep 0.5
xdotool windowfocus --sync "$dialog" key ctrl+a
xdotool type --delay 5 "$saved"
xdotool key Return
for _ in $(seq 1 50); do [ -s "$saved" ] && break; e2e_answer_notices "$pid"; sleep 0.1; done
[ -s "$saved" ] || e2e_fail "the region was not saved"
sleep 2.5  # the "saved" notice holds the viewer for 1.5 seconds

# The default region is the middle of the image: the saved samples, 8-bit as the camera
# sends Mono8, are the grey levels inside the region's border on the frozen canvas.
/usr/bin/python3 - "$saved" "$E2E_ARTIFACTS/camera-frozen.png" <<'PY' || e2e_fail "saved region differs from the canvas"
import sys
import numpy as np
import tifffile
from PIL import Image
region = tifffile.imread(sys.argv[1])
assert region.dtype == np.uint8, region.dtype
shot = np.asarray(Image.open(sys.argv[2]).convert("RGB"))[:, :, 0].astype(int)
h, w = region.shape
# Where the region sits on the canvas: the window at 100 % is the 512 x 512 frame. The
# border is drawn over the region's outer pixels, so only the inside is compared.
from numpy.lib.stride_tricks import sliding_window_view
inner = region[2:h - 2, 2:w - 2]
rows = sliding_window_view(shot, inner.shape[1], axis=1)  # rows x lefts x width
best = None
for top, left in zip(*np.nonzero((rows == inner[0]).all(axis=2))):
    if top + inner.shape[0] <= shot.shape[0] and np.array_equal(
            shot[top:top + inner.shape[0], left:left + inner.shape[1]], inner):
        best = (left - 2, top - 2)
        break
assert best is not None, "no place on the canvas shows the saved samples"
print("region %dx%d found at %s, mean %.3f" % (w, h, best, region.mean()))
PY

# Space again: the picture runs on.
xdotool windowfocus --sync "$viewer" key space
for _ in $(seq 1 30); do
    case "$(xdotool getwindowname "$viewer")" in *"  Frozen") sleep 0.1 ;; *) break ;; esac
done
sleep 1.5
import -window "$viewer" "$E2E_TMP/running.png"
moved="$(compare -metric AE "$E2E_ARTIFACTS/camera-frozen.png" "$E2E_TMP/running.png" null: 2>&1 || true)"
[ "${moved%% *}" -gt 1000 ] 2>/dev/null || e2e_fail "the picture did not move after Space (${moved})"
title="$(xdotool getwindowname "$viewer")"
case "$title" in *"  0.0 fps"*|*Frozen*) e2e_fail "caption after Space: $title" ;; esac
e2e_screenshot camera-live-view

# Close (the 25th item with "Statistics" greyed): the camera's threads end, the program runs on.
xdotool mousemove --sync --window "$viewer" 120 70
sleep 0.3
xdotool click 3
sleep 0.5
xdotool key --delay 30 $(printf 'Down %.0s' $(seq 1 25)) Return
for _ in $(seq 1 50); do [ "$(stream_threads)" -eq 0 ] && break; sleep 0.1; done
[ "$(stream_threads)" -eq 0 ] || e2e_fail "stream threads left after closing: $(cat /proc/$pid/task/*/comm | sort | uniq -c)"
e2e_running "$pid" || e2e_fail "the program ended with the viewer"
echo "PASS: live viewer froze, saved its region as shown, ran on and closed its stream"
