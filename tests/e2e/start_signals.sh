#!/bin/bash
# Signals during the start: while the splash page shows and a large command-line frame is
# read ahead, and while a start-up notice is open. Either way the program ends by the signal
# and leaves no file written ahead and no work file; after a notice nothing else starts. A
# start without an image removes what a killed process wrote ahead. (SIGINT is not sent: a
# script's background jobs start with it ignored, and an ignored signal stays ignored.)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

work="$XDG_CONFIG_HOME/Quelm/Nivora"
big="$E2E_TMP/big16.tif"  # about 24 MB of samples, 36 MB of display bitmap
small="$E2E_TMP/small.bmp"
convert -size 4000x3000 gradient:black-white -depth 16 -type Grayscale -compress None "TIFF:$big"
convert -size 64x48 gradient:white-black -type TrueColor "BMP3:$small"

leftovers() { (cd "$work" && ls -A | grep -E '^(\.preload_|import_img_)' || true); }

expect_ended_by() {  # SIGNAL PID CASE
    local number
    e2e_wait_exit "$2" 60 || e2e_fail "$3: nivora did not end"
    number="$(kill -l "$1")"
    [ "$E2E_STATUS" -eq $((128 + number)) ] ||
        e2e_fail "$3: ended with $E2E_STATUS, not by SIG$1: $(cat "$E2E_TMP/nivora.log")"
    [ -z "$(leftovers)" ] || e2e_fail "$3: files left: $(leftovers)"
}

# While the splash page shows: as soon as the read-ahead has written a file.
e2e_start_nivora "$big"
pid=$E2E_PID
for _ in $(seq 1 400); do
    ls "$work/.preload_$pid."* >/dev/null 2>&1 && break
    e2e_running "$pid" || e2e_fail "splash: nivora ended early: $(cat "$E2E_TMP/nivora.log")"
    sleep 0.05
done
ls "$work/.preload_$pid."* >/dev/null 2>&1 || e2e_fail "splash: nothing was read ahead"
kill -TERM "$pid"
expect_ended_by TERM "$pid" splash
echo "signal during the splash page: ok"

# While "Created a default initial file." waits for an answer (the first start), with an
# image on the command line.
rm -f "$work/Nivora.ini"
e2e_start_nivora "$small"
pid=$E2E_PID
e2e_wait_window "Nivora" 30 "$pid" notice >/dev/null || e2e_fail "notice: no start-up notice"
kill -HUP "$pid"
expect_ended_by HUP "$pid" notice
echo "signal during a start-up notice: ok"

# While the notice of a path too long waits, before anything was made: the signal ends it
# and nothing starts.
e2e_start_nivora "/$(printf 'x%.0s' $(seq 1 300))"
pid=$E2E_PID
e2e_wait_window "Nivora" 30 "$pid" notice >/dev/null || e2e_fail "long path: no notice"
kill -TERM "$pid"
expect_ended_by TERM "$pid" "long path"
echo "signal during the long path notice: ok"

# Files of processes that are gone (numbers above any pid), a link among them: a start
# without an image removes them, the link's target stays.
echo outside >"$E2E_TMP/outside"
: >"$work/.preload_4194999.bmp"
: >"$work/.preload_4194999.bin"
ln -s "$E2E_TMP/outside" "$work/.preload_4194998.tiff"
e2e_start_nivora
pid=$E2E_PID
e2e_wait_main_window "$pid" >/dev/null || e2e_fail "orphans: no main window"
[ -z "$(leftovers)" ] || e2e_fail "orphans: files left: $(leftovers)"
[ "$(cat "$E2E_TMP/outside")" = outside ] || e2e_fail "orphans: the link's target changed"
kill -TERM "$pid"
e2e_wait_exit "$pid" 20 || e2e_fail "orphans: nivora did not end"
echo "files of gone processes: ok"
