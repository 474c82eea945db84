#!/usr/bin/env bash
# The live viewer beside a plain grab loop: Aravis's fake camera at its full 2048 x 2048 sensor
# in Mono16, as fast as it makes frames and at 60 frames a second, the statistics and
# histogram windows open: frames received and shown a second, drops by the newest-wins rule
# and the transport's underruns, the window thread's longest stall; resident memory over a
# 60-second run; and a scripted 20-megapixel Mono16 source (the fake camera's sensor stops at
# 2048 x 2048) with and without the tool windows. On 2 and all cores (taskset), medians of
# RUNS (default 3) interleaved runs. Not a test: it prints figures.
#
#   bench/live_view_vs_grab.sh [BUILD_DIR]   (default: build-bench-live next to this folder, a
#                                             Release build with NIVORA_BENCH=ON)
# CORES (default "0,1 0-N") the taskset CPU lists; SECONDS_EACH (default 15) per run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build-bench-live}"
runs="${RUNS:-3}"
seconds="${SECONDS_EACH:-15}"
all_cores="0-$(($(nproc) - 1))"
read -r -a core_sets <<< "${CORES:-0,1 $all_cores}"

bash "$root/scripts/ensure_packages.sh" libaravis-dev libusb-1.0-0-dev libbenchmark-dev
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIVORA_BENCH=ON >/dev/null
cmake --build "$build" --target live_view_timing >/dev/null
timing="$build/bin/live_view_timing"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The number after a label in the summary lines ("shown 57.2/s" -> 57.2).
figure() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p"; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for cores in "${core_sets[@]}"; do
  for run in $(seq 1 "$runs"); do
    for what in "camera $seconds 1000" "camera $seconds 60" "scripted $seconds 0" "scripted $seconds 1"; do
      key="$(echo "$cores $what" | tr ' ,' '__')"
      taskset -c "$cores" "$timing" $what 2>/dev/null | grep -E '^(plain|live)' >>"$out/$key"
    done
  done
  echo "== cores $cores, medians of $runs runs"
  for what in "camera $seconds 1000" "camera $seconds 60"; do
    key="$(echo "$cores $what" | tr ' ,' '__')"
    rate="${what##* }"
    grab="$(grep '^plain' "$out/$key" | figure received | median)"
    recv="$(grep '^live' "$out/$key" | figure received | median)"
    shown="$(grep '^live' "$out/$key" | figure shown | median)"
    stall="$(grep '^live' "$out/$key" | figure 'stall max' | median)"
    under="$(grep '^live' "$out/$key" | figure underruns | median)"
    printf '  fake camera 2048x2048 Mono16 (%s fps asked): grab loop %s/s | viewer: received %s/s, shown %s/s, stall max %s ms, underruns %s\n' \
      "$rate" "$grab" "$recv" "$shown" "$stall" "$under"
  done
  for tools in 0 1; do
    key="$(echo "$cores scripted $seconds $tools" | tr ' ,' '__')"
    shown="$(figure shown < "$out/$key" | median)"
    stall="$(figure 'stall max' < "$out/$key" | median)"
    printf '  scripted 5472x3648 Mono16%s: shown %s/s, stall max %s ms\n' \
      "$([ "$tools" = 1 ] && echo ', statistics + histogram')" "$shown" "$stall"
  done
done
echo "== resident memory over 60 s, fake camera at full speed, statistics + histogram, cores ${core_sets[0]}"
taskset -c "${core_sets[0]}" "$timing" camera 60 1000 2>/dev/null | grep -E '^(  t=|live)'
