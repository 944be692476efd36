#!/usr/bin/env bash
# Builds the two Debian packages from a finished build, checks their control
# data and file lists, runs lintian on them (no error), checks that the
# command line links no Qt library, unpacks both into a scratch root and runs
# the installed programs.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
cli_deb=$(ls "$scratch"/out/k19export-cli_*_amd64.deb)
app_deb=$(ls "$scratch"/out/k19export_*_amd64.deb)

cli_info=$(dpkg-deb --info "$cli_deb")
app_info=$(dpkg-deb --info "$app_deb")
grep -q "Package: k19export-cli" <<<"$cli_info" || fail "no k19export-cli package: $cli_info"
grep -qE "Depends: .*libqt" <<<"$cli_info" && fail "k19export-cli depends on Qt: $cli_info"
for field in "Package: k19export$" "Depends: .*k19export-cli \(= " "Depends: .*libqt6widgets6" \
    "Maintainer: K19 exporter team <k19export@example.org>"; do
  grep -qE "$field" <<<"$app_info" || fail "k19export control lacks '$field': $app_info"
done

has_files() {
  local deb=$1; shift
  local files
  files=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for path in "$@"; do
    grep -qxF "$path" <<<"$files" || fail "$(basename "$deb") lacks $path"
  done
}
has_files "$cli_deb" ./usr/bin/k19export-cli ./usr/bin/k19demo-base \
    ./usr/share/man/man1/k19export-cli.1.gz ./usr/share/man/man1/k19demo-base.1.gz \
    ./usr/share/doc/k19export-cli/copyright ./usr/share/doc/k19export-cli/changelog.Debian.gz \
    ./usr/share/doc/k19export-cli/examples/k19export.timer \
    ./usr/share/doc/k19export-cli/examples/k19export-system.service
has_files "$app_deb" ./usr/bin/k19export ./usr/share/applications/k19export.desktop \
    ./usr/share/icons/hicolor/scalable/apps/k19export.svg ./usr/share/man/man1/k19export.1.gz \
    ./usr/share/doc/k19export/copyright ./usr/share/doc/k19export/changelog.Debian.gz

command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh)"
for deb in "$cli_deb" "$app_deb"; do
  report=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null || true)
  if grep -q '^E: ' <<<"$report"; then
    fail "lintian errors in $(basename "$deb"):"$'\n'"$report"
  fi
done

dpkg -x "$cli_deb" "$scratch/root"
dpkg -x "$app_deb" "$scratch/root"
cli="$scratch/root/usr/bin/k19export-cli"
if objdump -p "$cli" | awk '/NEEDED/ {print $2}' | grep -qi 'qt'; then
  fail "k19export-cli links Qt: $(objdump -p "$cli" | grep NEEDED)"
fi
if ldd "$cli" | grep -qi 'libqt'; then fail "k19export-cli loads Qt: $(ldd "$cli")"; fi
version=$("$cli" --version)
[[ "$version" =~ ^k19export-cli\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "bad --version: $version"
"$scratch/root/usr/bin/k19demo-base" --help | grep -q '^usage: k19demo-base' ||
  fail "k19demo-base --help prints no usage"
[ ! -e ./--help ] || fail "k19demo-base --help wrote a directory named --help"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/k19export.desktop"
fi
echo "packages: $(basename "$cli_deb") $(basename "$app_deb"), installed CLI says '$version'"
