#!/usr/bin/env bash
# The program's windows read from the root window as they read from themselves: a viewer of
# 4 x 3 pixels at 1 %, one of 200 x 150 at 10,000 %, the "Display Size Value" dialog and the
# viewer's context menu, each held against a plain Qt window of the same kind (a small
# top-level window, a dialog, a popup menu) on the same server under openbox. Where the plain
# window also reads black from the root, the server is the cause and only the window's own
# contents are checked; where it paints, the program's window must paint too.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox
work="$XDG_CONFIG_HOME/Quelm/Nivora"
[ -x "$E2E_BIN/plain_qt_windows" ] || { echo "SKIP: no plain Qt program"; exit 77; }
convert -size 4x3 xc:'#306090' -type TrueColor "BMP3:$E2E_TMP/tiny.bmp"
convert -size 200x150 xc:'#306090' -type TrueColor "BMP3:$E2E_TMP/mid.bmp"

# Share of black pixels, in hundredths, of a window read from the root and from itself.
black_shares() {  # ID
    local x y w h
    read -r x y w h < <(e2e_client_of "$1")
    xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage "$E2E_TMP/root.png"
    xwd -id "$1" -silent | convert xwd:- "$E2E_TMP/own.png"
    /usr/bin/python3 - "$E2E_TMP/root.png" "$E2E_TMP/own.png" <<'PY'
import sys
import numpy as np
from PIL import Image
def black(path):
    a = np.asarray(Image.open(path).convert("RGB")).astype(int)
    return int(round(100 * (a.sum(axis=2) == 0).mean()))
print(black(sys.argv[1]), black(sys.argv[2]))
PY
}
# A window counts as black from the root when nearly all of it is, while its own contents
# are not.
root_black() {  # ID
    local root own
    read -r root own < <(black_shares "$1")
    [ "$own" -le 50 ] || e2e_fail "window $1 ($(xdotool getwindowname "$1")) is black itself"
    [ "$root" -ge 90 ]
}
# The popup menu of a process: its shown window that the window manager does not frame
# (override-redirect), larger than a pixel.
popup_of() {  # PID
    local id info
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $1\$" || continue
        info="$(xwininfo -id "$id")"
        printf '%s\n' "$info" | grep -q 'Map State: IsViewable' || continue
        printf '%s\n' "$info" | grep -q 'Override Redirect State: yes' || continue
        printf '%s\n' "$info" | grep -q '^  Width: 1$' && continue
        echo "$id"
        return 0
    done
    return 1
}

"$E2E_BIN/plain_qt_windows" >"$E2E_TMP/plain.out" 2>"$E2E_TMP/plain.err" &
plain=$!
e2e_track "$plain"
for _ in $(seq 1 100); do grep -q ready "$E2E_TMP/plain.out" && break; sleep 0.1; done
declare -A plain_black
plain_black[top]=0 plain_black[dialog]=0 plain_black[popup]=0
sleep 2  # as long as the program's windows are given below
id="$(e2e_wait_window "plain small window" 10 "$plain")" || e2e_fail "no plain window"
root_black "$id" && plain_black[top]=1
id="$(e2e_wait_window "plain dialog" 10 "$plain")" || e2e_fail "no plain dialog"
root_black "$id" && plain_black[dialog]=1
id="$(popup_of "$plain")" || e2e_fail "no plain popup menu"
root_black "$id" && plain_black[popup]=1
echo "plain Qt windows black from the root: top-level ${plain_black[top]}," \
    "dialog ${plain_black[dialog]}, popup ${plain_black[popup]}" >&2
kill "$plain"

check() {  # KIND ID WHAT
    if root_black "$2"; then
        [ "${plain_black[$1]}" -eq 1 ] ||
            e2e_fail "$3 reads black from the root, while a plain Qt $1 window paints there"
        echo "$3 reads black from the root, as the plain Qt $1 window does" >&2
    fi
}

e2e_start_nivora
main="$(e2e_wait_main_window "$E2E_PID")" || e2e_fail "no main window"
e2e_menu_key "$main" f e
e2e_wait_exit "$E2E_PID" 30 || e2e_fail "nivora did not end after Exit"

open_viewer() {  # RATIO PERCENT FILE
    sed -i "s/^IMG_SIZE=.*\r\$/IMG_SIZE=$1\r/" "$work/Nivora.ini"
    e2e_start_nivora "$E2E_TMP/$3"
    viewer="$(e2e_wait_window_answering "[1 ]  ($2) File Name : $3" "$E2E_PID" 60)" ||
        e2e_fail "no viewer for $3 at $2"
    main="$(e2e_wait_window "Nivora  (N=1 )" 20 "$E2E_PID" main)" || e2e_fail "no main window"
    sleep 2
}
quit() {
    e2e_menu_key "$main" f e
    e2e_wait_exit "$E2E_PID" 30 || e2e_fail "nivora did not end after Exit"
}

open_viewer 0.01 1% tiny.bmp
check top "$viewer" "the 4 x 3 viewer at 1 %"
read -r x y w h < <(e2e_client_of "$viewer")
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 3
sleep 2
menu="$(popup_of "$E2E_PID")" || e2e_fail "no context menu"
check popup "$menu" "the viewer's context menu"
# Its sixteenth item, after the fifteen sizes.
xdotool key --delay 40 Down Down Down Down Down Down Down Down Down Down Down Down Down Down \
    Down Down Return
dialog="$(e2e_wait_window "Display Size Value" 10 "$E2E_PID")" || e2e_fail "no Display Size Value"
sleep 2
check dialog "$dialog" "the Display Size Value dialog"
xdotool windowfocus --sync "$dialog" key ctrl+a type 5
xdotool key Return
e2e_wait_window "[1 ]  (5%) File Name : tiny.bmp" 10 "$E2E_PID" main >/dev/null ||
    e2e_fail "the typed size did not apply: $(xdotool getwindowname "$viewer")"
quit

open_viewer 100.00 10000% mid.bmp
check top "$viewer" "the 200 x 150 viewer at 10,000 %"
quit
echo "PASS: the program's windows paint on the root where plain Qt windows do"
