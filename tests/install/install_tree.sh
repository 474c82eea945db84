#!/bin/bash
# cmake --install into a scratch root: every file in its place, the desktop entry and the
# AppStream file valid, the manual pages free of warnings, the icon sizes true, and the
# version the same everywhere it is written.
set -euo pipefail
build="$1" version="$2"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/nivora-install.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; fail "cmake --install"; }
usr="$tmp/root/usr"
id=com.quelm.Nivora
for f in bin/nivora bin/nivora-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/man/man1/nivora.1.gz share/man/man1/nivora-cli.1.gz \
    share/doc/nivora/README.md share/doc/nivora/copyright share/doc/nivora/changelog.gz; do
    [ -s "$usr/$f" ] || fail "not installed: /usr/$f"
done

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
mime="$(grep '^MimeType=' "$usr/share/applications/$id.desktop")"
for kind in image/tiff image/bmp image/png image/x-portable-graymap image/x-portable-pixmap; do
    case ";${mime#MimeType=}" in *";$kind;"*) ;; *) fail "the desktop entry does not offer $kind" ;; esac
done
grep -qx 'Exec=nivora %F' "$usr/share/applications/$id.desktop" || fail "Exec line"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
    { cat "$tmp/as.log" >&2; fail "appstreamcli validate"; }

for page in nivora nivora-cli; do
    zcat "$usr/share/man/man1/$page.1.gz" >"$tmp/$page.1" || fail "$page.1.gz is no gzip file"
    warnings="$(groff -man -ww -z -Tutf8 "$tmp/$page.1" 2>&1)"
    [ -z "$warnings" ] || fail "$page.1: $warnings"
    grep -q "^\.TH .*\"Nivora $version\"" "$tmp/$page.1" ||
        fail "$page.1 does not name version $version"
done
zcat "$usr/share/doc/nivora/changelog.gz" | head -n 1 | grep -q "^nivora ($version) " ||
    fail "the changelog's newest entry is not $version"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo's newest release is not $version"

sizes=0
for png in "$usr"/share/icons/hicolor/*x*/apps/$id.png; do
    folder="$(basename "$(dirname "$(dirname "$png")")")"
    [ "$(identify -format '%wx%h' "$png")" = "$folder" ] || fail "$png is not $folder"
    sizes=$((sizes + 1))
done
[ "$sizes" -ge 4 ] || fail "only $sizes PNG icon sizes"

for program in nivora nivora-cli; do
    [ "$(env -u DISPLAY "$usr/bin/$program" --version)" = "$program $version" ] ||
        fail "installed $program --version"
done
echo "install tree: ok"
