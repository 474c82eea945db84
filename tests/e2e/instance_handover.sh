#!/usr/bin/env bash
# Several files on the command line open one by one. A later start with files hands them to
# the running instance, which opens them, and ends at once without a window and with status
# 0; a later start without files still shows "\"Nivora\" is already open !" and ends with 1.
# The socket between them is its owner's alone.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
work="$XDG_CONFIG_HOME/Quelm/Nivora"
images="$E2E_TMP/images"
mkdir -p "$images/sub"
/usr/bin/python3 - "$images" <<'PY'
import sys
from PIL import Image
for name, grey in (("a.bmp", 40), ("b.bmp", 120), ("sub/c d.bmp", 200)):
    Image.new("L", (64, 48), grey).save(sys.argv[1] + "/" + name)
PY

(cd "$images" && exec "$E2E_BIN/nivora" a.bmp b.bmp >"$E2E_TMP/first.out" 2>"$E2E_TMP/first.err") &
first=$!
e2e_track "$first"
e2e_wait_window_answering "[1 ]  (50%) File Name : a.bmp" "$first" >/dev/null ||
    e2e_fail "the first file of the command line did not open"
e2e_wait_window "[2 ]  (50%) File Name : b.bmp" 20 "$first" main >/dev/null ||
    e2e_fail "the second file of the command line did not open"
main="$(e2e_wait_window "Nivora  (N=2 )" 20 "$first" main)" || e2e_fail "no main window"

socket="$work/Nivora.exe.sock"
[ -S "$socket" ] || e2e_fail "no socket beside the lock"
[ "$(stat -c %a "$socket")" = 600 ] || e2e_fail "the socket's mode is $(stat -c %a "$socket")"

# A relative path with a blank, from another folder, given unquoted as a file manager would
# not but a shell user might: the joined text is the file.
(cd "$images/sub" && exec "$E2E_BIN/nivora" c d.bmp >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err") &
second=$!
e2e_track "$second"
e2e_wait_exit "$second" 20 || e2e_fail "the start with a file did not end"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the start with a file ended with $E2E_STATUS"
[ ! -s "$E2E_TMP/second.err" ] || e2e_fail "the start with a file said: $(cat "$E2E_TMP/second.err")"
e2e_wait_window "[3 ]  (50%) File Name : c d.bmp" 20 "$first" main >/dev/null ||
    e2e_fail "the running instance did not open the handed-over file"
e2e_wait_window "Nivora  (N=3 )" 20 "$first" main >/dev/null || e2e_fail "the title does not count 3"

"$E2E_BIN/nivora" >"$E2E_TMP/third.out" 2>"$E2E_TMP/third.err" &
third=$!
e2e_track "$third"
notice="$(e2e_wait_window "Nivora" 20 "$third" notice)" ||
    e2e_fail "the start without files showed no notice"
xdotool windowfocus --sync "$notice" key Return
e2e_wait_exit "$third" 20 || e2e_fail "the start without files did not end after its notice"
[ "$E2E_STATUS" -eq 1 ] || e2e_fail "the start without files ended with $E2E_STATUS"
grep -qxF '"Nivora" is already open !' "$E2E_TMP/third.err" ||
    e2e_fail "the start without files did not say why: $(cat "$E2E_TMP/third.err")"

e2e_running "$first" || e2e_fail "the first instance ended"
e2e_menu_key "$main" f e
e2e_wait_exit "$first" 30 || e2e_fail "nivora did not end after Exit"
[ ! -e "$socket" ] || e2e_fail "the socket was left behind"
echo "PASS: several files open; a later start hands its files over"
