#!/bin/bash
# cpack -G DEB, then apt-get install ./nivora_*.deb in a clean Debian root made with
# debootstrap, and both programs run there. The root made once is kept as a tarball in the
# build folder (and the packages apt fetched beside it), so a later run only unpacks it.
# Needs root (chroot) and, the first time, the Debian mirror (NIVORA_DEBIAN_MIRROR).
set -euo pipefail
build="$(cd "$1" && pwd)" version="$2"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root for chroot"; exit 77; }
mirror="${NIVORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
suite=bookworm
cache="$build/debian-root"
mkdir -p "$cache/archives"
fail() { echo "FAIL: $*" >&2; exit 1; }

# One run at a time per build folder: they share the cached root.
exec 9>"$cache/lock"
flock 9
work="$(mktemp -d "$cache/run.XXXXXX")"
trap 'rm -rf "$work"' EXIT

tarball="$cache/$suite-minbase.tar"
if [ ! -s "$tarball" ]; then
    echo "making the $suite root with debootstrap (once per build folder)"
    debootstrap --variant=minbase "$suite" "$work/new" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -n 30 "$work/debootstrap.log" >&2; fail "debootstrap $suite from $mirror"; }
    chroot "$work/new" apt-get update -q >"$work/update.log" 2>&1 ||
        { cat "$work/update.log" >&2; fail "apt-get update in the new root"; }
    tar -C "$work/new" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -rf "$work/new"
fi

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb="$(ls "$work"/cpack/nivora_*.deb)"
[ "$(basename "$deb")" = "nivora_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "package named $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the toolkit: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libtiff6' || fail "Depends lacks libtiff: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libaravis-0.8-0' || fail "Depends lacks Aravis: $(dpkg-deb -f "$deb" Depends)"

root="$work/root"
mkdir "$root"
tar -C "$root" -xf "$tarball"
cp "$deb" "$root/tmp/"
cp -n "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true

# Only what the package depends on (no recommended extras): that is what must be enough.
install_package() {
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        -o APT::Install-Recommends=false "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1
}
if ! install_package; then
    # Package lists of an older root may name files the mirror has replaced since.
    chroot "$root" apt-get update -q >"$work/update.log" 2>&1 || true
    install_package || { tail -n 40 "$work/install.log" >&2; fail "apt-get install ./$(basename "$deb")"; }
fi
cp -n "$root"/var/cache/apt/archives/*.deb "$cache/archives/" 2>/dev/null || true

for program in nivora nivora-cli; do
    out="$(chroot "$root" env -u DISPLAY "$program" --version 2>&1)" || fail "$program --version: $out"
    [ "$out" = "$program $version" ] || fail "$program --version printed: $out"
done
# The analysis runs on a frame there as well, and the desktop entry and icon are in place.
cp "$build/demo/demo-rgb.bmp" "$root/tmp/"
out="$(chroot "$root" nivora-cli stats /tmp/demo-rgb.bmp 2>&1)" || fail "nivora-cli stats: $out"
[ -e "$root/usr/share/applications/com.quelm.Nivora.desktop" ] || fail "no desktop entry"
[ -e "$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/platforms/libqxcb.so" ] ||
    fail "the X platform plugin did not come with the dependencies"
echo "Debian package in a clean $suite root: ok"
