#!/usr/bin/env bash
# Region statistics and exact histograms of sensor-sized 16-bit frames, timed in one run
# beside ImageJ (getStatistics with its histogram, in a macro under Xvfb), OpenCV (calcHist
# over 65,536 bins + meanStdDev + minMaxLoc) and the limits memcpy and cat, on 1, 2 and all
# cores (taskset). Then whole processes: `nivora-cli stats` against a /usr/bin/python3 +
# OpenCV script that does the same (file read included), with run-to-run spread and peak
# memory. Every figure is the median of interleaved runs. Not a test: it prints figures.
#
#   bench/analysis_vs_peers.sh [BUILD_DIR]     (default: build-bench next to this folder)
#
# Frames (written once with tifffile into $NIVORA_BENCH_FRAMES, default /tmp/nivora_bench_frames,
# about 3.5 GB): {random,smooth}_{mono,rgb}_{20mp,151mp}.tif, 5472 x 3648 and 14192 x 10640;
# random: seeded uniform 16-bit samples; smooth: a shallow ramp (runs of equal neighbours).
# RUNS (default 5) sets the runs per figure; PARTS (default "tick opencv imagej whole") the
# parts that run; CORE_SETS (below) the cores.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build-bench}"
frames="${NIVORA_BENCH_FRAMES:-/tmp/nivora_bench_frames}"
runs="${RUNS:-5}"
parts=" ${PARTS:-tick opencv imagej whole} "
part() { [[ "$parts" == *" $1 "* ]]; }
export NIVORA_BENCH_FRAMES="$frames"
py=/usr/bin/python3
all_cores="0-$(($(nproc) - 1))"
# CORE_SETS="A B" picks the one-core and two-core sets (default "0 0,1"), e.g. cores that
# other work on a shared machine leaves alone; the third set is always every core.
read -r one_core two_cores <<<"${CORE_SETS:-0 0,1}"
core_sets=("$one_core" "$two_cores" "$all_cores")

# The peers are needed by this script only, not by the tests.
bash "$root/scripts/ensure_packages.sh" imagej python3-opencv xvfb python3-numpy python3-tifffile time

mkdir -p "$frames"
"$py" - "$frames" <<'PY'
import os, sys
import numpy as np, tifffile
out = sys.argv[1]
for size, (w, h) in (("20mp", (5472, 3648)), ("151mp", (14192, 10640))):
    for kind in ("random", "smooth"):
        for planes in (1, 3):
            path = os.path.join(out, "%s_%s_%s.tif" % (kind, "mono" if planes == 1 else "rgb", size))
            if os.path.exists(path):
                continue
            shape = (h, w) if planes == 1 else (h, w, 3)
            if kind == "random":
                a = np.random.default_rng(11).integers(0, 65536, shape, dtype=np.uint16)
            else:
                ramp = (np.arange(w, dtype=np.uint32)[None, :] // 8 + np.arange(h, dtype=np.uint32)[:, None] // 4)
                a = ramp if planes == 1 else np.stack([ramp + 4000 * (2 - c) for c in range(3)], axis=-1)
                a = (a & 0xFFFF).astype(np.uint16)
            tifffile.imwrite(path, a, photometric="minisblack" if planes == 1 else "rgb")
            print("wrote", path, flush=True)
PY
names=()
for size in 20mp 151mp; do for kind in random smooth; do for p in mono rgb; do
  names+=("${kind}_${p}_${size}"); done; done; done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIVORA_BENCH=ON -DNIVORA_CORE_ONLY=ON >/dev/null
cmake --build "$build" --target analysis_compute_bench nivora-cli >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f", hi / lo }'; }
now_ns() { date +%s%N; }

if part tick; then
echo "== Tick computation in one process (FullTick: statistics of every plane, all planes, exact"
echo "   65,536-bin counts; Memcpy: the same bytes copied by the same workers), median of $runs"
echo "   interleaved repetitions, ms"
for cores in "${core_sets[@]}"; do
  taskset -c "$cores" "$build/bin/analysis_compute_bench" --benchmark_filter='FullTick|Memcpy' \
    --benchmark_repetitions="$runs" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    grep -E '_median' | awk -F, -v c="$cores" '{ gsub(/"/, "", $1); sub(/\/real_time_median/, "", $1); printf "  cores %-6s %-36s %9.2f\n", c, $1, $3 }' |
    sort -k3,3
done
fi

if part opencv; then
echo "== OpenCV in one process (calcHist 65,536 bins + meanStdDev + minMaxLoc per plane), median of $runs, ms"
for cores in "${core_sets[@]}"; do
  taskset -c "$cores" "$py" - "$frames" "$runs" "$cores" "${names[@]}" <<'PY'
import os, sys, time
import cv2, numpy as np
folder, runs, cores, names = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
for name in names:
    img = cv2.imread(os.path.join(folder, name + ".tif"), cv2.IMREAD_UNCHANGED)
    planes = [img] if img.ndim == 2 else cv2.split(img)
    times = []
    for _ in range(runs):
        t0 = time.perf_counter()
        for p in planes:
            hist = cv2.calcHist([p], [0], None, [65536], [0, 65536])
            mean, std = cv2.meanStdDev(p)
            mn, mx, _, _ = cv2.minMaxLoc(p)
        times.append((time.perf_counter() - t0) * 1000)
    times.sort()
    print("  cores %-6s %-36s %9.2f  (threads %d)" % (cores, name, times[len(times) // 2], cv2.getNumThreads()))
PY
done
fi

if part imagej; then
echo "== ImageJ in one process (getStatistics with its histogram, every plane), median of $runs, ms"
macro="$(mktemp /tmp/nivora_ij_XXXX.ijm)"
trap 'rm -f "$macro"' EXIT
for cores in "${core_sets[@]}"; do
  for name in "${names[@]}"; do
    cat > "$macro" <<IJM
setBatchMode(true);
open("$frames/$name.tif");
t = newArray($runs);
for (i = 0; i < $runs; i++) {
  t0 = getTime();
  for (s = 1; s <= nSlices; s++) {
    setSlice(s);
    getStatistics(area, mean, min, max, std, histogram);
  }
  t[i] = getTime() - t0;
}
Array.sort(t);
print("  cores $cores $name " + t[floor($runs / 2)]);
IJM
    out="$(taskset -c "$cores" xvfb-run -a imagej -x 6000 -b "$macro" 2>/dev/null || true)"
    echo "$out" | grep -E "^  cores" | awk '{ printf "  cores %-6s %-36s %9.2f\n", $2, $3, $4 }' ||
      echo "  cores $cores $name (ImageJ did not run)"
  done
done
fi

cat > /tmp/nivora_cv_stats.py <<'PY'
import sys, cv2
img = cv2.imread(sys.argv[1], cv2.IMREAD_UNCHANGED)
for p in ([img] if img.ndim == 2 else cv2.split(img)):  # B, G, R, as nivora-cli prints them
    hist = cv2.calcHist([p], [0], None, [65536], [0, 65536])
    mean, std = cv2.meanStdDev(p)
    mn, mx, _, _ = cv2.minMaxLoc(p)
    print("min=%d max=%d mean=%.3f std=%.3f" % (mn, mx, mean[0][0], std[0][0]))
PY

part whole || exit 0
echo "== Whole processes, file in the page cache: median ms, spread (slowest / fastest run) and"
echo "   peak resident memory (MB) of $((runs + 2)) interleaved runs (nivora: --valid-bits 16 as"
echo "   OpenCV takes the samples; nivora-auto: the valid bits found from the samples, a pass more);"
echo "   cpu: user + system time, which a busy machine disturbs less than the wall time"
whole_runs=$((runs + 2))
for name in random_mono_151mp random_rgb_151mp random_mono_20mp smooth_mono_151mp; do
  file="$frames/$name.tif"
  cat "$file" >/dev/null
  bytes=$(stat -c %s "$file")
  for cores in "${core_sets[@]}"; do
    declare -A t=() m=() u=()
    for _ in $(seq "$whole_runs"); do
      for tool in nivora nivora-auto opencv cat; do
        case $tool in
          nivora) cmd=("$build/bin/nivora-cli" stats "$file" --valid-bits 16) ;;
          nivora-auto) cmd=("$build/bin/nivora-cli" stats "$file") ;;
          opencv) cmd=("$py" /tmp/nivora_cv_stats.py "$file") ;;
          cat) cmd=(cat "$file") ;;
        esac
        out=/tmp/nivora_bench_out_$tool.txt
        [ "$tool" = cat ] && out=/dev/null
        a=$(now_ns)
        /usr/bin/time -f "%M %U %S" -o /tmp/nivora_bench_rss taskset -c "$cores" "${cmd[@]}" >"$out"
        b=$(now_ns)
        t[$tool]+="$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (b - a) / 1e6 }') "
        m[$tool]+="$(awk '{ printf "%.1f", $1 / 1024 }' /tmp/nivora_bench_rss) "
        u[$tool]+="$(awk '{ printf "%.0f", ($2 + $3) * 1000 }' /tmp/nivora_bench_rss) "
      done
    done
    for tool in nivora nivora-auto opencv cat; do
      printf "  cores %-6s %-20s %-11s %9s ms  spread %5s  cpu %6s ms  peak %7s MB\n" \
        "$cores" "$name" "$tool" \
        "$(echo "${t[$tool]}" | tr ' ' '\n' | grep . | median)" \
        "$(echo "${t[$tool]}" | tr ' ' '\n' | grep . | spread)" \
        "$(echo "${u[$tool]}" | tr ' ' '\n' | grep . | median)" \
        "$(echo "${m[$tool]}" | tr ' ' '\n' | grep . | median)"
    done
    unset t m u
  done
  echo "  ($name: $(awk -v b="$bytes" 'BEGIN { printf "%.0f", b / 1048576 }') MB file; nivora: $(head -1 /tmp/nivora_bench_out_nivora.txt); opencv: $(head -1 /tmp/nivora_bench_out_opencv.txt))"
done
