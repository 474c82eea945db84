#!/usr/bin/env bash
# Compressed and multi-page TIFF, measured:
#  1. a 151 MP 16-bit Deflate + predictor frame (the camera-like frame of analysis_vs_peers.sh,
#     recompressed by libtiff's tiffcp, 64-row strips) opened in the window beside ImageJ, on
#     2 cores (and the others of CORES): ms from the process start to the window on the screen
#     (nivora's include the described two-second splash page, during which the file is read);
#  2. the viewer's decode of that frame on 1, 2 and 4 workers (taskset), and its scaling;
#  3. a 200-page 20 MP 16-bit uncompressed stack (8 GB, written by tifffile): a page step's time
#     on 2 cores and the peak resident memory of stepping through it.
# Medians of interleaved runs. Not a test: it prints figures.
#
#   bench/tiff_pages_vs_imagej.sh [BUILD_DIR]   (default: build next to this folder)
# Frames in $NIVORA_BENCH_FRAMES (default /tmp/nivora_bench_frames; run PARTS=none
# bench/analysis_vs_peers.sh once first). RUNS (default 3), CORES (default "0,1": the window's
# core sets), DECODE_SETS (default "0 0,1 0-3": one, two and four workers), KEEP=1 keeps the 8 GB
# stack.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build}"
frames="${NIVORA_BENCH_FRAMES:-/tmp/nivora_bench_frames}"
runs="${RUNS:-3}"
read -r -a core_sets <<< "${CORES:-0,1}"
source_frame="$frames/camera_mono_151mp.tif"
frame="$frames/deflate_p2_mono_151mp.tif"
stack="$frames/stack_200x20mp_16bit.tif"

bash "$root/scripts/ensure_packages.sh" imagej xvfb xdotool libtiff-tools python3-tifffile python3-numpy
[[ -f "$source_frame" ]] || { echo "no $source_frame: run PARTS=none bench/analysis_vs_peers.sh first"; exit 1; }
[[ -f "$frame" ]] || tiffcp -c zip:2 -r 64 "$source_frame" "$frame"
cmake --build "$build" --target nivora >/dev/null
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIVORA_BENCH=ON \
  -DNIVORA_CORE_ONLY=ON >/dev/null
cmake --build "$root/build-bench" --target tiff_pages_bench >/dev/null
bench="$root/build-bench/bin/tiff_pages_bench"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ns() { date +%s%N; }

display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home="$(mktemp -d /tmp/nivora_pagebench_XXXX)"
cleanup() { kill "$xvfb" 2>/dev/null; rm -rf "$home"; [[ "${KEEP:-0}" == 1 ]] || rm -f "$stack"; }
trap cleanup EXIT
export DISPLAY="$display"
sleep 1
mkdir -p "$home/config/Quelm/Nivora"
timeout 8 env XDG_CONFIG_HOME="$home/config" "$build/bin/nivora" >/dev/null 2>&1 || true

open_once() {
  local cores="$1"; shift
  local start end pid
  start="$(now_ns)"
  setsid taskset -c "$cores" "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 6000); do
    if xdotool search --onlyvisible --name "deflate_p2_mono_151mp" >/dev/null 2>&1; then break; fi
    sleep 0.01
  done
  end="$(now_ns)"
  sleep 1
  kill -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.5
  echo "$(( (end - start) / 1000000 ))"
}

cat "$frame" > /dev/null  # both read it from the page cache
echo "== $frame ($(du -m "$frame" | cut -f1) MB) to its window: ms, median of $runs"
for cores in "${core_sets[@]}"; do
  : > "$home/nv"; : > "$home/ij"
  for _ in $(seq 1 "$runs"); do
    XDG_CONFIG_HOME="$home/config" open_once "$cores" "$build/bin/nivora" "$frame" >> "$home/nv"
    open_once "$cores" imagej "$frame" >> "$home/ij"
  done
  nt="$(median < "$home/nv")"; it="$(median < "$home/ij")"
  # The described splash page stays two seconds before any window of the program shows; as in
  # window_vs_imagej.sh the target is half of ImageJ's time after it.
  awk -v c="$cores" -v nt="$nt" -v it="$it" 'BEGIN {
    printf "  cores %-6s nivora %6d ms (%d after the 2 s splash page)   ImageJ %6d ms   target %d ms: %s\n",
      c, nt, nt - 2000, it, 2000 + it / 2, (nt <= 2000 + it / 2 ? "met" : "not met") }'
done

echo "== The viewer's decode of that frame, by workers (median of $runs)"
read -r -a decode_sets <<< "${DECODE_SETS:-0 0,1 0-3}"
decode=()
for cpus in "${decode_sets[@]}"; do
  decode+=("$(taskset -c "$cpus" "$bench" decode "$frame" "$runs" | awk '{ print $2 }')")
done
awk -v a="${decode[0]}" -v b="${decode[1]}" -v d="${decode[2]}" 'BEGIN {
  printf "  1 worker %.0f ms, 2 workers %.0f ms (x%.2f), 4 workers %.0f ms (x%.2f; target x%.1f): %s\n",
    a, b, a / b, d, a / d, 0.8 * 4, (a / d >= 3.2 && a / b >= 1.6 ? "met" : "not met") }'

if [[ ! -f "$stack" ]]; then
  echo "== Writing $stack (200 pages of 5472 x 3648, 16-bit)"
  /usr/bin/python3 - "$stack" <<'PY'
import sys
import numpy as np
import tifffile
rng = np.random.default_rng(3)
base = (np.add.outer(np.arange(3648) * 3, np.arange(5472) * 2) % 4096).astype(np.uint16) << 4
with tifffile.TiffWriter(sys.argv[1], bigtiff=True) as w:
    for p in range(200):
        w.write(base + rng.integers(0, 16, base.shape, dtype=np.uint16), photometric='minisblack',
                contiguous=False)
PY
fi
cat "$stack" > /dev/null 2>&1 || true
echo "== Stepping through $stack ($(du -m "$stack" | cut -f1) MB) on 2 cores"
taskset -c "${core_sets[0]}" "$bench" steps "$stack" 60 | sed 's/^/  /'
echo "  targets: a step at most 40 ms; peak resident at most one page's work + 200 MB"
