#!/bin/bash
# A read-only settings file is the user's: a whole run with a viewer and the exit that saves
# the window position leave it byte for byte and mode for mode. The temporary file of a write
# that was killed half-way is removed at the next start.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

image="$E2E_TMP/kept.bmp"
convert -size 64x48 gradient:white-black -type TrueColor "BMP3:$image"
work="$XDG_CONFIG_HOME/Quelm/Nivora"

# The first run writes the default file.
e2e_start_nivora
e2e_wait_main_window "$E2E_PID" >/dev/null || e2e_fail "no main window on the first run"
kill -TERM "$E2E_PID"
e2e_wait_exit "$E2E_PID" 20 || e2e_fail "the first run did not end"
[ -f "$work/Nivora.ini" ] || e2e_fail "no settings file after the first run"

# The window opens at the top left, so the exit has another position to write.
sed -i -e 's/^MAIN_POS=.*\r$/MAIN_POS=TL\r/' -e 's/^MAIN_POS_X=.*\r$/MAIN_POS_X=777\r/' \
    "$work/Nivora.ini"
chmod 0444 "$work/Nivora.ini"
cp -p "$work/Nivora.ini" "$E2E_TMP/before.ini"
printf '\xEF\xBB\xBF.VER=' >"$work/Nivora.ini.new"

e2e_start_nivora "$image"
pid=$E2E_PID
main="$(e2e_wait_window_answering "Nivora  (N=1 )" "$pid")" ||
    e2e_fail "no main control window with the viewer"
[ ! -e "$work/Nivora.ini.new" ] || e2e_fail "the leftover Nivora.ini.new is still there"
e2e_wait_window "[1 ]  (50%) File Name : kept.bmp" 20 "$pid" main >/dev/null ||
    e2e_fail "no viewer window"
# "File (&F) " then "Exit (&E)": the exit writes MAIN_POS_X and MAIN_POS_Y. The viewer may
# take the focus just after it maps, so the keys are sent again until the program ends.
for _ in 1 2 3 4 5; do
    e2e_menu_key "$main" f e
    e2e_wait_exit "$pid" 3 && break
    xdotool key Escape
done
e2e_running "$pid" && e2e_fail "nivora did not end after Exit"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "nivora exited with $E2E_STATUS"
cmp -s "$work/Nivora.ini" "$E2E_TMP/before.ini" ||
    e2e_fail "the read-only settings file changed: $(diff <(tr -d '\r' <"$E2E_TMP/before.ini") <(tr -d '\r' <"$work/Nivora.ini"))"
[ "$(stat -c %a "$work/Nivora.ini")" = 444 ] || e2e_fail "the settings file lost its mode"
[ ! -e "$work/Nivora.ini.new" ] || e2e_fail "a temporary settings file was left"
echo "read-only settings: ok"
