#!/usr/bin/env bash
# A 20 MP 16-bit grey PNG of camera-like data (a gradient with noise), decoded by nivora-cli
# (stats: the frame read whole and measured) and by Pillow (open, load, to a numpy array),
# interleaved, medians of RUNS runs, on 1, 2 and all cores.
# Usage: bench/png_decode.sh BUILD_DIR   (a Release build)
set -euo pipefail
build="$1"
runs="${RUNS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work/frame.png" <<'PY'
import sys
import numpy as np
from PIL import Image
h, w = 4000, 5000
rng = np.random.default_rng(1)
y, x = np.mgrid[0:h, 0:w]
a = (x * 8 + y * 4 + rng.normal(0, 300, (h, w))).clip(0, 65535).astype(np.uint16)
Image.fromarray(a, "I;16").save(sys.argv[1])
PY
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now() { date +%s.%N; }
all="$(nproc)"
for cores in 1 2 "$all"; do
  set_="0-$((cores - 1))"
  : >"$work/ours"; : >"$work/pil"
  for _ in $(seq "$runs"); do
    t0=$(now); taskset -c "$set_" "$build/bin/nivora-cli" stats "$work/frame.png" >/dev/null; t1=$(now)
    echo "$t1 - $t0" | bc >>"$work/ours"
    t0=$(now)
    taskset -c "$set_" /usr/bin/python3 -c "import sys, numpy; from PIL import Image; numpy.asarray(Image.open(sys.argv[1]))" "$work/frame.png"
    t1=$(now)
    echo "$t1 - $t0" | bc >>"$work/pil"
  done
  echo "cores $cores: nivora-cli $(median <"$work/ours") s, Pillow $(median <"$work/pil") s"
done
