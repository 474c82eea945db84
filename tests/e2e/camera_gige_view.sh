#!/bin/bash
# A live viewer over the GigE Vision protocol: Aravis's fake GigE Vision camera on the
# loopback of a network namespace of this test's own (no other network is reached), opened
# with "nivora --camera ID". When the camera goes away the caption says so and the last frame
# stays; with the camera back, "Open Camera..." opens it again in the next slot.
if [ -z "${NIVORA_IN_NETNS:-}" ]; then
    command -v arv-fake-gv-camera-0.8 >/dev/null || { echo "SKIP: no arv-fake-gv-camera-0.8"; exit 77; }
    unshare -n true 2>/dev/null || { echo "SKIP: no network namespace can be made here"; exit 77; }
    NIVORA_IN_NETNS=1 exec unshare -n bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
ip link set lo up
e2e_init "$1"
e2e_start_openbox
unset NIVORA_FAKE_CAMERA

start_camera() {
    arv-fake-gv-camera-0.8 -i lo -s GV01 >"$E2E_TMP/gv-camera.log" 2>&1 &
    camera=$!
    e2e_track "$camera"
    local _
    for _ in $(seq 1 50); do
        "$E2E_BIN/nivora-cli" cameras | grep -q "^Aravis-Fake-GV01	" && return 0
        sleep 0.2
    done
    e2e_fail "the fake GigE Vision camera is not found"
}
start_camera

e2e_start_nivora --camera Aravis-Fake-GV01
pid=$E2E_PID

viewer_of() {  # SLOT: the live viewer of that slot
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" --name "File Name : Aravis Fake" 2>/dev/null); do
        case "$(xdotool getwindowname "$id")" in "[$1 ]"*) echo "$id"; return 0 ;; esac
    done
    return 1
}
wait_caption() {  # ID PATTERN SECONDS
    local _
    for _ in $(seq 1 $(($3 * 10))); do
        case "$(xdotool getwindowname "$1")" in $2) return 0 ;; esac
        sleep 0.1
    done
    return 1
}
# The start-up notice of a fresh settings file is answered on the way.
for _ in $(seq 1 300); do viewer="$(viewer_of 1)" && break; e2e_answer_notices "$pid"; sleep 0.1; done
[ -n "${viewer:-}" ] || e2e_fail "no live viewer for the GigE Vision camera"
wait_caption "$viewer" "*Aravis Fake (GV01)  (8bit)  Mono8  [1-9]*fps  * dropped" 10 ||
    e2e_fail "no frames over GigE Vision: $(xdotool getwindowname "$viewer")"
import -window "$viewer" "$E2E_ARTIFACTS/camera-gige-live.png"

# The camera goes away: the viewer says so and keeps its last frame.
kill "$camera"
wait "$camera" 2>/dev/null || true
wait_caption "$viewer" "*  Camera lost" 20 || wait_caption "$viewer" "*  No frames from the camera" 1 ||
    e2e_fail "the caption does not tell of the lost camera: $(xdotool getwindowname "$viewer")"
import -window "$viewer" "$E2E_TMP/lost-1.png"
sleep 1
import -window "$viewer" "$E2E_TMP/lost-2.png"
same="$(compare -metric AE "$E2E_TMP/lost-1.png" "$E2E_TMP/lost-2.png" null: 2>&1 || true)"
[ "${same%% *}" = "0" ] || e2e_fail "the last frame does not stay (${same} pixels changed)"
e2e_running "$pid" || e2e_fail "the program ended with the camera"
echo "after the camera went: $(xdotool getwindowname "$viewer")"

# Back again: "Open Camera..." (the File menu's last item) opens it in slot 2.
start_camera
main="$(e2e_wait_window "Nivora  (N=1 )" 10 "$pid" main)" || e2e_fail "no main window"
e2e_menu_key "$main" f Up
xdotool key Return
chooser="$(e2e_wait_window "Open Camera" 20 "$pid")" || e2e_fail "no camera chooser"
sleep 0.5
xdotool windowfocus --sync "$chooser" key Return
for _ in $(seq 1 100); do second="$(viewer_of 2)" && break; sleep 0.1; done
[ -n "${second:-}" ] || e2e_fail "the camera could not be opened again"
wait_caption "$second" "*Mono8  [1-9]*fps  * dropped" 10 ||
    e2e_fail "no frames after reopening: $(xdotool getwindowname "$second")"
e2e_screenshot camera-gige-reopened
echo "PASS: GigE Vision viewer ran, told of the lost camera, and the camera opened again"
