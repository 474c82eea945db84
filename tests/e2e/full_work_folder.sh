#!/bin/bash
# A work folder too small for a 16-bit frame (a 2 MB tmpfs): the import fails as the work
# folder's failure, leaves no work file behind to keep the disk full or take a slot, and the
# next, small image opens its viewer. Needs root to mount the tmpfs; skipped where mounting is
# impossible.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

work="$XDG_CONFIG_HOME/Quelm/Nivora"
mkdir -p "$work"
if ! mount -t tmpfs -o size=2M,mode=700 nivora-e2e-full "$work" 2>"$E2E_TMP/mount.err"; then
    echo "SKIP: cannot mount a tmpfs for the work folder: $(cat "$E2E_TMP/mount.err")"
    exit 77
fi
# Detached at once even while the program still holds its lock file there; freed after it.
trap 'umount -l "$work" 2>/dev/null || true; e2e_cleanup' EXIT

big="$E2E_TMP/big16.tif"  # its sample file alone needs 2.4 MB
small="$E2E_TMP/small.bmp"
convert -size 1200x1000 gradient:black-white -depth 16 -type Grayscale -compress None "TIFF:$big"
convert -size 64x48 gradient:white-black -type TrueColor "BMP3:$small"

e2e_start_nivora "$big"
pid=$E2E_PID
box="$(e2e_wait_window_answering "Nivora  : Error   " "$pid" 60 any)" ||
    e2e_fail "no error box for the frame that does not fit"
e2e_screenshot full-work-folder-error
leftover="$(cd "$work" && ls import_img_* 2>/dev/null || true)"
[ -z "$leftover" ] || e2e_fail "work files left after the failed import: $leftover"
xdotool windowfocus --sync "$box" key Return 2>/dev/null || true

main="$(e2e_wait_window "Nivora" 20 "$pid" main)" || e2e_fail "no main window"

# The next image goes through the path box: EDIT, the path, Enter. The places are the
# template's (dialog units at 1.5 x 1.625 pixels) below the menu bar.
xdotool mousemove --sync --window "$main" 331 76 click 1
sleep 0.3
xdotool mousemove --sync --window "$main" 150 42 click 1 key ctrl+a
xdotool type --delay 5 "$small"
xdotool key Return
e2e_wait_window "[1 ]  (50%) File Name : small.bmp" 20 "$pid" main >/dev/null || {
    e2e_screenshot full-work-folder-next
    e2e_fail "the next import opened no viewer (work folder: $(ls "$work"))"
}
[ -s "$work/import_img_00.bmp" ] || e2e_fail "the viewer's display bitmap is not in slot 0"
echo "full work folder: ok"
