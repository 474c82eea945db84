#!/bin/bash
# Every writer of nivora-cli onto a full disk (a filled 64 KB tmpfs): exit status 1, the
# system's reason on the error stream, the file the user named as it was before (absent or
# whole), and no partial or temporary file beside it. The same writes with room to spare
# succeed. Needs root to mount the tmpfs; skipped where mounting is impossible.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

cli="$E2E_BIN/nivora-cli"
mnt="$E2E_TMP/full"
mkdir -p "$mnt"
if ! mount -t tmpfs -o size=64k,mode=700 nivora-e2e-cli-full "$mnt" 2>"$E2E_TMP/mount.err"; then
    echo "SKIP: cannot mount a tmpfs: $(cat "$E2E_TMP/mount.err")"
    exit 77
fi
trap 'umount -l "$mnt" 2>/dev/null || true; e2e_cleanup' EXIT

deep="$E2E_TMP/deep.tif"  # 16-bit: its sample file and region images are 120 KB
convert -size 300x200 gradient:black-white -depth 16 -type Grayscale -compress None "TIFF:$deep"

# NAME OUT ARGS...: the command's writes to OUT with ARGS.
writers=(
    "save-region|cut.tif|save-region $deep @ --region 0,0,299,199"
    "histogram|hist.csv|histogram $deep @"
    "profile|prof.csv|profile $deep @ --row 10"
    "sample-file|deep.bin|sample-file $deep @"
    "display-bitmap|deep.bmp|display-bitmap $deep @"
)
run_writer() {  # ARGS OUT
    local args="${1//@/$2}"
    # shellcheck disable=SC2086
    "$cli" $args >"$E2E_TMP/cli.out" 2>"$E2E_TMP/cli.err"
}

# Room to spare first: the writes themselves are sound, and the files are the user's, with
# the mode the umask gives new files.
user_mode="$(printf '%o' $((0666 & ~$(umask))))"
for row in "${writers[@]}"; do
    IFS='|' read -r name out args <<<"$row"
    run_writer "$args" "$E2E_TMP/$out" || e2e_fail "$name: failed with room: $(cat "$E2E_TMP/cli.err")"
    [ -s "$E2E_TMP/$out" ] || e2e_fail "$name: wrote nothing"
    [ "$(stat -c %a "$E2E_TMP/$out")" = "$user_mode" ] ||
        e2e_fail "$name: mode $(stat -c %a "$E2E_TMP/$out"), not $user_mode"
done

# One target there before, one not; then not a block free.
printf old >"$mnt/hist.csv"
printf old >"$mnt/deep.bin"
dd if=/dev/zero of="$mnt/.filler" bs=4k 2>/dev/null || true
for row in "${writers[@]}"; do
    IFS='|' read -r name out args <<<"$row"
    before="$(cat "$mnt/$out" 2>/dev/null || echo absent)"
    status=0
    run_writer "$args" "$mnt/$out" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "$name: exit status $status"
    grep -qxF "nivora-cli: cannot write $mnt/$out: No space left on device" "$E2E_TMP/cli.err" ||
        e2e_fail "$name: the error stream says: $(cat "$E2E_TMP/cli.err")"
    after="$(cat "$mnt/$out" 2>/dev/null || echo absent)"
    [ "$after" = "$before" ] || e2e_fail "$name: $out was $before, is now ${after:0:20}..."
    extra="$(cd "$mnt" && ls -A | grep -vxF -e .filler -e hist.csv -e deep.bin || true)"
    [ -z "$extra" ] || e2e_fail "$name: left beside it: $extra"
    echo "$name on a full disk: ok"
done
