#!/usr/bin/env bash
# Under a window manager (frames and title bars): the main control window's last position
# comes back unchanged run after run, and "TOP - LEFT" and "TOP - RIGHT" put its frame at 3 %
# and 98 % of the free screen width (3 % of the free height).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_start_openbox
work="$XDG_CONFIG_HOME/Quelm/Nivora"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

# Starts the program, prints its main window's frame "x y w h", ends it from its menu.
run_once() {
    local main x y w h extents l r t b
    e2e_start_nivora
    main="$(e2e_wait_main_window "$E2E_PID")" || e2e_fail "no main control window"
    sleep 0.5  # the window manager's last word on the place
    read -r x y w h < <(e2e_client_of "$main")
    extents="$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')"
    IFS=, read -r l r t b <<<"$extents"
    e2e_menu_key "$main" f e
    e2e_wait_exit "$E2E_PID" 20 || e2e_fail "nivora did not end after Exit"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

saved() { tr -d '\r' <"$work/Nivora.ini" | sed -n "s/^$1=//p"; }

for run in 1 2 3; do
    read -r fx fy fw fh < <(run_once)
    [ "$fx $fy" = "10 10" ] || e2e_fail "run $run: the frame is at $fx,$fy, not at the saved 10,10"
    [ "$(saved MAIN_POS_X),$(saved MAIN_POS_Y)" = "10,10" ] ||
        e2e_fail "run $run saved $(saved MAIN_POS_X),$(saved MAIN_POS_Y)"
done

for rule in "TL 3 3" "TR 98 3"; do
    read -r name px py <<<"$rule"
    sed -i "s/^MAIN_POS=.*\r\$/MAIN_POS=$name\r/" "$work/Nivora.ini"
    read -r fx fy fw fh < <(run_once)
    want_x=$(((screen_w - fw) * px / 100))
    want_y=$(((screen_h - fh) * py / 100))
    [ "$fx $fy" = "$want_x $want_y" ] ||
        e2e_fail "$name: the frame (${fw}x${fh}) is at $fx,$fy, expected $want_x,$want_y"
done
echo "PASS: last position kept over three runs; TL and TR placed by the frame"
