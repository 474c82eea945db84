#!/bin/bash
# Starts the program with an image and a fresh settings folder, and finds the main control
# window and the image's viewer by their titles through the X server; then ends the program
# from its menu and expects the work files gone and the window position saved.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

image="$E2E_TMP/open.bmp"
convert -size 64x48 gradient:white-black -type TrueColor "BMP3:$image"
work="$XDG_CONFIG_HOME/Quelm/Nivora"

e2e_start_nivora "$image"
pid=$E2E_PID

# The fresh settings file is reported once; the main window then counts the viewer in its title.
main="$(e2e_wait_window_answering "Nivora  (N=1 )" "$pid")" ||
    e2e_fail "no main control window titled 'Nivora  (N=1 )'"

viewer="$(e2e_wait_window "[1 ]  (50%) File Name : open.bmp" 20 "$pid" main)" \
    || e2e_fail "no viewer window for open.bmp"
[ "$viewer" != "$main" ] || e2e_fail "the viewer and the main window are one window"
[ -f "$work/import_img_00.bmp" ] || e2e_fail "no display bitmap in the work folder"
[ -f "$work/Nivora.ini" ] || e2e_fail "no settings file written"
e2e_screenshot main-window-open-image

# "File (&F) " then "Exit (&E)".
e2e_menu_key "$main" f e
e2e_wait_exit "$pid" 20 || e2e_fail "nivora did not end after Exit"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "nivora exited with $E2E_STATUS"
[ ! -e "$work/import_img_00.bmp" ] || e2e_fail "work files left after exit"
grep -q $'^MAIN_POS_X=[0-9-]*\r$' "$work/Nivora.ini" || e2e_fail "MAIN_POS_X not saved"
echo "PASS"
