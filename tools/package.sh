#!/usr/bin/env bash
# The Debian package, from a built tree ($1, build/ unless given): cpack builds it, lintian
# must report neither error nor warning, and unpacked into a scratch root it must hold exactly
# the files it should, each where it belongs: the programs, which run; the manual pages,
# szlg's naming every command that `szlg --help` lists; the bash completion; the desktop
# entry, the MIME type and the AppStream entry, each valid; the icons at their sizes; the
# copyright file and the changelog.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

fail() {
  printf 'package: FAILED: %s\n' "$*" >&2
  exit 1
}
for tool in lintian:lintian dpkg-shlibdeps:dpkg-dev appstreamcli:appstream desktop-file-validate:desktop-file-utils; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "package: skipped: ${tool%%:*} is not installed (Debian package ${tool#*:}; bash tools/deps.sh test installs it)"
    exit 0
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log" >&2
  fail "cpack -G DEB"
}
deb=$(echo "$scratch"/out/*.deb)
[ -f "$deb" ] || fail "cpack wrote no .deb"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# lintian warns that it runs as root (CI does); its findings are what count.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || {
  grep -v '^running with root privileges' "$scratch/lintian.log" >&2
  fail "lintian reports errors or warnings"
}

version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "dependencies not from shlibdeps: $depends"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
share=usr/share
icons=$share/icons/hicolor
expected=(usr/bin/szlg usr/bin/szlg-editor
  "$share/man/man1/szlg.1.gz" "$share/man/man1/szlg-editor.1.gz"
  "$share/bash-completion/completions/szlg"
  "$share/applications/szlg-editor.desktop" "$share/mime/packages/szlg-editor.xml"
  "$share/metainfo/invalid.szlagierownik.editor.metainfo.xml"
  "$share/doc/szlg-editor/copyright" "$share/doc/szlg-editor/changelog.gz"
  "$icons/scalable/apps/szlg-editor.svg" "$icons/scalable/mimetypes/application-x-szlg.svg")
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  expected+=("$icons/${size}x$size/apps/szlg-editor.png" "$icons/${size}x$size/mimetypes/application-x-szlg.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "the package's files differ from the expected ones (< expected, > in the package)"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in "${sizes[@]}"; do
  for icon in "$root/$icons/${size}x$size"/*/*.png; do
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
      awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width $height" = "$size $size" ] || fail "$icon is ${width}x$height"
  done
done

desktop-file-validate "$root/$share/applications/szlg-editor.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/$share/metainfo/"*.metainfo.xml >"$scratch/appstream.log" ||
  { cat "$scratch/appstream.log" >&2; fail "AppStream entry"; }
grep -q "<release version=\"$version\"" "$root/$share/metainfo/"*.metainfo.xml || fail "AppStream release is not $version"

"$root/usr/bin/szlg" dump examples/custom.szlg >/dev/null || fail "the packaged szlg does not run"
[ "$("$root/usr/bin/szlg-editor" --version)" = "szlg-editor $version" ] || fail "szlg-editor --version"
mapfile -t commands < <("$root/usr/bin/szlg" --help | sed -n '/^commands:$/,/^$/p' | awk 'NF > 1 { print $1 }')
[ ${#commands[@]} -gt 0 ] || fail "szlg --help lists no commands"
page=$(zcat "$root/$share/man/man1/szlg.1.gz")
for command in "${commands[@]}"; do
  grep -q "^\.SS \"szlg $command" <<<"$page" || fail "szlg(1) does not describe the command $command"
done
grep -qF -- '\-\-version' <<<"$(zcat "$root/$share/man/man1/szlg-editor.1.gz")" || fail "szlg-editor(1) names no --version"
echo "package: lintian clean; ${#expected[@]} files where they belong; szlg(1) describes ${commands[*]}"
