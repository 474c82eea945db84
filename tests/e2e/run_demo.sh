#!/bin/bash
# ./run.sh without an argument builds both programs and shows the demo camera frame; with
# an argument it opens that image, taken from the caller's folder.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
export NIVORA_BUILD_DIR="$(cd "$E2E_BIN/.." && pwd)"

"$root/run.sh" >"$E2E_TMP/run.log" 2>&1 &
pid=$!
e2e_track "$pid"
viewer="$(e2e_wait_window_answering "[1 ]  (50%) File Name : demo-mono12.tif   (Upper 12bit / 16bit)" "$pid" 120)" ||
    e2e_fail "no demo viewer from ./run.sh: $(tail -n 20 "$E2E_TMP/run.log")"
[ -x "$NIVORA_BUILD_DIR/bin/nivora-cli" ] || e2e_fail "run.sh did not build nivora-cli"
import -window "$viewer" "$E2E_ARTIFACTS/run-demo-viewer.png"
kill "$pid"
e2e_wait_exit "$pid" || e2e_fail "the demo program did not end"

mkdir -p "$E2E_TMP/caller"
cp "$NIVORA_BUILD_DIR/demo/demo-rgb.bmp" "$E2E_TMP/caller/chart.bmp"
(cd "$E2E_TMP/caller" && exec "$root/run.sh" chart.bmp) >"$E2E_TMP/run2.log" 2>&1 &
pid=$!
e2e_track "$pid"
e2e_wait_window_answering "[1 ]  (50%) File Name : chart.bmp" "$pid" 120 >/dev/null ||
    e2e_fail "./run.sh IMAGE did not open the image: $(tail -n 20 "$E2E_TMP/run2.log")"
echo "run.sh demo: ok"
