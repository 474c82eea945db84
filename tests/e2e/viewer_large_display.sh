#!/usr/bin/env bash
# A 20-megapixel frame at 400 % makes a viewer far larger than the screen: it must paint the
# right pixels where the screen shows it, also after a middle-button move, and the program
# must need no more memory for it than at 50 % (plus 100 MB). Each pixel of the frame holds
# its own coordinates (red: x low byte, green: y low byte, blue: both high nibbles), so a
# screenshot tells which image pixel every screen pixel shows.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox
work="$XDG_CONFIG_HOME/Quelm/Nivora"
image="$E2E_TMP/frame.bmp"
/usr/bin/python3 - "$image" <<'PY'
import sys
import numpy as np
from PIL import Image
w, h = 5472, 3648
x = np.arange(w, dtype=np.uint32)[None, :].repeat(h, 0)
y = np.arange(h, dtype=np.uint32)[:, None].repeat(w, 1)
rgb = np.zeros((h, w, 3), np.uint8)
rgb[..., 0] = x & 255
rgb[..., 1] = y & 255
rgb[..., 2] = ((x >> 8) & 15) | (((y >> 8) & 15) << 4)
Image.fromarray(rgb).save(sys.argv[1])
PY

quit_program() {  # MAIN_WINDOW
    e2e_menu_key "$1" f e
    e2e_wait_exit "$E2E_PID" 30 || e2e_fail "nivora did not end after Exit"
}

# The first run writes the settings file; the display size of new viewers is set in it.
e2e_start_nivora
quit_program "$(e2e_wait_main_window "$E2E_PID")"

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# Opens the frame at a display size; leaves the program running, its viewer in $viewer.
open_at() {  # RATIO PERCENT
    sed -i "s/^IMG_SIZE=.*\r\$/IMG_SIZE=$1\r/" "$work/Nivora.ini"
    e2e_start_nivora "$image"
    viewer="$(e2e_wait_window_answering "[1 ]  ($2%) File Name : frame.bmp" "$E2E_PID" 90)" ||
        e2e_fail "no viewer at $2 %"
    main="$(e2e_wait_window "Nivora  (N=1 )" 20 "$E2E_PID" main)" || e2e_fail "no main window"
    sleep 1  # painted
}

open_at 0.50 50
rss_half=$(rss_kb "$E2E_PID")
quit_program "$main"

open_at 4.00 400
rss_big=$(rss_kb "$E2E_PID")
echo "resident memory: $((rss_half / 1024)) MB at 50 %, $((rss_big / 1024)) MB at 400 %" >&2
[ "$rss_big" -le $((rss_half + 100 * 1024)) ] ||
    e2e_fail "400 % needs $(((rss_big - rss_half) / 1024)) MB more than 50 %"

# Checks a screenshot of the viewer's shown part: every pixel (column, row) of it not covered
# by the main window shows image pixel ((column + dx) / 4, (row + dy) / 4) for one dx and dy;
# prints "dx dy". screen_offsets gives the same for screen pixels.
check_pixels() {  # NAME
    local shot="$E2E_ARTIFACTS/$1.png" vx vy vw vh mx my mw mh
    read -r vx vy vw vh < <(e2e_client_of "$viewer")
    read -r mx my mw mh < <(e2e_client_of "$main")
    # The window's own contents: what the screen shows there, read without the root window.
    import -window "$viewer" "$shot"
    # The main window stays on top: its frame and a margin are left out.
    /usr/bin/python3 - "$shot" $((mx - vx - 10)) $((my - vy - 40)) $((mw + 20)) $((mh + 60)) <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(np.int64)
mx, my, mw, mh = map(int, sys.argv[2:])
x = a[..., 0] | ((a[..., 2] & 15) << 8)
y = a[..., 1] | ((a[..., 2] >> 4) << 8)
h, w = x.shape
keep = np.ones((h, w), bool)
keep[max(my, 0):max(my + mh, 0), max(mx, 0):max(mx + mw, 0)] = False
cols, rows = np.arange(w)[None, :], np.arange(h)[:, None]
# The offsets are read from a row and a column the main window does not cover: of the four
# phases of the 4-pixel blocks, the one that explains them.
r0 = int(np.argmax(keep.all(axis=1)))
c0 = int(np.argmax(keep.all(axis=0)))
def phase(v, start):
    for d in range(4):
        base = 4 * int(v[start]) - start + d
        if all(v[start + i] == (start + i + base) // 4 for i in range(min(16, len(v) - start))):
            return base
    return None
dx = phase(x[r0, :], c0)
dy = phase(y[:, c0], r0)
if dx is None or dy is None:
    sys.exit("no 4 x 4 pixel blocks in %s" % sys.argv[1])
want_x = (cols + dx) // 4
want_y = (rows + dy) // 4
bad = keep & ((x != want_x) | (y != want_y))
if bad.any():
    r, c = np.argwhere(bad)[0]
    sys.exit("%d wrong pixels in %s, first at %d,%d: shows %d,%d, expected %d,%d" % (
        bad.sum(), sys.argv[1], c, r, x[r, c], y[r, c], want_x[0, c], want_y[r, 0]))
print(dx, dy)
PY
}
screen_offsets() {  # NAME
    local dx dy vx vy vw vh
    read -r dx dy < <(check_pixels "$1") || return 1
    read -r vx vy vw vh < <(e2e_client_of "$viewer")
    echo "$((dx - vx)) $((dy - vy))"
}

read -r dx0 dy0 < <(screen_offsets viewer-400-percent) || e2e_fail "wrong pixels at 400 %"

# A middle-button move up and to the left: the window follows the mouse, so the screen then
# shows image pixels further right and down by the distance moved.
e2e_middle_drag_up_left "$viewer"
read -r dx1 dy1 < <(screen_offsets viewer-400-percent-moved) ||
    e2e_fail "wrong pixels after the move"
[ $((dx1 - dx0)) -eq 800 ] && [ $((dy1 - dy0)) -eq 640 ] ||
    e2e_fail "the move by 800,640 shifted the picture by $((dx1 - dx0)),$((dy1 - dy0))"
echo "PASS: 400 % paints the right pixels before and after a move"
