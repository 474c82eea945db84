#!/usr/bin/env bash
# A 4 x 3 image at 1 % rounds to no picture at all: its viewer must still be on the screen,
# and a right-click on it must open the context menu that sizes it back (its first item,
# "   5%", is chosen with the keyboard).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox
work="$XDG_CONFIG_HOME/Quelm/Nivora"
image="$E2E_TMP/tiny.bmp"
convert -size 4x3 xc:'#306090' -type TrueColor "BMP3:$image"

# The first run writes the settings file; new viewers then open at 1 %.
e2e_start_nivora
main="$(e2e_wait_main_window "$E2E_PID")" || e2e_fail "no main control window"
e2e_menu_key "$main" f e
e2e_wait_exit "$E2E_PID" 20 || e2e_fail "nivora did not end after Exit"
sed -i 's/^IMG_SIZE=.*\r$/IMG_SIZE=0.01\r/' "$work/Nivora.ini"

e2e_start_nivora "$image"
viewer="$(e2e_wait_window_answering "[1 ]  (1%) File Name : tiny.bmp" "$E2E_PID" 60)" ||
    e2e_fail "no viewer on the screen at 1 %"
read -r x y w h < <(e2e_client_of "$viewer")
[ "$w" -gt 0 ] && [ "$h" -gt 0 ] || e2e_fail "the viewer has no client area (${w}x${h})"
import -window "$viewer" "$E2E_ARTIFACTS/viewer-1-percent.png"

xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 3
sleep 0.5
e2e_screenshot viewer-1-percent-menu
xdotool key Down Return
e2e_wait_window "[1 ]  (5%) File Name : tiny.bmp" 10 "$E2E_PID" main >/dev/null ||
    e2e_fail "the context menu did not size the viewer to 5 %: $(xdotool getwindowname "$viewer")"
echo "PASS: the 1 % viewer is on the screen and its context menu works"
