#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks its control data and
# file list, unpacks it into a scratch root and runs the installed programs.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >/dev/null
deb=$(ls "$scratch"/out/k19export_*_amd64.deb)
info=$(dpkg-deb --info "$deb")
for field in "Package: k19export" "Depends: .*libqt6widgets6" "Depends: .*libasound2"; do
  grep -qE "$field" <<<"$info" || { echo "control lacks '$field'"; echo "$info"; exit 1; }
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/k19export ./usr/bin/k19export-cli \
    ./usr/share/applications/k19export.desktop \
    ./usr/share/icons/hicolor/scalable/apps/k19export.svg \
    ./usr/share/man/man1/k19export-cli.1 \
    ./usr/share/doc/k19export/examples/k19export.timer; do
  grep -qxF "$path" <<<"$files" || { echo "package lacks $path"; exit 1; }
done

dpkg -x "$deb" "$scratch/root"
version=$("$scratch/root/usr/bin/k19export-cli" --version)
[[ "$version" =~ ^k19export-cli\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "bad --version: $version"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/k19export.desktop"
fi
echo "package: $(basename "$deb"), installed CLI says '$version'"
