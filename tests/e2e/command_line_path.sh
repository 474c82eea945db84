#!/usr/bin/env bash
# The whole command line after the program's path is one image path, even when it looks
# like one of the toolkit's own options: "-platform offscreen" must not move the program
# off the X server; it is a file name that cannot be opened.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_nivora -platform offscreen
pid=$E2E_PID
# A fresh settings file is reported first.
error_box="$(e2e_wait_window_answering "Nivora  : Error   " "$pid" 60 any)" ||
    e2e_fail "no error box on the X server for the path \"-platform offscreen\""
e2e_screenshot command_line_path-error
xdotool windowfocus --sync "$error_box" key Return
main_window="$(e2e_wait_main_window "$pid")" ||
    e2e_fail "the main window did not appear after the error box"
e2e_running "$pid" || e2e_fail "the program ended"
echo "command line path: ok"
