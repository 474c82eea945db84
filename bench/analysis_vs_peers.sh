#!/usr/bin/env bash
# Region statistics and histogram of sensor-sized 16-bit frames, timed side by side with
# ImageJ (getStatistics inside a macro, under Xvfb) and OpenCV (calcHist + meanStdDev +
# minMaxLoc), plus `nivora-cli stats` against a /usr/bin/python3 + OpenCV script as whole
# processes. Not a test: it prints figures.
#
#   bench/analysis_vs_peers.sh [BUILD_DIR]     (default: build-bench next to this folder)
#
# Frames (written once with tifffile into $NIVORA_BENCH_FRAMES, default /tmp/nivora_bench_frames):
# mono16_20mp.tif and rgb16_20mp.tif (5472 x 3648), mono16_151mp.tif (14192 x 10640).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build-bench}"
frames="${NIVORA_BENCH_FRAMES:-/tmp/nivora_bench_frames}"
export NIVORA_BENCH_FRAMES="$frames"
py=/usr/bin/python3

# The peers are needed by this script only, not by the tests.
bash "$root/scripts/ensure_packages.sh" imagej python3-opencv xvfb python3-numpy python3-tifffile

mkdir -p "$frames"
"$py" - "$frames" <<'PY'
import os, sys
import numpy as np, tifffile
out = sys.argv[1]
def frame(name, w, h, planes):
    path = os.path.join(out, name)
    if os.path.exists(path):
        return
    rng = np.random.default_rng(11)
    x = (np.arange(w, dtype=np.uint64) * 65535 // w).astype(np.uint32)
    y = (np.arange(h, dtype=np.uint64) * 16384 // h).astype(np.uint32)
    base = y[:, None] + x[None, :]
    if planes == 1:
        a = ((base + rng.integers(0, 1024, (h, w), dtype=np.uint32)) & 0xFFFF).astype(np.uint16)
        tifffile.imwrite(path, a)
    else:
        a = np.empty((h, w, 3), np.uint16)
        for c in range(3):  # R, G, B in the file
            a[..., c] = (base + (2 - c) * 4000 + rng.integers(0, 1024, (h, w), dtype=np.uint32)) & 0xFFFF
        tifffile.imwrite(path, a, photometric="rgb")
    print("wrote", path, flush=True)
frame("mono16_20mp.tif", 5472, 3648, 1)
frame("rgb16_20mp.tif", 5472, 3648, 3)
frame("mono16_151mp.tif", 14192, 10640, 1)
PY

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIVORA_BENCH=ON -DNIVORA_CORE_ONLY=ON >/dev/null
cmake --build "$build" --target analysis_compute_bench nivora-cli >/dev/null

ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'; }

echo "== Nivora: tick computation (statistics of every plane + exact 65,536-bin histogram)"
"$build/bin/analysis_compute_bench" --benchmark_filter='FullTick|UnchangedTick' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null > /tmp/nivora_bench_ours.csv
grep -E '_median' /tmp/nivora_bench_ours.csv | awk -F, '{ gsub(/"/, "", $1); printf "  %-40s %10.3f %s\n", $1, $3, $5 }'

echo "== OpenCV (calcHist 65,536 bins + meanStdDev + minMaxLoc), median of 5"
"$py" - "$frames" <<'PY'
import os, sys, time
import cv2, numpy as np
for name in ("mono16_20mp.tif", "mono16_151mp.tif"):
    img = cv2.imread(os.path.join(sys.argv[1], name), cv2.IMREAD_UNCHANGED)
    times = []
    for _ in range(5):
        t0 = time.perf_counter()
        hist = cv2.calcHist([img], [0], None, [65536], [0, 65536])
        mean, std = cv2.meanStdDev(img)
        mn, mx, _, _ = cv2.minMaxLoc(img)
        times.append((time.perf_counter() - t0) * 1000)
    times.sort()
    print("  %-40s %10.3f ms  (threads %d)" % (name, times[2], cv2.getNumThreads()))
PY

echo "== ImageJ (getStatistics inside the macro), median of 5"
macro="$(mktemp /tmp/nivora_ij_XXXX.ijm)"
for name in mono16_20mp.tif mono16_151mp.tif; do
  cat > "$macro" <<IJM
setBatchMode(true);
open("$frames/$name");
t = newArray(5);
for (i = 0; i < 5; i++) {
  t0 = getTime();
  getStatistics(area, mean, min, max, std, histogram);
  t[i] = getTime() - t0;
}
Array.sort(t);
print("  $name  " + t[2] + " ms");
IJM
  ij_out="$(xvfb-run -a imagej -x 4096 -b "$macro" 2>/dev/null || true)"
  echo "$ij_out" | grep -E " ms$" || echo "  $name  (ImageJ did not run)"
done
rm -f "$macro"

echo "  (the RGB frame is timed by the tick computation above: three planes and the all-planes figure)"
echo "== Whole process on mono16_151mp.tif, best of 3: nivora-cli stats vs python3 + OpenCV"
cat > /tmp/nivora_cv_stats.py <<'PY'
import sys, cv2
img = cv2.imread(sys.argv[1], cv2.IMREAD_UNCHANGED)
mean, std = cv2.meanStdDev(img)
mn, mx, _, _ = cv2.minMaxLoc(img)
print("mono min=%d max=%d mean=%.3f std=%.3f" % (mn, mx, mean[0][0], std[0][0]))
PY
best() {
  local best=""
  for _ in 1 2 3; do
    local a b; a=$(date +%s%N); "$@" >/tmp/nivora_bench_out.txt; b=$(date +%s%N)
    local t; t=$(ms "$a" "$b")
    if [ -z "$best" ] || awk -v x="$t" -v y="$best" 'BEGIN { exit !(x < y) }'; then best=$t; fi
  done
  echo "$best"
}
ours=$(best "$build/bin/nivora-cli" stats "$frames/mono16_151mp.tif" --valid-bits 16)
echo "  nivora-cli: $ours ms   $(cat /tmp/nivora_bench_out.txt)"
theirs=$(best "$py" /tmp/nivora_cv_stats.py "$frames/mono16_151mp.tif")
echo "  python3 + OpenCV: $theirs ms   $(cat /tmp/nivora_bench_out.txt)"
