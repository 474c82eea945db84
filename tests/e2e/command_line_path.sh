#!/usr/bin/env bash
# The command line after the program's path is the program's alone, even when it looks like
# one of the toolkit's own options: "-platform offscreen" must not move the program off the
# X server. Joined it names no file, so each argument is a file that cannot be opened: two
# error boxes, then the main window.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_nivora -platform offscreen
pid=$E2E_PID
# A fresh settings file is reported first.
for path in -platform offscreen; do
    error_box="$(e2e_wait_window_answering "Nivora  : Error   " "$pid" 60 any)" ||
        e2e_fail "no error box on the X server for the path \"$path\""
    e2e_screenshot "command_line_path-error$path"
    xdotool windowfocus --sync "$error_box" key Return
    # The box goes before the next one comes.
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --pid "$pid" --name "^Nivora  : Error   \$" 2>/dev/null |
            grep -qx "$error_box" || break
        sleep 0.1
    done
done
main_window="$(e2e_wait_main_window "$pid")" ||
    e2e_fail "the main window did not appear after the error box"
e2e_running "$pid" || e2e_fail "the program ended"
echo "command line path: ok"
