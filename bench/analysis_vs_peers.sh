#!/usr/bin/env bash
# Region statistics and exact histograms of sensor-sized 16-bit frames, timed beside ImageJ
# (getStatistics with its histogram, in a macro under Xvfb, warm: its first 3 runs in each
# process are left out, while the JIT compiles), OpenCV (calcHist over 65,536 bins +
# meanStdDev + minMaxLoc) and the floors memcpy and the plain exact-histogram loop, on 1, 2
# and all cores (taskset). Then whole processes: `nivora-cli stats` against a
# /usr/bin/python3 + OpenCV script that does the same (file read included) and cat, with
# run-to-run spread, peak memory and page faults; and `stats --json` over many small files
# against cat of the same files. Every figure is the median of interleaved runs: the tick
# bench and ImageJ take turns, round by round. Not a test: it prints figures.
#
#   bench/analysis_vs_peers.sh [BUILD_DIR]     (default: build-bench next to this folder)
#
# Frames (written once with tifffile into $NIVORA_BENCH_FRAMES, default /tmp/nivora_bench_frames,
# about 5 GB): {random,smooth,camera}_{mono,rgb}_{20mp,151mp}.tif, 5472 x 3648 and 14192 x 10640;
# random: seeded uniform 16-bit samples; smooth: a shallow ramp (runs of equal neighbours);
# camera: 12-bit camera data in the low bits (a smooth scene, shot and read noise, clipped
# highlights). RUNS (default 5) sets the rounds per figure; PARTS (default "tick opencv whole
# many") the parts that run (tick includes ImageJ; NOIMAGEJ=1 leaves it out); TICK_FRAMES the
# frames of the tick part; CORE_SETS (below) the cores. BEFORE_BUILD: the build folder of an
# earlier version (its analysis_compute_bench and nivora-cli built), timed in the same rounds
# as "before" beside this one. THREE_CORES (default 0-2): the three cores of the many-files part.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build-bench}"
frames="${NIVORA_BENCH_FRAMES:-/tmp/nivora_bench_frames}"
runs="${RUNS:-5}"
parts=" ${PARTS:-tick opencv whole many} "
part() { [[ "$parts" == *" $1 "* ]]; }
export NIVORA_BENCH_FRAMES="$frames"
py=/usr/bin/python3
all_cores="0-$(($(nproc) - 1))"
# CORE_SETS="A B" picks the one-core and two-core sets (default "0 0,1"), e.g. cores that
# other work on a shared machine leaves alone; the third set is always every core.
read -r one_core two_cores <<<"${CORE_SETS:-0 0,1}"
core_sets=("$one_core" "$two_cores" "$all_cores")
tick_frames=(${TICK_FRAMES:-random_mono_151mp camera_mono_151mp smooth_mono_151mp random_rgb_151mp camera_rgb_151mp})

# The peers are needed by this script only, not by the tests.
bash "$root/scripts/ensure_packages.sh" imagej python3-opencv xvfb x11-utils python3-numpy python3-tifffile time

mkdir -p "$frames"
"$py" - "$frames" <<'PY'
import os, sys
import numpy as np, tifffile
out = sys.argv[1]
for size, (w, h) in (("20mp", (5472, 3648)), ("151mp", (14192, 10640))):
    for kind in ("random", "smooth", "camera"):
        for planes in (1, 3):
            path = os.path.join(out, "%s_%s_%s.tif" % (kind, "mono" if planes == 1 else "rgb", size))
            if os.path.exists(path):
                continue
            shape = (h, w) if planes == 1 else (h, w, 3)
            if kind == "random":
                a = np.random.default_rng(11).integers(0, 65536, shape, dtype=np.uint16)
            elif kind == "camera":
                # As the tick bench makes it in memory: light falling off from the middle,
                # stripes, a patch that saturates, a colour cast; shot and read noise.
                x = np.arange(w, dtype=np.float32)[None, :]
                y = np.arange(h, dtype=np.float32)[:, None]
                dx, dy = (x - w / 2) / w, (y - h / 2) / h
                s = 2600 * (1 - 1.6 * (dx * dx + dy * dy)) * (0.75 + 0.25 * np.sin(x / 97))
                s = np.where((dx > 0.2) & (dx < 0.3) & (dy > -0.1) & (dy < 0), 6000, s)
                rng = np.random.default_rng(11)
                scenes = [64 + s * (1 - 0.15 * c) for c in range(planes)]
                a = [np.clip(sc + rng.standard_normal(sc.shape, dtype=np.float32) * np.sqrt(sc + 9), 0, 4095).astype(np.uint16) for sc in scenes]
                a = a[0] if planes == 1 else np.stack(a[::-1], axis=-1)  # R, G, B in the file
            else:
                ramp = (np.arange(w, dtype=np.uint32)[None, :] // 8 + np.arange(h, dtype=np.uint32)[:, None] // 4)
                a = ramp if planes == 1 else np.stack([ramp + 4000 * (2 - c) for c in range(3)], axis=-1)
                a = (a & 0xFFFF).astype(np.uint16)
            tifffile.imwrite(path, a, photometric="minisblack" if planes == 1 else "rgb")
            print("wrote", path, flush=True)
PY
names=()
for size in 20mp 151mp; do for kind in random smooth camera; do for p in mono rgb; do
  names+=("${kind}_${p}_${size}"); done; done; done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIVORA_BENCH=ON -DNIVORA_CORE_ONLY=ON >/dev/null
cmake --build "$build" --target analysis_compute_bench nivora-cli >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f", hi / lo }'; }
now_ns() { date +%s%N; }

# An X server of the project's own display range for ImageJ, taken as the end-to-end
# scripts take one.
start_x() {
  source "$root/tests/e2e/lib.sh"
  E2E_TMP="$(mktemp -d /tmp/nivora_bench_x_XXXX)"
  set +e +o pipefail  # lib.sh turns them on; this script keeps going past a failed run
  set -eu
  trap 'e2e_cleanup' EXIT
  e2e_start_xvfb
}

# One ImageJ process on cores $1: every tick frame opened, getStatistics with its histogram
# over every plane 3 + $2 times, the first 3 left out; prints "name median-ms" lines.
imagej_round() {
  local cores="$1" timed="$2" macro name
  macro="$E2E_TMP/ticks.ijm"
  { echo "setBatchMode(true);"
    for name in "${tick_frames[@]}"; do cat <<IJM
open("$frames/$name.tif");
t = newArray($timed);
for (i = 0; i < 3 + $timed; i++) {
  t0 = getTime();
  for (s = 1; s <= nSlices; s++) {
    setSlice(s);
    getStatistics(area, mean, min, max, std, histogram);
  }
  if (i >= 3) t[i - 3] = getTime() - t0;
}
Array.sort(t);
print("IJ $name " + t[floor($timed / 2)]);
close();
IJM
    done; } > "$macro"
  taskset -c "$cores" imagej -x 8000 -b "$macro" 2>/dev/null | grep '^IJ ' | cut -d' ' -f2- || true
}

if part tick; then
echo "== Tick computation in one process, ms: FullTick (statistics of every plane, all planes,"
echo "   exact 65,536-bin counts); the floors Memcpy (one plain memcpy per worker), PlainCount"
echo "   (one table a plane) and PlainCount4 (four); ImageJ warm (3 runs left out in each"
echo "   process). Median of $runs rounds, each round the tick bench (median of 3 interleaved"
echo "   repetitions) and then ImageJ (median of 5)"
[ -n "${NOIMAGEJ:-}" ] || start_x
filter="$(IFS='|'; echo "${tick_frames[*]}")"
for cores in "${core_sets[@]}"; do
  log="$(mktemp /tmp/nivora_tick_XXXX)"
  for _ in $(seq "$runs"); do
    taskset -c "$cores" "$build/bin/analysis_compute_bench" \
      --benchmark_filter="^(FullTick|Memcpy|PlainCount|PlainCount4)/($filter)/" \
      --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
      --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
      grep -E '_median' | awk -F, '{ gsub(/"/, "", $1); sub(/\/real_time_median/, "", $1); print $1, $3 }' >>"$log"
    if [ -n "${BEFORE_BUILD:-}" ]; then
      taskset -c "$cores" "$BEFORE_BUILD/bin/analysis_compute_bench" \
        --benchmark_filter="^FullTick/($filter)/" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        grep -E '_median' | awk -F, '{ gsub(/"/, "", $1); sub(/\/real_time_median/, "", $1); sub(/^FullTick/, "Before", $1); print $1, $3 }' >>"$log"
    fi
    [ -n "${NOIMAGEJ:-}" ] || imagej_round "$cores" 5 | awk '{ print "ImageJ/" $1, $2 }' >>"$log"
  done
  for name in "${tick_frames[@]}"; do
    declare -A m=()
    for what in Before FullTick PlainCount PlainCount4 Memcpy ImageJ; do
      vals="$(awk -v k="$what/$name" '$1 == k { print $2 }' "$log")"
      [ -n "$vals" ] || continue
      m[$what]="$(echo "$vals" | median)"
      printf "  cores %-6s %-20s %-12s %9.2f\n" "$cores" "$name" "$what" "${m[$what]}"
    done
    # The targets' ratios: the tick against the faster plain loop, and against ImageJ.
    awk -v c="$cores" -v n="$name" -v t="${m[FullTick]:-0}" -v p1="${m[PlainCount]:-0}" \
      -v p4="${m[PlainCount4]:-0}" -v ij="${m[ImageJ]:-0}" 'BEGIN {
        p = (p4 > 0 && p4 < p1) ? p4 : p1
        printf "  cores %-6s %-20s tick/plain %.2f", c, n, (p > 0 ? t / p : 0)
        if (ij > 0) printf "  tick/ImageJ %.2f", t / ij
        printf "\n" }'
    unset m
  done
  rm -f "$log"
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

cat > /tmp/nivora_cv_stats.py <<'PY'
import sys, cv2
img = cv2.imread(sys.argv[1], cv2.IMREAD_UNCHANGED)
for p in ([img] if img.ndim == 2 else cv2.split(img)):  # B, G, R, as nivora-cli prints them
    hist = cv2.calcHist([p], [0], None, [65536], [0, 65536])
    mean, std = cv2.meanStdDev(p)
    mn, mx, _, _ = cv2.minMaxLoc(p)
    print("min=%d max=%d mean=%.3f std=%.3f" % (mn, mx, mean[0][0], std[0][0]))
PY

if part whole; then
echo "== Whole processes, file in the page cache: median ms, spread (slowest / fastest run) and"
echo "   peak resident memory (MB) of $((runs + 2)) interleaved runs (nivora: --valid-bits 16 as"
echo "   OpenCV takes the samples; nivora-auto: the valid bits found from the samples, a pass more);"
echo "   cpu: user + system time, which a busy machine disturbs less than the wall time"
whole_runs=$((runs + 2))
whole_tools="nivora nivora-auto opencv cat"
[ -z "${BEFORE_BUILD:-}" ] || whole_tools="nivora-before $whole_tools"
for name in random_mono_151mp camera_mono_151mp random_rgb_151mp random_mono_20mp; do
  file="$frames/$name.tif"
  cat "$file" >/dev/null
  bytes=$(stat -c %s "$file")
  for cores in "${core_sets[@]}"; do
    declare -A t=() m=() u=() f=()
    for _ in $(seq "$whole_runs"); do
      for tool in $whole_tools; do
        case $tool in
          nivora-before) cmd=("$BEFORE_BUILD/bin/nivora-cli" stats "$file") ;;
          nivora) cmd=("$build/bin/nivora-cli" stats "$file" --valid-bits 16) ;;
          nivora-auto) cmd=("$build/bin/nivora-cli" stats "$file") ;;
          opencv) cmd=("$py" /tmp/nivora_cv_stats.py "$file") ;;
          cat) cmd=(cat "$file") ;;
        esac
        out=/tmp/nivora_bench_out_$tool.txt
        [ "$tool" = cat ] && out=/dev/null
        a=$(now_ns)
        /usr/bin/time -f "%M %U %S %R" -o /tmp/nivora_bench_rss taskset -c "$cores" "${cmd[@]}" >"$out"
        b=$(now_ns)
        t[$tool]+="$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (b - a) / 1e6 }') "
        m[$tool]+="$(awk '{ printf "%.1f", $1 / 1024 }' /tmp/nivora_bench_rss) "
        u[$tool]+="$(awk '{ printf "%.0f", ($2 + $3) * 1000 }' /tmp/nivora_bench_rss) "
        f[$tool]+="$(awk '{ print $4 }' /tmp/nivora_bench_rss) "
      done
    done
    for tool in $whole_tools; do
      printf "  cores %-6s %-20s %-11s %9s ms  spread %5s  cpu %6s ms  peak %7s MB  faults %7s\n" \
        "$cores" "$name" "$tool" \
        "$(echo "${t[$tool]}" | tr ' ' '\n' | grep . | median)" \
        "$(echo "${t[$tool]}" | tr ' ' '\n' | grep . | spread)" \
        "$(echo "${u[$tool]}" | tr ' ' '\n' | grep . | median)" \
        "$(echo "${m[$tool]}" | tr ' ' '\n' | grep . | median)" \
        "$(echo "${f[$tool]}" | tr ' ' '\n' | grep . | median)"
    done
    unset t m u f
  done
  echo "  ($name: $(awk -v b="$bytes" 'BEGIN { printf "%.0f", b / 1048576 }') MB file; nivora: $(head -1 /tmp/nivora_bench_out_nivora.txt); opencv: $(head -1 /tmp/nivora_bench_out_opencv.txt))"
done
fi

part many || exit 0
many_count="${MANY_COUNT:-400}"
many="$frames/many_1mp"
echo "== stats --json over $many_count 1 MP mono16 TIFF files (random and camera-like, in the"
echo "   page cache) against cat of the same files: median ms and throughput of $runs interleaved"
echo "   runs, page faults per file; on 1, 2, 3 and all cores"
if [ "$(ls "$many" 2>/dev/null | wc -l)" -ne "$many_count" ]; then
  rm -rf "$many"; mkdir -p "$many"
  "$py" - "$many" "$many_count" <<'PY'
import os, sys
import numpy as np, tifffile
out, count = sys.argv[1], int(sys.argv[2])
rng = np.random.default_rng(5)
y, x = np.mgrid[0:1024, 0:1024].astype(np.float32)
scene = 64 + 2600 * (0.75 + 0.25 * np.sin(x / 97)) * (1 - ((x - 512) ** 2 + (y - 512) ** 2) / 1e6)
for i in range(count):
    if i % 2:
        a = rng.integers(0, 65536, (1024, 1024), dtype=np.uint16)
    else:
        a = np.clip(scene + rng.standard_normal(scene.shape, dtype=np.float32) * np.sqrt(scene + 9), 0, 4095).astype(np.uint16)
    tifffile.imwrite(os.path.join(out, "f%04d.tif" % i), a, photometric="minisblack")
PY
fi
files=("$many"/*.tif)
many_tools="nivora cat"
[ -z "${BEFORE_BUILD:-}" ] || many_tools="nivora-before nivora cat"
bytes=$(cat "${files[@]}" | wc -c)
for cores in "${core_sets[@]}" "${THREE_CORES:-0-2}"; do
  declare -A t=() f=()
  for _ in $(seq "$runs"); do
    for tool in $many_tools; do
      case $tool in
        nivora-before) cmd=("$BEFORE_BUILD/bin/nivora-cli" stats --json "${files[@]}") ;;
        nivora) cmd=("$build/bin/nivora-cli" stats --json "${files[@]}") ;;
        cat) cmd=(cat "${files[@]}") ;;
      esac
      a=$(now_ns)
      /usr/bin/time -f "%R" -o /tmp/nivora_bench_faults taskset -c "$cores" "${cmd[@]}" >/dev/null
      b=$(now_ns)
      t[$tool]+="$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (b - a) / 1e6 }') "
      f[$tool]+="$(cat /tmp/nivora_bench_faults) "
    done
  done
  nt="$(echo "${t[nivora]}" | tr ' ' '\n' | grep . | median)"
  ct="$(echo "${t[cat]}" | tr ' ' '\n' | grep . | median)"
  nf="$(echo "${f[nivora]}" | tr ' ' '\n' | grep . | median)"
  if [ -n "${BEFORE_BUILD:-}" ]; then
    bt="$(echo "${t[nivora-before]}" | tr ' ' '\n' | grep . | median)"
    bf="$(echo "${f[nivora-before]}" | tr ' ' '\n' | grep . | median)"
    awk -v c="$cores" -v bt="$bt" -v ct="$ct" -v bf="$bf" -v n="$many_count" -v b="$bytes" 'BEGIN {
      printf "  cores %-6s before %8.1f ms (%6.0f MB/s, %5.1f faults a file)  nivora-before/cat throughput %.2f\n",
        c, bt, b / bt / 1e3, bf / n, ct / bt }'
  fi
  awk -v c="$cores" -v nt="$nt" -v ct="$ct" -v nf="$nf" -v n="$many_count" -v b="$bytes" 'BEGIN {
    printf "  cores %-6s nivora %8.1f ms (%6.0f MB/s, %5.1f faults a file)  cat %8.1f ms (%6.0f MB/s)  nivora/cat throughput %.2f\n",
      c, nt, b / nt / 1e3, nf / n, ct, b / ct / 1e3, ct / nt }'
  unset t f
done
