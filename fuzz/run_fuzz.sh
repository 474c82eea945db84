#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a fixed number of runs, seeded
# with the malformed-input corpus and with valid files other programs wrote (the third-party
# fixtures). A crash, a hang, a leak or a sanitizer report fails the run; the input that made
# it is kept in the build folder as <target>-crash-... .
#
# Usage: fuzz/run_fuzz.sh [BUILD_DIR]
# Longer local runs: FUZZ_RUNS=-1 FUZZ_SECONDS=300 fuzz/run_fuzz.sh (-1: no limit of runs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-40}"  # a ceiling for slow machines; the runs end first here

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNIVORA_CORE_ONLY=ON -DNIVORA_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target bmp_fuzz tiff_fuzz tiff_compressed_fuzz frame_fuzz \
  malformed_corpus

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/malformed_corpus" "$work/malformed"
/usr/bin/python3 "$root/tests/core/imagefile/fixtures/make_fixtures.py" "$work/valid" >/dev/null
/usr/bin/python3 "$root/tests/core/imagefile/fixtures/make_frame_fixtures.py" "$work/frames" >/dev/null
mkdir -p "$work/seed/bmp" "$work/seed/tiff" "$work/seed/tiff_compressed" "$work/seed/frame" \
  "$work/malformed/frame"
cp "$work"/valid/*.bmp "$work/seed/bmp/"
cp "$work"/valid/*.tif "$work/seed/tiff/"
# Compressed pieces, predictors, BigTIFF and stacks: the compressed target's own seeds.
for f in "$work"/valid/*.tif; do
  case "$f" in
    *zlib* | *deflate* | *lzma* | *lzw* | *zip* | *packbits* | *zstd* | *jpeg* | *big* | *stack*)
      cp "$f" "$work/seed/tiff_compressed/" ;;
  esac
done
mkdir -p "$work/malformed/tiff_compressed"
cp "$work"/malformed/tiff/* "$work/malformed/tiff_compressed/"
# Small files only: the frame seeds of more than max_len would be cut anyway.
find "$work/frames" -type f \( -name '*.png' -o -name '*.p?m' -o -name '*.raw' \) -size -4k \
  -exec cp {} "$work/seed/frame/" \;

# One core each: the readers' worker threads only add hand-offs on inputs this small.
cpu="$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')"
for target in bmp tiff tiff_compressed frame; do
  case "$target" in
    bmp) runs="${FUZZ_RUNS:-200000}" ;;
    tiff) runs="${FUZZ_RUNS:-100000}" ;;
    tiff_compressed) runs="${FUZZ_RUNS:-30000}" ;;
    frame) runs="${FUZZ_RUNS:-100000}" ;;
  esac
  mkdir -p "$work/corpus/$target"
  log="$work/$target.log"
  if ! taskset -c "$cpu" "$build/bin/${target}_fuzz" -runs="$runs" -max_len=4096 \
      -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/${target}-" \
      "$work/corpus/$target" "$work/malformed/$target" "$work/seed/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz run of ${target}_fuzz failed"
    exit 1
  fi
  # The last coverage line and the final statistics.
  grep -E '^#[0-9]+' "$log" | tail -n 1
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log" \
    | tr '\n' ' '
  echo
done
