# Shared helpers of the end-to-end scripts. Source it, then call e2e_init "$1":
#   e2e_init BIN_DIR      temp dir, fresh XDG folders and HOME, own Xvfb, clean-up on exit
#   e2e_wait_window TITLE [SECONDS] [PID] [KIND]
#                         prints the id of the first visible window titled exactly TITLE
#                         (of process PID when given; KIND main, notice or any); fails
#                         after the timeout
#   e2e_wait_main_window PID [SECONDS]
#                         the program's main control window, answering start-up notices
#   e2e_start_nivora ARGS...
#                         starts the program in the background with ARGS, its output in
#                         $E2E_TMP/nivora.log; tracked, its pid in E2E_PID
#   e2e_wait_window_answering TITLE PID [SECONDS] [KIND]
#                         like e2e_wait_window (KIND defaults to main), answering start-up
#                         notices meanwhile; fails at once, with the program's output, when
#                         the program ends
#   e2e_answer_notices PID   answers the program's open notices with Enter
#   e2e_menu_key ID MENU ITEM  opens window ID's menu with Alt+MENU, then picks ITEM by key
#   e2e_wait_exit PID [SECONDS]   waits for a process to end; its status is in E2E_STATUS
#   e2e_screenshot NAME   saves the whole screen as $E2E_ARTIFACTS/NAME.png
#   e2e_fail MESSAGE      prints the message, saves a screenshot and exits 1
#   e2e_track PID         kill PID at clean-up if it is still running
#   e2e_start_openbox     runs a window manager on the display (frames, title bars,
#                         placement), for checks of positions and frames
#   e2e_frame_of ID       prints the frame's left and top ("x y") of a program window
#   e2e_client_of ID      prints the client's left, top, width and height ("x y w h")
#   e2e_running PID       true while the process runs
# Scripts run with bash's -eu -o pipefail.

set -euo pipefail

E2E_PIDS=()
E2E_TMP=""
E2E_XVFB_PID=""

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "$E2E_TMP" ]; then
        rm -rf "$E2E_TMP"
    fi
}

e2e_track() { E2E_PIDS+=("$1"); }

# The offscreen platform and a bare X server have no frames: whatever places a window by
# its frame is only checked for real under a window manager.
e2e_start_openbox() {
    local i
    # An empty but well-formed configuration: the defaults, and no "Syntax Error" dialog of
    # the window manager's own in the middle of the screen, over the windows being read.
    echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$E2E_TMP/openbox-rc.xml"
    openbox --sm-disable --config-file "$E2E_TMP/openbox-rc.xml" >"$E2E_TMP/openbox.log" 2>&1 &
    e2e_track $!
    for i in $(seq 1 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$E2E_TMP/openbox.log")" >&2
    exit 1
}

e2e_client_of() {  # ID
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x" "y" "w" "h}'
}

# The frame's top-left: the client's minus the frame extents the window manager reports.
e2e_frame_of() {  # ID
    local x y w h extents left top
    read -r x y w h < <(e2e_client_of "$1")
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')"
    left="$(printf '%s' "$extents" | cut -d, -f1 | tr -d ' ')"
    top="$(printf '%s' "$extents" | cut -d, -f3 | tr -d ' ')"
    echo "$((x - ${left:-0})) $((y - ${top:-0}))"
}

e2e_init() {
    E2E_BIN="$(cd "$1" && pwd)"
    E2E_ARTIFACTS="$(cd "$E2E_BIN/.." && pwd)/artifacts"
    mkdir -p "$E2E_ARTIFACTS"
    E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/nivora-e2e.XXXXXX")"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$E2E_TMP/config" "$E2E_TMP/runtime" "$E2E_TMP/home"
    chmod 700 "$E2E_TMP/runtime"
    export XDG_CONFIG_HOME="$E2E_TMP/config"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    export HOME="$E2E_TMP/home"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    e2e_start_xvfb
}

# Each script runs its own X server on a display of the project's own range, taken
# explicitly. Several scripts may start a server on the same number at once; the X server's
# lock file decides which one owns it (the loser says "Server is already active" and ends,
# possibly only after its rival already answers). So a display counts as ours only once its
# lock file names our server's pid and the server answers there. Without -noreset the server
# resets whenever its last client disconnects, and a client connecting just then is refused
# (about one connection in a thousand, more under load).
E2E_DISPLAY_FIRST=600
E2E_DISPLAY_COUNT=300

e2e_display_owner() {  # N: pid in the X lock file of display N, empty when there is none
    { tr -dc '0-9' <"/tmp/.X$1-lock"; } 2>/dev/null || true
}

e2e_start_xvfb() {
    local k n i owner start=$((RANDOM % E2E_DISPLAY_COUNT))
    for k in $(seq 0 $((E2E_DISPLAY_COUNT - 1))); do
        n=$((E2E_DISPLAY_FIRST + (start + k) % E2E_DISPLAY_COUNT))
        owner="$(e2e_display_owner "$n")"
        if [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; then
            continue
        fi
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$E2E_TMP/xvfb.log" &
        E2E_XVFB_PID=$!
        # A loaded machine may take long to bring a server up; a lost one ends soon.
        for i in $(seq 1 600); do
            e2e_running "$E2E_XVFB_PID" || break
            if [ "$(e2e_display_owner "$n")" = "$E2E_XVFB_PID" ] &&
                DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=""
    done
    cat "$E2E_TMP/xvfb.log" >&2 || true
    echo "no X server could be started on displays :$E2E_DISPLAY_FIRST to" \
        ":$((E2E_DISPLAY_FIRST + E2E_DISPLAY_COUNT - 1))" >&2
    exit 1
}

# Windows of a kind: "main" (a top-level window of the program), "notice" (a message box:
# the toolkit marks it transient for the program) or "any".
e2e_is_transient() {
    xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'
}

e2e_windows() {  # TITLE PID KIND: ids, one a line
    local title="$1" pid="$2" kind="$3" pattern id
    pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
    local ids
    if [ -n "$pid" ]; then
        ids="$(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null || true)"
    else
        ids="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)"
    fi
    for id in $ids; do
        case "$kind" in
            main) e2e_is_transient "$id" || echo "$id" ;;
            notice) e2e_is_transient "$id" && echo "$id" ;;
            *) echo "$id" ;;
        esac
    done
    return 0
}

e2e_wait_window() {  # TITLE [SECONDS] [PID] [KIND]
    local title="$1" seconds="${2:-20}" pid="${3:-}" kind="${4:-any}" ids tries
    tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        ids="$(e2e_windows "$title" "$pid" "$kind")"
        if [ -n "$ids" ]; then
            printf '%s\n' "$ids" | head -n 1
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Notices of a starting program (a fresh settings file is reported once) are titled
# "Nivora" like its main window; Enter answers them.
e2e_answer_notices() {  # PID
    local id
    for id in $(e2e_windows "Nivora" "$1" notice); do
        xdotool windowfocus --sync "$id" key Return 2>/dev/null || true
    done
}

# The main control window of a starting program (titled "Nivora"), answering notices.
e2e_wait_main_window() {  # PID [SECONDS]
    local pid="$1" seconds="${2:-60}" tries id
    tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        e2e_answer_notices "$pid"
        id="$(e2e_windows "Nivora" "$pid" main | head -n 1)"
        if [ -n "$id" ] && [ -z "$(e2e_windows "Nivora" "$pid" notice)" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

e2e_menu_key() {  # ID MENU ITEM
    xdotool windowfocus --sync "$1" key --window "$1" "alt+$2" 2>/dev/null || true
    sleep 0.3
    xdotool key "$3"
}

# The first visible viewer of PID (its caption starts "[1 ]"), waiting up to 10 s; prints its id.
e2e_wait_first_viewer() {  # PID
    local id
    for _ in $(seq 1 100); do
        id="$(xdotool search --all --onlyvisible --pid "$1" --name '^\[1 \]' 2>/dev/null | head -1)" || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# A middle-button move of 800 x 640 pixels up and to the left, from near the client's lower
# right corner: the window follows the mouse.
e2e_middle_drag_up_left() {  # VIEWER
    local vx vy vw vh sx sy step
    read -r vx vy vw vh < <(e2e_client_of "$1")
    sx=$((vx + vw - 40)) sy=$((vy + vh - 40))
    xdotool mousemove --sync "$sx" "$sy" mousedown 2
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync $((sx - step * 100)) $((sy - step * 80))
        sleep 0.05
    done
    xdotool mouseup 2
    sleep 1
}

# A real right click at X,Y over the viewer opens its context menu; "Statistics" is its 20th
# item (15 sizes and 4 size commands come before it; separators are skipped). Then REGION ON
# (control 1056 at 8,49 59x14 dialog units: 12,79 to 100,102 pixels). Prints the statistics
# window's id.
e2e_statistics_region_on() {  # VIEWER PID X Y
    local stats
    xdotool mousemove --sync --window "$1" "$3" "$4"
    sleep 0.3
    xdotool click 3
    sleep 0.5
    xdotool key --delay 30 $(printf 'Down %.0s' $(seq 1 20)) Return
    stats="$(e2e_wait_window " [1 ]  Statistics View " 10 "$2" main)" || return 1
    sleep 0.5
    xdotool mousemove --sync --window "$stats" 56 90
    sleep 0.2
    xdotool click 1
    sleep 1
    echo "$stats"
}

e2e_start_nivora() {  # ARGS...
    "$E2E_BIN/nivora" "$@" >"$E2E_TMP/nivora.log" 2>&1 &
    E2E_PID=$!
    e2e_track "$E2E_PID"
}

e2e_wait_window_answering() {  # TITLE PID [SECONDS] [KIND]
    local title="$1" pid="$2" seconds="${3:-60}" kind="${4:-main}" tries id
    tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        e2e_answer_notices "$pid"
        id="$(e2e_windows "$title" "$pid" "$kind" | head -n 1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        if ! e2e_running "$pid"; then
            echo "nivora ended early: $(cat "$E2E_TMP/nivora.log" 2>/dev/null)" >&2
            return 1
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Running and not yet a zombie (kill -0 also succeeds on a child that ended unreaped).
e2e_running() {
    local state
    state="$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || true)"
    [ -n "$state" ] && [ "$state" != "Z" ]
}

e2e_wait_exit() {
    local pid="$1" seconds="${2:-20}" tries
    tries=$((seconds * 10))
    while e2e_running "$pid"; do
        if [ "$tries" -le 0 ]; then
            return 1
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    E2E_STATUS=0
    wait "$pid" 2>/dev/null || E2E_STATUS=$?
    return 0
}

e2e_screenshot() {
    import -window root "$E2E_ARTIFACTS/$1.png"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    # What the programs said is the first thing to read when a window never came.
    local f
    for f in "$E2E_TMP"/*.out "$E2E_TMP"/*.err "$E2E_TMP"/*.log; do
        [ -s "$f" ] && { echo "--- $(basename "$f"):" >&2; tail -n 40 "$f" >&2; }
    done
    e2e_screenshot "failure-$(basename "$0" .sh)" 2>/dev/null || true
    exit 1
}
