#!/usr/bin/env bash
# One running Nivora at a time: a second start shows "\"Nivora\" is already open !" and
# ends, while the first keeps running with its main window. The second runs with another
# runtime folder (as from another login or a service): sharing the work folder is what
# makes it a second instance.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

"$E2E_BIN/nivora" >"$E2E_TMP/first.out" 2>"$E2E_TMP/first.err" &
first=$!
e2e_track "$first"
main_window="$(e2e_wait_main_window "$first")" ||
    e2e_fail "the main window titled \"Nivora\" did not appear"
e2e_screenshot single_instance-first

mkdir -m 700 "$E2E_TMP/runtime2"
XDG_RUNTIME_DIR="$E2E_TMP/runtime2" "$E2E_BIN/nivora" >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err" &
second=$!
e2e_track "$second"
notice="$(e2e_wait_window "Nivora" 20 "$second" notice)" ||
    e2e_fail "the second instance showed no notice"
e2e_screenshot single_instance-second
# The notice is the second instance's only window, and the main window never came up.
[ "$(xdotool search --all --onlyvisible --pid "$second" --name . 2>/dev/null | wc -l)" -eq 1 ] ||
    e2e_fail "the second instance shows more than its notice"

xdotool windowfocus --sync "$notice" key Return
e2e_wait_exit "$second" 20 || e2e_fail "the second instance did not end after its notice"
grep -qxF '"Nivora" is already open !' "$E2E_TMP/second.err" ||
    e2e_fail "the second instance ended without saying why: $(cat "$E2E_TMP/second.err")"

e2e_running "$first" || e2e_fail "the first instance ended"
[ "$(e2e_wait_window "Nivora" 5 "$first" main)" = "$main_window" ] ||
    e2e_fail "the first instance lost its main window"
echo "single instance: ok"
