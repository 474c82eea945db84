#!/bin/bash
# SIGTERM and SIGHUP end the program as its Exit command does: with a viewer open,
# and also while a modal box waits for an answer, the work files go, the window position is
# saved, and the process then ends by the signal it was sent.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

image="$E2E_TMP/signal.bmp"
convert -size 64x48 gradient:white-black -type TrueColor "BMP3:$image"
work="$XDG_CONFIG_HOME/Quelm/Nivora"
viewer_title="[1 ]  (50%) File Name : signal.bmp"

# SIGNAL, and "box" to send it while the close-all confirmation is open.
run_case() {
    local signal="$1" during="$2" main number
    e2e_start_nivora "$image"
    pid=$E2E_PID
    main="$(e2e_wait_window_answering "Nivora  (N=1 )" "$pid")" ||
        e2e_fail "$signal: no main control window with one viewer"
    e2e_wait_window "$viewer_title" 20 "$pid" main >/dev/null ||
        e2e_fail "$signal: no viewer window"
    [ -f "$work/import_img_00.bmp" ] || e2e_fail "$signal: no display bitmap in the work folder"
    # A position the program cannot have written: the exit sequence must replace it.
    sed -i 's/^MAIN_POS_X=.*\r$/MAIN_POS_X=99999\r/' "$work/Nivora.ini"
    if [ "$during" = box ]; then
        # "File (&F) " then "Close All Files (&C)"; the viewer may take the focus just after
        # it maps, so the keys are sent again until the confirmation shows.
        local opened=""
        for _ in 1 2 3 4 5; do
            e2e_menu_key "$main" f c
            e2e_wait_window "Nivora : Confirmation" 3 "$pid" >/dev/null && opened=yes && break
            xdotool key Escape
        done
        [ -n "$opened" ] || e2e_fail "$signal: the close-all confirmation did not open"
    fi
    kill "-$signal" "$pid"
    e2e_wait_exit "$pid" 20 || e2e_fail "$signal: nivora did not end"
    number="$(kill -l "$signal")"
    [ "$E2E_STATUS" -eq $((128 + number)) ] ||
        e2e_fail "$signal: nivora ended with $E2E_STATUS, not by the signal"
    ! ls "$work"/import_img_* >/dev/null 2>&1 ||
        e2e_fail "$signal: work files left: $(ls "$work")"
    grep -q $'^MAIN_POS_X=[0-9-]*\r$' "$work/Nivora.ini" && ! grep -q '^MAIN_POS_X=99999' "$work/Nivora.ini" ||
        e2e_fail "$signal: the window position was not saved"
    echo "$signal ${during:-idle}: ok"
}

# SIGINT takes the same way as these two (the unit tests cover it).
run_case TERM ""
run_case HUP box
