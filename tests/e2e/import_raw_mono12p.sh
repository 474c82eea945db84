#!/bin/bash
# "Import Raw..." of the main window's File menu, under a real X server: a Mono12p frame
# packed by numpy from the published layout (two 12-bit samples in three bytes, least
# significant bit first) behind a 16-byte header is typed into the file dialog and the Import
# Raw dialog, opens in a viewer, and the samples the import hands the tool windows are
# numpy's values. The choice is then kept in the settings file.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

raw="$E2E_TMP/frame.raw"
/usr/bin/python3 - "$raw" "$E2E_TMP/expected.u16" <<'PY'
import sys
import numpy as np
rng = np.random.default_rng(12)
v = rng.integers(0, 4096, 64 * 48).astype(np.uint32)
v[:2] = (0, 4095)  # both ends of the range
stream = ((v[:, None] >> np.arange(12)) & 1).astype(np.uint8).ravel()
with open(sys.argv[1], "wb") as f:
    f.write(bytes(range(16)))
    f.write(np.packbits(stream, bitorder="little").tobytes())
v.astype("<u2").tofile(sys.argv[2])
PY
work="$XDG_CONFIG_HOME/Quelm/Nivora"

e2e_start_nivora
pid=$E2E_PID
main="$(e2e_wait_main_window "$pid")" || e2e_fail "no main control window"

# The item comes just before "Open Camera...", the last of the File menu: two Ups from the
# menu's top reach it.
xdotool windowfocus --sync "$main" key --window "$main" alt+f 2>/dev/null || true
sleep 0.5
xdotool key Up Up Return
open="$(e2e_wait_window "Open" 10 "$pid")" || e2e_fail "Import Raw... opened no file dialog"
sleep 0.5
xdotool windowfocus --sync "$open" type --delay 20 "$raw"
xdotool key Return

dialog="$(e2e_wait_window "Import Raw" 10 "$pid")" || e2e_fail "no Import Raw dialog"
e2e_screenshot import-raw-dialog
sleep 0.3
# Width, height, header bytes and the format, in their tab order; Tab selects a field's text.
xdotool windowfocus --sync "$dialog" type --delay 20 "64"
xdotool key Tab
xdotool type --delay 20 "48"
xdotool key Tab
xdotool type --delay 20 "16"
xdotool key Tab
xdotool type --delay 20 "Mono12p"
xdotool key Return

viewer=""
for _ in $(seq 1 100); do
    viewer="$(xdotool search --all --onlyvisible --pid "$pid" --name 'File Name : frame\.raw' 2>/dev/null |
        head -n 1 || true)"
    [ -n "$viewer" ] && break
    sleep 0.1
done
[ -n "$viewer" ] || e2e_fail "no viewer for frame.raw"
e2e_screenshot import-raw-viewer
title="$(xdotool getwindowname "$viewer")"

[ -f "$work/import_img_00.bin" ] || e2e_fail "no sample file in the work folder"
cmp "$work/import_img_00.bin" "$E2E_TMP/expected.u16" ||
    e2e_fail "the imported samples are not numpy's values"
grep -q $'^RAW_FRAME=64x48:Mono12p:16\r$' "$work/Nivora.ini" || e2e_fail "the choice was not kept"

# Without a window manager nothing hands the focus back after the dialogs: a click gives it
# to the main window again.
xdotool mousemove --sync --window "$main" 200 110 click 1
sleep 0.3
e2e_menu_key "$main" f e
e2e_wait_exit "$pid" 20 || e2e_fail "nivora did not end after Exit"
echo "PASS: $title"
