#!/usr/bin/env bash
# Opening a 151-megapixel frame in the window, beside ImageJ, under Xvfb and openbox: from the
# command line, the time from the process start until the image window is on the screen, and
# the resident memory of the process (ImageJ: its whole process tree) once the window is
# there; from the main window (path box, Enter), the time from Enter until the viewer is on
# the screen, beside ImageJ's open() in a macro of a running ImageJ until its window is on
# the screen (the frame in the page cache for both); then the window
# thread's longest stall while a whole-frame region of a 151-megapixel RGB frame is dragged
# (region_drag_bench). On 1, 2 and all cores (taskset), medians of interleaved runs (nivora,
# ImageJ, nivora, ...). Not a test: it prints figures.
#
#   bench/window_vs_imagej.sh [BUILD_DIR]   (default: build next to this folder; the desktop
#                                            program is built there, the drag bench in build-bench)
#
# Frames: those of analysis_vs_peers.sh in $NIVORA_BENCH_FRAMES (default /tmp/nivora_bench_frames);
# run that script once first (PARTS=none writes only the frames). RUNS (default 3) runs per figure,
# CORES (default "0 0,1 0-N") the taskset CPU lists, PARTS (default "cli main drag") the parts;
# BEFORE_BUILD: the build folder of an earlier version, whose program is timed in the same
# rounds when opening from the main window.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build}"
frames="${NIVORA_BENCH_FRAMES:-/tmp/nivora_bench_frames}"
runs="${RUNS:-3}"
frame="$frames/random_mono_151mp.tif"
all_cores="0-$(($(nproc) - 1))"
read -r -a core_sets <<< "${CORES:-0 0,1 $all_cores}"
parts=" ${PARTS:-cli main drag} "
part() { [[ "$parts" == *" $1 "* ]]; }

bash "$root/scripts/ensure_packages.sh" imagej xvfb xdotool openbox x11-utils psmisc
[[ -f "$frame" ]] || { echo "no $frame: run PARTS=none bench/analysis_vs_peers.sh first"; exit 1; }
cmake --build "$build" --target nivora >/dev/null
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIVORA_BENCH=ON \
  -DNIVORA_CORE_ONLY=ON >/dev/null
cmake --build "$root/build-bench" --target region_drag_bench >/dev/null

# An X server of the project's own display range, taken as the end-to-end scripts take one,
# with a window manager: the path box is reached by clicks, which need focus.
source "$root/tests/e2e/lib.sh"
E2E_TMP="$(mktemp -d /tmp/nivora_winbench_XXXX)"
home="$E2E_TMP"
set +e
set -eu
trap 'e2e_cleanup' EXIT
e2e_start_xvfb
e2e_start_openbox
cat "$frame" >/dev/null
# A settings file of its own, so no start-up notice waits for a click.
mkdir -p "$home/config/Quelm/Nivora"
timeout 8 env XDG_CONFIG_HOME="$home/config" "$build/bin/nivora" >/dev/null 2>&1 || true

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ns() { date +%s%N; }
# Resident kB of a process and its descendants.
tree_rss() {
  local total=0 p
  for p in $(pstree -pT "$1" | grep -o '([0-9]*)' | tr -d '()'); do
    total=$((total + $(awk '/VmRSS/ { print $2 }' "/proc/$p/status" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
# Starts a program, waits for a visible window named after the frame; prints "seconds kB".
open_once() {
  local cores="$1"; shift
  local start end pid
  start="$(now_ns)"
  setsid taskset -c "$cores" "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 3000); do
    if xdotool search --onlyvisible --name "random_mono_151mp" >/dev/null 2>&1; then break; fi
    sleep 0.01
  done
  end="$(now_ns)"
  sleep 1.5  # memory once the picture is painted
  local rss; rss="$(tree_rss "$pid")"
  kill -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.5
  echo "$(( (end - start) / 1000000 )) $rss"
}

if part cli; then
echo "== Opening $frame in the window: ms to the window on the screen, resident MB; median of $runs"
for cores in "${core_sets[@]}"; do
  : > "$home/nv"; : > "$home/ij"
  for _ in $(seq 1 "$runs"); do
    XDG_CONFIG_HOME="$home/config" open_once "$cores" "$build/bin/nivora" "$frame" >> "$home/nv"
    open_once "$cores" imagej "$frame" >> "$home/ij"
  done
  nt="$(cut -d' ' -f1 "$home/nv" | median)"; nm="$(cut -d' ' -f2 "$home/nv" | median)"
  it="$(cut -d' ' -f1 "$home/ij" | median)"; im="$(cut -d' ' -f2 "$home/ij" | median)"
  awk -v c="$cores" -v nt="$nt" -v nm="$nm" -v it="$it" -v im="$im" 'BEGIN {
    printf "  cores %-6s nivora %6d ms %6.0f MB   ImageJ %6d ms %6.0f MB   target %6d ms: %s, memory: %s\n",
      c, nt, nm / 1024, it, im / 1024, 2000 + it / 2, (nt <= 2000 + it / 2 ? "met" : "not met"),
      (nm <= im ? "met" : "not met") }'
done

fi

# Starts the program without an image, types the frame's path into the main window's path box
# (the places are the window template's, below the menu bar) and presses Enter; prints the ms
# from Enter until the viewer is on the screen.
open_from_main() {
  local cores="$1" program="${2:-$build/bin/nivora}" pid main start end
  XDG_CONFIG_HOME="$home/config" setsid taskset -c "$cores" "$program" >/dev/null 2>&1 &
  pid=$!
  main="$(e2e_wait_main_window "$pid" 60)" || { echo "no main window" >&2; kill -- "-$pid"; return 1; }
  xdotool mousemove --sync --window "$main" 331 76 click 1
  sleep 0.3
  xdotool mousemove --sync --window "$main" 150 42 click 1 key ctrl+a
  xdotool type --delay 2 "$frame"
  sleep 0.3
  start="$(now_ns)"
  xdotool key Return
  for _ in $(seq 1 3000); do
    if xdotool search --onlyvisible --name "random_mono_151mp" >/dev/null 2>&1; then break; fi
    sleep 0.01
  done
  end="$(now_ns)"
  sleep 1
  kill -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.5
  echo "$(( (end - start) / 1000000 ))"
}

# A running ImageJ's open() of the frame, from a macro that writes the clock first; prints the
# ms from that moment until the image window is on the screen.
imagej_open() {
  local cores="$1" pid macro stamp="$home/ij_open_start" end
  macro="$home/open.ijm"
  rm -f "$stamp"
  cat >"$macro" <<IJM
wait(1500);
File.saveString(d2s(getTime(), 0), "$stamp");
open("$frame");
IJM
  setsid taskset -c "$cores" imagej -x 6000 -m "$macro" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 6000); do
    if xdotool search --onlyvisible --name "random_mono_151mp" >/dev/null 2>&1; then break; fi
    sleep 0.01
  done
  end="$(( $(now_ns) / 1000000 ))"
  sleep 1
  kill -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.5
  echo "$(( end - $(cat "$stamp" 2>/dev/null || echo "$end") ))"
}

if part main; then
echo "== Opening $frame from the main window: ms from Enter (path box) to the viewer on the"
echo "   screen, ImageJ: from open() in a macro to its window; median of $runs interleaved runs"
for cores in "${core_sets[@]}"; do
  : > "$home/nvm"; : > "$home/ijm"; : > "$home/bvm"
  for _ in $(seq 1 "$runs"); do
    open_from_main "$cores" >> "$home/nvm"
    imagej_open "$cores" >> "$home/ijm"
    [ -z "${BEFORE_BUILD:-}" ] || open_from_main "$cores" "$BEFORE_BUILD/bin/nivora" >> "$home/bvm"
  done
  nt="$(median < "$home/nvm")"; it="$(median < "$home/ijm")"
  [ -z "${BEFORE_BUILD:-}" ] || echo "  cores $cores before $(median < "$home/bvm") ms ($(tr '\n' ' ' < "$home/bvm")ms)"
  echo "  cores $cores runs: nivora $(tr '\n' ' ' < "$home/nvm")ms, ImageJ $(tr '\n' ' ' < "$home/ijm")ms"
  awk -v c="$cores" -v nt="$nt" -v it="$it" 'BEGIN {
    printf "  cores %-6s nivora %6d ms   ImageJ open() %6d ms   ratio %.2f (target 0.5: %s)\n",
      c, nt, it, nt / it, (nt <= it / 2 ? "met" : "not met") }'
done

fi

part drag || exit 0
echo "== Dragging a whole-frame region of a 151 MP RGB frame: the window thread's stalls"
for cores in "${core_sets[@]}"; do taskset -c "$cores" "$root/build-bench/bin/region_drag_bench" 30; done
