#!/bin/bash
# "--help" and "--version" print on standard output and end at once, without a display
# and before the single-instance lock; a file that is named "--help" opens as ./--help.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

for option in --help --version; do
    status=0
    env -u DISPLAY timeout 20 "$E2E_BIN/nivora" "$option" >"$E2E_TMP/out.txt" 2>"$E2E_TMP/err.txt" ||
        status=$?
    [ "$status" -eq 0 ] || e2e_fail "nivora $option ended with $status"
    [ -s "$E2E_TMP/out.txt" ] || e2e_fail "nivora $option printed nothing on standard output"
    [ ! -s "$E2E_TMP/err.txt" ] || e2e_fail "nivora $option wrote on standard error"
done
grep -qx 'nivora [0-9.]*' "$E2E_TMP/out.txt" || e2e_fail "version line: $(cat "$E2E_TMP/out.txt")"
[ ! -e "$XDG_CONFIG_HOME/Quelm" ] || e2e_fail "an informational option made the work folder"

# While one instance runs, the options still answer instead of "already open".
cd "$E2E_TMP"
convert -size 40x30 gradient:white-black -type TrueColor "BMP3:--help"
e2e_start_nivora ./--help
pid=$E2E_PID
e2e_wait_window_answering "[1 ]  (50%) File Name : --help" "$pid" >/dev/null ||
    e2e_fail "no viewer for the file named --help"
"$E2E_BIN/nivora" --version >"$E2E_TMP/second.txt" || e2e_fail "--version beside a running instance"
grep -qx 'nivora [0-9.]*' "$E2E_TMP/second.txt" || e2e_fail "second --version: $(cat "$E2E_TMP/second.txt")"
echo "program options: ok"
