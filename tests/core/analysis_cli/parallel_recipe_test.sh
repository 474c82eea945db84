#!/usr/bin/env bash
# The README's recipes for many frames give what one call gives: GNU parallel with -X and -N
# batches, and a job array over chunks of a file list (each task run here in turn, as the
# scheduler would run them). Frames written by tifffile; a name with a blank among them.
#   parallel_recipe_test.sh NIVORA_CLI
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work" <<'PY'
import os, sys
import numpy as np, tifffile
rng = np.random.default_rng(7)
for i in range(7):
    name = "frame %d.tif" % i if i == 3 else "frame%d.tif" % i
    tifffile.imwrite(os.path.join(sys.argv[1], name),
                     rng.integers(0, 4096, (12, 16), dtype=np.uint16), photometric="minisblack")
PY
find "$work" -name '*.tif' | sort >"$work/list.txt"
expected="$("$cli" stats --json --low-bits --files-from "$work/list.txt")"
[ "$(grep -c '"channels"' <<<"$expected")" = 7 ] || { echo "one call: $expected"; exit 1; }

fail=0
check() {
  if [ "$2" != "$expected" ]; then
    echo "$1 differs from one call:"
    diff <(echo "$expected") <(echo "$2") || true
    fail=1
  fi
}
# -k keeps the batches in input order; each batch is one nivora-cli call over several files.
check "parallel -X" "$(parallel -k -X "$cli" stats --json --low-bits <"$work/list.txt")"
check "parallel -N 2" "$(parallel -k -N 2 "$cli" stats --json --low-bits <"$work/list.txt")"
check "parallel -X -j 3" "$(parallel -k -X -j 3 "$cli" stats --json --low-bits <"$work/list.txt")"
# The job array: the list cut into whole-line chunks, one task a chunk, each with --files-from.
split -n l/3 -d "$work/list.txt" "$work/chunk."
for task in 0 1 2; do
  "$cli" stats --json --low-bits --files-from "$work/chunk.0$task" >"$work/out.$task.jsonl"
done
check "job array" "$(cat "$work"/out.*.jsonl)"
exit "$fail"
