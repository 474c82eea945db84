#!/usr/bin/env bash
# Under a window manager that keeps title bars on the screen: "+" and "-" on a viewer far
# larger than the desktop keep the image point in the middle of the shown part where it is,
# and "F" leaves the whole picture on the screen, its first and last rows included. Each
# pixel of a frame holds its own coordinates (red: x low byte, green: y low byte, blue: both
# high nibbles and a top bit that black lacks), so a picture of the window tells which image pixel each pixel shows. The
# pictures are read from the window itself, not from the root window.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox
work="$XDG_CONFIG_HOME/Quelm/Nivora"

make_frame() {  # PATH WIDTH HEIGHT
    /usr/bin/python3 - "$@" <<'PY'
import sys
import numpy as np
from PIL import Image
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
x = np.arange(w, dtype=np.uint32)[None, :].repeat(h, 0)
y = np.arange(h, dtype=np.uint32)[:, None].repeat(w, 1)
rgb = np.zeros((h, w, 3), np.uint8)
rgb[..., 0] = x & 255
rgb[..., 1] = y & 255
rgb[..., 2] = ((x >> 8) & 15) | (((y >> 8) & 7) << 4) | 128
Image.fromarray(rgb).save(path)
PY
}
make_frame "$E2E_TMP/wide.bmp" 2000 1500
make_frame "$E2E_TMP/tall.bmp" 400 600

# The first run writes the settings file; the display size of new viewers is set in it.
e2e_start_nivora
main="$(e2e_wait_main_window "$E2E_PID")" || e2e_fail "no main window"
e2e_menu_key "$main" f e
e2e_wait_exit "$E2E_PID" 30 || e2e_fail "nivora did not end after Exit"

caption() { echo "[1 ]  ($1) File Name : $2"; }
open_at() {  # RATIO PERCENT FILE
    sed -i "s/^IMG_SIZE=.*\r\$/IMG_SIZE=$1\r/" "$work/Nivora.ini"
    e2e_start_nivora "$E2E_TMP/$3"
    viewer="$(e2e_wait_window_answering "$(caption "$2" "$3")" "$E2E_PID" 60)" ||
        e2e_fail "no viewer for $3 at $2"
    sleep 1  # painted
}
press() {  # KEY FILE: waits for the caption to change
    local before _
    before="$(xdotool getwindowname "$viewer")"
    xdotool windowfocus --sync "$viewer" key "$1" 2>/dev/null || true
    for _ in $(seq 1 100); do
        [ "$(xdotool getwindowname "$viewer")" != "$before" ] && { sleep 1; return 0; }
        sleep 0.1
    done
    e2e_fail "the key $1 did not change the caption: $before"
}
# Image pixels shown at window points: "x y" per point (window coordinates).
pixels_at() {  # NAME POINTS...
    local shot="$E2E_ARTIFACTS/$1.png"
    shift
    import -window "$viewer" "$shot"
    /usr/bin/python3 - "$shot" "$@" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(np.int64)
for p in sys.argv[2:]:
    c, r = map(int, p.split(","))
    px = a[r, c]
    if not px[2] & 128:
        print(-1, -1)  # not the picture
    else:
        print(int(px[0] | ((px[2] & 15) << 8)), int(px[1] | (((px[2] >> 4) & 7) << 8)))
PY
}

# ---- "+" and "-" at 400 % of 2000 x 1500: 8000 x 6000 pixels on a 1280 x 1024 screen ----
open_at 4.00 400% wide.bmp
# A middle-button move up and to the left first, so that the viewer covers the whole screen.
e2e_middle_drag_up_left "$viewer"
read -r _ _ w0 h0 < <(e2e_client_of "$viewer")
mid="$((w0 / 2)),$((h0 / 2))"
read -r ix0 iy0 < <(pixels_at keys-before "$mid")
for percent in 380% 360% 340%; do
    press minus wide.bmp
    [ "$(xdotool getwindowname "$viewer")" = "$(caption "$percent" wide.bmp)" ] ||
        e2e_fail "after minus: $(xdotool getwindowname "$viewer") (expected $percent)"
done
read -r x1 y1 w1 h1 < <(e2e_client_of "$viewer")
echo "shown part: ${w0}x${h0} before, ${w1}x${h1}+${x1}+${y1} after three steps" >&2
[ "$w1" -ge $((w0 - 4)) ] && [ "$h1" -ge $((h0 - 4)) ] ||
    e2e_fail "after three steps only ${w1}x${h1} of the viewer is on the screen (was ${w0}x${h0})"
read -r ix1 iy1 < <(pixels_at keys-after "$((w1 / 2)),$((h1 / 2))")
echo "image pixel in the middle: $ix0,$iy0 before, $ix1,$iy1 after" >&2
[ "${ix1#-}" -ge 0 ] && [ $(((ix1 - ix0) * (ix1 - ix0))) -le 4 ] &&
    [ $(((iy1 - iy0) * (iy1 - iy0))) -le 4 ] ||
    e2e_fail "the middle moved from image pixel $ix0,$iy0 to $ix1,$iy1"
e2e_menu_key "$(e2e_wait_window "Nivora  (N=1 )" 20 "$E2E_PID" main)" f e
e2e_wait_exit "$E2E_PID" 30 || e2e_fail "nivora did not end after Exit"

# ---- "F" on a tall frame: bound by the height, the caption must not cover the top rows ----
open_at 1.00 100% tall.bmp
press f tall.bmp
read -r cx cy cw ch < <(e2e_client_of "$viewer")
read -r fx fy < <(e2e_frame_of "$viewer")
percent="$(xdotool getwindowname "$viewer" | sed -n 's/^\[1 \]  (\([0-9.]*\)%).*/\1/p')"
echo "fit: ${percent}%, client ${cw}x${ch}+${cx}+${cy}, frame at $fx,$fy" >&2
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((cx + cw)) -le 1280 ] && [ $((cy + ch)) -le 1024 ] ||
    e2e_fail "the fitted window is not on the screen: client ${cw}x${ch}+${cx}+${cy}"
[ "$ch" -ge 900 ] || e2e_fail "the fitted picture is only $ch rows high"
# The top-right and bottom-left corners: the main window stays on top near the top-left.
mapfile -t corners < <(pixels_at fit "$((cw - 1)),0" "0,$((ch - 1))")
[ "${corners[0]}" = "399 0" ] || e2e_fail "the fitted window's top-right shows ${corners[0]}"
[ "${corners[1]}" = "0 599" ] || e2e_fail "the fitted window's bottom-left shows ${corners[1]}"

# The program's rectangle is where the window is: a key step then keeps the middle still.
read -r ix0 iy0 < <(pixels_at fit-middle "$((cw / 2)),$((ch / 2))")
press minus tall.bmp
read -r cx cy cw ch < <(e2e_client_of "$viewer")
read -r ix1 iy1 < <(pixels_at fit-step "$((cw / 2)),$((ch / 2))")
[ $(((ix1 - ix0) * (ix1 - ix0))) -le 4 ] && [ $(((iy1 - iy0) * (iy1 - iy0))) -le 4 ] ||
    e2e_fail "after Fit a step moved the middle from image pixel $ix0,$iy0 to $ix1,$iy1"
echo "PASS: keys keep the shown middle; Fit shows the whole picture under openbox"
