#!/bin/bash
# cpack -G DEB, then Debian's package checker on the result: no errors, and the toolkit's X
# platform plugin (loaded at run time, so no library dependency finds it) is depended on.
set -euo pipefail
build="$(cd "$1" && pwd)"
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }
tmp="$(mktemp -d "${TMPDIR:-/tmp}/nivora-lintian.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB"; }
deb="$(ls "$tmp"/cpack/nivora_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx qt6-qpa-plugins ||
    fail "Depends lacks qt6-qpa-plugins: $depends"

# Root gets a notice only; the tags are what counts.
lintian --fail-on error --no-tag-display-limit "$deb" >"$tmp/lintian.log" 2>&1 || {
    cat "$tmp/lintian.log" >&2
    fail "lintian reports errors"
}
grep -v '^running with root privileges' "$tmp/lintian.log" >&2 || true
echo "lintian: no errors"
