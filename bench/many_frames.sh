#!/usr/bin/env bash
# Many small frames through nivora-cli: one call over every file against one process per file
# (GNU parallel), and GNU parallel handing out batches (-X, -N), on 1, 2 and all cores
# (taskset). Frames: COUNT (default 500) 1000 x 1000 16-bit TIFFs of Mono12 camera data,
# written once with tifffile into $NIVORA_MANY_FRAMES (default /tmp/nivora_many_frames, about
# 1 GB), read from the page cache. Every figure is the median of RUNS (default 5) interleaved
# runs. Not a test: it prints figures.
#
#   bench/many_frames.sh [BUILD_DIR]     (default: build next to this folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build}"
cli="$build/bin/nivora-cli"
frames="${NIVORA_MANY_FRAMES:-/tmp/nivora_many_frames}"
count="${COUNT:-500}"
runs="${RUNS:-5}"
bash "$root/scripts/ensure_packages.sh" parallel bc python3-numpy python3-tifffile

mkdir -p "$frames"
/usr/bin/python3 - "$frames" "$count" <<'PY'
import os, sys
import numpy as np, tifffile
out, count = sys.argv[1], int(sys.argv[2])
rng = np.random.default_rng(2)
base = rng.integers(0, 4096, (1000, 1000), dtype=np.uint16)
for i in range(count):
    p = os.path.join(out, "f%04d.tif" % i)
    if not os.path.exists(p):
        tifffile.imwrite(p, np.roll(base, i, axis=1), photometric="minisblack")
PY
list="$frames/list.txt"
find "$frames" -name 'f*.tif' | sort | head -n "$count" >"$list"
cat $(cat "$list") >/dev/null  # into the page cache

all_cores="0-$(($(nproc) - 1))"
jobs_of() { taskset -c "$1" nproc; }
declare -A ways=(
  [one_call]='taskset -c "$cores" "$cli" stats --json --low-bits --files-from "$list"'
  [per_file]='taskset -c "$cores" parallel -j "$(jobs_of "$cores")" "$cli" stats --json --low-bits {} <"$list"'
  [batches_X]='taskset -c "$cores" parallel -X -j "$(jobs_of "$cores")" "$cli" stats --json --low-bits <"$list"'
  [batches_N50]='taskset -c "$cores" parallel -N 50 -j "$(jobs_of "$cores")" "$cli" stats --json --low-bits <"$list"'
)
order=(one_call per_file batches_X batches_N50)
for cores in 0 0,1 "$all_cores"; do
  declare -A times=()
  for ((r = 0; r < runs; r++)); do
    for way in "${order[@]}"; do
      start=$(date +%s.%N)
      eval "${ways[$way]}" >/dev/null
      end=$(date +%s.%N)
      times[$way]+="$(echo "$end - $start" | bc) "
    done
  done
  for way in "${order[@]}"; do
    median=$(tr ' ' '\n' <<<"${times[$way]}" | grep . | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    printf '%-8s cores %-12s %s frames: %8.3f s (median of %s)\n' "$cores" "$way" "$count" "$median" "$runs"
  done
  unset times
done
