#!/usr/bin/env bash
# Opening a large image shows "Nivora (Loading File Data)" while the image is converted, and
# its text must be on the screen during the conversion, not only a blank window.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox
image="$E2E_TMP/large.bmp"
# 48 megapixels: the conversion takes a few seconds.
/usr/bin/python3 - "$image" <<'PY'
import sys
import numpy as np
from PIL import Image
rng = np.random.default_rng(7)
Image.fromarray(rng.integers(0, 256, (6000, 8000, 3), dtype=np.uint8)).save(sys.argv[1])
PY

# Through the path box (EDIT, the path, Enter; the places are the template's, below the menu
# bar): an image named on the command line is read while the splash page shows, which leaves
# its import too short to catch the window.
e2e_start_nivora
main="$(e2e_wait_main_window "$E2E_PID")" || e2e_fail "no main window"
xdotool mousemove --sync --window "$main" 331 76 click 1
sleep 0.3
xdotool mousemove --sync --window "$main" 150 42 click 1 key ctrl+a
xdotool type --delay 5 "$image"
xdotool key Return
wait_window="$(e2e_wait_window_answering "Nivora (Loading File Data)" "$E2E_PID" 60 any)" ||
    e2e_fail "no please-wait window"
shot="$E2E_ARTIFACTS/please-wait.png"
import -window "$wait_window" "$shot"
# Still converting when the picture was taken: the window is still there.
e2e_windows "Nivora (Loading File Data)" "$E2E_PID" any | grep -qx "$wait_window" ||
    e2e_fail "the import ended before the window could be read; a larger image is needed"
# Dark text on the window's light face; a window never painted is one flat colour.
read -r light dark < <(/usr/bin/python3 - "$shot" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("L")).astype(int)
print(int(100 * (a > 180).mean()), int((a < 100).sum()))
PY
)
[ "$light" -ge 60 ] && [ "$dark" -ge 100 ] ||
    e2e_fail "the please-wait window shows no text ($light % light, $dark dark pixels)"
e2e_wait_window "[1 ]  (50%) File Name : large.bmp" 90 "$E2E_PID" main >/dev/null ||
    e2e_fail "no viewer after the import"
echo "PASS: the please-wait text was on the screen during the import ($dark dark pixels)"
