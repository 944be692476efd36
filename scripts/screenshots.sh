#!/usr/bin/env bash
# Renews the README's screenshots (docs/screenshots/*.png): writes the demo base,
# then drives the program's window over it with the offscreen platform and
# saves the main window, the chart and the data check as PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/bin/k19screenshots ] || [ ! -x build/bin/k19demo-base ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)" --target k19screenshots k19demo-base
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/LOG_TEST" "$work/settings" docs/screenshots
build/bin/k19demo-base "$work/demo" >/dev/null
# Ten hours of 05.07.26 cut out of one hour archive (38-byte records), so that
# the check has a gap to report and the chart one to show.
hour="$work/demo/BazaNet/K19_1200/#0/Hour.XBB"
{ head -c $((106 * 38)) "$hour"; tail -c +$((116 * 38 + 1)) "$hour"; } >"$hour.cut"
mv "$hour.cut" "$hour"
# A home and settings of their own: the operator's settings stay untouched,
# and the pictures do not depend on them. Russian dates and numbers.
HOME="$work/home" K19EXPORT_HOME="$work/settings/" LC_ALL=ru_RU.UTF-8 TZ=UTC \
  QT_QPA_PLATFORM=offscreen build/bin/k19screenshots "$work/demo/NetQV.ini" docs/screenshots
