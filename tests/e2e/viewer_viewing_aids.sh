#!/bin/bash
# The viewing aids of the viewer's context menu, under a window manager: "Show Saturation"
# paints the clipped pixels of a 12-bit frame red and its empty ones blue, exactly there,
# gains a check mark and adds the count to the caption; "Pseudo-colour" > "Inferno" colours
# the grey; "Pixel Loupe" opens its window, which paints the magnified pixels with their
# values. Each aid turned off again gives back the first picture, byte for byte.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox

# 160 x 120, 12 valid bits in the upper bits of 16: a 7 x 5 clipped spot and an empty row.
/usr/bin/python3 - "$E2E_TMP/aids.tif" <<'PY'
import sys
import numpy as np
import tifffile
y, x = np.mgrid[0:120, 0:160]
a = ((1000 + 12 * x + 5 * y) << 4).astype(np.uint16)
a[40:45, 60:67] = 0xFFFF
a[90, 20:140] = 0
tifffile.imwrite(sys.argv[1], a)
PY
e2e_start_nivora "$E2E_TMP/aids.tif"
pid=$E2E_PID
e2e_wait_main_window "$pid" >/dev/null
viewer="$(e2e_wait_first_viewer "$pid")" || e2e_fail "no viewer for aids.tif"
# At 100 % each sample has a screen pixel of its own.
xdotool windowfocus --sync "$viewer" key 1 2>/dev/null || true
sleep 1.5
title0="$(xdotool getwindowname "$viewer")"

# The pointer at X Y of the viewer (a --sync move to where it already is would wait for
# nothing, so it goes by way of the next pixel).
point_at() {  # X Y
    xdotool mousemove --window "$viewer" $(($1 + 1)) $(($2 + 1))
    sleep 0.1
    xdotool mousemove --window "$viewer" "$1" "$2"
    sleep 0.3
}
# The Nth item of the context menu the keys reach (separators and the greyed "Save Region
# Image" skipped), then KEYS.
menu_item() {  # N KEYS...
    local n="$1"
    shift
    point_at 80 60
    xdotool click 3
    sleep 0.6
    xdotool key --delay 40 $(printf 'Down %.0s' $(seq 1 "$n")) "$@"
    sleep 1.0
}
shot() { import -window "$viewer" "$E2E_ARTIFACTS/aids-$1.png"; }
# Count of pixels of an exact colour in a screenshot.
count_of() {  # FILE R G B
    convert "$1" -depth 8 txt:- | grep -c "($2,$3,$4)" || true
}

shot plain
# Show Saturation is the 27th item.
menu_item 27 Return
shot saturation
red="$(count_of "$E2E_ARTIFACTS/aids-saturation.png" 255 0 0)"
blue="$(count_of "$E2E_ARTIFACTS/aids-saturation.png" 0 0 255)"
[ "$red" -eq 35 ] && [ "$blue" -eq 120 ] ||
    e2e_fail "Show Saturation painted $red red and $blue blue pixels (expected 35 and 120)"
title1="$(xdotool getwindowname "$viewer")"
case "$title1" in
    *"  sat 35 (0.2 %)  focus "*) ;;
    *) e2e_fail "the caption with the marks on reads: $title1" ;;
esac

# The open menu on the screen, the viewer blacked out (its picture differs with the marks):
# with the item checked the menu differs from the unchecked one.
menu_check_row() {  # NAME
    local x y w h
    point_at 80 60
    xdotool click 3
    sleep 0.8
    import -window root "$E2E_ARTIFACTS/aids-menu-$1-screen.png"
    xdotool key Escape
    sleep 0.5
    read -r x y w h < <(e2e_client_of "$viewer")
    convert "$E2E_ARTIFACTS/aids-menu-$1-screen.png" -fill black \
        -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "$E2E_ARTIFACTS/aids-menu-$1.png"
}
menu_check_row checked

menu_item 27 Return
shot saturation-off
menu_check_row unchecked
differ="$(compare -metric AE "$E2E_ARTIFACTS/aids-plain.png" "$E2E_ARTIFACTS/aids-saturation-off.png" null: 2>&1 || true)"
[ "${differ%% *}" = "0" ] || e2e_fail "Show Saturation off: $differ pixels differ from the plain picture"
[ "$(xdotool getwindowname "$viewer")" = "$title0" ] || e2e_fail "the caption did not come back: $(xdotool getwindowname "$viewer")"
menus="$(compare -metric AE "$E2E_ARTIFACTS/aids-menu-checked.png" "$E2E_ARTIFACTS/aids-menu-unchecked.png" null: 2>&1 || true)"
[ "${menus%% *}" != "0" ] || e2e_fail "the menu looks the same with Show Saturation on and off"

# Pseudo-colour is the 28th item: its submenu opens with Right on Grey; Inferno is next.
menu_item 28 Right Down Return
shot inferno
colours="$(convert "$E2E_ARTIFACTS/aids-inferno.png" -colorspace HSL -channel G -separate -format '%[fx:round(255*maxima)]' info:)"
[ "$colours" -ge 100 ] || e2e_fail "Inferno left the picture grey (saturation $colours)"
menu_item 28 Right Return
shot grey
differ="$(compare -metric AE "$E2E_ARTIFACTS/aids-plain.png" "$E2E_ARTIFACTS/aids-grey.png" null: 2>&1 || true)"
[ "${differ%% *}" = "0" ] || e2e_fail "Grey: $differ pixels differ from the plain picture"

# Pixel Loupe is the 29th item; it follows the mouse over the viewer.
menu_item 29 Return
loupe="$(e2e_wait_window " [1 ]  Pixel Loupe" 10 "$pid" main)" || e2e_fail "no Pixel Loupe window"
xdotool mousemove --window "$viewer" 63 41
sleep 1.0
import -window "$loupe" "$E2E_ARTIFACTS/aids-loupe.png"
# The spot's cells are white (4095 at full scale), their digits black.
white="$(count_of "$E2E_ARTIFACTS/aids-loupe.png" 255 255 255)"
black="$(count_of "$E2E_ARTIFACTS/aids-loupe.png" 0 0 0)"
[ "$white" -gt 10000 ] && [ "$black" -gt 200 ] ||
    e2e_fail "the loupe shows $white white and $black black pixels over the clipped spot"
echo "PASS: saturation $red red, $blue blue, caption '$title1'; Inferno; loupe $white white, $black black"
