#!/bin/bash
# The work folder at its edges: links planted under the names a start writes ahead to are
# replaced, never written through; the folder is made private (also when it exists open to
# others) and so are the files in it; a relative XDG_CONFIG_HOME is ignored by the lock, the
# settings and the work files alike, so a second instance from another folder meets the
# first; a lock that cannot be taken says which file and why on the error stream.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

work="$XDG_CONFIG_HOME/Quelm/Nivora"
image="$E2E_TMP/deep.tif"
convert -size 300x200 gradient:black-white -depth 16 -type Grayscale -compress None "TIFF:$image"
mode_of() { stat -c %a "$1"; }

# Links under this process's own names, planted before it writes; the folder open to all.
mkdir -p "$work"
chmod 0755 "$work"
for ext in bmp bin tiff; do echo outside >"$E2E_TMP/outside.$ext"; done
bash -c 'for ext in bmp bin tiff; do ln -s "$1/outside.$ext" "$2/.preload_$$.$ext"; done
    exec "$3/nivora" "$4"' planted "$E2E_TMP" "$work" "$E2E_BIN" "$image" \
    >"$E2E_TMP/nivora.log" 2>&1 &
pid=$!
e2e_track "$pid"
e2e_wait_window_answering "Nivora  (N=1 )" "$pid" >/dev/null || e2e_fail "links: no viewer"
for ext in bmp bin tiff; do
    [ "$(cat "$E2E_TMP/outside.$ext")" = outside ] || e2e_fail "links: written through .$ext"
done
[ "$(mode_of "$work")" = 700 ] || e2e_fail "the work folder is $(mode_of "$work")"
for f in Nivora.ini import_img_00.bmp import_img_00.bin; do
    [ -f "$work/$f" ] && [ ! -L "$work/$f" ] || e2e_fail "$f is not a file of its own"
    [ "$(mode_of "$work/$f")" = 600 ] || e2e_fail "$f is $(mode_of "$work/$f")"
done
kill -TERM "$pid"
e2e_wait_exit "$pid" 20 || e2e_fail "links: nivora did not end"
[ -z "$(cd "$work" && ls -A | grep -E '^(\.preload_|import_img_)' || true)" ] ||
    e2e_fail "links: files left: $(ls -A "$work")"
echo "planted links and modes: ok"

# Two instances with the same relative XDG_CONFIG_HOME from two folders: both mean
# $HOME/.config, so the second finds the first running and leaves its files alone.
home_work="$HOME/.config/Quelm/Nivora"
mkdir -p "$E2E_TMP/a" "$E2E_TMP/b"
(cd "$E2E_TMP/a" && XDG_CONFIG_HOME=config exec "$E2E_BIN/nivora" "$image") \
    >"$E2E_TMP/first.log" 2>&1 &
first=$!
e2e_track "$first"
e2e_wait_window_answering "Nivora  (N=1 )" "$first" >/dev/null ||
    e2e_fail "relative: no viewer in the first instance: $(cat "$E2E_TMP/first.log")"
[ -f "$home_work/import_img_00.bmp" ] && [ -f "$home_work/Nivora.ini" ] ||
    e2e_fail "relative: the first instance does not use $home_work"
(cd "$E2E_TMP/b" && XDG_CONFIG_HOME=config exec "$E2E_BIN/nivora") \
    >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err" &
second=$!
e2e_track "$second"
notice="$(e2e_wait_window "Nivora" 20 "$second" notice)" ||
    e2e_fail "relative: the second instance showed no notice"
xdotool windowfocus --sync "$notice" key Return 2>/dev/null || true
e2e_wait_exit "$second" 20 || e2e_fail "relative: the second instance did not end"
grep -qxF '"Nivora" is already open !' "$E2E_TMP/second.err" ||
    e2e_fail "relative: the second instance ran: $(cat "$E2E_TMP/second.err")"
[ -f "$home_work/import_img_00.bmp" ] || e2e_fail "relative: the first instance's files went"
[ ! -e "$E2E_TMP/a/config" ] && [ ! -e "$E2E_TMP/b/config" ] ||
    e2e_fail "relative: a folder was made under the current folder"
kill -TERM "$first"
e2e_wait_exit "$first" 20 || e2e_fail "relative: the first instance did not end"
echo "relative XDG_CONFIG_HOME: ok"

# Something that is not a folder where the work folder belongs: the described box, and the
# lock file's path and the reason on the error stream.
blocked="$E2E_TMP/blocked"
mkdir -p "$blocked/Quelm"
: >"$blocked/Quelm/Nivora"
XDG_CONFIG_HOME="$blocked" "$E2E_BIN/nivora" >"$E2E_TMP/lock.out" 2>"$E2E_TMP/lock.err" &
pid=$!
e2e_track "$pid"
notice="$(e2e_wait_window "Nivora" 20 "$pid" notice)" || e2e_fail "lock: no notice"
xdotool windowfocus --sync "$notice" key Return 2>/dev/null || true
e2e_wait_exit "$pid" 20 || e2e_fail "lock: nivora did not end"
[ "$E2E_STATUS" -eq 1 ] || e2e_fail "lock: ended with $E2E_STATUS"
grep -qxF "Cannot lock $blocked/Quelm/Nivora/Nivora.exe.lock: Not a directory" "$E2E_TMP/lock.err" &&
    grep -qxF '"Nivora" found opening error' "$E2E_TMP/lock.err" ||
    e2e_fail "lock: the error stream says: $(cat "$E2E_TMP/lock.err")"
echo "lock failure: ok"
