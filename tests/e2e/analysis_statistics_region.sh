#!/bin/bash
# Opens an image, opens Statistics from the viewer's context menu with a real right click,
# presses REGION ON and expects the region tint on the viewer; screenshots of the tinted
# viewer and of the statistics window are kept as artefacts.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

image="$E2E_TMP/stats.bmp"
convert -size 400x240 gradient:white-black -type TrueColor "BMP3:$image"

e2e_start_nivora "$image"
pid=$E2E_PID

viewer="$(e2e_wait_window_answering "[1 ]  (50%) File Name : stats.bmp" "$pid")" ||
    e2e_fail "no viewer window for stats.bmp"
sleep 0.5
import -window "$viewer" "$E2E_TMP/viewer-before.png"

stats="$(e2e_statistics_region_on "$viewer" "$pid" 100 60)" ||
    e2e_fail "the statistics window did not open"

import -window "$viewer" "$E2E_ARTIFACTS/viewer-region-on.png"
import -window "$stats" "$E2E_ARTIFACTS/statistics-region-on.png"
e2e_screenshot analysis-statistics-region
changed="$(compare -metric AE "$E2E_TMP/viewer-before.png" "$E2E_ARTIFACTS/viewer-region-on.png" null: 2>&1 || true)"
changed="${changed%% *}"
[ "${changed:-0}" -gt 100 ] 2>/dev/null ||
    e2e_fail "the viewer did not change after REGION ON (${changed:-?} pixels differ)"
# The location line reads "Location = Out of image" (the mouse is over the statistics
# window): on one line, nothing of it reaches the rows above the display size line
# (client pixels 4..153, 239..242).
below="$(convert "$E2E_ARTIFACTS/statistics-region-on.png" -crop 150x4+4+239 +repage \
    -colorspace Gray -format '%[fx:minima]' info:)"
awk -v m="$below" 'BEGIN { exit !(m > 0.6) }' ||
    e2e_fail "the location line wraps onto the display size line (darkest ${below})"
echo "PASS: REGION ON tinted the viewer (${changed} pixels changed); the location line fits"
