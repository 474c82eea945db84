#!/usr/bin/env bash
# Builds everything and runs every test: first the toolkit-free core and the windows driven
# through the harness (offscreen) under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the fuzz targets for a short fixed run, then the whole suite (core, windows, end to end).
# The last line printed is CTest's summary of the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/ensure_packages.sh "${TEST_PACKAGES[@]}"
scripts/ensure_packages.sh --no-install-recommends "${SAMPLE_PACKAGES[@]}"
jobs="$(nproc)"

# Sanitizer build of the core and of the windows; any report aborts the test that made it.
# The end-to-end and package tests run in the plain build only.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/harness/lsan.supp:print_suppressions=0"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DNIVORA_CORE_ONLY=OFF -DNIVORA_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
(cd build-sanitize && ctest --output-on-failure --parallel "$jobs" --no-tests=error -L "core|gui") \
  || { echo "sanitizer run failed"; exit 1; }
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

# The fuzz targets, built with clang and run a fixed number of times each.
fuzz/run_fuzz.sh build-fuzz

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$jobs"
cd build
exec ctest --output-on-failure --parallel "$jobs" --no-tests=error
